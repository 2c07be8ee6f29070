// e2e_ping WINDOW [SECONDS]: asks a window's program whether it is still there, as a window
// manager does (_NET_WM_PING), and waits for its answer on the root window. The X server hands the
// question to the program after every event it queued for the program before, so the answer
// says that the program has read all of them. Exit status 0 once the answer came, 1 when SECONDS
// (30 unless given) passed first, 2 on a bad argument or no display.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s WINDOW [SECONDS]\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const auto window = xcb_window_t(std::strtoul(argv[1], &end, 0));
    if (!end || *end || window == 0) {
        std::fprintf(stderr, "e2e_ping: no window id: %s\n", argv[1]);
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "e2e_ping: cannot open the display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    // The answer goes to the root window for its structure's listeners: this connection is one.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");

    // The question carries a token of its own where a window manager puts its time, which the
    // program hands back unread.
    const auto token =
        uint32_t(getpid()) ^ uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    xcb_client_message_event_t question = {};
    question.response_type = XCB_CLIENT_MESSAGE;
    question.format = 32;
    question.window = window;
    question.type = protocols;
    question.data.data32[0] = ping;
    question.data.data32[1] = token;
    question.data.data32[2] = window;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&question));
    xcb_flush(connection);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            bool answered = false;
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                answered = message->type == protocols && message->data.data32[0] == ping
                           && message->data.data32[1] == token && message->data.data32[2] == window;
            }
            std::free(event);
            if (answered) {
                xcb_disconnect(connection);
                return 0;
            }
        }
        if (xcb_connection_has_error(connection))
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd wait = {xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&wait, 1, int(left.count()));
    }
    std::fprintf(stderr, "e2e_ping: window 0x%x did not answer within %d s\n", unsigned(window), seconds);
    xcb_disconnect(connection);
    return 1;
}
