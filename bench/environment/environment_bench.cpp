// The environment a program started from the window gets (startupEnvironment(), which every press
// of WEB builds), timed for environments of 50 to 50,000 variables. Each size runs in a child of its
// own, since the start environment is kept once for a process. Prints the median of several calls
// and its cost per variable: a cost per variable that stays flat as the environment grows is a
// build that grows with the environment, not with its square.
//
//   environment_bench [VARIABLES...]     (default: 50 500 5000 50000)
#include "session/Environment.h"

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int calls = 7;

// In a child: an environment of `count` variables of its own, kept as the start's; then a tenth
// of them changed, a tenth removed and a tenth added, as a start-up never does so much, and the
// environment built again and again.
int measure(int count)
{
    static std::vector<QByteArray> lines;
    std::vector<char*> entries;
    for (char** entry = environ; *entry; ++entry)
        entries.push_back(*entry);
    lines.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        lines.push_back("TREMALUX_BENCH_" + QByteArray::number(i) + "=value of variable "
                        + QByteArray::number(i));
    for (QByteArray& line : lines)
        entries.push_back(line.data());
    entries.push_back(nullptr);
    // Set whole: setenv looks through every variable for each one it sets.
    environ = entries.data();
    keepStartupEnvironment();
    for (int i = 0; i < count / 10; ++i) {
        qputenv("TREMALUX_BENCH_" + QByteArray::number(i * 10), "changed");
        qunsetenv("TREMALUX_BENCH_" + QByteArray::number(i * 10 + 1));
        qputenv("TREMALUX_BENCH_LATER_" + QByteArray::number(i), "added");
    }
    std::vector<double> milliseconds;
    qsizetype size = 0;
    for (int i = 0; i < calls; ++i) {
        const auto start = std::chrono::steady_clock::now();
        size = startupEnvironment().keys().size();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const double median = milliseconds[milliseconds.size() / 2];
    std::printf("%10d %12lld %14.3f %16.3f\n", count, static_cast<long long>(size), median,
                median * 1000.0 / double(std::max<qsizetype>(size, 1)));
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {50, 500, 5000, 50000};
    std::printf("%10s %12s %14s %16s\n", "variables", "passed on", "ms per build", "us per variable");
    std::fflush(stdout);
    for (const int count : counts) {
        const pid_t child = fork();
        if (child == 0)
            _exit(measure(count));
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    return 0;
}
