#include "session/StartupFailure.h"

#include <QLatin1Char>
#include <QLatin1String>
#include <cstdio>
#include <unistd.h>

[[noreturn]] void failStartupWithLine(const QString& line)
{
    std::fputs(qPrintable(line), stderr);
    std::fflush(stderr);
    _exit(1);
}

// Most often no display can be reached (the X plugin says so before Qt gives up); anything else,
// such as a platform plugin that is not there, is told in the platform's own first words, or else
// in Qt's reason, rather than blamed on the display.
QString startupFailureLine(const QString& reason, const QList<StartupLogLine>& logged)
{
    QString cause;
    for (const StartupLogLine& m : logged) {
        if (!m.category.startsWith("qt.qpa"))
            continue;
        if (m.text.contains(QLatin1String("display"), Qt::CaseInsensitive))
            return QStringLiteral("tremalux: cannot open the display; set DISPLAY to a running X server\n");
        if (cause.isEmpty())
            cause = m.text;
    }
    if (cause.isEmpty())
        cause = reason;
    cause = cause.section(QLatin1Char('\n'), 0, 0).trimmed();
    return QStringLiteral("tremalux: cannot start: %1\n").arg(cause);
}
