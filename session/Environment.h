#pragma once
// The environment the program was started with, and the arguments the QApplication is made with.
//
// The environment is kept as it was, and the programs the window starts get exactly that, whatever
// the start-up changed in the program's own environment, less the launch ids of the program's own
// start (DESKTOP_STARTUP_ID, XDG_ACTIVATION_TOKEN): they were spent on the program's window.
#include <QByteArrayList>
#include <QProcessEnvironment>

// Keeps the environment as it is now; the first call counts, later ones do nothing. False when it
// had been kept already.
bool keepStartupEnvironment();

// The environment as the program found it when it was kept, without the launch ids it spent.
QProcessEnvironment startupEnvironment();

// The arguments after the program's name that the QApplication is made with. Qt's own command-line
// options are not taken from the user (the window is fixed: no argument may move it, resize it or
// change its look); the only ones passed are those the program chooses itself. A Wayland client can
// neither place its window nor keep it on top, so on a Wayland desktop, when the user chose no
// platform, that is X11 (Xwayland). It is an argument, not QT_QPA_PLATFORM, so that the programs
// started from the window do not inherit the choice.
QByteArrayList platformArguments();
