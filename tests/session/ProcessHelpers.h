#pragma once
// What the session tests need of the process around them: an environment variable set for one
// test, standard error read back, and a function run in a child of its own, for the checks that
// end the process.
#include <QByteArray>
#include <functional>
#include <optional>
#include <string>

// Sets (or, with no value, unsets) one environment variable, and puts back what it was on leaving.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<QByteArray> value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* variableName;
    std::optional<QByteArray> saved;
};

// The variable's value, or nothing when it is not set.
std::optional<QByteArray> variable(const char* name);

// Takes what the process writes to standard error (descriptor 2) from construction to take().
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    std::string take();

private:
    int saved = -1;
    int file = -1;
};

struct ChildOutcome {
    bool exited = false;  // false: ended by a signal
    int status = -1;  // the exit status, or the signal
    std::string err;  // what it wrote to standard error
};

// Runs body in a child process with standard input and output on /dev/null, standard error read
// back and no other descriptor open; a body that returns ends the child with its value.
ChildOutcome runInChild(const std::function<int()>& body);
