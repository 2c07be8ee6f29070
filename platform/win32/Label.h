#pragma once
// The Win32 label: a light-weight control that its parent paints, transparent (only the caption's
// glyphs), sized to its caption in its font, keeping its left and top. It clicks by the plain
// click rule.
#include "platform/ClickRule.h"
#include "platform/win32/Controls.h"

class TLabel : public TControl {
public:
    explicit TLabel(TNativeParent parent);

    TNotifyEvent OnClick;

    void SetCaption(const TString& caption);
    TString Caption() const { return caption; }
    void setFontSpec(const TFontSpec& spec);
    // Resizes to the caption's extent in the current font.
    void AdjustBounds();

    // The control that this label captions; only the relation is kept.
    void SetFocusControl(TControl* control) { focusControl = control; }
    TControl* FocusControl() const { return focusControl; }

    void paint(TCanvas& canvas) override;
    void mousePress(const TMouseEvent& event) override;
    void mouseRelease(const TMouseEvent& event) override;

private:
    TString caption;
    TControl* focusControl = nullptr;
    TClickRule rule;
};
