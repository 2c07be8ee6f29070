#pragma once
// A push button with a shaped face and a drop shadow. Its window is erased in its parent's colour;
// the face sinks Deepth pixels right and down, without shadow, from press to release wherever the
// pointer is. OnClick runs on a left release inside its rectangle, before the raised face is
// painted again; the second click of a double click runs nothing. No hover look, focus or keys.
#include "platform/Color.h"
#include "platform/PaintedControl.h"

enum TShadowShape { stEllipse, stRectangle };

// A shadow button's own settings in a layout row; the defaults are a new button's.
struct TShadowButtonSettings {
    bool Shadow = true;
    TShadowShape Shape = stEllipse;
    bool Border = true;
    TColor BorderColor = clBlack;
    int Deepth = 5;
};

// The face follows the press, so the button handles the mouse itself and ends a click with click().
class TShadowButton : public WindowedControl {
public:
    explicit TShadowButton(NativeParent parent = nullptr);

    using Settings = TShadowButtonSettings;
    void applySettings(const TShadowButtonSettings& settings);

    void SetCaption(const String& value);
    void SetColor(const TColor& value);
    void SetShadow(bool value);
    void SetShape(TShadowShape value);
    void SetBorder(bool value);
    void SetBorderColor(const TColor& value);
    void SetDeepth(int value);  // 0 to 12; other values are ignored

    String Caption() const { return caption; }
    TColor Color() const { return color; }
    bool Shadow() const { return shadow; }
    TShadowShape Shape() const { return shape; }
    bool Border() const { return border; }
    TColor BorderColor() const { return borderColor; }
    int Deepth() const { return deepth; }
    bool isPressed() const { return pressed; }

    // A push button named by its caption (without one, by its hint), pressed while held.
    AccessibleRole accessibleRole() const override { return AccessibleRole::Button; }
    String accessibleName() const override { return caption; }
    AccessibleState accessibleState() const override { return {.pressed = pressed}; }

protected:
    void paint(Canvas& canvas) override;
    void mousePress(const MouseEvent& event) override;
    void mouseRelease(const MouseEvent& event) override;
    void mouseDoubleClick(const MouseEvent& event) override;

private:
    void paintShadow(Canvas& canvas) const;
    void paintFace(Canvas& canvas, int offset) const;
    void paintCaption(Canvas& canvas, int offset) const;
    // Sinks the face; armed: its release runs OnClick.
    void sink(bool arm);

    String caption;
    TColor color = clBtnFace;
    bool shadow = true;
    TShadowShape shape = stEllipse;
    bool border = true;
    TColor borderColor = clBlack;
    int deepth = 5;
    bool pressed = false;
    // The press that began this one will run OnClick on its release; the second press of a
    // double click sinks the face without arming it.
    bool armed = false;
};
