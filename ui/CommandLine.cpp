#include "ui/CommandLine.h"

#include "ui/Version.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if !defined(_WIN32)
#include <langinfo.h>
#include <locale.h>
#endif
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

// Whether the terminal takes UTF-8, as the locale the user chose says (LC_ALL, LC_CTYPE, LANG).
// The program's own locale is not set yet, so the user's is read without setting it; a locale that
// is not installed is judged by its name ("de_DE.UTF-8", "C.utf8").
bool utf8Terminal()
{
#if defined(_WIN32)
    // A Windows console shows the ANSI or OEM code page unless told otherwise: every byte beyond
    // ASCII is written as an escape.
    return false;
#else
    if (const locale_t chosen = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr))) {
        const bool utf8 = std::string_view(nl_langinfo_l(CODESET, chosen)) == "UTF-8";
        freelocale(chosen);
        return utf8;
    }
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string name;
        for (const char* c = value; *c; ++c)
            name += char(std::tolower(static_cast<unsigned char>(*c)));
        return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
    }
    return false;
#endif
}

// The length of the well-formed UTF-8 sequence that starts text[at], with its code point; 0 where
// the bytes there are none (a stray continuation byte, an overlong form, a surrogate, a sequence
// cut short or beyond U+10FFFF).
std::size_t utf8Sequence(std::string_view text, std::size_t at, char32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        codePoint = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        codePoint = lead & 0x0f;
        if (lead == 0xe0)
            low = 0xa0;
        else if (lead == 0xed)
            high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xbf))
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3f);
    }
    return length;
}

// Characters a terminal acts on or that change how the rest of the line reads: the C0 and C1
// controls and DEL (cursor movement, colours, a title, a new line), the line and paragraph
// separators, and the bidirectional controls (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066
// to U+2069), which could show the hint or the name in another order than the bytes have.
bool mustBeEscaped(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f
           || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

// The argument as it is named in the error line: a byte that is no character of the terminal's as
// \xHH, a character that must not reach the terminal as itself as \xHH below U+0080 and \uHHHH
// above, and the backslash as \\, so that the line stays one line, reads in its own order and
// names the argument unambiguously whatever it holds. Where the terminal does not take UTF-8, every
// byte above ASCII is written as \xHH.
std::string shown(std::string_view argument)
{
    const bool utf8 = utf8Terminal();
    std::string text;
    char escaped[8];
    for (std::size_t at = 0; at < argument.size();) {
        char32_t c = 0;
        std::size_t length = utf8Sequence(argument, at, c);
        if (!utf8 && length > 1)
            length = 0;
        if (length == 0) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(argument[at]));
            text += escaped;
            ++at;
            continue;
        }
        if (c == '\\') {
            text += "\\\\";
        } else if (mustBeEscaped(c)) {
            std::snprintf(escaped, sizeof escaped, c < 0x80 ? "\\x%02x" : "\\u%04x",
                          static_cast<unsigned>(c));
            text += escaped;
        } else {
            text.append(argument, at, length);
        }
        at += length;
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
