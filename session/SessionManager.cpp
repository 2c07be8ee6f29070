#include "session/SessionManager.h"

#include <QByteArray>
#include <QByteArrayList>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// libICE opens its sockets through xtrans, under /tmp/.ICE-unix unless the id gives a full path.
constexpr const char* iceSocketFolder = "/tmp/.ICE-unix/";

// Qt's X11 platform registers with the session manager while the QApplication is made, from the
// main thread, through libSM's SmcOpenConnection, and libICE waits for each of the manager's
// answers without a limit: a manager that took the connection and then says nothing (one that is
// stopped, or hangs), or stops half-way, would hold the start-up for ever, before any window. So
// the program goes through the same handshake first on a connection of its own: ICE's ByteOrder
// and ConnectionSetup messages, which the manager answers with its ByteOrder and a
// ConnectionReply; a ProtocolSetup for XSMP, answered by a ProtocolReply; and XSMP's
// RegisterClient. That one names as the client's earlier id one that no manager handed out, which
// a manager answers with a BadValue error (the question registers no client); one that registers
// it anyway has answered too. The question goes out with the session bus's, before the
// QApplication is made, and the answer is awaited just before it is made. The manager then sees a
// connection that ends during its setup, as when a client gives up, and closes it (some managers
// log a line about it).
class IceHandshake final : public Handshake {
public:
    QByteArray opening() override
    {
        // ByteOrder: the sender's byte order (0 for least significant byte first, 1 for most).
        QByteArray words = message(0, iceByteOrder, little ? 0 : 1, 0, {});
        // ConnectionSetup: one version (ICE 1.0), no authentication protocol, none required.
        words += message(0, iceConnectionSetup, 1, 0,
                         QByteArray(8, '\0') + iceString(vendor) + iceString(release) + version(1, 0));
        return words;
    }

    Step read(QByteArray& received, QByteArray& reply) override
    {
        while (received.size() >= 8) {
            const auto major = quint8(received[0]);
            const auto minor = quint8(received[1]);
            if (!orderKnown) {
                // Every ICE connection begins with the other side's ByteOrder message.
                if (major != 0 || minor != iceByteOrder || quint8(received[2]) > 1)
                    return Step::Garbage;
                orderKnown = true;
                serverLittle = received[2] == 0;
                received.remove(0, 8);
                continue;
            }
            const quint64 length = 8 + 8 * quint64(number32(received, 4));
            if (length > maxMessage)
                return Step::Garbage;
            if (quint64(received.size()) < length)
                return Step::More;
            const auto data1 = quint8(received[3]);
            received.remove(0, qsizetype(length));
            if (major == 0 && minor == icePing) {
                reply += message(0, icePingReply, 0, 0, {});
                continue;
            }
            // Turned away, or asked for an authentication that libICE has the data for: either
            // way the manager answers, and libICE takes it from there at once.
            if ((major == 0 || major == serverXsmpOpcode) && (minor == iceError || minor == iceAuthRequired))
                return Step::Done;
            switch (stage) {
            case Stage::ConnectionSetup:
                if (major != 0 || minor != iceConnectionReply)
                    return Step::Garbage;
                // ProtocolSetup: XSMP 1.0, under this side's opcode for it, without authentication.
                reply += message(0, iceProtocolSetup, clientXsmpOpcode, 0,
                                 QByteArray(1, 1) + QByteArray(7, '\0') + iceString("XSMP")
                                     + iceString(vendor) + iceString(release) + version(1, 0));
                stage = Stage::ProtocolSetup;
                break;
            case Stage::ProtocolSetup:
                if (major != 0 || minor != iceProtocolReply)
                    return Step::Garbage;
                serverXsmpOpcode = data1;
                reply += message(clientXsmpOpcode, smRegisterClient, 0, 0, array8(unknownClientId));
                stage = Stage::RegisterClient;
                break;
            case Stage::RegisterClient:
                if (major == serverXsmpOpcode && minor == smRegisterClientReply)
                    return Step::Done;
                return Step::Garbage;
            }
        }
        return Step::More;
    }

private:
    static constexpr quint8 iceError = 0, iceByteOrder = 1, iceConnectionSetup = 2, iceAuthRequired = 3,
                            iceConnectionReply = 6, iceProtocolSetup = 7, iceProtocolReply = 8, icePing = 9,
                            icePingReply = 10;
    static constexpr quint8 smRegisterClient = 1, smRegisterClientReply = 2;
    static constexpr quint8 clientXsmpOpcode = 1;
    static constexpr quint64 maxMessage = 64 * 1024ULL;
    static constexpr bool little = std::endian::native == std::endian::little;
    static constexpr const char* vendor = "TREMALUX";
    static constexpr const char* release = "1.0";
    // Never a manager's: a manager's ids begin with a version digit ("1" for XSMP 1.0).
    static constexpr const char* unknownClientId = "tremalux-start-up-question";

    enum class Stage : std::uint8_t { ConnectionSetup, ProtocolSetup, RegisterClient };

    quint32 number32(const QByteArray& bytes, qsizetype at) const
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | quint32(quint8(bytes[at + (serverLittle ? 3 - i : i)]));
        return value;
    }

    static void pad(QByteArray& bytes, qsizetype unit)
    {
        while (bytes.size() % unit != 0)
            bytes.append('\0');
    }

    // A message in this machine's byte order: major and minor opcode, two bytes of data and the
    // length of the rest in 8-byte units, then the rest, padded to 8.
    static QByteArray message(quint8 major, quint8 minor, quint8 data0, quint8 data1, QByteArray body)
    {
        pad(body, 8);
        const auto units = quint32(body.size() / 8);
        QByteArray words;
        words.append(char(major)).append(char(minor)).append(char(data0)).append(char(data1));
        words.append(reinterpret_cast<const char*>(&units), 4);
        return words + body;
    }

    // STRING: a CARD16 length and the bytes, padded to 4.
    static QByteArray iceString(const char* text)
    {
        const auto length = quint16(std::strlen(text));
        QByteArray bytes(reinterpret_cast<const char*>(&length), 2);
        bytes += text;
        pad(bytes, 4);
        return bytes;
    }

    // ARRAY8: a CARD32 length and the bytes, padded to 8.
    static QByteArray array8(const char* text)
    {
        const auto length = quint32(std::strlen(text));
        QByteArray bytes(reinterpret_cast<const char*>(&length), 4);
        bytes += text;
        pad(bytes, 8);
        return bytes;
    }

    // VERSION: CARD16 major and minor.
    static QByteArray version(quint16 major, quint16 minor)
    {
        QByteArray bytes(reinterpret_cast<const char*>(&major), 2);
        bytes.append(reinterpret_cast<const char*>(&minor), 2);
        return bytes;
    }

    bool orderKnown = false;
    bool serverLittle = true;
    quint8 serverXsmpOpcode = 0;
    Stage stage = Stage::ConnectionSetup;
};

StartupQuestion managerQuestion;
QList<SessionManagerEntry> managerEntries;
enum class PassedOver : std::uint8_t { No, Silent, Unreachable };
PassedOver managerPassedOver = PassedOver::No;

// Where the host of a unix socket's id is another machine's, libICE refuses it at once.
bool namesThisMachine(const QByteArray& host, const QByteArray& hostName)
{
    return host.isEmpty() || (!hostName.isEmpty() && host.compare(hostName, Qt::CaseInsensitive) == 0);
}

}  // namespace

// A network id is "transport/host:port". The "local" transport tries the port in the abstract
// namespace first (on Linux), then as a file; "unix" only as a file. A port that starts with "@"
// names the abstract socket alone, one that starts with "/" is a full path, any other port is a
// name in libICE's folder. "tcp" (or "inet", "inet6") names a host and a port number; only this
// machine's are kept, read from the id alone: no name is looked up and no other host asked. Ids
// that do not parse, of other transports or of other hosts are left out, as libICE would fail on
// them and go on to the next (after a look-up and a wait for a far host, for a tcp one).
QList<SessionManagerEntry> sessionManagerEntries(const QByteArray& networkIds, const QByteArray& hostName)
{
    QList<SessionManagerEntry> entries;
    for (const QByteArray& id : networkIds.split(',')) {
        const qsizetype slash = id.indexOf('/');
        if (slash < 0)
            continue;
        // An IPv6 address stands in brackets, colons and all.
        qsizetype colon = -1;
        if (id.mid(slash + 1).startsWith('[')) {
            const qsizetype bracket = id.indexOf(']', slash + 1);
            if (bracket >= 0 && id.mid(bracket + 1).startsWith(':'))
                colon = bracket + 1;
        } else {
            colon = id.indexOf(':', slash + 1);
        }
        if (colon < 0)
            continue;
        const QByteArray transport = id.left(slash).toLower();
        const QByteArray host = id.mid(slash + 1, colon - slash - 1);
        const QByteArray port = id.mid(colon + 1);
        SessionManagerEntry entry{id, {}};
        if (transport == "tcp" || transport == "inet" || transport == "inet6") {
            entry.sockets = tcpSocketsOnThisMachine(host, port, hostName);
        } else if ((transport == "local" || transport == "unix") && !port.isEmpty()
                   && namesThisMachine(host, hostName)) {
            if (port.startsWith('@')) {
                if (transport == "local")
                    entry.sockets.append({port.mid(1), true});
            } else {
                const QByteArray path = port.startsWith('/') ? port : iceSocketFolder + port;
                if (transport == "local")
                    entry.sockets.append({path, true});
                entry.sockets.append({path, false});
            }
        }
        if (!entry.sockets.isEmpty())
            entries.append(entry);
    }
    return entries;
}

std::unique_ptr<Handshake> sessionManagerHandshake()
{
    return std::make_unique<IceHandshake>();
}

void askSessionManager()
{
    managerEntries.clear();
    const QByteArray networkIds = qgetenv("SESSION_MANAGER");
    if (networkIds.isEmpty())
        return;
    managerEntries = sessionManagerEntries(networkIds);
    QList<LocalSocket> sockets;
    for (const SessionManagerEntry& entry : managerEntries)
        sockets += entry.sockets;
    managerQuestion.ask(sockets, sessionManagerHandshake());
}

// Qt asks for the session manager only when SESSION_MANAGER is set. Where the manager answered,
// Qt is given the one id it answered at, so that libICE neither trips over the ids before it nor
// looks up the hosts of any; the programs the window starts still get the environment it was
// started with.
void keepOffSilentSessionManager()
{
    if (qEnvironmentVariableIsEmpty("SESSION_MANAGER"))
        return;
    const StartupQuestion::Outcome outcome = managerQuestion.awaitAnswer();
    if (outcome == StartupQuestion::Outcome::Answered) {
        qsizetype at = managerQuestion.socketTaken();
        for (const SessionManagerEntry& entry : std::as_const(managerEntries)) {
            if (at < entry.sockets.size()) {
                qputenv("SESSION_MANAGER", entry.networkId);
                break;
            }
            at -= entry.sockets.size();
        }
        return;
    }
    managerPassedOver =
        outcome == StartupQuestion::Outcome::Silent ? PassedOver::Silent : PassedOver::Unreachable;
    qunsetenv("SESSION_MANAGER");
}

void reportPassedOverSessionManager()
{
    const PassedOver passedOver = managerPassedOver;
    managerPassedOver = PassedOver::No;
    if (passedOver == PassedOver::Silent)
        std::fputs("tremalux: the session manager does not answer; starting without it, outside the "
                   "desktop's saved session\n",
                   stderr);
    else if (passedOver == PassedOver::Unreachable)
        std::fputs("tremalux: SESSION_MANAGER names no session manager that can be reached; starting "
                   "without one, outside the desktop's saved session\n",
                   stderr);
}
