#pragma once
// The click of a control, in two parts.
//
// ClickSource<Base> is where a click comes from: the OnClick event and click(), which runs it
// through dispatchClick with the control as the sender. A control whose face follows the press
// (the shadow and colour buttons) derives from it alone, handles the mouse itself and ends its
// click with click().
//
// Clickable<Base> adds the plain press-and-release rule (ClickRule) to a Qt widget: Qt grabs the
// mouse for the widget that takes the press, so the release reaches the same widget wherever it
// happens; a double click's second press is a press like any other (QWidget passes it on as one).
// Panels and labels take it as it is.
#include "platform/Application.h"
#include "platform/ClickRule.h"
#include "platform/Controls.h"
#include "platform/qt/QtMouse.h"

#include <QMouseEvent>

template <class Base>
class ClickSource : public Base {
public:
    using Base::Base;

    NotifyEvent OnClick;

protected:
    // Runs OnClick with this control as the sender, as a click of the pointer.
    void click() { dispatchClick(OnClick, this); }
};

template <class Base>
class Clickable : public ClickSource<Base> {
public:
    using ClickSource<Base>::ClickSource;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        rule.press(toMouseButton(event->button()));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (rule.release(toMouseButton(event->button()), this->rect().contains(event->position().toPoint())))
            this->click();
    }

private:
    ClickRule rule;
};
