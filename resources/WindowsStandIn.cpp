// A stand-in for the Windows program while its window is being built: it answers --version and
// --help as the program does, carries the program's icon and version resource, and shows no
// window. The installer packs it under the program's name, so that the installer, its test and
// the packaging command are whole before the window is.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc >= 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0)) {
        std::fputs("tremalux " TREMALUX_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs("Usage: tremalux [OPTION]\n"
                   "  -h, --help     print this help and exit\n"
                   "  -V, --version  print the version and exit\n",
                   stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc >= 2) {
        std::fprintf(stderr, "tremalux: unknown option '%s'\n", argv[1]);
        return 2;
    }
    std::fputs("tremalux: this build has no window yet\n", stderr);
    return 1;
}
