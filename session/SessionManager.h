#pragma once
// The X session manager as the program meets it at start-up. While the QApplication is made, Qt's
// X11 platform registers the program with the session manager that SESSION_MANAGER names, through
// libSM, and libICE waits for each of the manager's answers without a limit; a manager that takes
// the connection but does not see the registration's handshake through within a second counts as
// none, so that it never holds the start-up, and so does a SESSION_MANAGER that names no manager
// this machine can reach (ids that do not parse, of other hosts, or where nothing listens), which
// libICE and libSM would each tell in lines of their own. A manager that answers gets its client
// as before.
#include "session/StartupQuestion.h"

// One network id of a SESSION_MANAGER value and the sockets on this machine that libICE would try
// for it, in its order.
struct SessionManagerEntry {
    QByteArray networkId;
    QList<LocalSocket> sockets;
    friend bool operator==(const SessionManagerEntry&, const SessionManagerEntry&) = default;
};

// The network ids of a SESSION_MANAGER value (a comma-separated list such as
// "local/host:@/tmp/.ICE-unix/42,unix/host:/tmp/.ICE-unix/42") that name a manager on this machine,
// whose name is hostName, in libICE's order; the others are left out.
QList<SessionManagerEntry> sessionManagerEntries(const QByteArray& networkIds,
                                                 const QByteArray& hostName = thisHostName());

// The client's side of the handshake of libSM's registration with a manager, up to the answer to
// its RegisterClient.
std::unique_ptr<Handshake> sessionManagerHandshake();

// Before the QApplication is made: connects to the session manager and begins the handshake of
// libSM's registration, without waiting for the answer.
void askSessionManager();

// Still before the QApplication is made: goes through the rest of the handshake within what is
// left of the second. Where the manager answered, SESSION_MANAGER names for the program the one id
// it answered at; otherwise the program goes on without session management (SESSION_MANAGER is
// unset for the program itself; the programs the window starts still get the environment it was
// started with).
void keepOffSilentSessionManager();

// Once the platform is known to work: one line on standard error when the manager was passed over.
void reportPassedOverSessionManager();
