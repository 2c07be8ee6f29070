// A program started with some of its standard descriptors closed (`tremalux >&- 2>&-`) finds
// /dev/null on each of them once beginProcess has run, and the start-up's own descriptors (the
// session-end pipe) elsewhere; the standard descriptors it was given stay as they were.
#include "session/Startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct ClosedDescriptors {
    const char* name;
    std::vector<int> closed;
};

// What a descriptor is: its device and inode, so that two descriptors can be told apart.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

bool identify(int descriptor, Identity& identity)
{
    struct stat status = {};
    if (fstat(descriptor, &status) != 0)
        return false;
    identity = {status.st_dev, status.st_ino};
    return true;
}

bool isDevNull(int descriptor)
{
    struct stat opened = {}, devNull = {};
    return fstat(descriptor, &opened) == 0 && stat("/dev/null", &devNull) == 0 && S_ISCHR(opened.st_mode)
           && opened.st_rdev == devNull.st_rdev;
}

// Runs in the child: the exit status names the first thing that is wrong, 0 when none is.
int startWithClosed(const std::vector<int>& closed)
{
    // Each standard descriptor that stays open is a pipe of its own, so that it is told apart
    // from /dev/null and from the others.
    Identity given[3];
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        // Both ends stay open, so that a write to one of them finds a reader.
        int ends[2];
        if (pipe(ends) != 0 || dup2(descriptor == 0 ? ends[0] : ends[1], descriptor) < 0)
            return 10;
        if (!identify(descriptor, given[descriptor]))
            return 11;
    }
    for (const int descriptor : closed)
        close(descriptor);

    beginProcess();

    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        const bool wasClosed = std::find(closed.begin(), closed.end(), descriptor) != closed.end();
        const int flags = fcntl(descriptor, F_GETFD);
        if (flags < 0)
            return 20 + descriptor;  // still closed
        if (wasClosed && !isDevNull(descriptor))
            return 30 + descriptor;  // something else took it
        // A standard descriptor stays open in the programs the window starts.
        if (wasClosed && (flags & FD_CLOEXEC))
            return 40 + descriptor;
        Identity now;
        if (!wasClosed && (!identify(descriptor, now) || !(now == given[descriptor])))
            return 50 + descriptor;  // an open one was replaced
    }
    return 0;
}

}  // namespace

class StandardDescriptorsTest : public testing::TestWithParam<ClosedDescriptors> {};

TEST_P(StandardDescriptorsTest, ClosedOnesAreDevNullAndOpenOnesStay)
{
    // The child is a copy of this process that has not begun yet: beginProcess acts once.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(startWithClosed(GetParam().closed)), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(StartedWith, StandardDescriptorsTest,
                         testing::Values(ClosedDescriptors{"none_closed", {}},
                                         ClosedDescriptors{"stdout_and_stderr_closed", {1, 2}},
                                         ClosedDescriptors{"stdin_and_stderr_closed", {0, 2}},
                                         ClosedDescriptors{"stderr_closed", {2}},
                                         ClosedDescriptors{"all_three_closed", {0, 1, 2}}),
                         [](const auto& row) { return std::string(row.param.name); });
