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

// What the program tells Qt before the QApplication is made, besides its arguments. The window's
// look is fixed by the program, so the desktop's platform theme has nothing to give it: when the
// user names no platform theme (QT_QPA_PLATFORMTHEME), Qt is told not to take the desktop's
// settings and makes its own built-in theme, the one of an X server without any desktop, instead
// of loading the desktop's theme plugin (GTK's on GNOME, Xfce, MATE or Cinnamon, KDE's on Plasma).
// A theme the user names is loaded as before. Nothing of this is in the environment, so the
// programs started from the window choose as they would have.
void keepOffDesktopTheme();

// No window of the program takes typed text (the spin editors refuse typing, the text area is
// read-only), so Qt gets no input method: QT_IM_MODULE and QT_IM_MODULES say "none" in the
// program's own environment, whatever the desktop set. The programs started from the window get
// the variables as the program found them (startupEnvironment()).
void keepOffInputMethod();
