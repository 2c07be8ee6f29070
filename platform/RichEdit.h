#pragma once
// The text area of lines, read-only for the user but selectable and copyable. Each backend defines
// the class over its own multi-line text control.
#if defined(_WIN32)
#include "platform/win32/RichEdit.h"
#else
#include "platform/qt/RichEdit.h"
#endif
