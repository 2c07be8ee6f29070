#pragma once
// The Win32 panel: a child window that paints the panel face (platform/PanelFace.h) through the
// GDI drawing surface, and clicks by the plain click rule. Its colour is the ground its
// light-weight children are painted over.
#include "platform/ClickRule.h"
#include "platform/PanelFace.h"
#include "platform/win32/Controls.h"

class TPanel : public Widget {
public:
    explicit TPanel(NativeParent parent);

    using Settings = TPanelSettings;
    void applySettings(const TPanelSettings& settings);

    NotifyEvent OnClick;

    void SetBorderStyle(TBorderStyle style);
    void SetBevelOuter(TBevelCut cut);
    void SetBevelInner(TBevelCut cut);
    void SetBorderWidth(int width);
    void SetColor(const TColor& color);
    TBorderStyle BorderStyle() const { return settings.BorderStyle; }
    TBevelCut BevelOuter() const { return settings.BevelOuter; }
    TBevelCut BevelInner() const { return settings.BevelInner; }
    int BorderWidth() const { return settings.BorderWidth; }
    TColor Color() const { return color; }
    // Pixels between the client area's edge and the aligned children.
    int bevelAndBorder() const { return panelBevelAndBorder(settings); }

    TColor groundColor() const override { return color; }
    void paint(Canvas& canvas) override;
    void mousePress(const MouseEvent& event) override;
    void mouseRelease(const MouseEvent& event) override;

private:
    // The client origin and align inset follow the border and bevels.
    void settingsChanged();

    TPanelSettings settings;
    TColor color = clBtnFace;
    ClickRule rule;
};
