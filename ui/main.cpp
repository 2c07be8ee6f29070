// TREMALUX: a small always-on-top lottery-number picker.
#include "ui/CommandLine.h"
#if defined(_WIN32)
#include "platform/Startup.h"
#else
#include "session/Startup.h"
#endif
#include "ui/Unit1.h"

int main(int argc, char** argv)
{
#if defined(_WIN32)
    // First of all: DLLs loaded by name from now on come from the system folder only.
    if (!beginWindowsStartup())
        return 1;
    // --help and --version answer in the console that started the program.
    attachToStartingConsole();
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    TApplication app(argc, argv);
#else
    // First of all: from here on SIGTERM and SIGHUP end the program with 0, at once while Qt
    // starts (which may wait for ever on a frozen X server), through the message loop once that
    // runs, and at once again after it.
    beginProcess();
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    // Qt gets only the arguments the program chooses, and a platform that cannot start ends the
    // program with one line; the application object then takes the QApplication over.
    const QtApplication qt(argc, argv);
    TApplication app(argc, argv);
#endif
    Application->Initialize();
    Application->SetTitle("TREMALUX");
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
