#pragma once
// The D-Bus session bus as the program meets it at start-up. Where the session has no session bus,
// none is started (libdbus would otherwise launch one through dbus-launch, which writes into $HOME
// and leaves daemons behind); a session bus that takes the connection but does not answer within a
// second counts as none, so that Qt, which waits for the bus without a limit, is never held by it.
#include <QByteArray>
#include <QList>

// Before anything asks for the bus: with no bus in the session, points libdbus at an address where
// nothing listens.
void keepOffAbsentSessionBus();

// Just before the QApplication is made: puts the first words of a client's authentication to the
// bus, without waiting for the answer.
void askSessionBus();

// Once the QApplication is made and before the first control (the accessibility bridge's first use
// of the bus): waits what is left of the second for the bus's answer; without one, the program goes
// on without the session bus and its accessibility bus, and one line on standard error says so.
void keepOffSilentSessionBus();

// A unix socket that a session bus address names: a file, or a name in the abstract namespace.
struct BusSocket {
    QByteArray name;
    bool abstract = false;
    bool operator==(const BusSocket&) const = default;
};

// The sockets that askSessionBus asks, in turn until one takes the connection, for a list of
// D-Bus addresses (DBUS_SESSION_BUS_ADDRESS): each path and abstract name of the unix entries,
// percent-decoded, up to the first entry of another transport.
QList<BusSocket> sessionBusSockets(const QByteArray& addresses);
