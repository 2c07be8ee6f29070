#include "session/SessionEnd.h"

#include "session/HeldStandardError.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// Where the message loop is: the handler runs in any thread, so the state is an atomic that needs
// no lock.
enum LoopState : int { loopNotYet, loopRunning, loopEnded };
std::atomic<int> loopState = loopNotYet;
std::atomic<bool> watchdogArmed = false;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

int sessionEndPipe[2] = {-1, -1};
bool sessionEndWatched = false;

extern "C" void onSessionEndSignal(int)
{
    // Until the loop runs nothing else would see the signal, and Qt's start-up may be waiting for
    // ever; once it has ended the program is on its way out. Either way leaving at once loses
    // nothing.
    if (loopState.load() != loopRunning || sessionEndPipe[1] < 0) {
        // While the platform starts, what was written to standard error is held: it goes out.
        passOnHeldStandardError();
        _exit(0);
    }
    const int saved = errno;
    const char byte = 1;
    // A full pipe already says that the session ended: the byte may be lost.
    [[maybe_unused]] const ssize_t written = write(sessionEndPipe[1], &byte, 1);
    // The loop may be stuck in a call to an X server or bus that stopped answering, and the way
    // out may wait on one too: the grace period bounds both. Only the first signal sets it, so a
    // stream of them cannot put the end off.
    if (!watchdogArmed.exchange(true))
        alarm(sessionEndGrace);
    errno = saved;
}

extern "C" void onSessionEndGraceOver(int)
{
    _exit(0);
}

void catchSignal(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

void drainSessionEndPipe()
{
    char bytes[64];
    while (read(sessionEndPipe[0], bytes, sizeof bytes) > 0) {}
}

}  // namespace

// The handler stays until the process ends: a second signal, or one after the loop has ended, must
// find it still there rather than the default disposition that kills with 143.
void watchSessionEnd()
{
    if (sessionEndWatched)
        return;
    sessionEndWatched = true;
    if (pipe2(sessionEndPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        sessionEndPipe[0] = sessionEndPipe[1] = -1;
    for (const int signal : {SIGTERM, SIGHUP}) {
        struct sigaction previous = {};
        sigaction(signal, nullptr, &previous);
        // A signal that the starter chose to ignore (nohup does so with SIGHUP) stays ignored.
        if (previous.sa_handler == SIG_IGN)
            continue;
        catchSignal(signal, onSessionEndSignal);
    }
    catchSignal(SIGALRM, onSessionEndGraceOver);
}

void endSessionAtOnce() noexcept
{
    passOnHeldStandardError();
    _exit(0);
}

int execMessageLoop()
{
    watchSessionEnd();
    // A loop starts with no session end taken: what an earlier loop left behind is done with.
    alarm(0);
    watchdogArmed = false;
    loopState = loopNotYet;
    // SIGTERM and SIGHUP end the loop as closing the window does, also those that come between
    // here and the loop's first round: their bytes wait in the pipe.
    std::unique_ptr<QSocketNotifier> sessionEnd;
    if (sessionEndPipe[0] >= 0) {
        drainSessionEndPipe();
        sessionEnd = std::make_unique<QSocketNotifier>(sessionEndPipe[0], QSocketNotifier::Read);
        QObject::connect(sessionEnd.get(), &QSocketNotifier::activated, [] {
            drainSessionEndPipe();
            QCoreApplication::quit();
        });
    }
    // Until the loop has gone through what was queued before it (the first paint of the window,
    // say), the program is still starting, and a signal ends it at once.
    QTimer::singleShot(0, [] {
        int expected = loopNotYet;
        loopState.compare_exchange_strong(expected, loopRunning);
    });
    const int exitCode = QCoreApplication::exec();
    loopState = loopEnded;
    return exitCode;
}
