#pragma once
// Times (HintTiming, platform/HintController.h) and shows the hints of the whole application on
// Windows, in a pop-up window of its own drawn on clInfoBk in clInfoText. It hears the input as
// the message loop takes it (inputMessage): pointer moves start the single-shot timers, a press,
// a key, the wheel, the pointer leaving the window and the window's deactivation cancel. The
// activation messages are sent, not posted, so the form's window procedure hands them on too.
#include "platform/HintController.h"
#include "platform/Text.h"
#include "platform/win32/Controls.h"
#include "platform/win32/WindowClass.h"

#include <windows.h>

class HintController {
public:
    HintController(int hintPause, int hintShortPause, int hintHidePause);
    ~HintController();
    HintController(const HintController&) = delete;
    HintController& operator=(const HintController&) = delete;

    // A message on its way to one of the application's windows. The hints never swallow one.
    void inputMessage(const MSG& message);

    int pendingDelay() const { return showPending; }
    int pendingHideDelay() const { return hidePending; }
    Widget* shownControl() const { return timing.showing() ? control : nullptr; }
    String shownText() const { return timing.showing() ? text : String(); }
    // The window the hints are drawn in; only this controller shows and hides it.
    HWND window() const { return popup; }

    // The control whose hint settings apply at control: itself or the nearest parent that carries
    // hint settings, up to the form.
    static Widget* hintOwner(Widget* control);
    // The control under a point of a window's client area: the class library's control the
    // window belongs to (a field inside an editor belongs to the editor), or the light-weight
    // child in front under the point.
    static Widget* controlAt(HWND window, POINT client);

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void pointerMoved(Widget* under, POINT screen);
    void perform(const HintTiming::Action& action);
    void placeHint();
    void paint(HDC dc);

    HintTiming timing;
    HWND popup = nullptr;
    OwnedGdi<HFONT> font;
    Widget* control = nullptr;  // the control the pointer is over
    HWND controlHost = nullptr;  // the window it is drawn in
    POINT pointer{};
    String text;  // the hint that shows
    int showPending = -1;  // the delays the timers run with, -1 while stopped
    int hidePending = -1;
};
