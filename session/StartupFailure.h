#pragma once
// Start-up failures of the platform: one line on standard error and exit code 1.
#include <QByteArray>
#include <QList>
#include <QString>

// A message Qt logged while the platform started: its logging category and its text.
struct StartupLogLine {
    QByteArray category;
    QString text;
};

// Writes the line (which ends in a newline) to standard error and ends the program with 1. What
// standard error was held meanwhile goes out before it.
[[noreturn]] void failStartupWithLine(const QString& line);

// The one line for a platform that could not start, from what the platform logged while it tried
// and Qt's own reason for giving up. `written` is what was written to standard error itself
// meanwhile (HeldStandardError.h): where the display could not be opened, that is the X library
// telling the X server's refusal (a missing or wrong X authority), the cause the line then names;
// toldWritten says whether the line holds it.
QString startupFailureLine(const QString& reason, const QList<StartupLogLine>& logged,
                           const QByteArray& written, bool& toldWritten);
// The same where nothing was written to standard error.
QString startupFailureLine(const QString& reason, const QList<StartupLogLine>& logged);

// The one line for a thread that Qt could not start, with what Qt said after its own words
// ("QThread::start: Thread creation error"): the system's reason. Names the limit of the address
// space (ulimit -v) when there is one, since that is what leaves no room for a thread's stack.
QString threadStartFailureLine(const QString& qtCause);
