#pragma once
// The file descriptors the program starts with.

// Ends the program with one line and exit code 1 when fewer file descriptors are free than Qt's
// start-up takes (GLib would abort with a trap).
void requireFreeDescriptors();
