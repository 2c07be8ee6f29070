#pragma once
// The D-Bus session bus as the program meets it at start-up. Where the session has no session bus,
// none is started (libdbus would otherwise launch one through dbus-launch, which writes into $HOME
// and leaves daemons behind); a session bus that takes the connection but does not see the
// client's handshake through within a second counts as none, so that Qt, which waits for the bus without a
// limit, is never held by it.
#include "session/StartupQuestion.h"

// Before anything asks for the bus: with no bus in the session, points libdbus at an address where
// nothing listens.
void keepOffAbsentSessionBus();

// The sockets that libdbus would try for a DBUS_SESSION_BUS_ADDRESS value, in its order: unix
// sockets, and TCP ones on this machine (hostName is its name), up to the first address of another
// transport or host, which is left to libdbus.
QList<LocalSocket> sessionBusSockets(const QByteArray& addresses,
                                     const QByteArray& hostName = thisHostName());

// The client's side of the handshake that libdbus makes with a bus, up to the reply to its Hello.
std::unique_ptr<Handshake> sessionBusHandshake();

// Before the QApplication is made: connects to the bus and begins the handshake libdbus makes,
// without waiting for the answer.
void askSessionBus();

// Still before the QApplication is made (Qt's platform may use the bus while it is made, and the
// accessibility bridge does at the first control): goes through the rest of the handshake within
// what is left of the second; where the bus does not see it through, the program goes on without
// the session bus and its accessibility bus.
void keepOffSilentSessionBus();

// Once the platform is known to work: one line on standard error when the bus was passed over.
void reportPassedOverSessionBus();
