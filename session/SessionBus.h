#pragma once
// The D-Bus session bus as the program meets it at start-up. Where the session has no session bus,
// none is started (libdbus would otherwise launch one through dbus-launch, which writes into $HOME
// and leaves daemons behind); a session bus that takes the connection but does not answer within a
// second counts as none, so that Qt, which waits for the bus without a limit, is never held by it.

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
