#pragma once
// TREMALUX's icon at every size it comes in: the 32 x 32 16-colour drawing, the one of the window
// and its taskbar entry, and the scalable drawing rendered at 16, 24, 48 and 64 pixels at build
// time (resources/), for the places that want another size: a window switcher, a panel of
// another height.

#include <QIcon>

QIcon appIcon();
