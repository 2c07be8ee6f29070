#include "session/SessionBus.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QLoggingCategory>
#include <QString>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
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

// Qt connects to the session bus from the main thread and waits for the bus without a limit, so
// a bus that takes the connection and then says nothing (a stopped dbus-daemon, a broken proxy),
// or stops half-way through the handshake, would hold the start-up for ever. The program goes
// through the handshake that libdbus makes itself first: the authentication (a NUL byte and
// "AUTH EXTERNAL" with the user's id, to which a bus answers "OK" and its id), then "BEGIN" and the
// Hello call by which a client joins the bus, whose reply ends it. The answer has to be in before
// the QApplication is made: on Qt 6.8 (not yet on 6.4) the X11 platform's desktop services ask the
// desktop portal over the session bus while the QApplication is made, and the accessibility
// bridge uses it at the first control. Qt's users of the bus (the platform, its themes, the
// accessibility bridge) find it through libdbus's session bus address, so once that names no bus,
// none of them waits.
class BusHandshake final : public Handshake {
public:
    QByteArray opening() override
    {
        return QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(getuid()).toHex() + "\r\n";
    }

    Step read(QByteArray& received, QByteArray& reply) override
    {
        if (!authenticated) {
            const qsizetype end = received.indexOf("\r\n");
            if (end < 0)
                return Step::More;
            const QByteArray line = received.left(end);
            received.remove(0, end + 2);
            // Turned away: libdbus gives up on this mechanism at once, and the bus is no longer
            // the program's to judge.
            if (line.startsWith("REJECTED") || line.startsWith("ERROR"))
                return Step::Done;
            if (!line.startsWith("OK "))
                return Step::Garbage;
            authenticated = true;
            reply = "BEGIN\r\n" + helloCall();
        }
        // The messages the bus sends; the first reply (a method return or an error) is the
        // Hello's.
        while (received.size() >= 16) {
            const char order = received[0];
            if ((order != 'l' && order != 'B') || received[3] != 1)
                return Step::Garbage;
            const quint32 bodyLength = number32(received, 4, order);
            const quint32 fieldsLength = number32(received, 12, order);
            const quint64 length = 16 + ((quint64(fieldsLength) + 7) & ~quint64(7)) + bodyLength;
            if (length > maxMessage)
                return Step::Garbage;
            if (quint64(received.size()) < length)
                return Step::More;
            const char type = received[1];
            received.remove(0, qsizetype(length));
            if (type == methodReturn || type == error)
                return Step::Done;
        }
        return Step::More;
    }

private:
    static constexpr char methodReturn = 2, error = 3;
    static constexpr quint64 maxMessage = 64 * 1024ULL;

    static quint32 number32(const QByteArray& bytes, qsizetype at, char order)
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = quint32(quint8(bytes[at + (order == 'l' ? 3 - i : i)]));
            value = value << 8 | byte;
        }
        return value;
    }

    // The Hello call of the bus's own interface, in the machine's byte order: a header of its
    // order, type (method call), flags, protocol version, body length, serial and header fields
    // (path, destination, interface, member: each a code, a signature and a string), no body.
    static QByteArray helloCall()
    {
        const bool little = std::endian::native == std::endian::little;
        QByteArray call;
        const auto pad = [&call](qsizetype unit) {
            while (call.size() % unit != 0)
                call.append('\0');
        };
        const auto number = [&call](quint32 value) { call.append(reinterpret_cast<const char*>(&value), 4); };
        call.append(little ? 'l' : 'B');
        call.append(char(1));  // method call
        call.append(char(0));
        call.append(char(1));  // protocol version
        number(0);  // no body
        number(1);  // serial
        number(0);  // the fields' length, set below
        struct Field {
            char code, type;
            const char* text;
        };
        for (const Field field :
             {Field{1, 'o', "/org/freedesktop/DBus"}, Field{6, 's', "org.freedesktop.DBus"},
              Field{2, 's', "org.freedesktop.DBus"}, Field{3, 's', "Hello"}}) {
            pad(8);
            call.append(field.code);
            call.append(char(1));
            call.append(field.type);
            call.append('\0');
            number(quint32(std::strlen(field.text)));
            call.append(field.text);
            call.append('\0');
        }
        const auto fieldsLength = quint32(call.size() - 16);
        std::memcpy(call.data() + 12, &fieldsLength, 4);
        pad(8);
        return call;
    }

    bool authenticated = false;
};

StartupQuestion busQuestion;
bool busPassedOver = false;

}  // namespace

std::unique_ptr<Handshake> sessionBusHandshake()
{
    return std::make_unique<BusHandshake>();
}

void keepOffAbsentSessionBus()
{
    if (!sessionBusExists())
        qputenv("DBUS_SESSION_BUS_ADDRESS", noBusAddress);
}

// libdbus tries the addresses of a list in turn and takes the first that it can connect to. Unix
// sockets are asked, and TCP ones on this machine; an address of any other transport, or of
// another host, is left to libdbus, as if it answered.
QList<LocalSocket> sessionBusSockets(const QByteArray& addresses, const QByteArray& hostName)
{
    QList<LocalSocket> sockets;
    for (const QByteArray& entry : addresses.split(';')) {
        const qsizetype colon = entry.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray transport = entry.left(colon);
        if (transport != "unix" && transport != "tcp")
            break;
        QByteArray host = "localhost", port, family;
        for (const QByteArray& pair : entry.mid(colon + 1).split(',')) {
            const qsizetype equals = pair.indexOf('=');
            const QByteArray key = pair.left(equals);
            const QByteArray value = QByteArray::fromPercentEncoding(pair.mid(equals + 1));
            if (equals < 0)
                continue;
            if (transport == "unix" && (key == "path" || key == "abstract"))
                sockets.append({value, key == "abstract"});
            else if (key == "host")
                host = value;
            else if (key == "port")
                port = value;
            else if (key == "family")
                family = value;
        }
        if (transport == "tcp") {
            QList<LocalSocket> tcp = tcpSocketsOnThisMachine(host, port, hostName);
            if (tcp.isEmpty())
                break;
            // libdbus asks for the family's addresses only.
            tcp.removeIf([&family](const LocalSocket& socket) {
                const bool v6 = socket.name.contains(':');
                return (family == "ipv4" && v6) || (family == "ipv6" && !v6);
            });
            sockets += tcp;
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
    busQuestion.ask(sessionBusSockets(addresses), sessionBusHandshake());
}

// The accessibility bus is found through the session bus, and its address, if the session gave
// one, belongs to the same session: with the session bus silent, neither is used.
void keepOffSilentSessionBus()
{
    if (busQuestion.awaitAnswer() != StartupQuestion::Outcome::Silent)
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
