#pragma once
// A transparent text label: only its caption is drawn, over whatever lies beneath, and it sizes
// itself to its caption in its font, keeping its left and top. Each backend defines TLabel in a
// header of its own, selected here.
#if defined(_WIN32)
#include "platform/win32/Label.h"
#else
#include "platform/qt/Label.h"
#endif
