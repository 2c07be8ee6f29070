#pragma once
// A top-level window: its border style, stay-on-top style, stored place and fixed client size.
// Each backend defines the class in a header of its own, selected here.
#if defined(_WIN32)
#include "platform/win32/Form.h"
#else
#include "platform/qt/Form.h"
#endif
