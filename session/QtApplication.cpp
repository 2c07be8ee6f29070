#include "session/QtApplication.h"

#include "session/Environment.h"
#include "session/ScaleFactor.h"
#include "session/Startup.h"

#include <QApplication>

QtApplication::QtApplication(int argc, char** argv, QSize largestWindow)
{
    qtArguments.append(argc > 0 && argv[0] ? QByteArray(argv[0]) : QByteArrayLiteral("tremalux"));
    qtArguments += platformArguments();
    for (QByteArray& argument : qtArguments)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    qtArgc = int(qtArguments.size());
    // Before any thread of Qt's runs, which might read the environment while it changes.
    keepOffDesktopTheme();
    keepOffInputMethod();
    beginPlatformStartup();
    application = std::make_unique<QApplication>(qtArgc, qtArgv.data());
    endPlatformStartup();
    // Qt reads its scale when the application is made, and nothing public changes it afterwards:
    // the first application tells the screen and the scale, a second one takes the bounded scale.
    // No window exists yet, and the checks of the first hold for the second, on the same display.
    if (largestWindow.isValid() && boundScaleToScreen(largestWindow)) {
        application.reset();
        application = std::make_unique<QApplication>(qtArgc, qtArgv.data());
    }
}

QtApplication::~QtApplication() = default;
