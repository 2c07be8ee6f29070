#include "session/HeldStandardError.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The held file and the descriptor standard error was, while held. A session-end signal may come
// in any thread at any moment, so the handler reads them only once the state says they are set,
// and what has been written so far is an atomic: the handler goes on from there. A signal during
// the release may write a piece twice, but never leaves one out.
enum HoldState : int { notHeld, held, releasing };
std::atomic<int> holdState = notHeld;
std::atomic<long long> writtenUpTo = 0;
int heldFile = -1;
int standardError = -1;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<long long>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

// In the session-end handler the program must end at once: a standard error that would keep the
// write waiting (a pipe nobody reads, full) gets nothing more.
bool takesWithoutWaiting(int descriptor)
{
    pollfd ready = {descriptor, POLLOUT, 0};
    return poll(&ready, 1, 0) == 1 && (ready.revents & POLLOUT);
}

bool writeAll(int descriptor, const char* bytes, ssize_t count, bool mayWait)
{
    while (count > 0) {
        if (!mayWait && !takesWithoutWaiting(descriptor))
            return false;
        const ssize_t written = write(descriptor, bytes, size_t(count));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= written;
    }
    return true;
}

// Writes the held bytes from where the last write ended. Async-signal-safe. Pieces of PIPE_BUF
// bytes, which a pipe that polls writable takes whole.
void writeHeldFromLastEnd(bool mayWait)
{
    char bytes[PIPE_BUF];
    for (;;) {
        const long long from = writtenUpTo.load();
        const ssize_t count = pread(heldFile, bytes, sizeof bytes, off_t(from));
        if (count <= 0)
            return;
        // A standard error that is gone (a closed pipe) takes nothing; what it would not take is
        // not held on to either.
        if (!writeAll(standardError, bytes, count, mayWait))
            return;
        writtenUpTo.store(from + count);
    }
}

void endHold()
{
    dup2(standardError, STDERR_FILENO);
}

void closeHold()
{
    holdState = notHeld;
    close(heldFile);
    close(standardError);
    heldFile = standardError = -1;
    writtenUpTo = 0;
}

}  // namespace

bool holdStandardError()
{
    if (holdState != notHeld)
        return false;
    const int file = memfd_create("tremalux-stderr", MFD_CLOEXEC);
    if (file < 0)
        return false;
    const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved < 0) {
        close(file);
        return false;
    }
    heldFile = file;
    standardError = saved;
    writtenUpTo = 0;
    // Set before standard error is moved: from here on a signal writes what is held.
    holdState = held;
    if (dup2(file, STDERR_FILENO) < 0) {
        closeHold();
        return false;
    }
    return true;
}

void releaseStandardError()
{
    int expected = held;
    if (!holdState.compare_exchange_strong(expected, releasing))
        return;
    endHold();
    writeHeldFromLastEnd(true);
    closeHold();
}

QByteArray takeHeldStandardError()
{
    int expected = held;
    if (!holdState.compare_exchange_strong(expected, releasing))
        return {};
    endHold();
    QByteArray text;
    char bytes[4096];
    for (off_t at = 0;;) {
        const ssize_t count = pread(heldFile, bytes, sizeof bytes, at);
        if (count <= 0)
            break;
        text.append(bytes, count);
        at += count;
    }
    // Kept open, and the state "releasing": the caller's line is not written yet, and a signal
    // before it is must still write what was held.
    return text;
}

void passOnHeldStandardError() noexcept
{
    if (holdState.load() == notHeld)
        return;
    const int saved = errno;
    writeHeldFromLastEnd(false);
    errno = saved;
}
