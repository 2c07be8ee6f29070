#pragma once
// The messages Qt logs while its platform starts are held back until the platform is known to
// work: where it cannot start, Qt logs several lines and then aborts with a core dump, and instead
// the program ends with one line (StartupFailure.h) told from them. When the platform starts, the
// held lines go out as usual.
#include <QString>

// Starts holding; false when the messages are held already.
bool holdStartupMessages();

bool startupMessagesHeld();

// Ends the program with the one line for a platform that could not start, for Qt's reason and what
// the held messages say.
[[noreturn]] void failStartup(const QString& reason);

// Lets the held messages out in the order they came, and logs as usual from then on.
void releaseStartupMessages();
