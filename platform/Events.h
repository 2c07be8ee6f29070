#pragma once
// What a control hears of the mouse, in the class library's own terms, and the type of a click
// handler. Positions are in the control's own pixels; a button that is none of the three is
// mbOther.
#include "platform/Geometry.h"
#include "platform/NativeTypes.h"

#include <functional>

using NotifyEvent = std::function<void(Object* sender)>;

enum MouseButton { mbLeft, mbRight, mbMiddle, mbOther };

struct MouseEvent {
    MouseButton Button = mbLeft;
    Point Pos;
};
