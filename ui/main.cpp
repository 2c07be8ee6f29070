// TREMALUX: a small always-on-top lottery-number picker.
#include "Unit1.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    Application->Initialize();
    Application->SetTitle("TREMALUX");
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
