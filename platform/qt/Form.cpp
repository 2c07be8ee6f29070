#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/qt/WindowIcon.h"
#include "platform/qt/X11Window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    roundEnd.setSingleShot(true);
    roundEnd.setInterval(putBackRoundMs);
    connect(&roundEnd, &QTimer::timeout, this, &TForm::endRound);
}

TForm::~TForm() = default;

void TForm::applySettings(const TFormSettings& settings)
{
    setObjectName(QString::fromLatin1(settings.Name));
    SetCaption(QString::fromLatin1(settings.Caption));
    SetBorderStyle(settings.BorderStyle);
    SetFormStyle(settings.FormStyle);
    setPlacement(settings.Left, settings.Top, settings.ClientWidth, settings.ClientHeight);
    applyFont(this, settings.Font);
}

void TForm::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TForm::setIconAndName(const QIcon& icon, const String& iconName)
{
    setWindowIconAndName(this, icon, QString::fromLatin1(iconName));
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    // A frameless top-level window, not a tool window or pop-up: it keeps its taskbar entry.
    setWindowFlag(Qt::FramelessWindowHint, style == bsNone);
}

void TForm::SetFormStyle(TFormStyle style)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, style == fsStayOnTop);
}

void TForm::setPlacement(int left, int top, int clientWidth, int clientHeight)
{
    // The place the window keeps from here on, and goes back to after a window manager's change.
    placement = fittedToScreen(QRect(left, top, clientWidth, clientHeight));
    move(placement.topLeft());
    setFixedSize(clientWidth, clientHeight);
}

QRect TForm::fittedToScreen(const QRect& place)
{
    // The screen the stored place lies on, or the primary one when it lies on none.
    const QScreen* screen = QGuiApplication::screenAt(place.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return place;
    // Where the window manager's panels leave room. Scaled (QT_SCALE_FACTOR), the stored place is
    // in the scaled screen's pixels, and a window that fitted may reach past its edge: without a
    // frame, nothing could bring the part outside back.
    const QRect area = screen->availableGeometry();
    if (area.isEmpty())
        return place;
    QRect fitted = place;
    if (fitted.right() > area.right())
        fitted.moveRight(area.right());
    if (fitted.bottom() > area.bottom())
        fitted.moveBottom(area.bottom());
    // A window larger than the area keeps its top left corner inside.
    if (fitted.left() < area.left())
        fitted.moveLeft(area.left());
    if (fitted.top() < area.top())
        fitted.moveTop(area.top());
    return fitted;
}

void TForm::Close()
{
    close();
}

WId TForm::Handle()
{
    return winId();
}

void TForm::arrangeControls()
{
    arrangeZOrderWithin(this);
    tabChain();
}

const QList<QWidget*>& TForm::tabChain()
{
    if (!tabChainBuilt) {
        tabStops = buildTabChain(this);
        tabChainBuilt = true;
    }
    return tabStops;
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignControls(this);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Our own show, not the window system's report of a restore: the hints stay on the window
    // while it is minimized and restored, so they are set again only when it is shown anew.
    if (!event->spontaneous() && (windowFlags() & Qt::FramelessWindowHint))
        offerOnlyMinimizeAndClose(this);
    if (!layerWatch && (windowFlags() & Qt::WindowStaysOnTopHint))
        layerWatch = X11LayerWatch::start(this, [this] { checkLayer(); });
    // A window that is gone is closed as the user closes it: the main window's end ends the
    // program with 0 rather than leaving it running with nothing to show.
    if (!destroyWatch)
        destroyWatch = X11DestroyWatch::start(this, [this] { close(); });
    if (!activatedOnce) {
        // Focus policies and the chain must be right before the first key or click arrives; the
        // focus widget set here takes the focus when the window is activated.
        const QList<QWidget*>& chain = tabChain();
        if (!chain.isEmpty() && !focusWidget())
            chain.first()->setFocus(Qt::OtherFocusReason);
        focusAtShow = focusWidget();
    }
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !activatedOnce) {
        activatedOnce = true;
        const QList<QWidget*>& chain = tabChain();
        if (!chain.isEmpty() && !focusGivenSinceShow())
            chain.first()->setFocus(Qt::ActiveWindowFocusReason);
    }
    notePlacementChange(event);
    const bool handled = QWidget::event(event);
    // Closing the main form ends the application rather than only hiding the window.
    if (event->type() == QEvent::Close && event->isAccepted() && Application
        && Application->MainForm() == this)
        Application->Terminate();
    return handled;
}

bool TForm::focusGivenSinceShow() const
{
    // An inactive window takes no keys, so before the first activation only a click (on a field,
    // or on a spin editor's arrow) moves its focus. Without a window manager that same click is
    // what activates the window, and it must keep the focus it gave.
    return focusWidget() && focusWidget() != focusAtShow;
}

void TForm::notePlacementChange(const QEvent* event)
{
    // Only what the window system reports: our own moves, resizes and state changes arrive as
    // events that are not spontaneous, and a minimized window is left to the taskbar.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        break;
    default:
        return;
    }
    if (event->spontaneous())
        noteWindowSystemChange();
}

void TForm::checkLayer()
{
    // Once the events of the window manager's change have arrived: it may rewrite the state in
    // several steps.
    if (layerCheckPending)
        return;
    layerCheckPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            layerCheckPending = false;
            const bool before = outOfTopLayer;
            outOfTopLayer =
                layerWatch && (windowFlags() & Qt::WindowStaysOnTopHint) && layerWatch->outOfTopLayer();
            // Only leaving the top layer is a change to answer; the window manager's other states
            // (focus, and the top layer given back) are not.
            if (outOfTopLayer && !before)
                noteWindowSystemChange();
        },
        Qt::QueuedConnection);
}

void TForm::noteWindowSystemChange()
{
    // A round of put-backs lasts as long as the window system keeps reporting changes; once it
    // has been quiet for a while, the next change is answered afresh. After the round's last
    // put-back, what the window system reports within a round's length is its answer to that and
    // still belongs to the round; anything later begins a new one.
    const bool newRound = lastWordGiven ? lastWord.elapsed() >= putBackRoundMs
                                        : !lastReport.isValid() || lastReport.elapsed() >= putBackRoundMs;
    if (newRound) {
        putBacksInRound = 0;
        lastWordGiven = false;
    }
    lastReport.start();
    roundEnd.start();
    if (putBackPending || lastWordGiven)
        return;
    // After the events of the window manager's whole change have arrived, so that one change
    // gets one answer however many steps it came in.
    putBackPending = true;
    QMetaObject::invokeMethod(this, &TForm::putBack, Qt::QueuedConnection);
}

void TForm::putBack()
{
    putBackPending = false;
    if (!isVisible() || isMinimized() || !awayFromPlacement())
        return;
    // A window manager that undoes every put-back (a tiling one, or a screen too small for the
    // stored place) keeps its way after a few tries rather than trade requests with us forever.
    if (putBacksInRound >= maxPutBacksInARound)
        return;
    ++putBacksInRound;
    restorePlacement();
}

void TForm::endRound()
{
    // The window system has been quiet for a round's length. A storm of changes, or a drag by
    // the user, may have outlasted the put-backs of the round: where the window ends is what
    // counts, so it goes back once more. Quiet again after that, the window manager has had its
    // answer, and keeps its way until its next change.
    if (lastWordGiven || !isVisible() || isMinimized() || !awayFromPlacement())
        return;
    lastWordGiven = true;
    lastWord.start();
    restorePlacement();
}

bool TForm::awayFromPlacement() const
{
    const bool placed = !placement.isEmpty();
    const bool stretched = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    return (placed && (stretched || geometry() != placement)) || outOfTopLayer;
}

void TForm::restorePlacement()
{
    if (!placement.isEmpty()) {
        const Qt::WindowStates stretched = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
        if (stretched)
            setWindowState(windowState() & ~stretched);
        if (stretched || geometry() != placement)
            setGeometry(placement);
    }
    if (outOfTopLayer && layerWatch)
        layerWatch->askForTopLayer();
}
