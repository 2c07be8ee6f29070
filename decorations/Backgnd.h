#pragma once
// A windowless background that fills its parent's client area and paints a picture made from its
// settings. The picture is kept as its stripes, rebuilt when a setting or its height changes; a
// change of width only lengthens the rows. OnClick runs on a left release
// inside after a left press on it.
#include "decorations/Gradient.h"
#include "platform/ClickRule.h"
#include "platform/PaintedControl.h"

#include <array>

enum TBackStyle { bgColor, bgGradient };

class TBackground;

class TBackObj {
public:
    TBackStyle BackStyle() const { return backStyle; }
    TColor Color() const { return color; }
    void SetBackStyle(TBackStyle style);
    void SetColor(const TColor& c);
    TGradient Gradient;

private:
    friend class TBackground;
    std::function<void()> changed;
    TBackStyle backStyle = bgGradient;
    TColor color = clBlack;
};

// A background's own settings in a layout row: BackObj's and its gradient's. The defaults are a
// new background's.
struct TBackgroundSettings {
    TBackStyle BackStyle = bgGradient;
    TColor Color = clBlack;  // the plain-colour style's fill; unused with bgGradient
    TGradientStyle GradientStyle = gsLine;
    TLineDirection LineDirection = diHorizonal;
    int LineSize = 3;
    int ColorCount = 2;
    std::array<TColor, 5> colors{clBlack, clWhite, clBlack, clWhite, clBlack};  // Color1 to Color5
};

class TBackground : public LightweightControl {
public:
    explicit TBackground(NativeParent parent = nullptr);

    using Settings = TBackgroundSettings;
    void applySettings(const TBackgroundSettings& settings);

    TBackObj BackObj;

    // A picture, named by the hint it shows.
    AccessibleRole accessibleRole() const override { return AccessibleRole::Graphic; }

protected:
    void paint(Canvas& canvas) override;
    void mousePress(const MouseEvent& event) override;
    void mouseRelease(const MouseEvent& event) override;

private:
    void invalidate();
    ClickRule clickRule;
    // The stripes depend on the settings and the height only, so a change of width keeps them and
    // merely fills longer or shorter rows.
    std::vector<Stripe> stripes;
    int stripesHeight = -1;  // the height they were made for; -1: none made since the last change
};
