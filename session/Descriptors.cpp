#include "session/Descriptors.h"

#include "session/StartupFailure.h"

#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Qt's start-up takes about a dozen descriptors (the X connection, the wake-ups of its event loops,
// the session bus, shared memory for the pixels), and GLib aborts the program with a trap when one
// of its wake-ups finds none free. Twice that, counted as free ones before Qt starts, leaves room
// for the programs the window starts too; a limit that low is a mistake of the starter, never a
// need.
constexpr int descriptorsNeeded = 32;

}  // namespace

void openClosedStandardDescriptors()
{
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The ones below are open by now, so /dev/null takes this number. It stays open across
        // exec, as a standard descriptor must: the programs started from the window find it too.
        // Without /dev/null (a bare chroot) the descriptor stays closed.
        [[maybe_unused]] const int opened = open("/dev/null", O_RDWR);
    }
}

void requireFreeDescriptors()
{
    int taken[descriptorsNeeded];
    int count = 0;
    int error = 0;
    taken[0] = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (taken[0] < 0) {
        error = errno;
    } else {
        for (count = 1; count < descriptorsNeeded; ++count) {
            taken[count] = fcntl(taken[0], F_DUPFD_CLOEXEC, 0);
            if (taken[count] < 0) {
                error = errno;
                break;
            }
        }
    }
    for (int i = 0; i < count; ++i)
        close(taken[i]);
    // Without /dev/null (a bare chroot, say) nothing can be told; the start-up goes on.
    if (error != EMFILE && error != ENFILE)
        return;
    rlimit limit = {};
    getrlimit(RLIMIT_NOFILE, &limit);
    const QString why = error == ENFILE
                            ? QStringLiteral("the system's table of open files is full")
                            : QStringLiteral("fewer than %1 file descriptors are free (ulimit -n is %2)")
                                  .arg(descriptorsNeeded)
                                  .arg(limit.rlim_cur == RLIM_INFINITY ? QStringLiteral("unlimited")
                                                                       : QString::number(limit.rlim_cur));
    failStartupWithLine(QStringLiteral("tremalux: cannot start: too many open files: %1\n").arg(why));
}
