#pragma once
// The scale factors the user chose for Qt: QT_SCALE_FACTOR for every screen, QT_SCREEN_SCALE_FACTORS
// for each screen, the two multiplied. Qt takes any number it reads there, and at a scale it cannot
// paint at (0, a hundredth, nan) every window paints nothing: the start-up would end blaming the
// screen's pixel format. Such a factor is dropped for the program, which comes up without it and
// says so in one line; the programs the window starts get the environment as it was
// (Environment.h). At a scale that Qt can paint at but that makes the window larger than the
// screen (QT_SCALE_FACTOR=62, QT_FONT_DPI=100000), part of the window, its commands among them,
// lies where nobody can reach it: the scale is bounded to the largest at which the window fits.
#include <QByteArray>
#include <QSize>
#include <optional>

// Whether Qt can paint at the factor: a finite number from one half (below it, Qt rounds one pixel
// of a window to none) to 32767 (above it, one pixel is larger than the largest window X11 can
// make).
bool scaleFactorUsable(double factor);

// The factors QT_SCREEN_SCALE_FACTORS gives, as Qt reads the variable: entries split by ";", each
// a number or name=number, of which Qt takes the positive numbers and passes the rest over.
QList<double> screenScaleFactors(const QByteArray& value);

// Before the QApplication is made: a QT_SCALE_FACTOR that Qt reads as a number it cannot paint at
// is removed from the program's environment, with the line
// "tremalux: QT_SCALE_FACTOR=... cannot be used; starting at scale 1" on standard error; then a
// QT_SCREEN_SCALE_FACTORS of which one factor, times the QT_SCALE_FACTOR that stays, is a scale Qt
// cannot paint at, with "tremalux: QT_SCREEN_SCALE_FACTORS=... cannot be used; starting without
// it". What is no number at all Qt passes over by itself, and so does the program.
void dropUnusableScaleFactor();

// The scale at which a window of windowSize (pixels at scale 1) fits on a screen of screenSize
// pixels, when the scale the window has there (scale) makes it larger than the screen; none when
// it fits, or when it would not fit at scale 1 either (the window then keeps its top left corner
// on the screen, Form.h).
std::optional<double> fittingScale(QSize windowSize, double scale, QSize screenSize);

// Once the QApplication is made: whether the largest window, windowSize pixels at scale 1, fits on
// the primary screen at the scale Qt runs at. Where it does not, QT_SCALE_FACTOR is set for the
// program to what brings the window to the screen's size, with the line
// "tremalux: at scale ... the window is larger than the screen (WxH); starting at scale ..." on
// standard error, and true says that the QApplication must be made anew to take it.
bool boundScaleToScreen(QSize windowSize);
