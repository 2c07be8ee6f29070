#pragma once
// The plain click, the same on every platform: a left press on the control, then a left release
// with the pointer still inside it. The window system sends the release to the control that took
// the press wherever the pointer is (Qt's grab, Windows' capture), so the rule hears both; a
// double click's second press is a press like any other. Panels, labels and backgrounds click by
// it.
#include "platform/Events.h"

class ClickRule {
public:
    void press(MouseButton button)
    {
        if (button == mbLeft)
            pressed = true;
    }

    // Whether this release ends a click.
    bool release(MouseButton button, bool inside)
    {
        if (button != mbLeft || !pressed)
            return false;
        pressed = false;
        return inside;
    }

private:
    bool pressed = false;
};
