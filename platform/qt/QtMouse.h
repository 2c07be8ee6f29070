#pragma once
// Qt's mouse events in the class library's terms.
#include "platform/Events.h"

#include <QMouseEvent>

inline MouseButton toMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbOther;
    }
}

// The button and the position in the receiving widget's own coordinates.
inline MouseEvent toTMouseEvent(const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    return {toMouseButton(event.button()), {at.x(), at.y()}};
}
