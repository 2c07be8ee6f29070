// Measures how long a program takes from the start of its process to its first painted frame
// on the X server, and how much resident memory it holds once it has settled.
//
//   tremalux-startprobe [--end-at-frame] [--settle-ms N] [--timeout-ms N] [--x X --y Y]
//                       -- program [args...]
//
// The clock starts just before fork(). The probe watches the root window for new top-level
// windows of 522 x 241 pixels and polls the pixel at (X, Y) of each (10, 10 unless told) until
// it reads banner-navy on the screen: red and green at most 48, blue from 96 up. That is the
// banner's first stripes for TREMALUX and the fill of the bare reference window, so both are timed
// to the same event: the frame is on the screen, not merely requested. The root of the Xvfb that
// the harness starts is black, so nothing is navy there before the program paints.
//
// Prints one line, "startup_ms=<ms> cpu_ms=<ms> rss_kb=<kB> anon_kb=<kB> exe_kb=<kB> threads=<n>
// pid=<pid>": cpu_ms is the CPU time all the program's threads had used when the frame was seen;
// anon_kb the anonymous memory (RssAnon: the heap, the stacks, written data), exe_kb the resident
// pages of the program's own executable file; memory and threads are
// taken after the settling time, then ends the program (SIGTERM, then
// SIGKILL after two seconds). Exit code 0 on success, 1 on a time-out or an early exit of the
// program, 2 on bad usage.
//
// With --end-at-frame the probe sends SIGINT as soon as it sees the frame and waits (up to the
// time-out) for the program to end, then prints "startup_ms=<ms> pid=<pid>" alone. That is for a
// run under valgrind's callgrind: the Qt programs keep SIGINT's default action, so the process
// ends right there, without its clean-up, and callgrind's count is that of exec to the first
// frame. The probe starts the program with SIGINT at its default whatever the probe inherited.
#include "bench/harness/ProbeSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A field of /proc/PID/status ("VmRSS", "Threads"), -1 when it is not there.
long statusField(pid_t pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = name + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
    return -1;
}

// The resident pages of the program's own executable file, in kB (the Rss of its mappings in
// /proc/PID/smaps); -1 when unreadable.
long executableKb(pid_t pid)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    char target[4096];
    const ssize_t n = readlink((proc + "/exe").c_str(), target, sizeof target - 1);
    const std::string exe = n > 0 ? std::string(target, std::size_t(n)) : std::string();
    std::ifstream smaps(proc + "/smaps");
    if (!smaps)
        return -1;
    long kbOfExecutable = 0;
    bool ofExecutable = false;
    std::string line;
    while (std::getline(smaps, line)) {
        // A mapping's header starts with its address range ("5571c000-5571d000 r--p ..."); its
        // fields are "Name:   N kB".
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || line.find(' ') < colon) {
            const std::size_t slash = line.find('/');
            ofExecutable = !exe.empty() && slash != std::string::npos
                           && line.compare(slash, std::string::npos, exe) == 0;
            continue;
        }
        const std::string name = line.substr(0, colon);
        const long kb = std::strtol(line.c_str() + colon + 1, nullptr, 10);
        if (name == "Rss" && ofExecutable)
            kbOfExecutable += kb;
    }
    return kbOfExecutable;
}

// CPU time of all the program's threads so far, in milliseconds (the first field of each
// /proc/PID/task/TID/schedstat, in nanoseconds). Unlike the wall clock it hardly moves when other
// work shares the machine.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
            double onCpu = 0;
            if (stat >> onCpu)
                ns += onCpu;
        }
        closedir(dir);
    }
    return ns / 1e6;
}

bool isBannerNavy(unsigned long pixel, const Visual* visual)
{
    auto channel = [pixel](unsigned long mask) {
        if (mask == 0)
            return 0UL;
        int shift = __builtin_ctzl(mask);
        unsigned long max = mask >> shift;
        return ((pixel & mask) >> shift) * 255 / max;
    };
    unsigned long r = channel(visual->red_mask);
    unsigned long g = channel(visual->green_mask);
    unsigned long b = channel(visual->blue_mask);
    return r <= 48 && g <= 48 && b >= 96;
}

int usage()
{
    std::fprintf(stderr, "usage: tremalux-startprobe [--end-at-frame] [--settle-ms N] [--timeout-ms N] "
                         "[--x X --y Y] -- program [args...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // The one option without a value comes first; the others are numbers, which readOptions reads
    // from what follows it.
    const bool endAtFrame = argc > 1 && std::strcmp(argv[1], "--end-at-frame") == 0;
    if (endAtFrame) {
        --argc;
        ++argv;
    }
    long settleMs = 1000;
    long timeoutMs = 10000;
    long px = 10;
    long py = 10;
    const int program = readOptions(argc, argv,
                                    {{"--settle-ms", 0, 600000, &settleMs},
                                     {"--timeout-ms", 0, 600000, &timeoutMs},
                                     {"--x", 0, windowWidth - 1, &px},
                                     {"--y", 0, windowHeight - 1, &py}});
    if (program == 0)
        return usage();

    Display* dpy = openWatchingRoot("tremalux-startprobe");
    if (!dpy)
        return 1;
    const Window root = DefaultRootWindow(dpy);

    double t0 = nowMs();
    const pid_t pid = startProgram(dpy, argv + program, "tremalux-startprobe");
    if (pid < 0)
        return 1;

    NewWindows windows;
    double painted = -1;
    double paintedCpu = -1;
    while (painted < 0) {
        windows.take(dpy, root);
        for (Window w : windows.created) {
            XWindowAttributes wa{};
            if (!showsAtWindowSize(dpy, w, wa))
                continue;
            XImage* img = XGetImage(dpy, w, px, py, 1, 1, AllPlanes, ZPixmap);
            if (!img)
                continue;
            bool hit = isBannerNavy(XGetPixel(img, 0, 0), wa.visual);
            XDestroyImage(img);
            if (hit) {
                painted = nowMs();
                if (endAtFrame) {
                    kill(pid, SIGINT);
                    break;
                }
                paintedCpu = cpuMs(pid);
                break;
            }
        }
        if (painted >= 0)
            break;
        if (childGone(pid)) {
            std::fprintf(stderr, "tremalux-startprobe: %s ended before painting a frame\n", argv[program]);
            return 1;
        }
        if (nowMs() - t0 > timeoutMs) {
            std::fprintf(stderr, "tremalux-startprobe: no painted frame within %ld ms\n", timeoutMs);
            endChild(pid);
            return 1;
        }
        sleepUs(250);
    }

    if (endAtFrame) {
        // The program ends on the signal; under callgrind it then writes its figures first.
        while (!childGone(pid)) {
            if (nowMs() - t0 > timeoutMs) {
                std::fprintf(stderr, "tremalux-startprobe: %s did not end on SIGINT within %ld ms\n",
                             argv[program], timeoutMs);
                endChild(pid);
                return 1;
            }
            sleepUs(10000);
        }
        std::printf("startup_ms=%.2f pid=%d\n", painted - t0, static_cast<int>(pid));
        XCloseDisplay(dpy);
        return 0;
    }

    sleepUs(settleMs * 1000);
    const long rss = statusField(pid, "VmRSS");
    const long threads = statusField(pid, "Threads");
    // Anonymous memory rather than the private one: a file's pages count as dirty until they are
    // written back, so a freshly built program would show its own file there, and a library's
    // clean pages count as private only while no other process maps them.
    const long anon = statusField(pid, "RssAnon");
    const long exe = executableKb(pid);
    std::printf("startup_ms=%.2f cpu_ms=%.2f rss_kb=%ld anon_kb=%ld exe_kb=%ld threads=%ld pid=%d\n",
                painted - t0, paintedCpu, rss, anon, exe, threads, static_cast<int>(pid));
    std::fflush(stdout);
    endChild(pid);
    XCloseDisplay(dpy);
    return 0;
}
