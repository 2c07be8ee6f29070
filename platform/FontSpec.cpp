#include "platform/FontSpec.h"

TFontSpec windowFont()
{
    return {"MS Sans Serif", -11, false, clWindowText};
}
