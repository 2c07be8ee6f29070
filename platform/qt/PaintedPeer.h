#pragma once
// The Linux peer of a painted control (platform/PaintedControl.h): a QWidget in the parent's
// widget that paints the control through a QtCanvas and hands it Qt's mouse events as the class
// library's. The layout, the stacking, the hints and the cursors treat it as the control's widget.
#include "platform/PaintedControl.h"

#include <QWidget>

class PaintedControlPeer : public QWidget {
    Q_OBJECT
public:
    PaintedControlPeer(PaintedControl* control, QWidget* parent, bool windowed);
    ~PaintedControlPeer() override;

    // The control this widget is the peer of; null once the control is being deleted.
    PaintedControl* control() const { return owner; }

    void followPointer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class PaintedControl;
    // Records a left press of this control in the application's count of presses.
    void notePress();
    // A move of the pointer over a top-level window, under the control the pointer is over there.
    void windowPointerMoved(QWidget* window, QWidget* under);

    PaintedControl* owner;
    bool following = false;
    // Which of the application's left presses were this control's latest two (-1: none yet), and
    // whether the press of the gesture under way has been seen; they tell a double click on this
    // control from a quick click on it just after a click beside it, which Qt reports alike.
    long long pressSerial = -1;
    long long previousPressSerial = -1;
    bool pressSeen = false;
};

// The widget of a painted control, for the layout and the tests.
inline QWidget* widgetOf(const PaintedControl* control)
{
    return control ? control->peer() : nullptr;
}

// The painted control of class Control whose peer widget is this one, or null.
template <class Control>
Control* paintedControlOf(QObject* widget)
{
    auto* peer = qobject_cast<PaintedControlPeer*>(widget);
    return peer ? dynamic_cast<Control*>(peer->control()) : nullptr;
}

// The click handler that a screen reader's press action runs: the control's OnClick.
inline const NotifyEvent* clickHandlerOf(PaintedControlPeer* peer)
{
    return peer->control() ? &peer->control()->OnClick : nullptr;
}
