#pragma once
// The end of the session: SIGTERM (log-off) and SIGHUP (the terminal or session went away) end the
// program with exit code 0, however many arrive and whenever they come. Until the message loop
// runs, and again once it has ended, the handler ends the process itself (_exit): Qt's start-up may
// wait for ever on a frozen X server or a session bus that does not answer, and nothing of the
// program is worth keeping yet. While the loop runs, the handler only writes a byte to a pipe that
// the loop reads, and the program leaves through its normal path (the windows go, the clipboard is
// handed on); should the program still be there a few seconds later, because the loop or the way
// out waits on a server that no longer answers, the watchdog the handler armed ends it.

// Installs the handlers; calling it again does nothing.
void watchSessionEnd();

// Runs the application's message loop (QCoreApplication::exec) so that SIGTERM and SIGHUP end it
// as closing the main window does, also those that came since the loop was entered; returns the
// loop's exit code. Before the loop and after it, those signals end the process at once.
int execMessageLoop();

// Ends the process at once with exit code 0, as a session end that cannot wait does: what the
// start-up holds of standard error goes out first. For an end whose cause leaves nothing to close
// down (the X server is gone).
[[noreturn]] void endSessionAtOnce() noexcept;

// Seconds the program has left after a session-end signal reached the running loop.
constexpr unsigned sessionEndGrace = 3;
