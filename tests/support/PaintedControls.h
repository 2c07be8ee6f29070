#pragma once
// The Qt widget behind a painted control (a shadow button, a colour button, a background), for
// the tests that drive it with QTest, place it, or grab its pixels, and the way back from a widget
// of the window to its control.
#include "platform/qt/PaintedPeer.h"

#include <QList>

inline QWidget* peerWidget(const PaintedControl* control)
{
    return widgetOf(control);
}

// The painted controls of class Control among the widgets under parent, in Qt's order of children.
template <class Control>
QList<Control*> paintedChildren(const QWidget* parent)
{
    QList<Control*> found;
    for (PaintedControlPeer* peer : parent->findChildren<PaintedControlPeer*>())
        if (auto* control = dynamic_cast<Control*>(peer->control()))
            found.append(control);
    return found;
}
