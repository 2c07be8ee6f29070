#pragma once
// The D-Bus session bus as the program meets it at start-up. Where the session has no session bus,
// none is started (libdbus would otherwise launch one through dbus-launch, which writes into $HOME
// and leaves daemons behind); a session bus that takes the connection but does not answer within a
// second counts as none, so that Qt, which waits for the bus without a limit, is never held by it.
#include "session/StartupQuestion.h"

// Before anything asks for the bus: with no bus in the session, points libdbus at an address where
// nothing listens.
void keepOffAbsentSessionBus();

// The unix sockets that libdbus would try for a DBUS_SESSION_BUS_ADDRESS value, in its order, up
// to the first address of another transport, which is left to libdbus.
QList<LocalSocket> sessionBusSockets(const QByteArray& addresses);

// Before the QApplication is made: puts the first words of a client's authentication to the bus,
// without waiting for the answer.
void askSessionBus();

// Still before the QApplication is made (Qt's platform may use the bus while it is made, and the
// accessibility bridge does at the first control): waits what is left of the second for the bus's
// answer; without one, the program goes on without the session bus and its accessibility bus.
void keepOffSilentSessionBus();

// Once the platform is known to work: one line on standard error when the bus was passed over.
void reportPassedOverSessionBus();
