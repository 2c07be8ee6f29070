#include "platform/qt/X11Window.h"

#include "platform/qt/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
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

}  // namespace

void offerOnlyMinimizeAndClose(QWidget* window)
{
    // Only the X11 platform has a window manager to tell.
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->windowHandle())
        return;
    static const xcb_atom_t atom = internAtom(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE)
        return;
    enum : std::uint32_t { HintsFunctions = 1, HintsDecorations = 2, FuncMinimize = 8, FuncClose = 32 };
    // flags, functions, decorations (none: the window draws its own), input mode, status
    const std::uint32_t hints[5] = {HintsFunctions | HintsDecorations, FuncMinimize | FuncClose, 0, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom,
                        atom, 32, 5, hints);
    xcb_flush(connection);
}

namespace {

// The window manager keeps the layer of a window in the window's _NET_WM_STATE (EWMH): ABOVE for
// the top layer, BELOW for the bottom one, neither for the ordinary windows. Qt sets ABOVE for a
// stay-on-top window before it maps it, but does not watch the property afterwards, so the watch
// reads every change of it from the X events.
class LayerWatch : public X11LayerWatch, public QAbstractNativeEventFilter {
public:
    LayerWatch(QWidget* watched, std::function<void()> onChange, xcb_connection_t* x11)
        : watchedWindow(watched), changed(std::move(onChange)), connection(x11)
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
            changed();
        return false;  // Qt reads the same property for the window's state
    }

    bool outOfTopLayer() override
    {
        const xcb_window_t id = window();
        if (!id)
            return false;
        const std::vector<xcb_atom_t> state = atomList(connection, id, atoms.state);
        if (holds(state, atoms.hidden) || (holds(state, atoms.above) && !holds(state, atoms.below)))
            return false;
        return holds(atomList(connection, root(), atoms.supported), atoms.above);
    }

    void askForTopLayer() override
    {
        // Out of the bottom layer first, since a window manager may keep a window there while it
        // asks for the top.
        enum : std::uint32_t { stateRemove = 0, stateAdd = 1 };
        send(stateRemove, atoms.below);
        send(stateAdd, atoms.above);
        xcb_flush(connection);
    }

private:
    xcb_window_t window() const { return static_cast<xcb_window_t>(watchedWindow->internalWinId()); }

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

    QWidget* watchedWindow;
    std::function<void()> changed;
    xcb_connection_t* connection;
    xcb_window_t rootWindow = XCB_WINDOW_NONE;
    struct {
        xcb_atom_t state, above, below, hidden, supported;
    } atoms{};
};

}  // namespace

std::unique_ptr<X11LayerWatch> X11LayerWatch::start(QWidget* window, std::function<void()> changed)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return nullptr;
    return std::make_unique<LayerWatch>(window, std::move(changed), connection);
}

namespace {

// The X server reports the end of a window to the clients that selected its structure events, Qt
// among them. Qt destroys a window of its own only when it makes the widget a new one or closes it
// down, and by the time that report arrives the widget holds the new window or none: a report for
// the window the widget still has came from someone else.
class DestroyWatch : public X11DestroyWatch, public QAbstractNativeEventFilter {
public:
    DestroyWatch(QWidget* watched, std::function<void()> onGone)
        : watchedWindow(watched), gone(std::move(onGone))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        const auto id = static_cast<xcb_window_t>(watchedWindow->internalWinId());
        if (id && notify->window == id && !reported) {
            reported = true;
            gone();
        }
        return false;
    }

private:
    QWidget* watchedWindow;
    std::function<void()> gone;
    bool reported = false;
};

}  // namespace

std::unique_ptr<X11DestroyWatch> X11DestroyWatch::start(QWidget* window, std::function<void()> gone)
{
    if (!x11Connection())
        return nullptr;
    return std::make_unique<DestroyWatch>(window, std::move(gone));
}
