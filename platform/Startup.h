#pragma once
// What the program does at start before anything else, where the platform asks for a step of its
// own: on Windows the DLL search (platform/win32/Startup.h). The Linux program's start-up policy
// is session/'s.
#if defined(_WIN32)
#include "platform/win32/Startup.h"
#endif
