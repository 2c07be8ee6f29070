#include "HintController.h"

#include "Colors.h"
#include "Controls.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QToolTip>

namespace {

// Where a hint stands: below the pointer's hot spot, clear of the pointer shape, kept on screen.
constexpr QPoint HintOffset{2, 20};

}  // namespace

HintController::HintController(int pause, int shortPause, int hidePause, QObject* parent)
    : QObject(parent), pause(pause), shortPause(shortPause)
{
    showTimer.setSingleShot(true);
    hideTimer.setSingleShot(true);
    hideTimer.setInterval(hidePause);
    connect(&showTimer, &QTimer::timeout, this, &HintController::Show);
    connect(&hideTimer, &QTimer::timeout, this, &HintController::Hide);

    qApp->installEventFilter(this);
}

HintController::~HintController() = default;

QWidget* HintController::Window() const
{
    return window.get();
}

QLabel& HintController::HintWindow()
{
    // Made when the first hint shows, so that start-up does no work for it.
    if (!window) {
        window = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        window->setObjectName(QStringLiteral("TREMALUX hint"));
        window->setFrameStyle(QFrame::Box | QFrame::Plain);
        window->setLineWidth(1);
        window->setMargin(1);
        window->setFont(QToolTip::font());
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, clInfoBk);
        palette.setColor(QPalette::WindowText, clInfoText);
        window->setPalette(palette);
        window->setAutoFillBackground(true);
    }
    return *window;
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
        QWidget* form = static_cast<QWidget*>(watched)->window();
        if (form->windowType() == Qt::ToolTip)
            break;
        const QPoint globalPos = mouse->globalPosition().toPoint();
        const QPoint local = form->mapFromGlobal(globalPos);
        if (!form->rect().contains(local)) {
            Cancel();
            break;
        }
        QWidget* target = form->childAt(local);
        PointerMoved(target ? target : form, globalPos);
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
    if (state == Showing && window)
        window->hide();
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
    QLabel& window = HintWindow();
    window.setText(shownText);
    window.adjustSize();
    QPoint at = pointer + HintOffset;
    if (const QScreen* screen = QGuiApplication::screenAt(pointer)) {
        const QRect area = screen->availableGeometry();
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - window.width())));
        if (at.y() + window.height() > area.bottom() + 1)
            at.setY(pointer.y() - window.height() - 2);
    }
    window.move(at);
    window.show();
    state = Showing;
    hideTimer.start();
}

void HintController::Hide()
{
    if (window)
        window->hide();
    // The hint stays gone until the pointer moves on to another control.
    state = Done;
}

void HintController::Cancel()
{
    if (state == Idle && !control)
        return;
    if (state == Showing && window)
        window->hide();
    showTimer.stop();
    hideTimer.stop();
    control = nullptr;
    state = Idle;
}
