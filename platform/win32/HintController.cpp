/*
 * Turns the application's mouse, key and activation messages into calls on the timing object and
 * carries out the actions it returns on one pop-up window and its two timers. A mouse move goes
 * from inputMessage through controlAt and pointerMoved to perform; an elapsed timer comes back
 * through windowProc and handle to perform as well. When an action asks for a hint, placeHint
 * copies the text, sizes and shows the window, and paint draws that copy. The current control, its
 * host window and the last pointer position are kept between messages, because the hint appears
 * later than the move that led to it.
 */
#include "platform/HintController.h"

#include "platform/Color.h"
#include "platform/win32/WindowClass.h"

#include <cstring>

#include <windowsx.h>

namespace {

constexpr char className[] = "TREMALUXHint";
constexpr UINT_PTR showTimer = 1;
constexpr UINT_PTR hideTimer = 2;
// Pixels between the hint window's edge and its text: a 1-pixel frame and a 1-pixel margin.
constexpr int inset = 2;

bool isControlWindow(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return std::strcmp(name, Widget::windowClassName()) == 0;
}

}  // namespace

HintController::HintController(int hintPause, int hintShortPause, int hintHidePause)
    : timing(hintPause, hintShortPause, hintHidePause)
{
    registerWindowClass(className, 0, IDC_ARROW);
    // Above everything, never active, no taskbar entry, the mouse passing through it.
    popup = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT,
                            className, "TREMALUX hint", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    adoptWindow(popup, this, &HintController::windowProc);
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    // The system's tooltip font (the status font is the one Windows gives tooltips).
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        font.reset(CreateFontIndirectA(&metrics.lfStatusFont));
}

HintController::~HintController()
{
    // DestroyWindow sends messages to windowProc before it returns, so the controller is released
    // from the window first, while the handle is still valid.
    releaseWindow(popup);
    DestroyWindow(popup);
}

Widget* HintController::hintOwner(Widget* control)
{
    return hintOwnerOf(
        control, [](Widget* c) { return c->Parent(); }, [](Widget* c) { return c->hasHintSettings(); },
        [](Widget* c) { return c->Parent() == nullptr; });
}

Widget* HintController::controlAt(HWND window, POINT client)
{
    // Up to the window of the class library's control, the point with it.
    HWND host = window;
    while (host && !isControlWindow(host)) {
        // GetParent also returns the owner of a pop-up window, so the WS_CHILD test is needed:
        // without it the climb would cross from a foreign top-level window into its owner.
        HWND up = GetParent(host);
        if (!up || !(GetWindowLongPtrA(host, GWL_STYLE) & WS_CHILD))
            return nullptr;
        // The point moves along with the climb: for a borderless child at (10, 20) in its parent,
        // (3, 4) becomes (13, 24).
        MapWindowPoints(host, up, &client, 1);
        host = up;
    }
    auto* control = host ? reinterpret_cast<Widget*>(GetWindowLongPtrA(host, GWLP_USERDATA)) : nullptr;
    // Down into the light-weight children: the last made that holds the point lies in front.
    for (bool deeper = control != nullptr; deeper;) {
        deeper = false;
        const auto& children = control->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Widget* child = *it;
            if (!child->isLightweight())
                continue;
            // hostOffset is compared with the same host point at each depth, so client is not
            // shifted when the search goes down a level. The search ends at the first level where
            // no light-weight child holds the point.
            const Point at = child->hostOffset();
            if (Rect::sized(at.x, at.y, child->width(), child->height()).contains({client.x, client.y})) {
                control = child;
                deeper = true;
                break;
            }
        }
    }
    return control;
}

void HintController::inputMessage(const MSG& message)
{
    // The pop-up's own messages, its timers among them, are handled in its window procedure and
    // say nothing about the user's input.
    if (message.hwnd == popup)
        return;
    switch (message.message) {
    case WM_MOUSEMOVE: {
        constexpr WPARAM buttons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;
        // A move with a button held is a drag and is not reported to the timing.
        if (message.wParam & buttons)
            break;
        const POINT client{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        POINT screen = client;
        ClientToScreen(message.hwnd, &screen);
        Widget* under = controlAt(message.hwnd, client);
        if (under)
            pointerMoved(under, screen);
        break;
    }
    case WM_MOUSELEAVE: {
        // The pointer left one window; it left the form when what it is over now is no window of
        // the same form.
        POINT at{};
        GetCursorPos(&at);
        const HWND now = WindowFromPoint(at);
        if (!now || GetAncestor(now, GA_ROOT) != GetAncestor(message.hwnd, GA_ROOT))
            perform(timing.cancel());
        break;
    }
    case WM_ACTIVATE:
        // The low word carries the activation state; the high word tells whether the window is
        // minimized and has to be masked off.
        if (LOWORD(message.wParam) == WA_INACTIVE)
            perform(timing.cancel());
        break;
    case WM_ACTIVATEAPP:
        if (!message.wParam)
            perform(timing.cancel());
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        perform(timing.cancel());
        break;
    default:
        return;
    }
    // With control cleared, the next move over the same control counts as an arrival in
    // pointerMoved and can start a hint again. While the timing still has a current control,
    // control stays, and further moves over it do not count as arrivals.
    if (!timing.current())
        control = nullptr;
}

void HintController::pointerMoved(Widget* under, POINT screen)
{
    Widget* owner = hintOwner(under);
    // Stored on each reported move, so the hint is placed where the pointer last was and not where
    // it entered the control.
    pointer = screen;
    // False means either that the pointer is still over the same owner or that the new owner has
    // no hint to show.
    const bool hinted = owner != control && owner->effectiveShowHint() && !owner->effectiveHint().empty();
    perform(timing.moved(owner, hinted));
    control = owner;
    controlHost = owner->hostWindow();
}

void HintController::perform(const HintTiming::Action& action)
{
    if (action.hide)
        ShowWindow(popup, SW_HIDE);
    // A positive delay starts the timer, and SetTimer with the id of a running timer replaces it,
    // so the wait begins anew. A value that is neither stopTimer nor positive leaves the timer as
    // it is.
    if (action.showTimer == HintTiming::stopTimer) {
        KillTimer(popup, showTimer);
        showPending = -1;
    } else if (action.showTimer > 0) {
        SetTimer(popup, showTimer, UINT(action.showTimer), nullptr);
        showPending = action.showTimer;
    }
    if (action.hideTimer == HintTiming::stopTimer) {
        KillTimer(popup, hideTimer);
        hidePending = -1;
    } else if (action.hideTimer > 0) {
        SetTimer(popup, hideTimer, UINT(action.hideTimer), nullptr);
        hidePending = action.hideTimer;
    }
    if (action.show)
        placeHint();
}

void HintController::placeHint()
{
    // Needs a non-null control. Painting uses this copy, so a later repaint does not depend on the
    // control.
    text = control->effectiveHint();
    HDC dc = GetDC(popup);
    const HGDIOBJ old = font.get() ? SelectObject(dc, font.get()) : nullptr;
    RECT box{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), int(text.size()), &box, DT_CALCRECT | DT_NOPREFIX);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(popup, dc);
    // The inset counts on both sides: text measuring 80 by 13 gives a window of 84 by 17.
    const Size size{box.right + 2 * inset, box.bottom + 2 * inset};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const Point at = hintPlace({pointer.x, pointer.y}, size, {work.left, work.top, work.right, work.bottom});
    SetWindowPos(popup, HWND_TOPMOST, at.x, at.y, size.width, size.height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The window may already be showing another text at the same size and place, in which case
    // SetWindowPos alone would not cause a repaint.
    InvalidateRect(popup, nullptr, TRUE);
}

void HintController::paint(HDC dc)
{
    RECT client{};
    GetClientRect(popup, &client);
    HBRUSH ground = CreateSolidBrush(gdiColor(clInfoBk));
    FillRect(dc, &client, ground);
    DeleteObject(ground);
    HBRUSH frame = CreateSolidBrush(gdiColor(clInfoText));
    FrameRect(dc, &client, frame);
    DeleteObject(frame);
    const HGDIOBJ old = font.get() ? SelectObject(dc, font.get()) : nullptr;
    SetTextColor(dc, gdiColor(clInfoText));
    SetBkMode(dc, TRANSPARENT);
    // Inset, font and DT_NOPREFIX must match those in placeHint, or the text would no longer fit
    // the measured window.
    RECT inside{client.left + inset, client.top + inset, client.right - inset, client.bottom - inset};
    DrawTextA(dc, text.c_str(), int(text.size()), &inside, DT_NOPREFIX);
    if (old)
        SelectObject(dc, old);
}

LRESULT CALLBACK HintController::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // While no controller is attached to the window, messages get the default handling.
    auto* self = windowObject<HintController>(hwnd);
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT HintController::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        paint(BeginPaint(popup, &ps));
        EndPaint(popup, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    // paint fills the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND:
        return 1;
    // Hit tests pass on to the window below in the same thread, so a hint lying under the pointer
    // does not take the mouse moves from the control.
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_TIMER:
        // Each timer is single-shot.
        KillTimer(popup, wParam);
        if (wParam == showTimer) {
            showPending = -1;
            // A control whose window went is gone with it: its hint does not show.
            perform(timing.showDue(control && IsWindow(controlHost) && IsWindowVisible(controlHost)));
        } else if (wParam == hideTimer) {
            // Marked as stopped before perform runs, since the action may start the timer again
            // and store a new delay.
            hidePending = -1;
            perform(timing.hideDue());
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(popup, message, wParam, lParam);
}
