// TREMALUX: a small always-on-top lottery-number picker.
#include "ui/CommandLine.h"
#include "ui/Program.h"
#include "session/Startup.h"

int main(int argc, char** argv)
{
    // First of all, so that SIGTERM and SIGHUP end the program with 0 while the command line is
    // read too.
    beginProcess();
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    // Initialize, the title, the main form Form1, and the message loop until the window closes.
    return runTremalux(argc, argv);
}
