#pragma once
// Small helpers that the harness's X11 probes share: a monotonic clock in milliseconds, a sleep
// that survives signals, an X error handler for windows that vanish under us, and the end of a
// child program (SIGTERM, then SIGKILL after two seconds).
#include <X11/Xlib.h>

#include <cerrno>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>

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
