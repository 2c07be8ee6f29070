// TREMALUX: a small always-on-top lottery-number picker.
#include "ui/CommandLine.h"
#include "session/Startup.h"
#include "ui/Unit1.h"
#include "ui/Unit1Layout.h"

int main(int argc, char** argv)
{
    // First of all: from here on SIGTERM and SIGHUP end the program with 0, at once while Qt
    // starts (which may wait for ever on a frozen X server), through the message loop once that
    // runs, and at once again after it.
    beginProcess();
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    // Qt gets only the arguments the program chooses, and a platform that cannot start ends the
    // program with one line; the application object then takes the QApplication over. The window
    // is the largest the program shows, and is to fit on the screen.
    const TFormSettings& window = form1Settings();
    const QtApplication qt(argc, argv, QSize(window.ClientWidth, window.ClientHeight));
    TApplication app(argc, argv);
    Application->Initialize();
    Application->SetTitle("TREMALUX");
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
