#pragma once
// The Win32 control: what every control of the window is on Windows, windowed or light-weight.
// A windowed control (the form, a panel, a shadow button, an editor) owns a window of its own: one
// window procedure for the class library's window class, a static one that forwards to the
// control stored in GWLP_USERDATA. A light-weight control (a label, a background, a colour button)
// has no window: its parent paints it in its WM_PAINT, in creation order, and hands it the mouse
// by hit test, holding the capture while a button is down. Place, alignment, tab order, cursor and
// hint settings are the same record on both kinds.
#include "platform/ControlRules.h"
#include "platform/ControlTypes.h"
#include "platform/Events.h"
#include "platform/FontSpec.h"
#include "platform/Geometry.h"
#include "platform/NativeTypes.h"
#include "platform/Text.h"

#include <windows.h>

#include <optional>
#include <vector>

class Canvas;

class Widget : public Object {
public:
    ~Widget() override;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    Widget* Parent() const { return parentControl; }
    // The control's own window; null for a light-weight control.
    HWND Handle() const { return hwnd; }
    // The window the control is drawn in: its own, or its nearest windowed parent's.
    HWND hostWindow() const;
    bool isLightweight() const { return !hasWindow; }
    // The children in creation order.
    const std::vector<Widget*>& children() const { return kids; }

    const String& name() const { return controlName; }
    void setName(const String& name) { controlName = name; }

    // Place in the parent's client coordinates (Left, Top, Width, Height).
    void SetBounds(int left, int top, int width, int height);
    Rect BoundsRect() const { return bounds; }
    int width() const { return bounds.width(); }
    int height() const { return bounds.height(); }
    // The origin of the client area in the control's own pixels: (2, 2) inside a panel's border.
    Point ClientOrigin() const { return clientOrigin; }
    // The rectangle that aligned children share, in client coordinates.
    Rect alignRect() const;
    // Where the control's (0, 0) lies in its host window.
    Point hostOffset() const;

    void SetAlign(TAlign align);
    TAlign Align() const { return align; }
    void AlignControls();

    // Tab order among siblings; -1: no tab stop.
    void SetTabOrder(int order) { tabOrder = order; }
    int TabOrder() const { return tabOrder; }
    bool isTabStop() const { return tabOrder >= 0 && !container && focusWindow(); }
    // The window that takes the keyboard focus as a tab stop: the control's own.
    virtual HWND focusWindow() const { return hwnd; }

    // crDefault shows the parent's cursor.
    void SetCursor(TCursor cursor) { cursor_ = cursor; }
    TCursor Cursor() const { return cursor_; }
    TCursor effectiveCursor() const;

    void SetHint(const String& hint, bool showHint, bool parentShowHint);
    bool hasHintSettings() const { return hintSettings; }
    bool effectiveShowHint() const;
    String effectiveHint() const;

    // The font: the control's own, or its parent's, up to the window's font.
    void setFontSpec(const FontSpec& spec);
    FontSpec font() const;
    // The text colour: the font's, or the parent's.
    TColor textColor() const;
    // The colour this control fills its ground with, which its children find beneath them.
    virtual TColor groundColor() const;

    // Paint again when the window system next paints (update), or at once (repaint).
    void update();
    void repaint();

    // Paints the control in its own pixels. A windowed control paints its ground here; its
    // light-weight children are then painted over it.
    virtual void paint(Canvas&) {}
    virtual void mousePress(const MouseEvent&) {}
    virtual void mouseRelease(const MouseEvent&) {}
    virtual void mouseMove(const MouseEvent&) {}
    // The second press of a double click on this control; a press unless the control says
    // otherwise.
    virtual void mouseDoubleClick(const MouseEvent& event) { mousePress(event); }
    virtual void mouseEnter() {}
    virtual void mouseLeave() {}

    // The class library's window class (CS_DBLCLKS), registered once per process.
    static const char* windowClassName();
    // The control whose window this is, or null for a window of another class.
    static Widget* fromWindow(HWND window);

    // The pointer is at p of this windowed control's client area, or has left it, though the
    // window does not hear the mouse (another window holds the capture): hover follows it all the
    // same.
    void pointerAt(Point p);
    void pointerGone();

protected:
    enum class Kind { Windowed, Lightweight };
    // A control made in parent; a windowed one gets its child window at once.
    Widget(Widget* parent, Kind kind);
    // A top-level window: the form makes its own window and hands it over.
    struct TopLevel {};
    explicit Widget(TopLevel);
    void adoptWindow(HWND window);

    // A container (a panel, the form) orders the tab stops of its children but is none itself.
    void setContainer() { container = true; }
    bool isContainer() const { return container; }
    void setClientOrigin(Point origin);
    void setAlignInset(int inset);

    // The windowed control's messages; the default handles painting, the mouse and the cursor.
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // After the size changed.
    virtual void resized() { AlignControls(); }
    // After the place or the size changed.
    virtual void boundsChanged() {}

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paintWindow();
    void paintTree(Canvas& canvas, HDC dc, Point offset);
    // The light-weight control under p (host pixels), or this one.
    Widget* hitTest(Point p);
    void mouseMessage(UINT message, LPARAM lParam);
    // The light-weight child (or this) now under the pointer, or null: leave and enter follow.
    void setHovered(Widget* now);
    MouseEvent eventFor(const Widget* target, Point p, MouseButton button) const;
    void placeWindow();

    Widget* parentControl = nullptr;
    std::vector<Widget*> kids;
    HWND hwnd = nullptr;
    bool hasWindow = false;
    String controlName;
    Rect bounds;
    Point clientOrigin;
    int alignInset = 0;
    bool container = false;
    TAlign align = alNone;
    int tabOrder = -1;
    TCursor cursor_ = crDefault;
    String hint;
    bool showHint = false;
    bool parentShowHint = true;
    bool hintSettings = false;
    std::optional<FontSpec> ownFont;

    // The mouse, for a windowed control and its light-weight children.
    Widget* captured = nullptr;  // the target of the press under way
    Widget* hovered = nullptr;  // the light-weight child (or this) the pointer is over
    Widget* lastPressTarget = nullptr;
    bool trackingLeave = false;
};

// The tab stops inside window, in the order Tab visits them: depth first, each parent's children
// by their tab order.
std::vector<Widget*> buildTabChain(Widget* window);
