#pragma once
// The two-state check box with its caption at the right. Each backend defines the class over its
// own button control.

// A check box's own settings in a layout row; the default is a new box's.
struct TCheckBoxSettings {
    bool Checked = false;
};
#if defined(_WIN32)
#include "platform/win32/CheckBox.h"
#else
#include "platform/qt/CheckBox.h"
#endif
