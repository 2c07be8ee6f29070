#include "ui/AppIcon.h"

TProgramIcon appIcon()
{
    // The icon is the resource the build puts in the program; the form loads it itself.
    return {};
}
