#include "HintController.h"

#include "Colors.h"
#include "Controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QToolTip>

HintController::HintController(int pause, int shortPause, int hidePause, QObject* parent)
    : QObject(parent), pause(pause), shortPause(shortPause)
{
    showTimer.setSingleShot(true);
    hideTimer.setSingleShot(true);
    hideTimer.setInterval(hidePause);
    connect(&showTimer, &QTimer::timeout, this, &HintController::Show);
    connect(&hideTimer, &QTimer::timeout, this, &HintController::Hide);

    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, clInfoBk);
    palette.setColor(QPalette::ToolTipText, clInfoText);
    palette.setColor(QPalette::Window, clInfoBk);
    palette.setColor(QPalette::WindowText, clInfoText);
    QToolTip::setPalette(palette);

    qApp->installEventFilter(this);
}

QWidget* HintController::HintOwner(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (HasHintSettings(w) || w->isWindow())
            return w;
    return widget;
}

bool HintController::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        // Qt's own delays are not ours; its tooltip event never gets through.
        return true;
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() != Qt::NoButton)
            break;
        // Qt passes a mouse move up the parents when a widget ignores it, so the receiver is not
        // always the widget under the pointer; ask the window for that.
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->windowType() == Qt::ToolTip)
            break;
        const QPoint globalPos = mouse->globalPosition().toPoint();
        const QPoint local = window->mapFromGlobal(globalPos);
        if (!window->rect().contains(local)) {
            Cancel();
            break;
        }
        QWidget* target = window->childAt(local);
        PointerMoved(target ? target : window, globalPos);
        break;
    }
    case QEvent::Leave:
        if (static_cast<QWidget*>(watched)->isWindow()
            && static_cast<QWidget*>(watched)->windowType() != Qt::ToolTip)
            Cancel();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::WindowDeactivate:
        Cancel();
        break;
    default:
        break;
    }
    return false;
}

void HintController::PointerMoved(QWidget* widget, const QPoint& globalPos)
{
    QWidget* owner = HintOwner(widget);
    pointer = globalPos;
    if (owner == control) {
        // Still moving on the same control: the pause counts from the last movement.
        if (state == Waiting)
            showTimer.start();
        return;
    }
    const bool movingOn = state == Showing;
    if (state == Showing)
        QToolTip::hideText();
    showTimer.stop();
    hideTimer.stop();
    control = owner;
    if (EffectiveShowHint(owner) && !EffectiveHint(owner).isEmpty()) {
        showTimer.start(movingOn ? shortPause : pause);
        state = Waiting;
    } else {
        state = Idle;
    }
}

void HintController::Show()
{
    if (!control || !control->isVisible()) {
        state = Idle;
        return;
    }
    shownText = EffectiveHint(control);
    QToolTip::showText(pointer, shownText, control, QRect(), hideTimer.interval());
    state = Showing;
    hideTimer.start();
}

void HintController::Hide()
{
    QToolTip::hideText();
    // The hint stays gone until the pointer moves on to another control.
    state = Done;
}

void HintController::Cancel()
{
    if (state == Idle && !control)
        return;
    if (state == Showing)
        QToolTip::hideText();
    showTimer.stop();
    hideTimer.stop();
    control = nullptr;
    state = Idle;
}
