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

// Writes the line (which ends in a newline) to standard error and ends the program with 1.
[[noreturn]] void failStartupWithLine(const QString& line);

// The one line for a platform that could not start, from what the platform logged while it tried
// and Qt's own reason for giving up.
QString startupFailureLine(const QString& reason, const QList<StartupLogLine>& logged);
