#include "platform/Form.h"

#include "platform/Application.h"
#include "session/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// An atom of the connection, asked of the server: the callers keep it, since it is the same for
// the whole connection.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// The atoms a property of type ATOM holds (none when it is not set).
std::vector<xcb_atom_t> atomList(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    std::vector<xcb_atom_t> atoms;
    // Far more than any window manager lists, read in one go.
    constexpr std::uint32_t maxAtoms = 4096;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, maxAtoms), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return atoms;
}

bool holds(const std::vector<xcb_atom_t>& atoms, xcb_atom_t atom)
{
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

// A frameless window leaves the window manager free to offer every function on it, moving and
// full screen included. Its own Motif hints list the two the window has, minimize and close (a
// minimized window can always be restored), so the taskbar's menu offers no more.
void offerOnlyMinimizeAndClose(QWidget* form)
{
    // Only the X11 platform has a window manager to tell.
    xcb_connection_t* connection = x11Connection();
    if (!connection || !form->windowHandle())
        return;
    static const xcb_atom_t atom = internAtom(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE)
        return;
    enum : std::uint32_t { HintsFunctions = 1, HintsDecorations = 2, FuncMinimize = 8, FuncClose = 32 };
    // flags, functions, decorations (none: the window draws its own), input mode, status
    const std::uint32_t hints[5] = {HintsFunctions | HintsDecorations, FuncMinimize | FuncClose, 0, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(form->winId()), atom,
                        atom, 32, 5, hints);
    xcb_flush(connection);
}

}  // namespace

// The window manager keeps the layer of a window in the window's _NET_WM_STATE (EWMH): ABOVE for
// the top layer, BELOW for the bottom one, neither for the ordinary windows. Qt sets ABOVE for a
// stay-on-top window before it maps it, but does not watch the property afterwards, so the watch
// reads every change of it from the X events and the form asks for the top layer again when it
// has been taken away.
class TForm::LayerWatch : public QAbstractNativeEventFilter {
public:
    LayerWatch(TForm* watched, xcb_connection_t* x11) : form(watched), connection(x11)
    {
        atoms.state = internAtom(x11, "_NET_WM_STATE");
        atoms.above = internAtom(x11, "_NET_WM_STATE_ABOVE");
        atoms.below = internAtom(x11, "_NET_WM_STATE_BELOW");
        atoms.hidden = internAtom(x11, "_NET_WM_STATE_HIDDEN");
        atoms.supported = internAtom(x11, "_NET_SUPPORTED");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->atom == atoms.state && notify->window == window())
            form->checkLayer();
        return false;  // Qt reads the same property for the window's state
    }

    // Whether the window manager lists the window below the top layer: without ABOVE, or with
    // BELOW. A minimized window is left to the taskbar, and a window manager that offers no top
    // layer cannot be asked for it.
    bool outOfTopLayer()
    {
        const xcb_window_t id = window();
        if (!id)
            return false;
        const std::vector<xcb_atom_t> state = atomList(connection, id, atoms.state);
        if (holds(state, atoms.hidden) || (holds(state, atoms.above) && !holds(state, atoms.below)))
            return false;
        return holds(atomList(connection, root(), atoms.supported), atoms.above);
    }

    // Asks the window manager for the top layer, as a client asks to change its state once it is
    // mapped: out of the bottom layer first, since a window manager may keep a window there
    // while it asks for the top.
    void askForTopLayer()
    {
        enum : std::uint32_t { stateRemove = 0, stateAdd = 1 };
        send(stateRemove, atoms.below);
        send(stateAdd, atoms.above);
        xcb_flush(connection);
    }

private:
    xcb_window_t window() const { return static_cast<xcb_window_t>(form->internalWinId()); }

    xcb_window_t root()
    {
        if (!rootWindow) {
            xcb_get_geometry_reply_t* reply =
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window()), nullptr);
            rootWindow = reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
            std::free(reply);
        }
        return rootWindow;
    }

    void send(std::uint32_t action, xcb_atom_t property)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window();
        message.type = atoms.state;
        message.data.data32[0] = action;
        message.data.data32[1] = property;
        message.data.data32[2] = 0;
        message.data.data32[3] = 1;  // the request comes from an ordinary application
        xcb_send_event(connection, 0, root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }

    TForm* form;
    xcb_connection_t* connection;
    xcb_window_t rootWindow = XCB_WINDOW_NONE;
    struct {
        xcb_atom_t state, above, below, hidden, supported;
    } atoms{};
};

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    roundEnd.setSingleShot(true);
    roundEnd.setInterval(PutBackRoundMs);
    connect(&roundEnd, &QTimer::timeout, this, &TForm::endRound);
}

TForm::~TForm() = default;

void TForm::applySettings(const TFormSettings& settings)
{
    setObjectName(QString::fromLatin1(settings.Name));
    SetCaption(settings.Caption);
    SetBorderStyle(settings.BorderStyle);
    SetFormStyle(settings.FormStyle);
    setPlacement(settings.Left, settings.Top, settings.ClientWidth, settings.ClientHeight);
    applyFont(this, settings.Font);
}

void TForm::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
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

void TForm::setPlacement(int Left, int Top, int ClientWidth, int ClientHeight)
{
    move(Left, Top);
    setFixedSize(ClientWidth, ClientHeight);
    placement = QRect(Left, Top, ClientWidth, ClientHeight);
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
    if (!layerWatch && (windowFlags() & Qt::WindowStaysOnTopHint)) {
        if (xcb_connection_t* connection = x11Connection())
            layerWatch = std::make_unique<LayerWatch>(this, connection);
    }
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
    const bool newRound = lastWordGiven ? lastWord.elapsed() >= PutBackRoundMs
                                        : !lastReport.isValid() || lastReport.elapsed() >= PutBackRoundMs;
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
    if (putBacksInRound >= MaxPutBacksInARound)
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
