#pragma once
// The window's stored layout: its own settings and one row per control, in creation order
// (parents before children, siblings in the order they are created, which is also their
// stacking order within each group of windowed and light-weight controls). The window reads
// it once, when it is created. Adding or moving a control is one row here.
#include "Backgnd.h"
#include "ColorBtns.h"
#include "Colors.h"
#include "Controls.h"
#include "Fonts.h"
#include "Form.h"
#include "Panel.h"
#include "ShadowButton.h"

#include <QString>
#include <array>
#include <optional>
#include <variant>
#include <vector>

class TForm1;
class TLabel;
class TSpinEdit;
class TRichEdit;
class TCheckBox;

using TForm1Handler = void (TForm1::*)(TObject* Sender);

enum TControlKind {
    ckPanel,
    ckLabel,
    ckBackground,
    ckSpinEdit,
    ckRichEdit,
    ckShadowButton,
    ckColor95Button,
    ckCheckBox,
};

// The reference of TForm1 that a row's control is stored in.
using TControlReference =
    std::variant<TPanel * TForm1::*, TLabel * TForm1::*, TBackground * TForm1::*, TSpinEdit * TForm1::*,
                 TRichEdit * TForm1::*, TShadowButton * TForm1::*, TColor95Button * TForm1::*,
                 TCheckBox * TForm1::*>;

// Settings that only one kind of control has.
struct TPanelSettings {
    TBorderStyle BorderStyle;
    TBevelCut BevelOuter;
    int BorderWidth;
    TBevelCut BevelInner;
};
struct TBackgroundSettings {
    TBackStyle BackStyle;
    TColor Color;  // the plain-colour style's fill; unused with bgGradient
    TGradientStyle GradientStyle;
    TLineDirection LineDirection;
    int LineSize;
    int ColorCount;
    std::array<TColor, 5> Colors;  // Color1 to Color5
};
struct TShadowButtonSettings {
    bool Shadow;
    TShadowShape Shape;
    bool Border;
    TColor BorderColor;
    int Deepth;
};
struct TColorButtonSettings {
    TButtonStyle95 Style;
    int Options;  // a set of TButtonOption95
};
struct TSpinEditSettings {
    int MinValue;
    int MaxValue;
    int MaxLength;
    bool EditorEnabled;
    int Increment;
    int Value;
};
struct TCheckBoxSettings {
    bool Checked;
};
using TKindSettings = std::variant<std::monostate, TPanelSettings, TBackgroundSettings, TShadowButtonSettings,
                                   TColorButtonSettings, TSpinEditSettings, TCheckBoxSettings>;

struct TControlRow {
    const char* Name;
    TControlKind Kind;
    TControlReference Reference;
    const char* Parent;  // "Form1" for the window itself
    int Left, Top, Width, Height;
    TAlign Align;
    int TabOrder;  // -1: no tab stop
    TCursor Cursor;
    QString Caption;
    TColor Color;  // clNone: transparent, or the kind's own fill
    std::optional<TFontSpec> Font;  // none: the parent's font
    QString Hint;
    bool ShowHint;
    bool ParentShowHint;
    TForm1Handler OnClick;  // nullptr: a click does nothing
    TKindSettings Settings;
};

struct TFormSettings {
    const char* Name;
    QString Caption;
    TBorderStyle BorderStyle;
    TFormStyle FormStyle;
    int Left, Top, ClientWidth, ClientHeight;
    // The window's own colour is never seen (the two panels cover it), so it is not stored.
    TFontSpec Font;
};

const TFormSettings& Form1Settings();
const std::vector<TControlRow>& Form1Layout();
