#pragma once
// The two native types of the class library's API, each backend's own: Object, the sender that a
// click handler is given, and NativeParent, the window a control is made in (on Linux a QWidget,
// a panel's or the form's). The neutral headers only pass them on; each backend names its types in
// a header of its own, which includes nothing of the window system, as a portable toolkit names its
// native handles.
#if defined(_WIN32)
#include "platform/win32/NativeTypes.h"
#else
#include "platform/qt/NativeTypes.h"
#endif
