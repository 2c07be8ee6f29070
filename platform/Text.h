#pragma once
// The program's texts (captions, hints, the lines of the text area) are 8-bit strings: Latin-1
// on Linux, the ANSI code page on Windows, one byte a character. String carries them through
// the class library as they are; each backend converts at its own edge, where it hands a text to
// the window system, and nowhere else.
#include <string>

using String = std::string;
