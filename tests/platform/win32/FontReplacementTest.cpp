// The tests' Wine prefix shows the window's fonts in the faces the Linux build maps them to, so
// that the Windows window can be compared with the Linux one glyph for glyph.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Replacement {
    const char* requested;
    const char* shown;
};

// The family name (name ID 1) that the font file GDI chose for a font asked for by name carries in
// its naming table: what the face really is, whatever name the font was created with.
std::string familyInNamingTable(const std::vector<unsigned char>& table)
{
    const auto word = [&](std::size_t at) -> unsigned {
        return at + 1 < table.size() ? (unsigned(table[at]) << 8) | table[at + 1] : 0;
    };
    const unsigned count = word(2);
    const std::size_t strings = word(4);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t record = 6 + 12 * std::size_t(i);
        const unsigned platform = word(record), nameId = word(record + 6);
        const std::size_t length = word(record + 8), offset = strings + word(record + 10);
        if (nameId != 1 || offset + length > table.size())
            continue;
        std::string name;
        if (platform == 3 || platform == 0) {  // UTF-16 big-endian; the names here are ASCII
            for (std::size_t at = offset; at + 1 < offset + length; at += 2)
                name += static_cast<char>(table[at + 1]);
            return name;
        }
        if (platform == 1)
            return std::string(table.begin() + std::ptrdiff_t(offset),
                               table.begin() + std::ptrdiff_t(offset + length));
    }
    return "(no family name)";
}

std::string chosenFamily(const char* requested, bool bold)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font =
        CreateFontA(-13, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, requested);
    HGDIOBJ previous = SelectObject(dc, font);
    constexpr DWORD nameTag = 'n' | ('a' << 8) | ('m' << 16) | (DWORD('e') << 24);
    std::string family = "(no naming table)";
    if (const DWORD size = GetFontData(dc, nameTag, 0, nullptr, 0); size != GDI_ERROR && size > 0) {
        std::vector<unsigned char> table(size);
        if (GetFontData(dc, nameTag, 0, table.data(), size) == size)
            family = familyInNamingTable(table);
    }
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    return family;
}

void PrintTo(const Replacement& row, std::ostream* out)
{
    *out << row.requested << " -> " << row.shown;
}

class FontReplacement : public ::testing::TestWithParam<Replacement> {};

TEST_P(FontReplacement, ShowsTheFaceTheLinuxBuildShows)
{
    for (const bool bold : {false, true})
        EXPECT_EQ(chosenFamily(GetParam().requested, bold), GetParam().shown) << (bold ? "bold" : "regular");
}

INSTANTIATE_TEST_SUITE_P(WindowFonts, FontReplacement,
                         ::testing::Values(Replacement{"Verdana", "DejaVu Sans"},
                                           Replacement{"MS Sans Serif", "DejaVu Sans"},
                                           Replacement{"Times New Roman", "Liberation Serif"},
                                           Replacement{"Arial Narrow", "Liberation Sans Narrow"},
                                           Replacement{"Comic Sans MS", "Comic Neue"}),
                         [](const auto& row) {
                             std::string name = row.param.requested;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

}  // namespace
