#pragma once
// The window's stored layout: its own settings and one row per control, in creation order
// (parents before children, siblings in the order they are created, which is also their
// stacking order within each group of windowed and light-weight controls). The window reads
// it once, when it is created (buildLayout). Adding or moving a control is one row here.
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Layout.h"
#include "platform/Text.h"

#include <vector>

class TForm1;

using TForm1Handler = void (TForm1::*)(Object* sender);

// One control. A row names what differs from these defaults.
struct ControlRow {
    const char* Name = nullptr;
    // The member of TForm1 the control is stored in, which fixes its class, that class's own
    // settings, and the caption, colour and font the class applies:
    // {&TForm1::Panel1, TPanelSettings{...}, {.Color = clBtnFace}}.
    ControlSlot<TForm1, ControlRow> control;
    const char* Parent = "Form1";  // "Form1" for the window itself
    int Left = 0, Top = 0, Width = 0, Height = 0;
    TAlign Align = alNone;
    int TabOrder = -1;  // -1: no tab stop
    TCursor Cursor = crDefault;
    // A control whose hint shows sets ParentShowHint off and ShowHint on; the rest follow their
    // parent, so the banner's gradient and title show the banner's "MINIMIZE".
    String Hint{};
    bool ShowHint = false;
    bool ParentShowHint = true;
    TForm1Handler OnClick = nullptr;  // nullptr: a click does nothing
    String accessibleName{};  // empty: the name a screen reader derives
    const char* FocusControl = nullptr;  // a label's: the control it captions
};

const TFormSettings& form1Settings();

// The publisher's host as the link button (in small letters) and CREDITS and the link's hint (in
// capitals) show it.
enum HostCase { smallLetters, capitals };
String publisherHostIn(HostCase letters);
const std::vector<ControlRow>& form1Layout();
