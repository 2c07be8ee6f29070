#pragma once
// The check box over a Win32 BUTTON (BS_AUTOCHECKBOX), in a window of ours that answers its
// WM_CTLCOLORSTATIC with the box's ground, so that it needs nothing of its parent: the caption at
// the right of the box in its font, Space and a click toggle it, never greyed, no handler runs.
#include "platform/CheckBox.h"
#include "platform/Color.h"
#include "platform/FontSpec.h"
#include "platform/Text.h"

#include <windows.h>

class TCheckBox {
public:
    explicit TCheckBox(HWND parent);
    ~TCheckBox();
    TCheckBox(const TCheckBox&) = delete;
    TCheckBox& operator=(const TCheckBox&) = delete;

    using Settings = TCheckBoxSettings;
    void applySettings(const TCheckBoxSettings& settings);

    bool Checked() const;
    void SetChecked(bool checked);
    void SetCaption(const TString& caption);
    void SetColor(const TColor& color);
    void setFontSpec(const TFontSpec& spec);
    void SetBounds(int left, int top, int width, int height);

    // The box's own window, and the button in it, which takes the focus.
    HWND handle() const { return window; }
    HWND button() const { return box; }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    HWND window = nullptr;
    HWND box = nullptr;
    TColor color = clBtnFace;
    TColor textColor = clWindowText;
    HBRUSH ground = nullptr;
    HFONT font = nullptr;
};
