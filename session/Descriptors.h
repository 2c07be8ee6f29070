#pragma once
// The file descriptors the program starts with.

// Puts /dev/null on each of the standard descriptors 0, 1 and 2 that the program was started
// without (`tremalux >&- 2>&-`). Every descriptor the program opens takes the lowest free number,
// so the first pipe or the X connection would otherwise become standard error, and each line
// written there would land in it. Call it before anything opens a descriptor.
void openClosedStandardDescriptors();

// Ends the program with one line and exit code 1 when fewer file descriptors are free than Qt's
// start-up takes (GLib would abort with a trap).
void requireFreeDescriptors();
