#pragma once
// TREMALUX's icon, the one of the window and its taskbar entry. On Linux it comes at every size it
// is drawn in: the 32 x 32 16-colour drawing, and the scalable drawing rendered at 16, 24, 48 and
// 64 pixels at build time (resources/), for the places that want another size: a window switcher,
// a panel of another height. On Windows it is the program's icon resource, which the form loads
// at the sizes the system asks for.
#include "platform/Form.h"

ProgramIcon appIcon();
