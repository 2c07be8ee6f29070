#pragma once
// The scale factor the user chose for Qt with QT_SCALE_FACTOR. Qt takes any number it reads there,
// and at one it cannot paint at (0, a hundredth, nan) every window paints nothing: the start-up
// would end blaming the screen's pixel format. Such a factor is dropped for the program, which
// comes up at scale 1 and says so in one line; the programs the window starts get the environment
// as it was (Environment.h).
#include <QByteArray>

// Whether Qt can paint at the factor: a finite number from one half (below it, Qt rounds one pixel
// of a window to none) to 32767 (above it, one pixel is larger than the largest window X11 can
// make).
bool scaleFactorUsable(double factor);

// Before the QApplication is made: a QT_SCALE_FACTOR that Qt reads as a number it cannot paint at
// is removed from the program's environment, with the line
// "tremalux: QT_SCALE_FACTOR=... cannot be used; starting at scale 1" on standard error. One that
// is no number at all Qt passes over by itself, and so does the program.
void dropUnusableScaleFactor();
