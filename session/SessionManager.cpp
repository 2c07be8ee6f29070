#include "session/SessionManager.h"

#include <QByteArray>
#include <QByteArrayList>
#include <bit>
#include <cstdio>

namespace {

// libICE opens its sockets through xtrans, under /tmp/.ICE-unix unless the id gives a full path.
constexpr const char* iceSocketFolder = "/tmp/.ICE-unix/";

// Qt's X11 platform registers with the session manager while the QApplication is made, from the
// main thread, and libICE waits for the manager's answer to the connection's first messages
// without a limit: a manager that took the connection and then says nothing (one that is stopped,
// or hangs) would hold the start-up for ever, before any window. So the program opens an ICE
// connection itself first and sends what every ICE connection begins with, its ByteOrder message;
// libICE's accepting side sends its own ByteOrder message as soon as it takes a connection, so a
// manager that runs answers at once. The question goes out with the session bus's, before the
// QApplication is made, and the answer is awaited just before it is made. The manager then sees a
// connection that ends during its setup, as when a client gives up, and closes it (some managers
// log a line about it).
StartupQuestion managerQuestion;
bool managerPassedOver = false;

// ICE's ByteOrder message: major opcode 0 (ICE itself), minor opcode 1 (ByteOrder), the sender's
// byte order (0 for least significant byte first, 1 for most), one unused byte and a length of 0.
constexpr char iceByteOrderMessage[] = {0, 1, std::endian::native == std::endian::little ? 0 : 1, 0, 0, 0,
                                        0, 0};

}  // namespace

// A network id is "transport/host:port". The "local" transport tries the port in the abstract
// namespace first (on Linux), then as a file; "unix" only as a file. A port that starts with "@"
// names the abstract socket alone, one that starts with "/" is a full path, any other port is a
// name in libICE's folder. The host part names this machine (a manager writes its own name), and
// libICE refuses a unix socket of another host; it is not compared here. Like libICE, the question
// goes to the first socket that takes the connection; an id of another transport (tcp) or one
// that does not parse ends the list, and what follows is left to libICE, as if it answered.
QList<LocalSocket> sessionManagerSockets(const QByteArray& networkIds)
{
    QList<LocalSocket> sockets;
    for (const QByteArray& id : networkIds.split(',')) {
        const qsizetype slash = id.indexOf('/');
        const qsizetype colon = slash < 0 ? -1 : id.indexOf(':', slash + 1);
        if (colon < 0)
            break;
        const QByteArray transport = id.left(slash).toLower();
        const QByteArray port = id.mid(colon + 1);
        if ((transport != "local" && transport != "unix") || port.isEmpty())
            break;
        if (port.startsWith('@')) {
            if (transport == "local")
                sockets.append({port.mid(1), true});
            continue;
        }
        const QByteArray path = port.startsWith('/') ? port : iceSocketFolder + port;
        if (transport == "local")
            sockets.append({path, true});
        sockets.append({path, false});
    }
    return sockets;
}

void askSessionManager()
{
    const QByteArray networkIds = qgetenv("SESSION_MANAGER");
    if (networkIds.isEmpty())
        return;
    managerQuestion.ask(sessionManagerSockets(networkIds),
                        QByteArrayView(iceByteOrderMessage, sizeof iceByteOrderMessage));
}

// Qt asks for the session manager only when SESSION_MANAGER is set.
void keepOffSilentSessionManager()
{
    if (!managerQuestion.stayedSilent())
        return;
    managerPassedOver = true;
    qunsetenv("SESSION_MANAGER");
}

void reportPassedOverSessionManager()
{
    if (!managerPassedOver)
        return;
    managerPassedOver = false;
    std::fputs("tremalux: the session manager does not answer; starting without it, outside the "
               "desktop's saved session\n",
               stderr);
}
