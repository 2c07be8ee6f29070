#pragma once
// What the Windows program does at start, before anything else: the steps that must come first
// because everything after them relies on them.
//
// Step one: every DLL the process loads by name from now on (the rich edit's Msftedit.dll among
// them) comes from the system folder only, so a DLL of the same name planted beside the program
// or in the working folder is never loaded. The DLLs the program imports are Windows' known DLLs,
// which the loader takes from the system folder before any code of ours runs.
//
// Returns false when Windows refused the restriction; the caller then ends at once rather than
// load a DLL from an unsafe place.
bool beginWindowsStartup();
