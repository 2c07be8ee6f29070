#pragma once
// The application object: start-up hook, title, main form, message loop, minimize, and the one place where clicks reach their handlers.
// Each backend defines the class in a header of its own, selected here.
#if defined(_WIN32)
#include "platform/win32/Application.h"
#else
#include "platform/qt/Application.h"
#endif
