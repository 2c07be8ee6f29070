#pragma once
// What every control of the window shares: its place in its parent, alignment, tab order, cursor and hint settings.
// Each backend defines the class in a header of its own, selected here.
#if defined(_WIN32)
#include "platform/win32/Controls.h"
#else
#include "platform/qt/Controls.h"
#endif
