#pragma once
// The QApplication as the program makes it, once, at start-up after beginProcess and the command
// line (Startup.h, ui/Program.h): from the program's name and the arguments the program chooses
// itself, with the start-up checks around its making. The application object
// (platform/Application.h) then takes it over.
#include <QByteArrayList>
#include <QSize>
#include <memory>
#include <vector>

class QApplication;

class QtApplication {
public:
    // Only the program's name goes on from the command line (argv[0]), with platformArguments
    // (Environment.h): no option of Qt's may move, resize or restyle the fixed window. Neither the
    // desktop's theme plugin, unless the user names a theme, nor an input method is loaded
    // (Environment.h). Made between beginPlatformStartup and endPlatformStartup, so where the
    // platform cannot start, or starts without a screen Qt can paint on, the program ends here
    // with one line and exit code 1. largestWindow is the size of the largest window the program
    // shows, in pixels at scale 1: where the scale Qt starts at makes it larger than the screen, the
    // QApplication is made again at the scale at which it fits (ScaleFactor.h).
    QtApplication(int argc, char** argv, QSize largestWindow = QSize());
    ~QtApplication();
    QtApplication(const QtApplication&) = delete;
    QtApplication& operator=(const QtApplication&) = delete;

private:
    // What the QApplication is made with: it keeps referring to them, so they outlive it.
    int qtArgc = 0;
    QByteArrayList qtArguments;
    std::vector<char*> qtArgv;
    std::unique_ptr<QApplication> application;
};
