#pragma once
// The application's hints: when a control's hint shows and goes, and the window it shows in. Each
// backend defines the controller over its own input and timers.
#if defined(_WIN32)
#include "platform/win32/HintController.h"
#else
#include "platform/qt/HintController.h"
#endif
