/*
 * Turns the application's mouse and key events into hint pop-ups. Events arrive in inputEvent,
 * which hands a move without buttons to pointerMoved and lets a press, a key, the wheel or leaving
 * the window cancel. Those two and both timer slots ask timing what to do and pass its answer to
 * perform, which alone starts and stops the timers and hides or places the label.
 */
#include "platform/HintController.h"

#include "platform/Colors.h"
#include "platform/Controls.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QToolTip>
#include <climits>

HintController::HintController(int hintPause, int hintShortPause, int hintHidePause, QObject* parent)
    : QObject(parent), timing(hintPause, hintShortPause, hintHidePause)
{
    showTimer.setSingleShot(true);
    hideTimer.setSingleShot(true);
    connect(&showTimer, &QTimer::timeout, this, &HintController::showHint);
    connect(&hideTimer, &QTimer::timeout, this, &HintController::hideHint);
}

// Defined here, where QLabel is a complete type: the unique_ptr could not delete the class that
// the header only declares.
HintController::~HintController() = default;

QWidget* HintController::window() const
{
    return hintLabel.get();
}

QLabel& HintController::label()
{
    // Made when the first hint shows, so that start-up does no work for it.
    if (!hintLabel) {
        hintLabel = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        hintLabel->setObjectName(QStringLiteral("TREMALUX hint"));
        hintLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
        hintLabel->setLineWidth(1);
        hintLabel->setMargin(1);
        hintLabel->setFont(QToolTip::font());
        // Taking the activation would deactivate the window in use, and WindowDeactivate cancels
        // the hint.
        hintLabel->setAttribute(Qt::WA_ShowWithoutActivating);
        hintLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = hintLabel->palette();
        palette.setColor(QPalette::Window, clInfoBk);
        palette.setColor(QPalette::WindowText, clInfoText);
        hintLabel->setPalette(palette);
        hintLabel->setAutoFillBackground(true);
    }
    return *hintLabel;
}

QWidget* HintController::hintOwner(QWidget* widget)
{
    return hintOwnerOf(
        widget, [](QWidget* w) { return w->parentWidget(); }, [](QWidget* w) { return hasHintSettings(w); },
        [](QWidget* w) { return w->isWindow(); });
}

bool HintController::inputEvent(QObject* watched, QEvent* event)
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
        QWidget* form = static_cast<QWidget*>(watched)->window();
        // The hint's own window is of this type, so a move over it neither cancels the hint nor
        // counts as a new target.
        if (form->windowType() == Qt::ToolTip)
            break;
        const QPoint globalPos = mouse->globalPosition().toPoint();
        const QPoint local = form->mapFromGlobal(globalPos);
        // Outside the window childAt finds nothing, and the form itself would be taken for the
        // target.
        if (!form->rect().contains(local)) {
            cancel();
            break;
        }
        QWidget* target = form->childAt(local);
        pointerMoved(target ? target : form, globalPos);
        break;
    }
    // Leaving an inner widget cancels nothing, since the pointer may only have crossed to its
    // neighbour; the next move settles that.
    case QEvent::Leave:
        if (static_cast<QWidget*>(watched)->isWindow()
            && static_cast<QWidget*>(watched)->windowType() != Qt::ToolTip)
            cancel();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::WindowDeactivate:
        cancel();
        break;
    default:
        break;
    }
    return false;
}

void HintController::pointerMoved(QWidget* widget, const QPoint& globalPos)
{
    QWidget* owner = hintOwner(widget);
    pointer = globalPos;
    // A control that went away is not the one the pointer is over now, whatever its address.
    if (!control && timing.current())
        perform(timing.cancel());
    // Further moves within the same control pass false without looking up its hint again.
    const bool hinted = owner != control && effectiveShowHint(owner) && !effectiveHint(owner).isEmpty();
    perform(timing.moved(owner, hinted));
    control = owner;
}

// Hides first and shows last, so one action can replace a hint. For each timer, stopTimer stops
// it, a positive value restarts it with that many milliseconds, and anything else leaves it as it
// is.
void HintController::perform(const HintTiming::Action& action)
{
    if (action.hide && hintLabel)
        hintLabel->hide();
    if (action.showTimer == HintTiming::stopTimer)
        showTimer.stop();
    else if (action.showTimer > 0)
        showTimer.start(action.showTimer);
    if (action.hideTimer == HintTiming::stopTimer)
        hideTimer.stop();
    else if (action.hideTimer > 0)
        hideTimer.start(action.hideTimer);
    if (action.show)
        placeHint();
}

void HintController::showHint()
{
    // The control may have been deleted or hidden while the timer ran; the QPointer is null after
    // a deletion.
    perform(timing.showDue(control && control->isVisible()));
}

void HintController::placeHint()
{
    text = effectiveHint(control);
    QLabel& window = label();
    window.setText(text);
    // The label needs its final size before hintPlace can fit it into the area.
    window.adjustSize();
    // Off every screen there is nothing to keep it inside.
    Rect area{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    // The halved limits keep the default area's width within an int: 1073741823 - (-1073741824) =
    // 2147483647, exactly INT_MAX.
    if (const QScreen* screen = QGuiApplication::screenAt(pointer)) {
        const QRect available = screen->availableGeometry();
        area = Rect::sized(available.x(), available.y(), available.width(), available.height());
    }
    const Point at = hintPlace({pointer.x(), pointer.y()}, {window.width(), window.height()}, area);
    window.move(at.x, at.y);
    window.show();
}

void HintController::hideHint()
{
    perform(timing.hideDue());
}

void HintController::cancel()
{
    perform(timing.cancel());
    // While timing still has a current control, control stays too, so that the next move over it
    // is not taken for an arrival.
    if (!timing.current())
        control = nullptr;
}
