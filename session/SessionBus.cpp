#include "session/SessionBus.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QLoggingCategory>
#include <QString>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// libdbus looks for the session bus in DBUS_SESSION_BUS_ADDRESS (an empty value counts as none),
// then at $XDG_RUNTIME_DIR/bus when that is a socket of this user's, and otherwise autolaunches
// one with dbus-launch. Qt's accessibility bridge asks for the session bus when the first control
// is made, to offer the window to screen readers; where no bus exists, a screen reader has none to
// listen on either, so the bridge gets an address where nothing listens and stays idle, and no bus
// is started.
QByteArray runtimeDirBus()
{
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty())
        return {};
    QByteArray socket = runtimeDir + "/bus";
    struct stat status = {};
    if (lstat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == getuid())
        return socket;
    return {};
}

bool sessionBusExists()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !runtimeDirBus().isEmpty();
}

// libdbus knows no address that means "no bus"; on /dev/null no bus can listen, so the connection
// is refused at once, without a file or a process of its own.
constexpr const char* noBusAddress = "unix:path=/dev/null";

// Qt connects to the session bus from the main thread and waits for the bus's answer without a
// limit, so a bus that takes the connection and then says nothing (a stopped dbus-daemon, a
// broken proxy) would hold the start-up for ever. The program asks the bus itself first, as a
// client's authentication begins: a NUL byte and "AUTH", to which a bus must answer with the
// mechanisms it offers. The answer has to be in before the QApplication is made: on Qt 6.8 (not
// yet on 6.4) the X11 platform's desktop services ask the desktop portal over the session bus
// while the QApplication is made, and the accessibility bridge uses it at the first control. Qt's
// users of the bus (the platform, its themes, the accessibility bridge) find it through libdbus's
// session bus address, so once that names no bus, none of them waits.
StartupQuestion busQuestion;
bool busPassedOver = false;

}  // namespace

void keepOffAbsentSessionBus()
{
    if (!sessionBusExists())
        qputenv("DBUS_SESSION_BUS_ADDRESS", noBusAddress);
}

// libdbus tries the addresses of a list in turn and takes the first that it can connect to. Only
// unix sockets are asked; an address of any other transport is left to libdbus, as if it answered.
QList<LocalSocket> sessionBusSockets(const QByteArray& addresses)
{
    QList<LocalSocket> sockets;
    for (const QByteArray& entry : addresses.split(';')) {
        const qsizetype colon = entry.indexOf(':');
        if (colon < 0)
            continue;
        if (entry.left(colon) != "unix")
            break;
        for (const QByteArray& pair : entry.mid(colon + 1).split(',')) {
            const qsizetype equals = pair.indexOf('=');
            const QByteArray key = pair.left(equals);
            if (equals < 0 || (key != "path" && key != "abstract"))
                continue;
            sockets.append({QByteArray::fromPercentEncoding(pair.mid(equals + 1)), key == "abstract"});
        }
    }
    return sockets;
}

void askSessionBus()
{
    QByteArray addresses = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (addresses.isEmpty()) {
        const QByteArray socket = runtimeDirBus();
        if (socket.isEmpty())
            return;
        addresses = "unix:path=" + socket.toPercentEncoding("/");
    }
    if (addresses == noBusAddress)
        return;
    static constexpr char request[] = {'\0', 'A', 'U', 'T', 'H', '\r', '\n'};
    busQuestion.ask(sessionBusSockets(addresses), QByteArrayView(request, sizeof request));
}

// The accessibility bus is found through the session bus, and its address, if the session gave
// one, belongs to the same session: with the session bus silent, neither is used.
void keepOffSilentSessionBus()
{
    if (!busQuestion.stayedSilent())
        return;
    busPassedOver = true;
    qputenv("DBUS_SESSION_BUS_ADDRESS", noBusAddress);
    qunsetenv("AT_SPI_BUS_ADDRESS");
    // Qt 6.8's GNOME and GTK themes (those of GNOME, Xfce and other GTK desktops) then say in lines
    // of their own that the bus is not running and to check the D-Bus installation, where the
    // program's one line says what happened. Their two categories speak of nothing but the session
    // bus; rules in QT_LOGGING_RULES still come first, for whoever wants to see them.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.theme.dbus.warning=false\n"
                                                    "qt.qpa.theme.gnome.warning=false"));
}

void reportPassedOverSessionBus()
{
    if (!busPassedOver)
        return;
    busPassedOver = false;
    std::fputs("tremalux: the session bus does not answer; starting without it, out of reach of screen "
               "readers\n",
               stderr);
}
