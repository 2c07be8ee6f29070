#pragma once
// The shell's "open this address with the user's default program". On Windows it is the system's
// ShellExecuteA; elsewhere the address goes to the desktop's handler for it (xdg-open) in a process
// of its own, started without any shell command line, with the environment the program was
// started with, not waited for and leaving no zombie.
#if defined(_WIN32)
#include <windows.h>
#include <shellapi.h>
#else
#include <QtGlobal>
#include <functional>

using HWND = quintptr;
using HINSTANCE = quintptr;
constexpr int SW_SHOWMAXIMIZED = 3;
HINSTANCE ShellExecuteA(HWND hwnd, const char* lpOperation, const char* lpFile, const char* lpParameters,
                        const char* lpDirectory, int nShowCmd);

// Every call of our ShellExecuteA passes through the spy first, so tests can see each call and
// its arguments without starting a browser. A spy that returns true swallows the call.
using ShellExecuteSpy = std::function<bool(HWND hwnd, const char* lpOperation, const char* lpFile,
                                           const char* lpParameters, const char* lpDirectory, int nShowCmd)>;
void setShellExecuteSpy(ShellExecuteSpy spy);
#endif
