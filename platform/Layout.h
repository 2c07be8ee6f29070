#pragma once
// Builds a window from its stored layout: a table of rows, one per control in creation order.
// Each backend defines the class in a header of its own, selected here.
#if defined(_WIN32)
#include "platform/win32/Layout.h"
#else
#include "platform/qt/Layout.h"
#endif
