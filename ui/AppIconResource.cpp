#include "ui/AppIcon.h"

ProgramIcon appIcon()
{
    // The icon is the resource the build puts in the program; the form loads it itself.
    return {};
}
