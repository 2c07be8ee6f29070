#include "ui/CommandLine.h"

#include "ui/Version.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage = "Usage: tremalux [OPTION]\n"
                              "Picks lottery numbers in a small window that stays on top.\n"
                              "\n"
                              "  -h, --help     print this help and exit\n"
                              "  -V, --version  print the version and exit\n"
                              "\n"
                              "The window needs an X11 display (DISPLAY; on a Wayland desktop, Xwayland).\n"
                              "Qt's environment variables, such as QT_SCALE_FACTOR, apply.\n";

// The argument as it is named in the error line: control characters are written as \xHH, so that
// the line stays one line whatever the argument holds.
std::string shown(std::string_view argument)
{
    std::string text;
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

// Standard output may be a closed pipe or a full disk: that is told, and the status says so.
int printed(const std::string& text)
{
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "tremalux: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv)
{
    if (argc < 2 || !argv[1])
        return std::nullopt;
    const std::string_view argument = argv[1];
    if (argument == "--help" || argument == "-h")
        return printed(usage);
    if (argument == "--version" || argument == "-V")
        return printed(std::string("tremalux ") + TREMALUX_VERSION + "\n");
    std::fprintf(stderr, "tremalux: unknown option '%s'\nTry 'tremalux --help' for more information.\n",
                 shown(argument).c_str());
    return 2;
}
