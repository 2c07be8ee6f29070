#include "session/QtApplication.h"

#include "session/Environment.h"
#include "session/Startup.h"

#include <QApplication>

QtApplication::QtApplication(int argc, char** argv)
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
}

QtApplication::~QtApplication() = default;
