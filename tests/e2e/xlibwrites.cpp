// Stands for a library under Qt that writes to standard error itself while the platform starts,
// as Xlib does when the X server refuses the connection. Preloaded (LD_PRELOAD), it writes the text
// of E2E_XLIB_WRITES and a newline with fprintf from inside XOpenDisplay; when E2E_XLIB_PAUSE is
// set, it makes the file E2E_XLIB_PAUSED names and waits that many seconds; then it connects as
// Xlib does.
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

// Xlib's Display is opaque here: only the pointer passes through.
extern "C" void* XOpenDisplay(const char* name)
{
    using Open = void* (*)(const char*);
    static const auto open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    if (const char* text = std::getenv("E2E_XLIB_WRITES"))
        std::fprintf(stderr, "%s\n", text);
    if (const char* pause = std::getenv("E2E_XLIB_PAUSE")) {
        if (const char* paused = std::getenv("E2E_XLIB_PAUSED"))
            if (std::FILE* file = std::fopen(paused, "w"))
                std::fclose(file);
        sleep(unsigned(std::atoi(pause)));
    }
    return open ? open(name) : nullptr;
}
