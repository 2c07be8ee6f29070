#include "session/Environment.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QGuiApplication>
#include <QHash>
#include <QString>
#include <optional>
#include <unistd.h>

namespace {

// The environment's lines ("NAME=value"), as bytes.
QByteArrayList environmentLines()
{
    QByteArrayList lines;
    for (char** entry = environ; *entry; ++entry)
        lines.append(QByteArray(*entry));
    return lines;
}

// The variable's name of an environment line ("NAME=value"); nothing for a line without "=",
// which is no variable.
std::optional<QByteArray> nameOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return std::nullopt;
    return line.first(equals);
}

// Each variable's name and the line that gives it its value: of two lines with the same name the
// later counts, as QProcessEnvironment::systemEnvironment() reads them. Looked up by name, so that
// an environment of any size is compared with another in one pass over each.
QHash<QByteArray, QByteArray> linesByName(const QByteArrayList& lines)
{
    QHash<QByteArray, QByteArray> byName;
    byName.reserve(lines.size());
    for (const QByteArray& line : lines)
        if (const std::optional<QByteArray> name = nameOf(line))
            byName.insert(*name, line);
    return byName;
}

// Kept as bytes, not as a QProcessEnvironment: its code would come into memory at every start,
// and only the programs the window starts, the rare press of WEB, need it.
std::optional<QByteArrayList>& keptLines()
{
    static std::optional<QByteArrayList> lines;
    return lines;
}

// A launcher gives the program an id for its start (the startup notification's, or a Wayland
// activation token), and Qt uses it up on the program's first window. A program started from the
// window that found the same id would act on a launch that has long ended (a browser sends its
// "remove" message for it); without one, it gets one of its own or none.
QProcessEnvironment withoutLaunchIds(QProcessEnvironment environment)
{
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    return environment;
}

}  // namespace

bool keepStartupEnvironment()
{
    if (keptLines())
        return false;
    keptLines() = environmentLines();
    return true;
}

QProcessEnvironment startupEnvironment()
{
    // The environment as it is now, byte for byte, with what the start-up changed in it put back:
    // the few variables it sets or removes (the session bus's address, the input method) hold
    // addresses and names, which are text.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (const std::optional<QByteArrayList>& kept = keptLines()) {
        const QHash<QByteArray, QByteArray> then = linesByName(*kept);
        const QHash<QByteArray, QByteArray> now = linesByName(environmentLines());
        for (auto variable = now.cbegin(); variable != now.cend(); ++variable)
            if (!then.contains(variable.key()))
                environment.remove(QString::fromLocal8Bit(variable.key()));
        for (auto variable = then.cbegin(); variable != then.cend(); ++variable) {
            const QByteArray& line = variable.value();
            if (now.value(variable.key()) != line)
                environment.insert(QString::fromLocal8Bit(variable.key()),
                                   QString::fromLocal8Bit(line.mid(variable.key().size() + 1)));
        }
    }
    return withoutLaunchIds(environment);
}

QByteArrayList platformArguments()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                         || qgetenv("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0;
    if (wayland)
        return {QByteArrayLiteral("-platform"), QByteArrayLiteral("xcb")};
    return {};
}

void keepOffDesktopTheme()
{
    // Qt makes its theme from a list of names: the one the user named, then a theme for each
    // desktop that XDG_CURRENT_DESKTOP names (gtk3 and gnome on a GTK desktop, kde on Plasma), then
    // its built-in "generic". It tries every name of the list as a plugin before any as a built-in
    // theme, so naming "generic" with -platformtheme would still load GTK's plugin after it. The
    // desktop's names join the list only while the application takes the desktop's settings.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME"))
        QGuiApplication::setDesktopSettingsAware(false);
}

void keepOffInputMethod()
{
    // Qt 6.8 reads QT_IM_MODULES before QT_IM_MODULE, Qt 6.4 only the latter. Any other value,
    // the empty one included, makes Qt fall back on its compose input method; "none" is the one
    // that loads none.
    qputenv("QT_IM_MODULE", "none");
    qputenv("QT_IM_MODULES", "none");
}
