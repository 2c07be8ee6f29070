#pragma once
// The process around the application object: what a program on the platform sets up as the first
// thing in main, before Qt starts, and keeps until the process ends.
//
// - SIGTERM (log-off) and SIGHUP (the terminal or session went away) are caught from the start
//   on, and however many arrive and whenever they come, the program ends with exit code 0. Until
//   the message loop runs, and again once it has ended, the handler ends the process itself
//   (_exit): Qt's start-up may wait for ever on a frozen X server or a session bus that does not
//   answer, and nothing of the program is worth keeping yet. While the loop runs, the handler
//   only writes a byte to a pipe that the loop reads, and the program leaves through its normal
//   path (the windows go, the clipboard is handed on); should the program still be there a few
//   seconds later, because the loop or the way out waits on a server that no longer answers, the
//   watchdog the handler armed ends it.
// - A reader that went away does not kill the program: SIGPIPE is ignored (the programs it
//   starts get the default disposition back).
// - The environment the program was started with is kept, and the programs it starts get exactly
//   that, whatever the start-up changed in its own environment, less the launch ids of the
//   program's own start (DESKTOP_STARTUP_ID, XDG_ACTIVATION_TOKEN): they were spent on the
//   program's window.
// - Where the session has no D-Bus session bus, none is started (libdbus would otherwise launch
//   one through dbus-launch, which writes into $HOME and leaves daemons behind); a session bus
//   that takes the connection but does not answer within a second counts as none.
// - Start-up failures of the platform are one line on standard error and exit code 1, among them
//   too few free file descriptors and a screen that Qt cannot paint on.
#include <QByteArrayList>
#include <QProcessEnvironment>

// What can be done before the command line is read. Call it first in main; calling it again does
// nothing. The application object calls it too, for programs that do not.
void beginProcess();

// Runs the application's message loop (QCoreApplication::exec) so that SIGTERM and SIGHUP end it
// as closing the main window does, also those that came since the loop was entered; returns the
// loop's exit code. Before the loop and after it, those signals end the process at once.
int execMessageLoop();

// Seconds the program has left after a session-end signal reached the running loop.
constexpr unsigned sessionEndGrace = 3;

// The environment as the program found it when beginProcess ran, without the launch ids it spent.
QProcessEnvironment startupEnvironment();

// The arguments after the program's name that the QApplication is made with. Qt's own command-line
// options are not taken from the user (the window is fixed: no argument may move it, resize it or
// change its look); the only ones passed are those the program chooses itself. A Wayland client can
// neither place its window nor keep it on top, so on a Wayland desktop, when the user chose no
// platform, that is X11 (Xwayland). It is an argument, not QT_QPA_PLATFORM, so that the programs
// started from the window do not inherit the choice.
QByteArrayList platformArguments();

// Called just before the QApplication is made. Ends the program with one line and exit code 1
// when fewer file descriptors are free than Qt's start-up takes (GLib would abort with a trap);
// puts its question to the session bus; then holds back the messages Qt logs until the platform
// is known to work. Where the platform cannot start, Qt logs several lines and then aborts with a
// core dump, or starts with no screen and aborts at the first window; instead the program ends
// with one line and exit code 1. When the platform starts, the held lines go out as usual.
void beginPlatformStartup();
// Called once the QApplication is made, before any window or control. Ends the program with the
// one line when the platform started without a screen, or with a screen whose pixel format Qt
// cannot paint (an 8-bit palette screen, where every paint fails and Qt crashes at the first text
// cursor); treats a session bus that has not answered as none (one line on standard error says
// so); otherwise lets the held messages out and logs as usual from then on.
void endPlatformStartup();
