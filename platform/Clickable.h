#pragma once
// The click of a control, in two parts.
//
// TClickSource<Base> is where a click comes from: the OnClick event and click(), which runs it
// through dispatchClick with the control as the sender. A control whose face follows the press
// (the shadow and colour buttons) derives from it alone, handles the mouse itself and ends its
// click with click().
//
// TClickable<Base> adds the plain press-and-release rule: a left press on the control, then a left
// release with the pointer still inside it, runs click(). Qt grabs the mouse for the widget that
// takes the press, so the release reaches the same widget wherever it happens; a double click's
// second press is a press like any other (QWidget passes it on as one). Panels, labels and
// backgrounds take it as it is.
#include "platform/Application.h"
#include "platform/Controls.h"

#include <QMouseEvent>

template <class Base>
class TClickSource : public Base {
public:
    using Base::Base;

    TNotifyEvent OnClick;

protected:
    // Runs OnClick with this control as the sender, as a click of the pointer.
    void click() { dispatchClick(OnClick, this); }
};

template <class Base>
class TClickable : public TClickSource<Base> {
public:
    using TClickSource<Base>::TClickSource;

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
            this->click();
    }

private:
    bool pressed = false;
};
