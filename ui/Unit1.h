#pragma once
// The program's one window: the title banner that minimizes it, the text area that collects
// tickets, the two spin editors (highest number, numbers per ticket), the "order" box and the
// command buttons. Every control comes from the stored layout (Unit1Layout); what this class adds
// is one reference per control and the six click handlers behind the commands.
#include "platform/Application.h"
#include "decorations/Backgnd.h"
#include "platform/CheckBox.h"
#include "decorations/ColorBtns.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/RichEdit.h"
#include "decorations/ShadowButton.h"
#include "platform/SpinEdit.h"

#include <string>

class TForm1 : public TForm {
public:
    // Builds every control from the stored layout (Unit1Layout), parents first.
    explicit TForm1(NativeParent owner);

    TPanel* Panel1 = nullptr;
    TLabel* Label3 = nullptr;
    TBackground* Background1 = nullptr;
    TPanel* Panel2 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label1 = nullptr;
    TSpinEdit* SpinEdit2 = nullptr;
    TRichEdit* RichEdit1 = nullptr;
    TBackground* Background2 = nullptr;
    TPanel* Panel3 = nullptr;
    TShadowButton* ShadowButton1 = nullptr;
    TShadowButton* ShadowButton2 = nullptr;
    TShadowButton* ShadowButton3 = nullptr;
    TShadowButton* ShadowButton4 = nullptr;
    TShadowButton* ShadowButton5 = nullptr;
    TColor95Button* Color95Button1 = nullptr;
    TColor95Button* Color95Button2 = nullptr;
    TCheckBox* CheckBox1 = nullptr;

    // MINIMIZE: from the banner (Panel1, Background1, Label3) and the small red button.
    void Panel1Click(Object* sender);
    // CHOOSE: one new ticket as the last line of the text area.
    void ShadowButton1Click(Object* sender);
    // CLEAR: empties the text area.
    void ShadowButton2Click(Object* sender);
    // WEB: the publisher's home page, from the WEB button and the link button.
    void ShadowButton3Click(Object* sender);
    // EXIT: closes the window, which ends the program.
    void ShadowButton4Click(Object* sender);
    // CREDITS: replaces the text with the publisher's host, mail address and notice.
    void ShadowButton5Click(Object* sender);

    // The address WEB opens: "http://" + PublisherHost + "/index.htm".
    static std::string homePage();
};

extern TForm1* Form1;
