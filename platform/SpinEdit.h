#pragma once
// The spin editor: a one-line numeric field with its up and down arrows. Each backend defines the
// class over its own edit field.
#if defined(_WIN32)
#include "platform/win32/SpinEdit.h"
#else
#include "platform/qt/SpinEdit.h"
#endif
