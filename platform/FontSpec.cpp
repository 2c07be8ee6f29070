#include "platform/FontSpec.h"

FontSpec windowFont()
{
    return {"MS Sans Serif", -11, false, clWindowText};
}
