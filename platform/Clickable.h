#pragma once
// The click of a control: a left press on it, then a left release with the pointer still inside
// it, which runs OnClick through dispatchClick. Qt grabs the mouse for the widget that takes the
// press, so the release reaches the same widget wherever it happens; a double click's second press
// is a press like any other (QWidget passes it on as one).
//
// A control takes the rule by deriving from TClickable<its Qt base>. Panels, labels and
// backgrounds use it as it is; a button whose face follows the press (the shadow and colour
// buttons) handles the mouse itself and ends its click with click().
#include "platform/Application.h"
#include "platform/Controls.h"

#include <QMouseEvent>

template <class Base>
class TClickable : public Base {
public:
    using Base::Base;

    TNotifyEvent OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton)
            pressed = true;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton || !pressed)
            return;
        pressed = false;
        if (this->rect().contains(event->position().toPoint()))
            click();
    }

    // Runs OnClick with this control as the sender.
    void click() { dispatchClick(OnClick, this); }

private:
    bool pressed = false;
};
