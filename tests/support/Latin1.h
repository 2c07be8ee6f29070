#pragma once
// The program keeps its texts (tickets, the publisher's settings) as 8-bit Latin-1 strings, as
// the window's design does; Qt keeps them as QString. These carry a text across either way,
// byte for character, with embedded NULs and bytes above 127 kept.
#include <QString>
#include <string>

QString fromLatin1(const std::string& text);
std::string toLatin1(const QString& text);
