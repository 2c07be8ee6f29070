// Counts the bells that the X server rings (XKB's bell notices) from when it prints "ready" until
// SIGTERM, then prints the count: the real-window scripts hear with it whether the program beeped.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>

namespace {

volatile std::sig_atomic_t stopped = 0;

extern "C" void stop(int)
{
    stopped = 1;
}

int countBells(Display* display, int xkbEvent)
{
    int bells = 0;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == xkbEvent && reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
            ++bells;
    }
    return bells;
}

}  // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("bellwatch: cannot open the display\n", stderr);
        return 2;
    }
    int opcode = 0, xkbEvent = 0, xkbError = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &xkbEvent, &xkbError, &major, &minor)) {
        std::fputs("bellwatch: the X server has no XKB\n", stderr);
        return 2;
    }
    struct sigaction action = {};
    action.sa_handler = stop;
    sigaction(SIGTERM, &action, nullptr);
    XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);

    int bells = 0;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!stopped) {
        bells += countBells(display, xkbEvent);
        if (poll(&connection, 1, 100) < 0 && errno != EINTR)
            break;
    }
    // Whatever the server sent before the stop.
    XSync(display, False);
    bells += countBells(display, xkbEvent);
    std::printf("%d\n", bells);
    XCloseDisplay(display);
    return 0;
}
