#pragma once
// The application's hints. When a hint shows and goes, and whose hint it is, is the same on every
// platform and is written here once; each backend defines the class HintController over its own
// input, timers and hint window, and follows these rules.
#include "platform/Geometry.h"

#include <algorithm>

// The hint timing. A hint shows once the pointer has rested for the pause on a control with a
// hint (every movement on the same control starts the pause again); moving on from a shown hint to
// another control with a hint shows that one after the short pause; a shown hint goes after the
// hide pause and stays gone until the pointer moves on to another control. A press, a key, the
// wheel, leaving the window and the window's deactivation cancel it all. Each call tells the
// backend what to do with its two single-shot timers and its hint window; pointer movement alone
// starts the timers, so nothing runs while the pointer rests after a hint has come and gone.
class HintTiming {
public:
    HintTiming(int hintPause, int hintShortPause, int hintHidePause)
        : pause(hintPause), shortPause(hintShortPause), hidePause(hintHidePause)
    {
    }

    static constexpr int keepTimer = 0;
    static constexpr int stopTimer = -1;
    struct Action {
        int showTimer = keepTimer;  // start it with this delay, or keep or stop it
        int hideTimer = keepTimer;
        bool show = false;  // show the control's hint now
        bool hide = false;  // hide the hint window
    };

    // The pointer moved over owner (the control whose hint settings apply there, by identity);
    // hinted: its hint shows (ShowHint) and has a text.
    Action moved(const void* owner, bool hinted)
    {
        Action action;
        if (owner == control) {
            // Still moving on the same control: the pause counts from the last movement.
            if (state == Waiting)
                action.showTimer = waiting;
            return action;
        }
        const bool movingOn = state == Showing;
        action.hide = movingOn;
        action.showTimer = stopTimer;
        action.hideTimer = stopTimer;
        control = owner;
        if (hinted) {
            waiting = movingOn ? shortPause : pause;
            action.showTimer = waiting;
            state = Waiting;
        } else {
            state = Idle;
        }
        return action;
    }

    // The show timer ran out; shown: the control is still there to show the hint of.
    Action showDue(bool shown)
    {
        Action action;
        if (state != Waiting)
            return action;
        if (!shown) {
            state = Idle;
            return action;
        }
        state = Showing;
        action.show = true;
        action.hideTimer = hidePause;
        return action;
    }

    // The hide timer ran out: the hint stays gone until the pointer moves on to another control.
    Action hideDue()
    {
        Action action;
        action.hide = state == Showing;
        state = Done;
        return action;
    }

    Action cancel()
    {
        Action action;
        if (state == Idle && !control)
            return action;
        action.hide = state == Showing;
        action.showTimer = stopTimer;
        action.hideTimer = stopTimer;
        control = nullptr;
        state = Idle;
        return action;
    }

    // The control the pointer is over, whose hint waits or shows (null when none).
    const void* current() const { return control; }
    bool showing() const { return state == Showing; }

private:
    enum State { Idle, Waiting, Showing, Done };
    const int pause;
    const int shortPause;
    const int hidePause;
    int waiting = 0;  // the pause the waiting hint waits for
    const void* control = nullptr;
    State state = Idle;
};

// The control whose hint settings apply at control: the control itself or the nearest parent
// that carries hint settings (inner parts such as an editor's field belong to their control),
// looking no further than the window.
template <class Control, class ParentOf, class HasSettings, class IsWindow>
Control hintOwnerOf(Control control, ParentOf parentOf, HasSettings hasSettings, IsWindow isWindow)
{
    for (Control c = control; c; c = isWindow(c) ? Control{} : parentOf(c))
        if (hasSettings(c) || isWindow(c))
            return c;
    return control;
}

// Where a hint of this size stands: below the pointer's hot spot, clear of the pointer's shape,
// kept inside the screen's work area (above the pointer where there is no room below it).
constexpr Point hintPlace(const Point& pointer, const Size& size, const Rect& area)
{
    Point at{pointer.x + 2, pointer.y + 20};
    at.x = std::max(area.left, std::min(at.x, area.right - size.width));
    if (at.y + size.height > area.bottom)
        at.y = pointer.y - size.height - 2;
    return at;
}

#if defined(_WIN32)
#include "platform/win32/HintController.h"
#else
#include "platform/qt/HintController.h"
#endif
