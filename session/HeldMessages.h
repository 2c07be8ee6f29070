#pragma once
// The messages Qt logs while its platform starts are held back until the platform is known to
// work: where it cannot start, Qt logs several lines and then aborts with a core dump, and instead
// the program ends with one line (StartupFailure.h) told from them, after them where the user asked
// Qt for its messages (QT_DEBUG_PLUGINS, QT_LOGGING_RULES, QT_LOGGING_CONF). When the platform
// starts, the held lines go out as usual. From the first hold on, a thread that Qt cannot start
// ends the program with one line too, whenever it comes: Qt's users of such a thread would wait
// for it for ever.
#include <QString>

// Starts holding; false when the messages are held already.
bool holdStartupMessages();

bool startupMessagesHeld();

// Ends the program with the one line for a platform that could not start, for Qt's reason and what
// the held messages say.
[[noreturn]] void failStartup(const QString& reason);

// Lets the held messages out in the order they came, and logs as usual from then on.
void releaseStartupMessages();
