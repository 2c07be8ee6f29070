#include "ui/Program.h"

#if !defined(_WIN32)
#include "session/Startup.h"
#endif
#include "ui/Unit1.h"
#include "ui/Unit1Layout.h"

int runTremalux(int argc, char** argv, const std::function<void()>& beforeLoop)
{
#if !defined(_WIN32)
    // From here on SIGTERM and SIGHUP end the program with 0, at once while Qt starts (which may
    // wait for ever on a frozen X server), through the message loop once that runs, and at once
    // again after it.
    beginProcess();
    // Qt gets only the arguments the program chooses, and a platform that cannot start ends the
    // program with one line; the application object then takes the QApplication over. The window
    // is the largest the program shows, and is to fit on the screen.
    const TFormSettings& window = form1Settings();
    const QtApplication qt(argc, argv, QSize(window.ClientWidth, window.ClientHeight));
#endif
    TApplication app(argc, argv);
    createTremaluxWindow();
    if (beforeLoop)
        beforeLoop();
    Application->Run();
    return 0;
}

void createTremaluxWindow()
{
    Application->Initialize();
    Application->SetTitle("TREMALUX");
    Application->CreateForm(Form1);
}
