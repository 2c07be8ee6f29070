#include "Unit1Layout.h"

#include "Publisher.h"
#include "Unit1.h"

namespace {

const TFontSpec BannerFont{"Comic Sans MS", -27, true, clRed};
const TFontSpec CaptionFont{"Verdana", -11, false, clBlue};
const TFontSpec SpinFont{"Times New Roman", -24, true, clWhite};
const TFontSpec TextFont{"Verdana", -15, true, clMaroon};
const TFontSpec ButtonFont{"Verdana", -11, true, clBlue};
const TFontSpec LinkFont{"Verdana", -12, true, clAqua};
const TFontSpec CheckFont{"Arial Narrow", -11, false, clNavy};

const TPanelSettings BannerPanel{bsSingle, bvRaised, 1, bvLowered};
const TPanelSettings MainPanel{bsSingle, bvLowered, 1, bvRaised};
const TPanelSettings ButtonPanel{bsNone, bvLowered, 0, bvNone};

// Horizontal stripes three rows tall: navy to aqua and back in the banner, greys in the main area.
const TBackgroundSettings BannerGradient{
    bgGradient, clBlack, gsLine, diHorizonal, 3, 4, {clNavy, clBlue, clAqua, clBlue, clNavy}};
const TBackgroundSettings MainGradient{
    bgGradient, clBlack, gsLine, diHorizonal, 3, 3, {clGray, clWhite, clSilver, clWhite, clBlack}};

const TShadowButtonSettings CommandButton{true, stEllipse, true, clSilver, 5};

const int ColorButtonOptions = boShowMouseFocus | boDitherPattern | boAutoBlackWhiteText;

// Both editors range over 3..99 on their own; nothing ties the count to the maximum.
TSpinEditSettings spinSettings(int value)
{
    return {3, 99, 2, false, 1, value};
}

QString host()
{
    return QString::fromLatin1(PublisherHost.data(), qsizetype(PublisherHost.size()));
}

}  // namespace

const TFormSettings& Form1Settings()
{
    static const TFormSettings settings{
        "Form1", QStringLiteral("TREMALUX"), bsNone, fsStayOnTop, 164, 149, 522, 241, windowFont(),
    };
    return settings;
}

const std::vector<TControlRow>& Form1Layout()
{
    // Columns: name, kind, reference, parent, left, top, width, height, align, tab order, cursor,
    // caption, colour, font, hint, ShowHint, ParentShowHint, click handler, kind settings.
    // A control whose hint shows sets ParentShowHint off and ShowHint on; the rest follow their
    // parent, so the banner's gradient and title show the banner's "MINIMIZE".
    static const std::vector<TControlRow> rows{
        {"Panel1",
         ckPanel,
         &TForm1::Panel1,
         "Form1",
         0,
         0,
         522,
         50,
         alTop,
         0,
         crHandPoint,
         {},
         clBtnFace,
         std::nullopt,
         QStringLiteral("MINIMIZE"),
         true,
         false,
         &TForm1::Panel1Click,
         BannerPanel},
        {"Background1",
         ckBackground,
         &TForm1::Background1,
         "Panel1",
         3,
         3,
         512,
         40,
         alClient,
         -1,
         crDefault,
         {},
         clNone,
         std::nullopt,
         {},
         false,
         true,
         &TForm1::Panel1Click,
         BannerGradient},
        {"Label3",
         ckLabel,
         &TForm1::Label3,
         "Panel1",
         72,
         3,
         375,
         38,
         alNone,
         -1,
         crDefault,
         QStringLiteral("TREMALUX"),
         clNone,
         BannerFont,
         {},
         false,
         true,
         &TForm1::Panel1Click,
         {}},
        {"Panel2",
         ckPanel,
         &TForm1::Panel2,
         "Form1",
         0,
         50,
         522,
         191,
         alClient,
         1,
         crDefault,
         {},
         clBtnFace,
         std::nullopt,
         {},
         false,
         true,
         nullptr,
         MainPanel},
        {"Background2",
         ckBackground,
         &TForm1::Background2,
         "Panel2",
         3,
         3,
         512,
         181,
         alClient,
         -1,
         crDefault,
         {},
         clNone,
         std::nullopt,
         {},
         false,
         true,
         nullptr,
         MainGradient},
        {"Label2",
         ckLabel,
         &TForm1::Label2,
         "Panel2",
         37,
         164,
         107,
         13,
         alNone,
         -1,
         crDefault,
         QStringLiteral("Maximum number "),
         clNone,
         CaptionFont,
         {},
         false,
         true,
         nullptr,
         {}},
        {"Label1",
         ckLabel,
         &TForm1::Label1,
         "Panel2",
         305,
         164,
         110,
         13,
         alNone,
         -1,
         crDefault,
         QStringLiteral("Numbers to choose"),
         clNone,
         CaptionFont,
         {},
         false,
         true,
         nullptr,
         {}},
        {"Color95Button1", ckColor95Button, &TForm1::Color95Button1, "Panel2", 138, 120, 177, 35, alNone, -1,
         crHandPoint, host().toLower(), clPurple, LinkFont, QStringLiteral("LINK TO ") + host().toUpper(),
         true, false, &TForm1::ShadowButton3Click, TColorButtonSettings{bsGradient, ColorButtonOptions}},
        // Its cursor stays the default, so it shows Panel2's arrow, unlike the link button.
        {"Color95Button2",
         ckColor95Button,
         &TForm1::Color95Button2,
         "Panel2",
         23,
         130,
         15,
         15,
         alNone,
         -1,
         crDefault,
         {},
         clRed,
         std::nullopt,
         QStringLiteral("MINIMIZE"),
         true,
         false,
         &TForm1::Panel1Click,
         TColorButtonSettings{bsEllipse, ColorButtonOptions}},
        {"SpinEdit1",
         ckSpinEdit,
         &TForm1::SpinEdit1,
         "Panel2",
         67,
         120,
         50,
         36,
         alNone,
         2,
         crHandPoint,
         {},
         clNavy,
         SpinFont,
         QStringLiteral("Maximum number to choose"),
         true,
         false,
         nullptr,
         spinSettings(49)},
        {"SpinEdit2",
         ckSpinEdit,
         &TForm1::SpinEdit2,
         "Panel2",
         335,
         120,
         50,
         36,
         alNone,
         1,
         crHandPoint,
         {},
         clRed,
         SpinFont,
         QStringLiteral("Numbers to choose"),
         true,
         false,
         nullptr,
         spinSettings(6)},
        {"RichEdit1",
         ckRichEdit,
         &TForm1::RichEdit1,
         "Panel2",
         7,
         8,
         425,
         100,
         alNone,
         0,
         crDefault,
         {},
         clWindow,
         TextFont,
         {},
         false,
         true,
         nullptr,
         {}},
        {"Panel3",
         ckPanel,
         &TForm1::Panel3,
         "Panel2",
         437,
         8,
         75,
         174,
         alNone,
         3,
         crDefault,
         {},
         clSilver,
         std::nullopt,
         {},
         false,
         true,
         nullptr,
         ButtonPanel},
        // The five commands stand in one column, top to bottom CHOOSE, CLEAR, WEB, CREDITS, EXIT:
        // ShadowButton5 lies above ShadowButton4.
        {"ShadowButton1", ckShadowButton, &TForm1::ShadowButton1, "Panel3", 5, 6, 65, 25, alNone, -1,
         crHandPoint, QStringLiteral("CHOOSE"), clYellow, ButtonFont, QStringLiteral("CHOOSE NUMBERS"), true,
         false, &TForm1::ShadowButton1Click, CommandButton},
        {"ShadowButton2", ckShadowButton, &TForm1::ShadowButton2, "Panel3", 5, 35, 65, 25, alNone, -1,
         crHandPoint, QStringLiteral("CLEAR"), clYellow, ButtonFont, QStringLiteral("CLEAR SCREEN"), true,
         false, &TForm1::ShadowButton2Click, CommandButton},
        {"ShadowButton3", ckShadowButton, &TForm1::ShadowButton3, "Panel3", 5, 65, 65, 25, alNone, -1,
         crHandPoint, QStringLiteral("WEB"), clYellow, ButtonFont, QStringLiteral("Home Page"), true, false,
         &TForm1::ShadowButton3Click, CommandButton},
        {"ShadowButton4", ckShadowButton, &TForm1::ShadowButton4, "Panel3", 5, 125, 65, 25, alNone, -1,
         crHandPoint, QStringLiteral("EXIT"), clYellow, ButtonFont, QStringLiteral("EXIT"), true, false,
         &TForm1::ShadowButton4Click, CommandButton},
        {"ShadowButton5", ckShadowButton, &TForm1::ShadowButton5, "Panel3", 5, 95, 65, 25, alNone, -1,
         crHandPoint, QStringLiteral("CREDITS"), clYellow, ButtonFont, QStringLiteral("Credits"), true, false,
         &TForm1::ShadowButton5Click, CommandButton},
        // Created after Panel3, so it lies in front of the button column's lower end, below EXIT.
        {"CheckBox1", ckCheckBox, &TForm1::CheckBox1, "Panel2", 455, 161, 45, 17, alNone, 4, crHandPoint,
         QStringLiteral("order"), clSilver, CheckFont, QStringLiteral("Natural order"), true, false, nullptr,
         TCheckBoxSettings{true}},
    };
    return rows;
}
