#include "platform/CheckBox.h"

#include "platform/win32/GdiCanvas.h"

TCheckBox::TCheckBox(TNativeParent parent) : TControl(parent, Kind::Windowed)
{
    button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 0, 0, Handle(),
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    SetColor(clBtnFace);
}

TCheckBox::~TCheckBox()
{
    if (button)
        DestroyWindow(button);
    if (ground)
        DeleteObject(ground);
    if (gdiFont)
        DeleteObject(gdiFont);
}

void TCheckBox::resized()
{
    MoveWindow(button, 0, 0, width(), height(), TRUE);
}

bool TCheckBox::Checked() const
{
    return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked)
{
    SendMessageA(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::SetCaption(const TString& caption)
{
    SetWindowTextA(button, caption.c_str());
}

void TCheckBox::SetColor(const TColor& newColor)
{
    color = newColor;
    if (ground)
        DeleteObject(ground);
    ground = CreateSolidBrush(RGB(color.red(), color.green(), color.blue()));
    InvalidateRect(button, nullptr, TRUE);
}

void TCheckBox::setFontSpec(const TFontSpec& spec)
{
    TControl::setFontSpec(spec);
    HFONT made = createGdiFont(spec);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    if (gdiFont)
        DeleteObject(gdiFont);
    gdiFont = made;
}

LRESULT TCheckBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == button) {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        const TColor text = textColor();
        SetTextColor(dc, RGB(text.red(), text.green(), text.blue()));
        SetBkColor(dc, RGB(color.red(), color.green(), color.blue()));
        return reinterpret_cast<LRESULT>(ground);
    }
    return TControl::handleMessage(message, wParam, lParam);
}
