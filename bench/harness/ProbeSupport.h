#pragma once
// Small helpers that the harness's X11 probes share: a monotonic clock in milliseconds, a sleep
// that survives signals, an X error handler for windows that vanish under us, a whole-number
// option, and the start and end of the program under test (SIGTERM, then SIGKILL after two
// seconds).
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

// TREMALUX's window, and the windows of the programs measured beside it.
constexpr int windowWidth = 522;
constexpr int windowHeight = 241;

inline double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

inline void sleepUs(long us)
{
    timespec ts{us / 1000000, (us % 1000000) * 1000};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

// A window can vanish or be unmapped between two requests; such errors are expected here.
inline int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

inline bool childGone(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

inline void endChild(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (childGone(pid))
            return;
        sleepUs(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The whole number in text, if it is one from low to high.
inline bool readNumber(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (!end || end == text || *end != '\0' || errno != 0 || v < low || v > high)
        return false;
    out = v;
    return true;
}

// One option "--name N" of a probe, a whole number from low to high.
struct NumberOption {
    const char* name;
    long low;
    long high;
    long* value;
};

// Reads the probe's options up to "--"; returns the index in argv of the program to run after
// it, or 0 when the command line is wrong.
inline int readOptions(int argc, char** argv, std::initializer_list<NumberOption> options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--")
            return i + 1 < argc ? i + 1 : 0;
        bool known = false;
        for (const NumberOption& o : options) {
            if (a == o.name) {
                if (i + 1 >= argc || !readNumber(argv[++i], o.low, o.high, *o.value))
                    return 0;
                known = true;
                break;
            }
        }
        if (!known)
            return 0;
    }
    return 0;
}

// Opens the display and watches the root for new top-level windows (see NewWindows); nullptr,
// with a message, when there is no display.
inline Display* openWatchingRoot(const char* probe)
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "%s: cannot open display %s\n", probe,
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(unset)");
        return nullptr;
    }
    XSetErrorHandler(ignoreXErrors);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
    return dpy;
}

// Forks and runs argv[0] with its arguments; the child does not keep the probe's X connection.
// Returns the child's process id, or -1 when fork() fails. The child gets SIGINT back at its
// default: a probe started in the background of a shell without job control inherits it ignored,
// and the start-up probe ends a program with SIGINT at its first frame.
inline pid_t startProgram(Display* dpy, char** argv, const char* probe)
{
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return -1;
    }
    if (pid == 0) {
        close(ConnectionNumber(dpy));
        signal(SIGINT, SIG_DFL);
        execvp(argv[0], argv);
        std::fprintf(stderr, "%s: cannot run %s: %s\n", probe, argv[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

// Top-level windows created as children of the root since the probe selected
// SubstructureNotifyMask on it, in creation order, less those destroyed since.
struct NewWindows {
    std::vector<Window> created;

    void take(Display* dpy, Window root)
    {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
                created.push_back(ev.xcreatewindow.window);
            } else if (ev.type == DestroyNotify) {
                std::erase(created, ev.xdestroywindow.window);
            }
        }
    }
};

// Whether w is viewable and of TREMALUX's size; its attributes go to wa.
inline bool showsAtWindowSize(Display* dpy, Window w, XWindowAttributes& wa)
{
    return XGetWindowAttributes(dpy, w, &wa) && wa.map_state == IsViewable && wa.width == windowWidth
           && wa.height == windowHeight;
}
