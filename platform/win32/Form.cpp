#include "platform/Form.h"

#include "platform/Application.h"

namespace {

// The icon the build gives the program, the resource script's first.
constexpr int programIconId = 1;

}  // namespace

TForm::TForm(NativeParent) : Widget(TopLevel{})
{
    setContainer();
    const HWND window = CreateWindowExA(exStyle(), windowClassName(), "", style(), 0, 0, 0, 0, nullptr,
                                        nullptr, GetModuleHandleA(nullptr), nullptr);
    adoptWindow(window);
}

TForm::~TForm()
{
    // The children's windows go with this one; the controls first, so none is left with a dead one.
    if (bigIcon)
        DestroyIcon(bigIcon);
    if (smallIcon)
        DestroyIcon(smallIcon);
}

void TForm::applySettings(const TFormSettings& settings)
{
    if (settings.Name)
        setName(settings.Name);
    SetCaption(settings.Caption);
    SetBorderStyle(settings.BorderStyle);
    SetFormStyle(settings.FormStyle);
    setPlacement(settings.Left, settings.Top, settings.ClientWidth, settings.ClientHeight);
    setFontSpec(settings.Font);
}

void TForm::SetCaption(const String& caption)
{
    SetWindowTextA(Handle(), caption.c_str());
}

DWORD TForm::style() const
{
    // The taskbar entry's menu: Restore, Minimize and Close (the system menu with a minimize box,
    // no sizing frame and no maximize box).
    const DWORD common = WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    return borderStyle == bsNone ? WS_POPUP | common : WS_OVERLAPPED | WS_CAPTION | common;
}

DWORD TForm::exStyle() const
{
    return WS_EX_APPWINDOW | WS_EX_CONTROLPARENT | (formStyle == fsStayOnTop ? WS_EX_TOPMOST : 0);
}

void TForm::applyStyles()
{
    const HWND window = Handle();
    const LONG_PTR visible = GetWindowLongPtrA(window, GWL_STYLE) & (WS_VISIBLE | WS_MINIMIZE);
    SetWindowLongPtrA(window, GWL_STYLE, LONG_PTR(style()) | visible);
    SetWindowLongPtrA(window, GWL_EXSTYLE,
                      LONG_PTR(exStyle() & ~DWORD(WS_EX_TOPMOST))
                          | (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST));
    // The top layer is asked of the window manager, not written into the style.
    SetWindowPos(window, formStyle == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // A system menu that offers only what the window can do.
    if (HMENU menu = GetSystemMenu(window, FALSE)) {
        DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
        DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
        DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    }
    placeOnScreen();
}

void TForm::SetBorderStyle(TBorderStyle newStyle)
{
    borderStyle = newStyle;
    applyStyles();
}

void TForm::SetFormStyle(TFormStyle newStyle)
{
    formStyle = newStyle;
    applyStyles();
}

void TForm::setPlacement(int left, int top, int clientWidth, int clientHeight)
{
    placement = Rect::sized(left, top, clientWidth, clientHeight);
    placeOnScreen();
}

void TForm::placeOnScreen()
{
    if (placement.isEmpty())
        return;
    // The outer box around the client box; without a border the two are the same.
    RECT outer{placement.left, placement.top, placement.right, placement.bottom};
    if (borderStyle != bsNone)
        AdjustWindowRectEx(&outer, style(), FALSE, exStyle());
    SetWindowPos(Handle(), nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The controls' record of the window's size is its client size.
    Widget::SetBounds(placement.left, placement.top, placement.width(), placement.height());
}

void TForm::setProgramIcon()
{
    const HINSTANCE program = GetModuleHandleA(nullptr);
    const auto load = [program](int size) {
        return static_cast<HICON>(
            LoadImageA(program, MAKEINTRESOURCEA(programIconId), IMAGE_ICON, size, size, 0));
    };
    HICON big = load(GetSystemMetrics(SM_CXICON));
    HICON small = load(GetSystemMetrics(SM_CXSMICON));
    if (big)
        SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small)
        SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (bigIcon)
        DestroyIcon(bigIcon);
    if (smallIcon)
        DestroyIcon(smallIcon);
    bigIcon = big;
    smallIcon = small;
}

void TForm::Close()
{
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        ShowWindow(Handle(), SW_HIDE);
}

void TForm::arrangeControls()
{
    tabStops = buildTabChain(this);
    for (Widget* stop : tabStops)
        if (HWND window = stop->focusWindow())
            SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | WS_TABSTOP);
}

void TForm::show(int showCommand)
{
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
}

LRESULT TForm::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // The taskbar's Close closes the window the way EXIT does.
        Close();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;  // nothing to save
    case WM_ENDSESSION:
        // The session ends: so does the program, at once and with status 0, since the system
        // ends the process once this message has been answered.
        if (wParam)
            ExitProcess(0);
        return 0;
    case WM_ACTIVATE:
        // At the first activation the focus goes to the first tab stop.
        if (LOWORD(wParam) != WA_INACTIVE && !activatedOnce) {
            activatedOnce = true;
            if (tabStops.empty())
                tabStops = buildTabChain(this);
            if (!tabStops.empty()) {
                SetFocus(tabStops.front()->focusWindow());
                return 0;
            }
        }
        break;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) {
            // Maximized or restored: the controls follow the client size.
            RECT client;
            GetClientRect(Handle(), &client);
            const Rect now = BoundsRect();
            if (client.right != now.width() || client.bottom != now.height())
                Widget::SetBounds(now.left, now.top, client.right, client.bottom);
        }
        return 0;
    default:
        break;
    }
    return Widget::handleMessage(message, wParam, lParam);
}
