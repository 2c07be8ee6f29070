#include "platform/qt/PaintedPeer.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/InputWatcher.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtMouse.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

PaintedControl::PaintedControl(NativeParent parent, Kind kind)
    : nativePeer(new PaintedControlPeer(this, parent, kind == Kind::Windowed))
{
}

PaintedControl::~PaintedControl()
{
    if (nativePeer) {
        nativePeer->owner = nullptr;
        delete nativePeer;
    }
}

int PaintedControl::width() const
{
    return nativePeer ? nativePeer->width() : 0;
}

int PaintedControl::height() const
{
    return nativePeer ? nativePeer->height() : 0;
}

void PaintedControl::setAlign(TAlign align)
{
    if (nativePeer)
        SetAlign(nativePeer, align);
}

void PaintedControl::setCursor(TCursor cursor)
{
    if (nativePeer)
        SetCursor(nativePeer, cursor);
}

void PaintedControl::setFontSpec(const FontSpec& spec)
{
    ownFont = spec;
    // The widget carries the font too, as every control's does, for what reads it there.
    if (nativePeer)
        applyFont(nativePeer, spec);
    update();
}

FontSpec PaintedControl::font() const
{
    return ownFont ? *ownFont : windowFont();
}

TColor PaintedControl::textColor() const
{
    // The font's colour, which applyFont gave the palette, or the one inherited from the parent.
    return nativePeer ? toTColor(nativePeer->palette().color(QPalette::WindowText)) : clWindowText;
}

TColor PaintedControl::parentColor() const
{
    // The parent's window colour, which Qt passes on to the peer's palette (a panel's is its colour).
    return nativePeer ? toTColor(nativePeer->palette().color(QPalette::Window)) : clBtnFace;
}

void PaintedControl::update()
{
    if (nativePeer)
        nativePeer->update();
}

void PaintedControl::repaint()
{
    if (nativePeer)
        nativePeer->repaint();
}

Object* PaintedControl::sender() const
{
    return nativePeer;
}

void PaintedControl::click()
{
    dispatchClick(OnClick, sender());
}

void PaintedControl::followPointer()
{
    if (nativePeer)
        nativePeer->followPointer();
}

PaintedControlPeer::PaintedControlPeer(PaintedControl* control, QWidget* parent, bool windowed)
    : QWidget(parent), owner(control)
{
    if (windowed)
        registerControl(this);
    else
        markLightweight(this);
    // The application's count of left presses runs from before this control's first press.
    InputWatcher::instance();
    setFocusPolicy(Qt::NoFocus);
    // A windowed control paints every pixel of its box, starting with the erase in the parent's
    // colour.
    if (windowed)
        setAttribute(Qt::WA_OpaquePaintEvent);
}

PaintedControlPeer::~PaintedControlPeer()
{
    if (PaintedControl* control = owner) {
        owner = nullptr;
        control->nativePeer = nullptr;
        delete control;
    }
}

void PaintedControlPeer::followPointer()
{
    if (following)
        return;
    following = true;
    // Hover follows the pointer over the whole window, also while the left button is held from a
    // press elsewhere, when Qt's grab holds back this widget's enter and leave events.
    if (InputWatcher* watcher = InputWatcher::instance())
        connect(watcher, &InputWatcher::pointerMovedInWindow, this, &PaintedControlPeer::windowPointerMoved);
    // Moves over the control reach it also while no mouse button is held.
    setMouseTracking(true);
}

void PaintedControlPeer::paintEvent(QPaintEvent*)
{
    if (!owner)
        return;
    QPainter painter(this);
    QtCanvas canvas(painter);
    owner->paint(canvas);
}

void PaintedControlPeer::notePress()
{
    previousPressSerial = pressSerial;
    const InputWatcher* watcher = InputWatcher::instance();
    pressSerial = watcher ? watcher->leftPresses() : 0;
    pressSeen = true;
}

void PaintedControlPeer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (!owner)
        return;
    if (event->button() == Qt::LeftButton)
        notePress();
    owner->mousePress(toTMouseEvent(*event));
}

void PaintedControlPeer::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Depending on the platform the second press of a double click arrives as a press followed by
    // this event, or as this event alone. It is the control's double click only when the press
    // before it was on this control too; after a click beside it, it is a press. Events sent to
    // the widget directly never pass a window and leave the count as it was, so a difference of 0
    // counts as consecutive.
    event->accept();
    if (!owner)
        return;
    const MouseEvent e = toTMouseEvent(*event);
    if (event->button() != Qt::LeftButton) {
        owner->mousePress(e);
        return;
    }
    if (!pressSeen)
        notePress();
    const bool secondOfMine = previousPressSerial >= 0 && pressSerial - previousPressSerial <= 1;
    if (secondOfMine)
        owner->mouseDoubleClick(e);
    else
        owner->mousePress(e);
}

void PaintedControlPeer::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!owner)
        return;
    if (event->button() == Qt::LeftButton)
        pressSeen = false;
    owner->mouseRelease(toTMouseEvent(*event));
}

void PaintedControlPeer::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (owner)
        owner->mouseMove(toTMouseEvent(*event));
}

void PaintedControlPeer::windowPointerMoved(QWidget* window, QWidget* under)
{
    // The controls of that window hear whether the pointer is now over them. Enter and leave
    // events still cover the crossings that come without a move (the pointer leaving the window,
    // the release of a grab).
    if (!owner)
        return;
    for (const QObject* ancestor = parent(); ancestor; ancestor = ancestor->parent())
        if (ancestor == window) {
            if (under == this)
                owner->mouseEnter();
            else
                owner->mouseLeave();
            return;
        }
}

void PaintedControlPeer::enterEvent(QEnterEvent* event)
{
    if (owner)
        owner->mouseEnter();
    QWidget::enterEvent(event);
}

void PaintedControlPeer::leaveEvent(QEvent* event)
{
    if (owner)
        owner->mouseLeave();
    QWidget::leaveEvent(event);
}
