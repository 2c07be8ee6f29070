#pragma once
// A transparent text label that sizes itself to its caption.
// Each backend defines the class in a header of its own, selected here.
#if defined(_WIN32)
#include "platform/win32/Label.h"
#else
#include "platform/qt/Label.h"
#endif
