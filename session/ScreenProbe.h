#pragma once
// Whether Qt can paint on a screen at all, and if not, why.
#include <QString>

class QScreen;

// Qt paints a window into an image of the screen's own pixel format. Where it has none for the
// screen's format (an 8-bit palette screen), every paint of every window fails, nothing shows, and
// the first text cursor drawn crashes Qt. A backing store of a window that is never shown, on the
// screen, tells it before any window of the program shows: it is one paint of one pixel.
// Empty where the paint works; otherwise the cause, for the line "tremalux: cannot start: ...":
// the pixel format only where the screen's format is what Qt has no image for, the scale where
// Qt would paint the window at one it cannot paint at.
QString screenPaintProblem(QScreen* screen);
