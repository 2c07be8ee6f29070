#include "platform/win32/Controls.h"

#include "platform/win32/GdiCanvas.h"

#include <windowsx.h>

#include <algorithm>
#include <string_view>

namespace {

// A control's own pixels from its host window's.
TPoint minus(TPoint a, TPoint b)
{
    return {a.x - b.x, a.y - b.y};
}

TMouseButton buttonOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return mbLeft;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return mbMiddle;
    default:
        return mbOther;
    }
}

void collectTabStops(TControl* parent, std::vector<TControl*>& stops)
{
    std::vector<TControl*> siblings = parent->children();
    sortByTabOrder(siblings, [](const TControl* child) { return child->TabOrder(); });
    for (TControl* child : siblings) {
        if (child->isTabStop())
            stops.push_back(child);
        else
            collectTabStops(child, stops);
    }
}

}  // namespace

const char* TControl::windowClassName()
{
    static const char* const name = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // A double click arrives as WM_LBUTTONDBLCLK, which the painted controls tell from a press.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &TControl::windowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = nullptr;  // WM_SETCURSOR sets it, from the control under the pointer
        windowClass.hbrBackground = nullptr;  // WM_PAINT paints every pixel
        windowClass.lpszClassName = "TremaluxControl";
        RegisterClassExA(&windowClass);
        return "TremaluxControl";
    }();
    return name;
}

TControl* TControl::fromWindow(HWND window)
{
    char name[32] = {};
    if (!window || !GetClassNameA(window, name, sizeof name) || std::string_view(name) != windowClassName())
        return nullptr;
    return reinterpret_cast<TControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void TControl::pointerAt(TPoint p)
{
    setHovered(hitTest(p));
}

void TControl::pointerGone()
{
    setHovered(nullptr);
}

void TControl::setHovered(TControl* now)
{
    if (now == hovered)
        return;
    TControl* before = hovered;
    hovered = now;
    if (before)
        before->mouseLeave();
    if (now)
        now->mouseEnter();
}

TControl::TControl(TControl* owner, Kind kind) : parentControl(owner), hasWindow(kind == Kind::Windowed)
{
    if (parentControl)
        parentControl->kids.push_back(this);
    if (hasWindow) {
        const HWND host = parentControl ? parentControl->hostWindow() : nullptr;
        // Hidden until it has its place; a child of the host window, in front of the children made
        // before it (the last made lies on top).
        HWND window = CreateWindowExA(0, windowClassName(), "",
                                      (host ? WS_CHILD : WS_POPUP) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                      0, 0, host, nullptr, GetModuleHandleA(nullptr), nullptr);
        adoptWindow(window);
        if (host)
            SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

TControl::TControl(TopLevel) : hasWindow(true)
{
}

void TControl::adoptWindow(HWND window)
{
    hwnd = window;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TControl::~TControl()
{
    // Children first, the last made first; each leaves this list as it goes.
    while (!kids.empty())
        delete kids.back();
    for (TControl* up = parentControl; up; up = up->parentControl) {
        if (up->captured == this)
            up->captured = nullptr;
        if (up->hovered == this)
            up->hovered = nullptr;
        if (up->lastPressTarget == this)
            up->lastPressTarget = nullptr;
    }
    if (parentControl) {
        auto& siblings = parentControl->kids;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        if (!hasWindow)
            parentControl->update();
    }
    if (hwnd) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
    }
}

HWND TControl::hostWindow() const
{
    for (const TControl* c = this; c; c = c->parentControl)
        if (c->hwnd)
            return c->hwnd;
    return nullptr;
}

TPoint TControl::hostOffset() const
{
    // Up to the first windowed control: each step adds the place in the parent and the parent's
    // client origin.
    TPoint offset;
    for (const TControl* c = this; c && !c->hwnd; c = c->parentControl) {
        offset.x += c->bounds.left;
        offset.y += c->bounds.top;
        if (c->parentControl) {
            offset.x += c->parentControl->clientOrigin.x;
            offset.y += c->parentControl->clientOrigin.y;
        }
    }
    return offset;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    const TRect old = bounds;
    bounds = TRect::sized(left, top, std::max(0, width), std::max(0, height));
    if (hasWindow) {
        placeWindow();
    } else if (parentControl && old != bounds) {
        // What the control covered and what it covers now are painted again by its host.
        const HWND host = hostWindow();
        const TPoint at = hostOffset();
        RECT before{old.left - bounds.left + at.x, old.top - bounds.top + at.y,
                    old.right - bounds.left + at.x, old.bottom - bounds.top + at.y};
        RECT after{at.x, at.y, at.x + bounds.width(), at.y + bounds.height()};
        if (host) {
            InvalidateRect(host, &before, FALSE);
            InvalidateRect(host, &after, FALSE);
        }
    }
    if (old.width() != bounds.width() || old.height() != bounds.height())
        resized();
    boundsChanged();
}

void TControl::placeWindow()
{
    if (!hwnd)
        return;
    if (!parentControl) {
        // A top-level window keeps its own place; the form moves it.
        return;
    }
    TPoint at{bounds.left, bounds.top};
    // In the parent's window: the parent's client origin, and the place of a light-weight parent.
    const TPoint parentOffset = parentControl->hwnd ? TPoint{} : parentControl->hostOffset();
    at.x += parentControl->clientOrigin.x + parentOffset.x;
    at.y += parentControl->clientOrigin.y + parentOffset.y;
    SetWindowPos(hwnd, nullptr, at.x, at.y, bounds.width(), bounds.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

TRect TControl::alignRect() const
{
    TRect client = TRect::sized(0, 0, std::max(0, width() - 2 * clientOrigin.x),
                                std::max(0, height() - 2 * clientOrigin.y));
    client = client.adjusted(alignInset, alignInset, -alignInset, -alignInset);
    if (client.right < client.left)
        client.right = client.left;
    if (client.bottom < client.top)
        client.bottom = client.top;
    return client;
}

void TControl::setClientOrigin(TPoint origin)
{
    clientOrigin = origin;
    for (TControl* child : kids)
        if (child->hasWindow)
            child->placeWindow();
    AlignControls();
}

void TControl::setAlignInset(int inset)
{
    alignInset = inset;
    AlignControls();
}

void TControl::SetAlign(TAlign newAlign)
{
    align = newAlign;
    if (parentControl)
        parentControl->AlignControls();
}

void TControl::AlignControls()
{
    alignChildren(
        alignRect(), kids, [](const TControl* child) { return child->Align(); },
        [](const TControl* child) { return child->height(); },
        [](TControl* child, const TRect& box) {
            if (child->BoundsRect() != box)
                child->SetBounds(box.left, box.top, box.width(), box.height());
        });
}

TCursor TControl::effectiveCursor() const
{
    for (const TControl* c = this; c; c = c->parentControl)
        if (c->cursor_ != crDefault)
            return c->cursor_;
    return crArrow;
}

void TControl::SetHint(const TString& text, bool show, bool followParent)
{
    hint = text;
    showHint = show;
    parentShowHint = followParent;
    hintSettings = true;
}

bool TControl::effectiveShowHint() const
{
    return effectiveShowHintOf(
        this, [](const TControl* c) { return c->parentControl; },
        [](const TControl* c) { return c->parentShowHint; }, [](const TControl* c) { return c->showHint; });
}

TString TControl::effectiveHint() const
{
    const TControl* holder = nearestWithHint(
        this, [](const TControl* c) { return c->parentControl; },
        [](const TControl* c) { return !c->hint.empty(); });
    return holder ? holder->hint : TString();
}

void TControl::setFontSpec(const TFontSpec& spec)
{
    ownFont = spec;
    update();
}

TFontSpec TControl::font() const
{
    for (const TControl* c = this; c; c = c->parentControl)
        if (c->ownFont)
            return *c->ownFont;
    return windowFont();
}

TColor TControl::textColor() const
{
    for (const TControl* c = this; c; c = c->parentControl)
        if (c->ownFont && c->ownFont->Color.isValid())
            return c->ownFont->Color;
    return clWindowText;
}

TColor TControl::groundColor() const
{
    return parentControl ? parentControl->groundColor() : clBtnFace;
}

void TControl::update()
{
    const HWND host = hostWindow();
    if (!host)
        return;
    if (hwnd) {
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    const TPoint at = hostOffset();
    const RECT box{at.x, at.y, at.x + width(), at.y + height()};
    InvalidateRect(host, &box, FALSE);
}

void TControl::repaint()
{
    update();
    if (const HWND host = hostWindow())
        UpdateWindow(host);
}

LRESULT CALLBACK TControl::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* control = reinterpret_cast<TControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!control)
        return DefWindowProcA(window, message, wParam, lParam);
    return control->handleMessage(message, wParam, lParam);
}

LRESULT TControl::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paintWindow();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT paints every pixel
    case WM_PRINTCLIENT: {
        // The same picture into the caller's device context (PrintWindow, a test's bitmap).
        const HDC dc = reinterpret_cast<HDC>(wParam);
        GdiCanvas canvas(dc);
        paintTree(canvas, dc, {0, 0});
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
        mouseMessage(message, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            captured = nullptr;
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == hwnd && LOWORD(lParam) == HTCLIENT) {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(hwnd, &p);
            const TControl* under = captured ? captured : hitTest({p.x, p.y});
            const TCursor shape = under->effectiveCursor();
            const char* id = shape == crHandPoint ? IDC_HAND : shape == crIBeam ? IDC_IBEAM : IDC_ARROW;
            ::SetCursor(LoadCursorA(nullptr, id));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void TControl::paintWindow()
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const int w = client.right, h = client.bottom;
    if (w > 0 && h > 0) {
        // Painted off screen and copied in one go, so the ground never shows through the
        // light-weight children while they are drawn over it.
        const HDC memory = CreateCompatibleDC(dc);
        const HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        {
            GdiCanvas canvas(memory);
            paintTree(canvas, memory, {0, 0});
        }
        BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    EndPaint(hwnd, &ps);
}

void TControl::paintTree(TCanvas& canvas, HDC dc, TPoint offset)
{
    // This control at offset of the device context, then its light-weight children over it in
    // creation order, each clipped to its box; the windowed ones paint themselves.
    POINT oldOrigin;
    SetViewportOrgEx(dc, offset.x, offset.y, &oldOrigin);
    paint(canvas);
    SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    for (TControl* child : kids) {
        if (child->hasWindow || child->bounds.isEmpty())
            continue;
        const TPoint at{offset.x + clientOrigin.x + child->bounds.left,
                        offset.y + clientOrigin.y + child->bounds.top};
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, at.x, at.y, at.x + child->width(), at.y + child->height());
        child->paintTree(canvas, dc, at);
        RestoreDC(dc, saved);
    }
}

TControl* TControl::hitTest(TPoint p)
{
    // The light-weight child in front wins: the last made whose box holds the point, searched into
    // its own light-weight children.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        TControl* child = *it;
        if (child->hasWindow)
            continue;
        const TPoint at = child->hostOffset();
        if (TRect::sized(at.x, at.y, child->width(), child->height()).contains(p))
            return child->hitTest(p);
    }
    return this;
}

TMouseEvent TControl::eventFor(const TControl* target, TPoint p, TMouseButton button) const
{
    const TPoint at = target->hasWindow ? TPoint{} : target->hostOffset();
    return {button, minus(p, at)};
}

void TControl::mouseMessage(UINT message, LPARAM lParam)
{
    const TPoint p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message == WM_MOUSELEAVE) {
        trackingLeave = false;
        setHovered(nullptr);
        return;
    }
    // Enter and leave among this window and its light-weight children; the window system tells
    // when the pointer leaves the window.
    TControl* under = hitTest(p);
    if (!trackingLeave) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        trackingLeave = TrackMouseEvent(&track);
    }
    RECT client;
    GetClientRect(hwnd, &client);
    const bool inWindow = p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom;
    setHovered(inWindow ? under : nullptr);
    const TMouseButton button = buttonOf(message);
    switch (message) {
    case WM_MOUSEMOVE:
        if (TControl* target = captured ? captured : under)
            target->mouseMove(eventFor(target, p, mbOther));
        return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
        // The control that takes the press hears the release, wherever the pointer is then.
        TControl* target = captured ? captured : under;
        captured = target;
        SetCapture(hwnd);
        const bool second = message == WM_LBUTTONDBLCLK && lastPressTarget == target;
        if (button == mbLeft)
            lastPressTarget = target;
        if (second)
            target->mouseDoubleClick(eventFor(target, p, button));
        else
            target->mousePress(eventFor(target, p, button));
        return;
    }
    default: {
        TControl* target = captured ? captured : under;
        if ((GetKeyState(VK_LBUTTON) | GetKeyState(VK_RBUTTON) | GetKeyState(VK_MBUTTON)) >= 0
            || button == mbLeft) {
            captured = nullptr;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        target->mouseRelease(eventFor(target, p, button));
        return;
    }
    }
}

std::vector<TControl*> buildTabChain(TControl* window)
{
    std::vector<TControl*> stops;
    collectTabStops(window, stops);
    return stops;
}
