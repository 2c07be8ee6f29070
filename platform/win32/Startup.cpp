#include "platform/win32/Startup.h"

#include <windows.h>

bool beginWindowsStartup()
{
    // LOAD_LIBRARY_SEARCH_SYSTEM32 takes the program's folder, the working folder and PATH out of
    // the search of every later LoadLibrary, not just of the calls that pass the flag.
    return SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
}
