#pragma once
// The program's command line. The window is fixed and keeps no settings, so the only options are
// the two a user expects of any program, and neither opens the window or touches the display.
#include <optional>

// Answers the command line, before anything starts: for --help or -h the usage on standard output
// and 0, for --version or -V "tremalux VERSION" on standard output and 0, for any other argument
// one line naming it (with whatever a terminal would act on written as an escape) and a hint to
// --help on standard error and 2. The first argument decides.
// Nothing (the window is to start) when there are no arguments.
std::optional<int> answerCommandLine(int argc, char** argv);
