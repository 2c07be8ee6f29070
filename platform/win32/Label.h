#pragma once
// The Win32 label: a light-weight control that its parent paints, transparent (only the caption's
// glyphs), sized to its caption in its font, keeping its left and top. It clicks by the plain
// click rule.
#include "platform/ClickRule.h"
#include "platform/win32/Controls.h"

class TLabel : public Widget {
public:
    explicit TLabel(NativeParent parent);

    NotifyEvent OnClick;

    void SetCaption(const String& caption);
    String Caption() const { return caption; }
    void setFontSpec(const FontSpec& spec);
    // Resizes to the caption's extent in the current font.
    void AdjustBounds();

    // The control that this label captions; only the relation is kept.
    void SetFocusControl(Widget* control) { focusControl = control; }
    Widget* FocusControl() const { return focusControl; }

    void paint(Canvas& canvas) override;
    void mousePress(const MouseEvent& event) override;
    void mouseRelease(const MouseEvent& event) override;

private:
    String caption;
    Widget* focusControl = nullptr;
    ClickRule rule;
};
