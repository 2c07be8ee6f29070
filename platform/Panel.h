#pragma once
// A plain container with an empty caption, painted from the outside in (platform/PanelFace.h).
// Its settings and face are the same on every platform; each backend defines TPanel in a header
// of its own, selected here.
#include "platform/PanelFace.h"

#if defined(_WIN32)
#include "platform/win32/Panel.h"
#else
#include "platform/qt/Panel.h"
#endif
