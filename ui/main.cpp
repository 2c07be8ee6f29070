// TREMALUX: a small always-on-top lottery-number picker.
#include "Startup.h"
#include "Unit1.h"

int main(int argc, char** argv)
{
    // First of all, so that a SIGTERM at any moment from here on ends the program with 0.
    beginProcess();
    TApplication app(argc, argv);
    Application->Initialize();
    Application->SetTitle("TREMALUX");
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
