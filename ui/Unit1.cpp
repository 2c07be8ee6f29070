#include "ui/Unit1.h"

#include "ui/AppIcon.h"
#include "platform/Accessibility.h"
#include "ui/Publisher.h"
#include "platform/Shell.h"
#include "core/Ticket.h"
#include "ui/Unit1Layout.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(NativeParent owner) : TForm(owner)
{
    // Before the window and its controls say anything (a caption, a value) to a listening screen
    // reader, Qt must know how to describe them.
    installAccessibility();

    const TFormSettings& settings = form1Settings();
    applySettings(settings);
    setIconAndName(appIcon(), settings.Caption);
    buildLayout(*this, form1Layout());
}

void TForm1::Panel1Click(Object*)
{
    Application->Minimize();
}

void TForm1::ShadowButton1Click(Object*)
{
    const int maximum = SpinEdit1->Value();
    const int count = SpinEdit2->Value();
    std::string ticket = DrawTicket(maximum, count);
    if (CheckBox1->Checked())
        ticket = SortTicket(ticket, count);
    RichEdit1->Lines.Add(ticket);
}

void TForm1::ShadowButton2Click(Object*)
{
    RichEdit1->Clear();
}

std::string TForm1::homePage()
{
    return "http://" + PublisherHost + "/index.htm";
}

void TForm1::ShadowButton3Click(Object*)
{
    // What happens to the address afterwards is the shell's and the browser's business; a
    // failure to open it changes nothing here.
    const std::string address = homePage();
    ShellExecuteA(reinterpret_cast<HWND>(Handle()), nullptr, address.c_str(), nullptr, nullptr,
                  SW_SHOWMAXIMIZED);
}

void TForm1::ShadowButton4Click(Object*)
{
    Close();
}

void TForm1::ShadowButton5Click(Object*)
{
    RichEdit1->Clear();
    RichEdit1->Lines.Add(publisherHostIn(capitals));
    RichEdit1->Lines.Add(PublisherMail);
    RichEdit1->Lines.Add(std::string());
    RichEdit1->Lines.Add(PublisherNotice);
}
