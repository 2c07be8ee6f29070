// The CHOOSE round trip through the real input path: presses CHOOSE through the X server, as a
// user's click arrives, and stops the clock when the new line's pixels are on the X server's
// screen.
//
//   tremalux-xchoose [--presses N] [--warmup N] -- program [args...]
//
// The program is TREMALUX's window (tremalux-prefilled, with its view on the last line and the
// keyboard in the text area). Each press is, through XTEST: a left click on CHOOSE, then Ctrl+End,
// which is what a user does to see the new ticket (the view stays where it is when a line is
// appended). The keyboard, not the wheel, because the pointer stays on CHOOSE: a release that is
// followed at once by a move elsewhere loses its click (see README.md). The clock starts just before those
// events go to the server and stops when a read back of the text area's view (XGetImage, inside the frame and
// the scroll bars) differs from what it showed before the press: the view has moved on by one line, so the
// new line is on the screen. That span holds the X server delivering the events, Qt's event thread and event
// loop, the click rule, DrawTicket and SortTicket, the append, the scroll, the paint and the flush of the
// pixels to the server; what it adds of its own is at most one read-back (the probe polls every 0.1 ms).
// Between presses a right click on CHOOSE (which the button ignores) keeps two left clicks from making a
// double click, whose second click would run nothing.
//
// Prints "xchoose presses=N median_ms=M max_ms=W". Exit code 0 on success, 1 when the window does
// not show, a press changes nothing within three seconds or the program ends, 2 on bad usage.
#include "bench/harness/ProbeSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Window coordinates. CHOOSE's centre: Panel2 at 0, 50 with its 2-pixel edge, Panel3 at 437, 8
// inside it and ShadowButton1 at 5, 6 inside that, 65 x 25. The text area RichEdit1 is 425 x 100
// at 7, 58; the view that is read back keeps clear of its frame and of both scroll bars.
constexpr int chooseX = 476, chooseY = 78;
constexpr int viewX = 10, viewY = 61, viewWidth = 395, viewHeight = 72;

struct Shot {
    std::vector<char> bytes;
    bool operator==(const Shot&) const = default;
};

bool grab(Display* dpy, Window w, Shot& out)
{
    XImage* img = XGetImage(dpy, w, viewX, viewY, viewWidth, viewHeight, AllPlanes, ZPixmap);
    if (!img)
        return false;
    out.bytes.assign(img->data, img->data + std::size_t(img->bytes_per_line) * std::size_t(img->height));
    XDestroyImage(img);
    return true;
}

// Waits until the view has shown the same pixels for quietMs, so that the next press starts from
// a screen on which nothing is still being drawn.
bool settle(Display* dpy, Window w, double quietMs, double timeoutMs)
{
    Shot last, now;
    if (!grab(dpy, w, last))
        return false;
    double since = nowMs();
    const double start = since;
    while (nowMs() - since < quietMs) {
        if (nowMs() - start > timeoutMs)
            return false;
        sleepUs(5000);
        if (!grab(dpy, w, now))
            return false;
        if (!(now == last)) {
            last.bytes.swap(now.bytes);
            since = nowMs();
        }
    }
    return true;
}

void pointerTo(Display* dpy, Window w, int x, int y)
{
    int rx = 0, ry = 0;
    Window child = 0;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), rx, ry, CurrentTime);
}

void click(Display* dpy, unsigned button)
{
    XTestFakeButtonEvent(dpy, button, True, CurrentTime);
    XTestFakeButtonEvent(dpy, button, False, CurrentTime);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int usage()
{
    std::fprintf(stderr, "usage: tremalux-xchoose [--presses N] [--warmup N] -- program [args...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    long presses = 30;
    long warmup = 3;
    const int program =
        readOptions(argc, argv, {{"--presses", 1, 100000, &presses}, {"--warmup", 0, 100000, &warmup}});
    if (program == 0)
        return usage();

    Display* dpy = openWatchingRoot("tremalux-xchoose");
    if (!dpy)
        return 1;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "tremalux-xchoose: the X server has no XTEST extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(dpy);

    const pid_t pid = startProgram(dpy, argv + program, "tremalux-xchoose");
    if (pid < 0)
        return 1;
    auto fail = [&](const char* why) {
        std::fprintf(stderr, "tremalux-xchoose: %s\n", why);
        endChild(pid);
        return 1;
    };

    // The program's top-level window: created as a child of the root (before the window manager
    // adopts it), 522 x 241 and viewable. The window manager's frame of the same size comes later
    // and does not show its client's pixels when read back, so the first such window is taken.
    // Filling 100,000 lines first takes a while.
    NewWindows windows;
    Window window = 0;
    const double t0 = nowMs();
    while (!window) {
        windows.take(dpy, root);
        for (Window w : windows.created) {
            XWindowAttributes wa{};
            if (showsAtWindowSize(dpy, w, wa)) {
                window = w;
                break;
            }
        }
        if (childGone(pid))
            return fail("the program ended before its window showed");
        if (nowMs() - t0 > 120000)
            return fail("no window within two minutes");
        sleepUs(2000);
    }
    XSelectInput(dpy, root, 0);
    if (!settle(dpy, window, 500, 30000))
        return fail("the window never stopped changing");

    const KeyCode control = XKeysymToKeycode(dpy, XK_Control_L);
    const KeyCode end = XKeysymToKeycode(dpy, XK_End);
    pointerTo(dpy, window, chooseX, chooseY);
    XSync(dpy, False);
    // The pointer rests on CHOOSE before the first press: a move that reaches the program in one
    // batch with the press and release can lose the click, which happens while the program is
    // still busy laying out a long text after it showed. So the warm-up presses may each wait
    // long and are tried again when one shows nothing; the measured ones then find it idle.
    sleepUs(200000);
    std::vector<double> times;
    Shot before, now;
    long lost = 0;
    for (long press = 0; press < warmup + presses;) {
        const bool measured = press >= warmup;
        if (!grab(dpy, window, before))
            return fail("cannot read the window back");
        const double start = nowMs();
        click(dpy, 1);
        XTestFakeKeyEvent(dpy, control, True, CurrentTime);
        XTestFakeKeyEvent(dpy, end, True, CurrentTime);
        XTestFakeKeyEvent(dpy, end, False, CurrentTime);
        XTestFakeKeyEvent(dpy, control, False, CurrentTime);
        XFlush(dpy);
        double shown = -1;
        while (shown < 0) {
            if (!grab(dpy, window, now))
                return fail("cannot read the window back");
            if (!(now == before)) {
                shown = nowMs();
                break;
            }
            if (nowMs() - start > (measured ? 3000 : 10000))
                break;
            sleepUs(100);
        }
        if (shown < 0 && measured)
            return fail("a press showed no new line within three seconds");
        if (shown < 0 && ++lost > 5)
            return fail("five warm-up presses showed no new line");
        if (measured)
            times.push_back(shown - start);
        if (shown >= 0)
            ++press;
        click(dpy, 3);
        XSync(dpy, False);
        if (!settle(dpy, window, 40, 5000))
            return fail("the view kept changing after a press");
        if (childGone(pid))
            return fail("the program ended");
    }

    std::printf("xchoose presses=%ld median_ms=%.3f max_ms=%.3f\n", presses, median(times),
                *std::max_element(times.begin(), times.end()));
    std::fflush(stdout);
    endChild(pid);
    XCloseDisplay(dpy);
    return 0;
}
