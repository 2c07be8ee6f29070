#pragma once
// The named colours, for the files that still include them by this name: they are TColor's
// (platform/Color.h).
#include "platform/Color.h"
