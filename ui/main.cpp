// TREMALUX: a small always-on-top lottery-number picker.
#include "ui/CommandLine.h"
#include "platform/Application.h"
#include "ui/Program.h"
#if defined(_WIN32)
#include "platform/Startup.h"
#else
#include "session/Startup.h"
#endif

int main(int argc, char** argv)
{
#if defined(_WIN32)
    // First of all: DLLs loaded by name from now on come from the system folder only.
    if (!beginWindowsStartup())
        return 1;
    // --help and --version answer in the console that started the program.
    attachToStartingConsole();
#else
    // First of all, so that SIGTERM and SIGHUP end the program with 0 while the command line is
    // read too.
    beginProcess();
#endif
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    // Initialize, the title, the main form Form1, and the message loop until the window closes.
    return runTremalux(argc, argv);
}
