#include "ui/Unit1Layout.h"

#include "ui/Publisher.h"
#include "ui/Unit1.h"

namespace {

const FontSpec bannerFont{"Comic Sans MS", -27, true, clRed};
const FontSpec captionFont{"Verdana", -11, false, clBlue};
const FontSpec spinFont{"Times New Roman", -24, true, clWhite};
const FontSpec textFont{"Verdana", -15, true, clMaroon};
const FontSpec buttonFont{"Verdana", -11, true, clBlue};
const FontSpec linkFont{"Verdana", -12, true, clAqua};
const FontSpec checkFont{"Arial Narrow", -11, false, clNavy};

const TPanelSettings bannerPanel{.BorderStyle = bsSingle, .BorderWidth = 1, .BevelInner = bvLowered};
const TPanelSettings mainPanel{
    .BorderStyle = bsSingle, .BevelOuter = bvLowered, .BorderWidth = 1, .BevelInner = bvRaised};
const TPanelSettings buttonPanel{.BevelOuter = bvLowered};

// Horizontal stripes three rows tall: navy to aqua and back in the banner, greys in the main area.
const TBackgroundSettings bannerGradient{.ColorCount = 4, .colors = {clNavy, clBlue, clAqua, clBlue, clNavy}};
const TBackgroundSettings mainGradient{.ColorCount = 3,
                                       .colors = {clGray, clWhite, clSilver, clWhite, clBlack}};

const TShadowButtonSettings commandButton{.BorderColor = clSilver};

const int colorButtonOptions = boShowMouseFocus | boDitherPattern | boAutoBlackWhiteText;

// Both editors range over 3..99 on their own; nothing ties the count to the maximum.
TSpinEditSettings spinSettings(int value)
{
    return {.MinValue = 3, .MaxValue = 99, .MaxLength = 2, .EditorEnabled = false, .Value = value};
}

}  // namespace

String publisherHostIn(HostCase letters)
{
    // The build takes only ASCII letters, digits, hyphens and dots for the host, so the ASCII
    // letters are all there is to change.
    String text(PublisherHost);
    for (char& c : text) {
        if (letters == capitals && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if (letters == smallLetters && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return text;
}

const TFormSettings& form1Settings()
{
    static const TFormSettings settings{
        .Name = "Form1",
        .Caption = "TREMALUX",
        .BorderStyle = bsNone,
        .FormStyle = fsStayOnTop,
        .Left = 164,
        .Top = 149,
        .ClientWidth = 522,
        .ClientHeight = 241,
    };
    return settings;
}

const std::vector<ControlRow>& form1Layout()
{
    // One row a control, in the table's own layout: the formatter would give every field a line.
    // clang-format off
    static const std::vector<ControlRow> rows{
        // The title banner: a click anywhere on it minimizes the window.
        {.Name = "Panel1", .control = {&TForm1::Panel1, bannerPanel, {.Color = clBtnFace}}, .Width = 522,
         .Height = 50, .Align = alTop, .TabOrder = 0, .Cursor = crHandPoint, .Hint = "MINIMIZE",
         .ShowHint = true, .ParentShowHint = false, .OnClick = &TForm1::Panel1Click},
        {.Name = "Background1", .control = {&TForm1::Background1, bannerGradient}, .Parent = "Panel1",
         .Left = 3, .Top = 3, .Width = 512, .Height = 40, .Align = alClient, .OnClick = &TForm1::Panel1Click},
        {.Name = "Label3", .control = {&TForm1::Label3, {.Caption = "TREMALUX", .Font = bannerFont}},
         .Parent = "Panel1", .Left = 72, .Top = 3, .Width = 375, .Height = 38,
         .OnClick = &TForm1::Panel1Click},

        // The main area.
        {.Name = "Panel2", .control = {&TForm1::Panel2, mainPanel, {.Color = clBtnFace}}, .Top = 50,
         .Width = 522, .Height = 191, .Align = alClient, .TabOrder = 1},
        {.Name = "Background2", .control = {&TForm1::Background2, mainGradient}, .Parent = "Panel2",
         .Left = 3, .Top = 3, .Width = 512, .Height = 181, .Align = alClient},
        {.Name = "Label2", .control = {&TForm1::Label2, {.Caption = "Maximum number ", .Font = captionFont}},
         .Parent = "Panel2", .Left = 37, .Top = 164, .Width = 107, .Height = 13, .FocusControl = "SpinEdit1"},
        {.Name = "Label1",
         .control = {&TForm1::Label1, {.Caption = "Numbers to choose", .Font = captionFont}},
         .Parent = "Panel2", .Left = 305, .Top = 164, .Width = 110, .Height = 13,
         .FocusControl = "SpinEdit2"},
        {.Name = "Color95Button1",
         .control = {&TForm1::Color95Button1, {.Options = colorButtonOptions},
                     {.Caption = publisherHostIn(smallLetters), .Color = clPurple, .Font = linkFont}},
         .Parent = "Panel2", .Left = 138, .Top = 120, .Width = 177, .Height = 35, .Cursor = crHandPoint,
         .Hint = "LINK TO " + publisherHostIn(capitals), .ShowHint = true, .ParentShowHint = false,
         .OnClick = &TForm1::ShadowButton3Click},
        // Its cursor stays the default, so it shows Panel2's arrow, unlike the link button.
        {.Name = "Color95Button2",
         .control = {&TForm1::Color95Button2, {.Style = bsEllipse, .Options = colorButtonOptions},
                     {.Color = clRed}},
         .Parent = "Panel2", .Left = 23, .Top = 130, .Width = 15, .Height = 15, .Hint = "MINIMIZE",
         .ShowHint = true, .ParentShowHint = false, .OnClick = &TForm1::Panel1Click},
        {.Name = "SpinEdit1",
         .control = {&TForm1::SpinEdit1, spinSettings(49), {.Color = clNavy, .Font = spinFont}},
         .Parent = "Panel2", .Left = 67, .Top = 120, .Width = 50, .Height = 36, .TabOrder = 2,
         .Cursor = crHandPoint, .Hint = "Maximum number to choose", .ShowHint = true,
         .ParentShowHint = false},
        {.Name = "SpinEdit2",
         .control = {&TForm1::SpinEdit2, spinSettings(6), {.Color = clRed, .Font = spinFont}},
         .Parent = "Panel2", .Left = 335, .Top = 120, .Width = 50, .Height = 36, .TabOrder = 1,
         .Cursor = crHandPoint, .Hint = "Numbers to choose", .ShowHint = true, .ParentShowHint = false},
        {.Name = "RichEdit1", .control = {&TForm1::RichEdit1, {.Color = clWindow, .Font = textFont}},
         .Parent = "Panel2", .Left = 7, .Top = 8, .Width = 425, .Height = 100, .TabOrder = 0,
         .accessibleName = "Tickets"},

        // The five commands stand in one column, top to bottom CHOOSE, CLEAR, WEB, CREDITS, EXIT:
        // ShadowButton5 lies above ShadowButton4.
        {.Name = "Panel3", .control = {&TForm1::Panel3, buttonPanel, {.Color = clSilver}}, .Parent = "Panel2",
         .Left = 437, .Top = 8, .Width = 75, .Height = 174, .TabOrder = 3},
        {.Name = "ShadowButton1",
         .control = {&TForm1::ShadowButton1, commandButton,
                     {.Caption = "CHOOSE", .Color = clYellow, .Font = buttonFont}},
         .Parent = "Panel3", .Left = 5, .Top = 6, .Width = 65, .Height = 25, .Cursor = crHandPoint,
         .Hint = "CHOOSE NUMBERS", .ShowHint = true, .ParentShowHint = false,
         .OnClick = &TForm1::ShadowButton1Click},
        {.Name = "ShadowButton2",
         .control = {&TForm1::ShadowButton2, commandButton,
                     {.Caption = "CLEAR", .Color = clYellow, .Font = buttonFont}},
         .Parent = "Panel3", .Left = 5, .Top = 35, .Width = 65, .Height = 25, .Cursor = crHandPoint,
         .Hint = "CLEAR SCREEN", .ShowHint = true, .ParentShowHint = false,
         .OnClick = &TForm1::ShadowButton2Click},
        {.Name = "ShadowButton3",
         .control = {&TForm1::ShadowButton3, commandButton,
                     {.Caption = "WEB", .Color = clYellow, .Font = buttonFont}},
         .Parent = "Panel3", .Left = 5, .Top = 65, .Width = 65, .Height = 25, .Cursor = crHandPoint,
         .Hint = "Home Page", .ShowHint = true, .ParentShowHint = false,
         .OnClick = &TForm1::ShadowButton3Click},
        {.Name = "ShadowButton4",
         .control = {&TForm1::ShadowButton4, commandButton,
                     {.Caption = "EXIT", .Color = clYellow, .Font = buttonFont}},
         .Parent = "Panel3", .Left = 5, .Top = 125, .Width = 65, .Height = 25, .Cursor = crHandPoint,
         .Hint = "EXIT", .ShowHint = true, .ParentShowHint = false, .OnClick = &TForm1::ShadowButton4Click},
        {.Name = "ShadowButton5",
         .control = {&TForm1::ShadowButton5, commandButton,
                     {.Caption = "CREDITS", .Color = clYellow, .Font = buttonFont}},
         .Parent = "Panel3", .Left = 5, .Top = 95, .Width = 65, .Height = 25, .Cursor = crHandPoint,
         .Hint = "Credits", .ShowHint = true, .ParentShowHint = false,
         .OnClick = &TForm1::ShadowButton5Click},
        // Created after Panel3, so it lies in front of the button column's lower end, below EXIT.
        {.Name = "CheckBox1",
         .control = {&TForm1::CheckBox1, {.Checked = true},
                     {.Caption = "order", .Color = clSilver, .Font = checkFont}},
         .Parent = "Panel2", .Left = 455, .Top = 161, .Width = 45, .Height = 17, .TabOrder = 4,
         .Cursor = crHandPoint, .Hint = "Natural order", .ShowHint = true, .ParentShowHint = false},
    };
    // clang-format on
    return rows;
}
