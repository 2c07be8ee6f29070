#pragma once
// The check box over a Win32 BUTTON (BS_AUTOCHECKBOX), in a window of ours that answers its
// WM_CTLCOLORSTATIC with the box's ground, so that it needs nothing of its parent: the caption at
// the right of the box in its font, Space and a click toggle it, never greyed, no handler runs.
#include "platform/CheckBox.h"
#include "platform/win32/Controls.h"
#include "platform/win32/WindowClass.h"
#include "platform/Color.h"
#include "platform/FontSpec.h"
#include "platform/Text.h"

#include <windows.h>

class TCheckBox : public Widget {
public:
    explicit TCheckBox(NativeParent parent);
    ~TCheckBox() override;

    using Settings = TCheckBoxSettings;
    void applySettings(const TCheckBoxSettings& settings);

    bool Checked() const;
    void SetChecked(bool checked);
    void SetCaption(const String& caption);
    void SetColor(const TColor& color);
    void setFontSpec(const FontSpec& spec);
    TColor groundColor() const override { return color; }
    void paint(Canvas& canvas) override;

    // The button in the box's window, which takes the focus.
    HWND button() const { return box; }
    HWND focusWindow() const override { return box; }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void resized() override;

private:
    HWND box = nullptr;
    TColor color = clBtnFace;
    TColor textColor = clWindowText;
    OwnedGdi<HBRUSH> ground;
    OwnedGdi<HFONT> captionFont;
};
