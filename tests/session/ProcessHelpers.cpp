#include "tests/session/ProcessHelpers.h"

#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

ScopedVariable::ScopedVariable(const char* name, std::optional<QByteArray> value)
    : variableName(name), saved(variable(name))
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

ScopedVariable::~ScopedVariable()
{
    if (saved)
        qputenv(variableName, *saved);
    else
        qunsetenv(variableName);
}

std::optional<QByteArray> variable(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

namespace {

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, size_t(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    return text;
}

}  // namespace

StderrCapture::StderrCapture()
{
    std::fflush(stderr);
    char name[] = "/tmp/tremalux-session-stderr.XXXXXX";
    file = mkstemp(name);
    unlink(name);
    saved = dup(2);
    dup2(file, 2);
}

StderrCapture::~StderrCapture()
{
    take();
}

std::string StderrCapture::take()
{
    if (saved < 0)
        return {};
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    saved = -1;
    lseek(file, 0, SEEK_SET);
    std::string text = readAll(file);
    close(file);
    file = -1;
    return text;
}

ChildOutcome runInChild(const std::function<int()>& body)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return {};
    }
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(pipeFds[1], 2);
        if (close_range(3, ~0U, 0) != 0)
            for (int fd = 3; fd < 1024; ++fd)
                close(fd);
        _exit(body());
    }
    close(pipeFds[1]);
    ChildOutcome outcome;
    outcome.err = readAll(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return outcome;
}
