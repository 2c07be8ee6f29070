#pragma once
// A plain container with an empty caption, painted with its border and bevels.
// Each backend defines the class in a header of its own, selected here.
#if defined(_WIN32)
#include "platform/win32/Panel.h"
#else
#include "platform/qt/Panel.h"
#endif
