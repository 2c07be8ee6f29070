// Starts as the program's main does and builds the application object, nothing else: enough to
// meet an unreachable display. With --platform it prints the platform Qt chose, to see the
// Wayland rule at work.
#include "platform/Application.h"
#include "session/Startup.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool print = argc > 1 && std::strcmp(argv[1], "--platform") == 0;
    beginProcess();
    const QtApplication qt(argc, argv);
    TApplication app(argc, argv);
    if (print)
        std::printf("%s\n", qPrintable(QGuiApplication::platformName()));
    return 0;
}
