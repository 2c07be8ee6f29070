#include "platform/CheckBox.h"

#include "platform/win32/GdiCanvas.h"
#include "platform/win32/WindowClass.h"

namespace {

constexpr char className[] = "TREMALUXCheckBox";

COLORREF colorRef(const TColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

}  // namespace

TCheckBox::TCheckBox(HWND parent)
{
    registerWindowClass(className, 0, IDC_ARROW);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    window = CreateWindowExA(WS_EX_CONTROLPARENT, className, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                             nullptr, instance, nullptr);
    adoptWindow(window, this, &TCheckBox::windowProc);
    // Two states only, the box at the left of its caption.
    box = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 0,
                          0, 0, 0, window, nullptr, instance, nullptr);
    SetColor(color);
}

TCheckBox::~TCheckBox()
{
    releaseWindow(window);
    DestroyWindow(window);
    if (ground)
        DeleteObject(ground);
    if (font)
        DeleteObject(font);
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

void TCheckBox::SetCaption(const TString& caption)
{
    SetWindowTextA(box, caption.c_str());
}

void TCheckBox::SetColor(const TColor& newColor)
{
    color = newColor;
    if (ground)
        DeleteObject(ground);
    ground = CreateSolidBrush(colorRef(color));
    InvalidateRect(window, nullptr, TRUE);
    InvalidateRect(box, nullptr, TRUE);
}

void TCheckBox::setFontSpec(const TFontSpec& spec)
{
    HFONT made = createGdiFont(spec);
    SendMessageA(box, WM_SETFONT, WPARAM(made), TRUE);
    if (font)
        DeleteObject(font);
    font = made;
    if (spec.Color.isValid())
        textColor = spec.Color;
    InvalidateRect(box, nullptr, TRUE);
}

void TCheckBox::SetBounds(int left, int top, int width, int height)
{
    MoveWindow(window, left, top, width, height, TRUE);
    MoveWindow(box, 0, 0, width, height, TRUE);
}

LRESULT CALLBACK TCheckBox::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = windowObject<TCheckBox>(hwnd);
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT TCheckBox::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, colorRef(textColor));
        SetBkColor(dc, colorRef(color));
        return reinterpret_cast<LRESULT>(ground);
    }
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, ground);
        return 1;
    }
    case WM_SETFOCUS:
        SetFocus(box);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
