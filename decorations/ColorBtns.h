#pragma once
// A windowless push button painted onto its parent, normal, hovered or pressed, with a gradient
// (bsGradient) or elliptical (bsEllipse) face. OnClick runs after the face is repainted, once for
// every release inside that ends a press, so a double click runs it twice. Its sounds are silent.
#include "platform/Color.h"
#include "platform/PaintedControl.h"

enum TButtonStyle95 { bsGradient, bsEllipse };
enum TButtonOption95 {
    boShowMouseFocus = 1,
    boDitherPattern = 2,
    boAutoBlackWhiteText = 4,
};
enum ColorButtonState { bs95Normal, bs95Hovered, bs95Pressed };

// A colour button's own settings in a layout row; the defaults are a new button's.
struct TColorButtonSettings {
    TButtonStyle95 Style = bsGradient;
    int Options = 0;  // a set of TButtonOption95
};

// The face follows the press and the pointer, so the button handles the mouse itself and ends a
// click with click().
class TColor95Button : public LightweightControl {
public:
    explicit TColor95Button(NativeParent parent = nullptr);

    using Settings = TColorButtonSettings;
    void applySettings(const TColorButtonSettings& settings);

    void SetStyle(TButtonStyle95 value);
    void SetColor(const TColor& value);
    void SetOptions(int value);  // a set of TButtonOption95
    void SetCaption(const String& value);

    TButtonStyle95 Style() const { return style; }
    TColor Color() const { return color; }
    int Options() const { return options; }
    String Caption() const { return caption; }
    ColorButtonState state() const;
    // The inner area of the current state: (2, 2)-(W - 2, H - 2), (3, 3)-(W - 3, H - 3) pressed.
    Rect innerRect() const;
    // The caption's colour: the font colour, or black or white by the face colour's luminance
    // with boAutoBlackWhiteText.
    TColor captionColor() const;

    // A push button named by its caption (without one, by its hint), pressed while held and hot
    // while hovered.
    AccessibleRole accessibleRole() const override { return AccessibleRole::Button; }
    String accessibleName() const override { return caption; }
    AccessibleState accessibleState() const override
    {
        return {.pressed = state() == bs95Pressed, .hotTracked = state() == bs95Hovered};
    }

protected:
    void paint(Canvas& canvas) override;
    // The second press of a double click is a press like the first, so its release counts too.
    void mousePress(const MouseEvent& event) override;
    void mouseRelease(const MouseEvent& event) override;
    void mouseEnter() override { pointerOver(true); }
    void mouseLeave() override { pointerOver(false); }

private:
    void paintGradientFace(Canvas& canvas, bool down) const;
    void paintEllipseFace(Canvas& canvas, bool down) const;
    void paintHoverFill(Canvas& canvas) const;
    void paintCaption(Canvas& canvas) const;
    void press();
    // The pointer is over the button or not: hover, and while the button is held, pressed or not.
    void pointerOver(bool over);

    TButtonStyle95 style = bsGradient;
    TColor color = clBtnFace;
    int options = 0;
    String caption;
    bool hovered = false;
    bool held = false;  // left button went down on it and is still down
    bool inside = false;  // pointer inside while held
};
