#pragma once
// Fonts by the family names the window's layout uses. A height is stored as a negative pixel count
// (the character height without internal leading), which is Qt's pixel size. A family that the
// machine lacks is mapped to a look-alike that Debian ships.
#include <QColor>
#include <QFont>
#include <QString>

struct TFontSpec {
    const char* Name;
    int Height;  // negative: pixel size
    bool Bold;
    QColor Color;
};

// "Verdana" and "MS Sans Serif" -> "DejaVu Sans", "Times New Roman" -> "Liberation Serif",
// "Arial Narrow" -> "Liberation Sans Narrow", "Comic Sans MS" -> "Comic Neue", when missing.
QString mapFontFamily(const QString& family);
QFont makeFont(const TFontSpec& spec);
// Sets the widget's font and its text colour (palette WindowText, Text and ButtonText).
void applyFont(QWidget* control, const TFontSpec& spec);
// The window's own font: "MS Sans Serif", -11, regular, clWindowText.
TFontSpec windowFont();
