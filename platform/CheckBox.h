#pragma once
// The two-state check box with its caption at the right. Each backend defines the class over its
// own button control.
#if defined(_WIN32)
#include "platform/win32/CheckBox.h"
#else
#include "platform/qt/CheckBox.h"
#endif
