#pragma once
// What is written to standard error itself, past Qt's messages, while the platform starts. Xlib
// prints the X server's refusal of a connection (a missing or wrong X authority) with fprintf
// from inside the connect, before Qt logs that it could not reach the display; held, it becomes
// part of the program's one line (StartupFailure.h) instead of lines of its own before it. When
// the platform starts, it goes out as it came. Standard error is an anonymous file in memory
// meanwhile, so no write waits for a reader and nothing is too long to hold.
#include <QByteArray>

// Starts holding; false when it is held already or cannot be (no descriptor or memory left): then
// standard error stays as it is.
bool holdStandardError();

// Ends the hold: standard error is itself again, and what was held is written to it.
void releaseStandardError();

// Ends the hold without writing: standard error is itself again, and what was held is returned
// for the caller to tell. Until the caller's process ends, a session-end signal still writes it.
QByteArray takeHeldStandardError();

// For the session-end handler, which ends the process at once while the platform starts: writes
// what is held and not yet written to standard error, as far as standard error takes it without
// waiting. Only async-signal-safe calls; nothing while nothing is held.
void passOnHeldStandardError() noexcept;
