#include "session/StartupFailure.h"

#include "session/HeldStandardError.h"

#include <QLatin1Char>
#include <QLatin1String>
#include <QStringList>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Any control character as \xHH: a terminal acts on none of them, and the text stays on its line.
// Qt's own texts repeat what the user gave it (a platform's name, say), escape sequences included.
QString withControlsShown(const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20 || (code >= 0x7f && code <= 0x9f))
            shown += QStringLiteral("\\x%1").arg(unsigned(code), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

// What was written, as part of one line: its lines without the blanks around them, empty ones
// left out, joined by "; ", and any control character shown as \xHH.
QString asPartOfOneLine(const QByteArray& written)
{
    QStringList parts;
    for (const QByteArray& line : written.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            parts.append(withControlsShown(text));
    }
    return parts.join(QLatin1String("; "));
}

}  // namespace

[[noreturn]] void failStartupWithLine(const QString& line)
{
    releaseStandardError();
    std::fputs(qPrintable(line), stderr);
    std::fflush(stderr);
    _exit(1);
}

// Most often no display can be reached (the X plugin says so before Qt gives up); anything else,
// such as a platform plugin that is not there, is told in the platform's own first words, or else
// in Qt's reason, rather than blamed on the display.
QString startupFailureLine(const QString& reason, const QList<StartupLogLine>& logged,
                           const QByteArray& written, bool& toldWritten)
{
    toldWritten = false;
    QString cause;
    for (const StartupLogLine& m : logged) {
        if (!m.category.startsWith("qt.qpa"))
            continue;
        if (m.text.contains(QLatin1String("display"), Qt::CaseInsensitive)) {
            // A server that is there and refused the connection: what it said is the cause.
            const QString said = asPartOfOneLine(written);
            if (!said.isEmpty()) {
                toldWritten = true;
                return QStringLiteral("tremalux: cannot open the display: %1\n").arg(said);
            }
            return QStringLiteral("tremalux: cannot open the display; set DISPLAY to a running X server\n");
        }
        if (cause.isEmpty())
            cause = m.text;
    }
    if (cause.isEmpty())
        cause = reason;
    cause = withControlsShown(cause.section(QLatin1Char('\n'), 0, 0).trimmed());
    return QStringLiteral("tremalux: cannot start: %1\n").arg(cause);
}

QString startupFailureLine(const QString& reason, const QList<StartupLogLine>& logged)
{
    bool toldWritten = false;
    return startupFailureLine(reason, logged, {}, toldWritten);
}

QString threadStartFailureLine(const QString& qtCause)
{
    QString line = QStringLiteral("tremalux: cannot start: Qt cannot start a thread");
    const QString cause = withControlsShown(qtCause.section(QLatin1Char('\n'), 0, 0).trimmed());
    if (!cause.isEmpty())
        line += QLatin1Char(' ') + cause;
    rlimit limit = {};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        line += QStringLiteral("; the address space is limited to %1 kB (ulimit -v)")
                    .arg(qulonglong(limit.rlim_cur / 1024));
    return line + QLatin1Char('\n');
}
