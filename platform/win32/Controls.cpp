#include "platform/win32/Controls.h"

#include "platform/win32/GdiCanvas.h"

#include <windowsx.h>

#include <algorithm>
#include <string_view>

namespace {

// A control's own pixels from its host window's.
Point minus(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}

MouseButton buttonOf(UINT message)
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

void collectTabStops(Widget* parent, std::vector<Widget*>& stops)
{
    std::vector<Widget*> siblings = parent->children();
    sortByTabOrder(siblings, [](const Widget* child) { return child->TabOrder(); });
    for (Widget* child : siblings) {
        if (child->isTabStop())
            stops.push_back(child);
        else
            collectTabStops(child, stops);
    }
}

}  // namespace

const char* Widget::windowClassName()
{
    static const char* const name = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // A double click arrives as WM_LBUTTONDBLCLK, which the painted controls tell from a press.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &Widget::windowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = nullptr;  // WM_SETCURSOR sets it, from the control under the pointer
        windowClass.hbrBackground = nullptr;  // WM_PAINT paints every pixel
        windowClass.lpszClassName = "TremaluxControl";
        RegisterClassExA(&windowClass);
        return "TremaluxControl";
    }();
    return name;
}

Widget* Widget::fromWindow(HWND window)
{
    char name[32] = {};
    if (!window || !GetClassNameA(window, name, sizeof name) || std::string_view(name) != windowClassName())
        return nullptr;
    return reinterpret_cast<Widget*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void Widget::pointerAt(Point p)
{
    setHovered(hitTest(p));
}

void Widget::pointerGone()
{
    setHovered(nullptr);
}

void Widget::setHovered(Widget* now)
{
    if (now == hovered)
        return;
    Widget* before = hovered;
    hovered = now;
    if (before)
        before->mouseLeave();
    if (now)
        now->mouseEnter();
}

Widget::Widget(Widget* owner, Kind kind) : parentControl(owner), hasWindow(kind == Kind::Windowed)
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

Widget::Widget(TopLevel) : hasWindow(true)
{
}

void Widget::adoptWindow(HWND window)
{
    hwnd = window;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Widget::~Widget()
{
    // Children first, the last made first; each leaves this list as it goes.
    while (!kids.empty())
        delete kids.back();
    for (Widget* up = parentControl; up; up = up->parentControl) {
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

HWND Widget::hostWindow() const
{
    for (const Widget* c = this; c; c = c->parentControl)
        if (c->hwnd)
            return c->hwnd;
    return nullptr;
}

Point Widget::hostOffset() const
{
    // Up to the first windowed control: each step adds the place in the parent and the parent's
    // client origin.
    Point offset;
    for (const Widget* c = this; c && !c->hwnd; c = c->parentControl) {
        offset.x += c->bounds.left;
        offset.y += c->bounds.top;
        if (c->parentControl) {
            offset.x += c->parentControl->clientOrigin.x;
            offset.y += c->parentControl->clientOrigin.y;
        }
    }
    return offset;
}

void Widget::SetBounds(int left, int top, int width, int height)
{
    const Rect old = bounds;
    bounds = Rect::sized(left, top, std::max(0, width), std::max(0, height));
    if (hasWindow) {
        placeWindow();
    } else if (parentControl && old != bounds) {
        // What the control covered and what it covers now are painted again by its host.
        const HWND host = hostWindow();
        const Point at = hostOffset();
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

void Widget::placeWindow()
{
    if (!hwnd)
        return;
    if (!parentControl) {
        // A top-level window keeps its own place; the form moves it.
        return;
    }
    Point at{bounds.left, bounds.top};
    // In the parent's window: the parent's client origin, and the place of a light-weight parent.
    const Point parentOffset = parentControl->hwnd ? Point{} : parentControl->hostOffset();
    at.x += parentControl->clientOrigin.x + parentOffset.x;
    at.y += parentControl->clientOrigin.y + parentOffset.y;
    SetWindowPos(hwnd, nullptr, at.x, at.y, bounds.width(), bounds.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

Rect Widget::alignRect() const
{
    Rect client = Rect::sized(0, 0, std::max(0, width() - 2 * clientOrigin.x),
                              std::max(0, height() - 2 * clientOrigin.y));
    client = client.adjusted(alignInset, alignInset, -alignInset, -alignInset);
    if (client.right < client.left)
        client.right = client.left;
    if (client.bottom < client.top)
        client.bottom = client.top;
    return client;
}

void Widget::setClientOrigin(Point origin)
{
    clientOrigin = origin;
    for (Widget* child : kids)
        if (child->hasWindow)
            child->placeWindow();
    AlignControls();
}

void Widget::setAlignInset(int inset)
{
    alignInset = inset;
    AlignControls();
}

void Widget::SetAlign(TAlign newAlign)
{
    align = newAlign;
    if (parentControl)
        parentControl->AlignControls();
}

void Widget::AlignControls()
{
    alignChildren(
        alignRect(), kids, [](const Widget* child) { return child->Align(); },
        [](const Widget* child) { return child->height(); },
        [](Widget* child, const Rect& box) {
            if (child->BoundsRect() != box)
                child->SetBounds(box.left, box.top, box.width(), box.height());
        });
}

TCursor Widget::effectiveCursor() const
{
    for (const Widget* c = this; c; c = c->parentControl)
        if (c->cursor_ != crDefault)
            return c->cursor_;
    return crArrow;
}

void Widget::SetHint(const String& text, bool show, bool followParent)
{
    hint = text;
    showHint = show;
    parentShowHint = followParent;
    hintSettings = true;
}

bool Widget::effectiveShowHint() const
{
    return effectiveShowHintOf(
        this, [](const Widget* c) { return c->parentControl; },
        [](const Widget* c) { return c->parentShowHint; }, [](const Widget* c) { return c->showHint; });
}

String Widget::effectiveHint() const
{
    const Widget* holder = nearestWithHint(
        this, [](const Widget* c) { return c->parentControl; },
        [](const Widget* c) { return !c->hint.empty(); });
    return holder ? holder->hint : String();
}

void Widget::setFontSpec(const FontSpec& spec)
{
    ownFont = spec;
    update();
}

FontSpec Widget::font() const
{
    for (const Widget* c = this; c; c = c->parentControl)
        if (c->ownFont)
            return *c->ownFont;
    return windowFont();
}

TColor Widget::textColor() const
{
    for (const Widget* c = this; c; c = c->parentControl)
        if (c->ownFont && c->ownFont->Color.isValid())
            return c->ownFont->Color;
    return clWindowText;
}

TColor Widget::groundColor() const
{
    return parentControl ? parentControl->groundColor() : clBtnFace;
}

void Widget::update()
{
    const HWND host = hostWindow();
    if (!host)
        return;
    if (hwnd) {
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    const Point at = hostOffset();
    const RECT box{at.x, at.y, at.x + width(), at.y + height()};
    InvalidateRect(host, &box, FALSE);
}

void Widget::repaint()
{
    update();
    if (const HWND host = hostWindow())
        UpdateWindow(host);
}

LRESULT CALLBACK Widget::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* control = reinterpret_cast<Widget*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!control)
        return DefWindowProcA(window, message, wParam, lParam);
    return control->handleMessage(message, wParam, lParam);
}

LRESULT Widget::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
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
            const Widget* under = captured ? captured : hitTest({p.x, p.y});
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

void Widget::paintWindow()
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

void Widget::paintTree(Canvas& canvas, HDC dc, Point offset)
{
    // This control at offset of the device context, then its light-weight children over it in
    // creation order, each clipped to its box; the windowed ones paint themselves.
    POINT oldOrigin;
    SetViewportOrgEx(dc, offset.x, offset.y, &oldOrigin);
    paint(canvas);
    SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    for (Widget* child : kids) {
        if (child->hasWindow || child->bounds.isEmpty())
            continue;
        const Point at{offset.x + clientOrigin.x + child->bounds.left,
                       offset.y + clientOrigin.y + child->bounds.top};
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, at.x, at.y, at.x + child->width(), at.y + child->height());
        child->paintTree(canvas, dc, at);
        RestoreDC(dc, saved);
    }
}

Widget* Widget::hitTest(Point p)
{
    // The light-weight child in front wins: the last made whose box holds the point, searched into
    // its own light-weight children.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Widget* child = *it;
        if (child->hasWindow)
            continue;
        const Point at = child->hostOffset();
        if (Rect::sized(at.x, at.y, child->width(), child->height()).contains(p))
            return child->hitTest(p);
    }
    return this;
}

MouseEvent Widget::eventFor(const Widget* target, Point p, MouseButton button) const
{
    const Point at = target->hasWindow ? Point{} : target->hostOffset();
    return {button, minus(p, at)};
}

void Widget::mouseMessage(UINT message, LPARAM lParam)
{
    const Point p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message == WM_MOUSELEAVE) {
        trackingLeave = false;
        setHovered(nullptr);
        return;
    }
    // Enter and leave among this window and its light-weight children; the window system tells
    // when the pointer leaves the window.
    Widget* under = hitTest(p);
    if (!trackingLeave) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        trackingLeave = TrackMouseEvent(&track);
    }
    RECT client;
    GetClientRect(hwnd, &client);
    const bool inWindow = p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom;
    setHovered(inWindow ? under : nullptr);
    const MouseButton button = buttonOf(message);
    switch (message) {
    case WM_MOUSEMOVE:
        if (Widget* target = captured ? captured : under)
            target->mouseMove(eventFor(target, p, mbOther));
        return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
        // The control that takes the press hears the release, wherever the pointer is then.
        Widget* target = captured ? captured : under;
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
        Widget* target = captured ? captured : under;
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

std::vector<Widget*> buildTabChain(Widget* window)
{
    std::vector<Widget*> stops;
    collectTabStops(window, stops);
    return stops;
}
