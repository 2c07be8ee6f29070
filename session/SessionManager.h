#pragma once
// The X session manager as the program meets it at start-up. While the QApplication is made, Qt's
// X11 platform registers the program with the session manager that SESSION_MANAGER names, through
// libSM, and libICE waits for the manager's answer without a limit; a manager that takes the
// connection but does not answer within a second counts as none, so that it never holds the
// start-up. A manager that answers gets its client as before.
#include "session/StartupQuestion.h"

// The unix sockets that libICE would try for a SESSION_MANAGER value (a comma-separated list of
// network ids such as "local/host:@/tmp/.ICE-unix/42,unix/host:/tmp/.ICE-unix/42"), in its order,
// up to the first id of another transport, which is left to libICE.
QList<LocalSocket> sessionManagerSockets(const QByteArray& networkIds);

// Before the QApplication is made: opens an ICE connection to the session manager and sends the
// first message of the ICE protocol, without waiting for the answer.
void askSessionManager();

// Still before the QApplication is made: waits what is left of the second for the manager's answer;
// without one, the program goes on without session management (SESSION_MANAGER is unset for the
// program itself; the programs the window starts still get the environment it was started with).
void keepOffSilentSessionManager();

// Once the platform is known to work: one line on standard error when the manager was passed over.
void reportPassedOverSessionManager();
