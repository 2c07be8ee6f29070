// The descriptor check before Qt starts, in a child under a limit of its own (setrlimit): fewer
// free descriptors than Qt's start-up takes end the program with one line and exit code 1; enough
// of them pass, and the check gives every one it took back.
#include "session/Descriptors.h"
#include "tests/session/ProcessHelpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct DescriptorCase {
    const char* name;
    rlim_t limit;  // RLIMIT_NOFILE, soft and hard
    int alsoOpen;  // descriptors the child holds beyond its standard three
    const char* line;  // what the check says; nullptr: it passes
};

void PrintTo(const DescriptorCase& c, std::ostream* os)
{
    *os << c.name;
}

// Exit status of a child whose check passed but left a descriptor open.
constexpr int leftOpen = 3;

class FreeDescriptors : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(FreeDescriptors, EndWithOneLineWhenTooFewAreFree)
{
    const DescriptorCase& c = GetParam();
    const ChildOutcome outcome = runInChild([&c] {
        for (int i = 0; i < c.alsoOpen; ++i)
            if (open("/dev/null", O_RDONLY) < 0)
                return 100;
        const rlimit limit = {c.limit, c.limit};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return 101;
        requireFreeDescriptors();
        for (int fd = 3 + c.alsoOpen; fd < int(c.limit); ++fd)
            if (fcntl(fd, F_GETFD) != -1)
                return leftOpen;
        return 0;
    });
    ASSERT_TRUE(outcome.exited) << "the child ended by signal " << outcome.status;
    if (c.line) {
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, c.line);
    } else {
        EXPECT_EQ(outcome.status, 0) << (outcome.status == leftOpen ? "the check left a descriptor open"
                                                                    : "");
        EXPECT_EQ(outcome.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, FreeDescriptors,
    ::testing::Values(
        DescriptorCase{"eight_in_all", 8, 0,
                       "tremalux: cannot start: too many open files: fewer than 32 file descriptors are free "
                       "(ulimit -n is 8)\n"},
        DescriptorCase{"one_short_of_32_free", 34, 0,
                       "tremalux: cannot start: too many open files: fewer than 32 file descriptors are free "
                       "(ulimit -n is 34)\n"},
        DescriptorCase{"just_32_free", 35, 0, nullptr},
        DescriptorCase{"a_high_limit_mostly_taken", 64, 40,
                       "tremalux: cannot start: too many open files: fewer than 32 file descriptors are free "
                       "(ulimit -n is 64)\n"},
        DescriptorCase{"a_high_limit_with_enough_free", 64, 29, nullptr},
        DescriptorCase{"the_usual_limit", 1024, 0, nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
