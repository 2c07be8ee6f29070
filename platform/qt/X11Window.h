#pragma once
// The few things the program asks of an X11 window manager itself, where Qt has no call for them:
// the functions a frameless window offers (its Motif hints), and a watch over a window's layer
// (its EWMH _NET_WM_STATE), with the request to go back to the top one. Off the X11 platform
// there is no window manager to ask, and neither does anything.
#include <functional>
#include <memory>

class QWidget;

// A frameless window leaves the window manager free to offer every function on it, moving and
// full screen included. Its own Motif hints list the two the window has, minimize and close (a
// minimized window can always be restored), so the taskbar's menu offers no more.
void offerOnlyMinimizeAndClose(QWidget* window);

// Reads the window's layer as the window manager reports it; what to do about it is the caller's.
class X11LayerWatch {
public:
    // Calls changed at every change of the window's _NET_WM_STATE; none off the X11 platform.
    static std::unique_ptr<X11LayerWatch> start(QWidget* window, std::function<void()> changed);
    virtual ~X11LayerWatch() = default;

    // Whether the window manager lists the window below the top layer: without ABOVE, or with
    // BELOW. A minimized window is left to the taskbar, and a window manager that offers no top
    // layer cannot be asked for it.
    virtual bool outOfTopLayer() = 0;
    // Asks the window manager for the top layer, as a client asks to change its state once it is
    // mapped.
    virtual void askForTopLayer() = 0;
};

// Another X client may destroy the window (xdotool windowclose, a window manager's kill of the
// window alone). Qt does not notice: the program would run on with no window at all. The watch
// calls gone when the X server reports the window destroyed while the program still has it; the
// caller closes the window as the user's Close would. None off the X11 platform.
class X11DestroyWatch {
public:
    static std::unique_ptr<X11DestroyWatch> start(QWidget* window, std::function<void()> gone);
    virtual ~X11DestroyWatch() = default;
};
