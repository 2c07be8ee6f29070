#pragma once
// A font as the window's layout names it: a family, a height, a weight and a text colour. Each
// backend makes its own font from it and maps a family that the machine lacks to a look-alike
// ("Verdana" and "MS Sans Serif" to "DejaVu Sans" on Debian, for one).
#include "platform/Color.h"

struct FontSpec {
    const char* Name;  // the family, an 8-bit string
    // Negative: the character height in pixels, without internal leading (a 24-pixel font is -24).
    // Positive: the cell height, internal leading included.
    int Height;
    bool bold;
    TColor Color;  // clNone: the text colour of the control's parent
};

// The window's own font: "MS Sans Serif", -11, regular, clWindowText.
FontSpec windowFont();
