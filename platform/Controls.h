#pragma once
// What every control of the window shares, whatever class carries it: the click event type, its
// place in its parent's client area, alignment, tab order, cursor and hint settings. The settings'
// types and the rules over them (platform/ControlRules.h) are the same on every platform; each
// backend defines the functions over its own controls in a header of its own, selected here.
#include "platform/ControlRules.h"
#include "platform/ControlTypes.h"
#include "platform/Events.h"

#if defined(_WIN32)
#include "platform/win32/Controls.h"
#else
#include "platform/qt/Controls.h"
#endif
