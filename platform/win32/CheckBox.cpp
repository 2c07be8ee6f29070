#include "platform/CheckBox.h"

#include "platform/Canvas.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/WindowClass.h"

TCheckBox::TCheckBox(NativeParent parent) : Widget(parent, Kind::Windowed)
{
    SetWindowLongPtrA(Handle(), GWL_EXSTYLE, GetWindowLongPtrA(Handle(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    // Two states only, the box at the left of its caption.
    box = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 0,
                          0, 0, 0, Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    SetColor(color);
}

TCheckBox::~TCheckBox()
{
    // The button goes before the font and the brush it uses.
    DestroyWindow(box);
}

void TCheckBox::applySettings(const TCheckBoxSettings& settings)
{
    SetChecked(settings.Checked);
}

bool TCheckBox::Checked() const
{
    return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked)
{
    SendMessageA(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::SetCaption(const String& caption)
{
    SetWindowTextA(box, caption.c_str());
}

void TCheckBox::SetColor(const TColor& newColor)
{
    color = newColor;
    setGroundBrush(ground, color);
    update();
    InvalidateRect(box, nullptr, TRUE);
}

void TCheckBox::setFontSpec(const FontSpec& spec)
{
    Widget::setFontSpec(spec);
    setChildFont(box, captionFont, font());
    textColor = Widget::textColor();
    InvalidateRect(box, nullptr, TRUE);
}

void TCheckBox::paint(Canvas& canvas)
{
    canvas.fillRect(Rect::sized(0, 0, width(), height()), color);
}

void TCheckBox::resized()
{
    MoveWindow(box, 0, 0, width(), height(), TRUE);
}

LRESULT TCheckBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, gdiColor(textColor));
        SetBkColor(dc, gdiColor(color));
        return reinterpret_cast<LRESULT>(ground.get());
    }
    case WM_SETFOCUS:
        SetFocus(box);
        return 0;
    default:
        break;
    }
    return Widget::handleMessage(message, wParam, lParam);
}
