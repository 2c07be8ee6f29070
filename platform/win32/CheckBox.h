#pragma once
// A stand-in for the Windows check box until its own arrives: the system's BUTTON check box
// (BS_AUTOCHECKBOX) in a window of ours that gives it its colours and font.
#include "platform/CheckBox.h"
#include "platform/win32/Controls.h"

class TCheckBox : public TControl {
public:
    explicit TCheckBox(TNativeParent parent);
    ~TCheckBox() override;

    using Settings = TCheckBoxSettings;
    void applySettings(const TCheckBoxSettings& settings) { SetChecked(settings.Checked); }

    bool Checked() const;
    void SetChecked(bool checked);
    void SetCaption(const TString& caption);
    void SetColor(const TColor& color);
    void setFontSpec(const TFontSpec& spec);

    HWND focusWindow() const override { return button; }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void resized() override;

private:
    HWND button = nullptr;
    TColor color = clBtnFace;
    HBRUSH ground = nullptr;
    HFONT gdiFont = nullptr;
};
