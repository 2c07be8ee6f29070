// TREMALUX: a small always-on-top lottery-number picker.
#include "ui/CommandLine.h"
#include "session/Startup.h"
#include "ui/Unit1.h"

int main(int argc, char** argv)
{
    // First of all, so that a SIGTERM at any moment from here on ends the program with 0.
    beginProcess();
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    TApplication app(argc, argv);
    Application->Initialize();
    Application->SetTitle("TREMALUX");
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
