// The Windows program's resources, compiled into this test program as into the program itself:
// the icon at each of its sizes, the version resource and the manifest, read back through the
// functions that Windows' shell and loader use.

#include "tests/platform/win32/ResourceFacts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Converts in two calls: the first, given no buffer, returns the size needed. Because the length
// is passed as -1, that size counts the terminating zero, so "TREMALUX" gives 9 and a string of 8
// characters. A failed conversion (0) and an empty text (1) both come back as an empty string.
std::string utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    // The call is told size, one more than the string's length, so the terminating zero falls on
    // the string's own terminator.
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

// Copies a resource out of the running executable, which is what the null module handle selects. A
// missing resource gives an empty vector instead of an error, so callers have to check for
// emptiness themselves. Memory from LoadResource belongs to the module and needs no release.
std::vector<unsigned char> resource(LPCSTR name, LPCSTR type)
{
    HRSRC found = FindResourceA(nullptr, name, type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    return bytes ? std::vector<unsigned char>(bytes, bytes + SizeofResource(nullptr, found))
                 : std::vector<unsigned char>{};
}

#pragma pack(push, 2)
// One entry of the group's directory, laid out as it is stored. The packing of 2 keeps it at 14
// bytes; with default alignment the DWORD would round the size up to 16, and both the size check
// and the stride through the entries would go wrong.
struct IconGroupEntry {
    BYTE width, height, colors, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST(IconResource, HoldsEverySizeOnce)
{
    const std::vector<unsigned char> group =
        resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */);
    ASSERT_GE(group.size(), 6u) << "no icon group 1";
    // The count is the third little-endian word of the 6-byte header. With five entries the whole
    // group must be 6 + 5 * 14 = 76 bytes.
    const unsigned count = group[4] | (group[5] << 8);
    ASSERT_EQ(group.size(), 6 + count * sizeof(IconGroupEntry));
    // A multiset keeps duplicates, so a size that occurs twice makes the final comparison fail.
    std::multiset<int> sizes;
    for (unsigned i = 0; i < count; ++i) {
        IconGroupEntry entry;
        std::memcpy(&entry, group.data() + 6 + i * sizeof(entry), sizeof(entry));
        // Width and height are single bytes, which cannot hold 256; that size is stored as 0.
        const int width = entry.width ? entry.width : 256, height = entry.height ? entry.height : 256;
        EXPECT_EQ(width, height);
        sizes.insert(width);
        // The group holds only the directory. Each picture is a separate resource, found by the
        // entry's id.
        EXPECT_FALSE(resource(MAKEINTRESOURCEA(entry.id), MAKEINTRESOURCEA(3) /* RT_ICON */).empty())
            << "the picture of the " << width << "-pixel icon";
    }
    EXPECT_EQ(sizes, (std::multiset<int>{16, 24, 32, 48, 256}));
}

TEST(IconResource, LoadsAtEachSizeAsItsOwnPicture)
{
    for (const int size : {16, 24, 32, 48, 256}) {
        // Loaded without LR_SHARED, so the icon belongs to the test and is destroyed at the end of
        // the pass.
        HICON icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1), IMAGE_ICON,
                                                   size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr) << size;
        // GetIconInfo creates new copies of both bitmaps, so they are deleted separately from the
        // icon.
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectA(info.hbmColor, sizeof(colour), &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// SetUp reads the executable's whole version block into data, and the tests query it there. The
// pointers VerQueryValue returns lie inside that buffer, so data must not change while one is in
// use. A failed assertion in SetUp keeps the test body from running.
class VersionResource : public ::testing::Test {
protected:
    void SetUp() override
    {
        char path[MAX_PATH];
        ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
        ASSERT_GT(size, 0u) << "no version resource";
        data.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, data.data()));
    }

    // Looks up one string in the table for US English (0409) and Unicode (04B0). An absent string
    // gives "(missing)", so the comparison fails with a readable value.
    std::string value(const wchar_t* name)
    {
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        void* text = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data.data(), query.c_str(), &text, &length) || !text)
            return "(missing)";
        return utf8(static_cast<const wchar_t*>(text));
    }

    std::vector<unsigned char> data;
};

TEST_F(VersionResource, GivesTheProjectVersionAsFileAndProductVersion)
{
    void* block = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", &block, &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(block);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG takes the low word first. A version 2.5.1 would give high = 0x00020005 and low =
    // 0x00010000, the patch number being the upper word of low.
    const DWORD high = MAKELONG(TREMALUX_VERSION_MINOR, TREMALUX_VERSION_MAJOR),
                low = MAKELONG(0, TREMALUX_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
    EXPECT_EQ(value(L"FileVersion"), TREMALUX_VERSION);
    EXPECT_EQ(value(L"ProductVersion"), TREMALUX_VERSION);
}

TEST_F(VersionResource, NamesTheProductAndCarriesThePublisherNotice)
{
    EXPECT_EQ(value(L"ProductName"), "TREMALUX");
    EXPECT_EQ(value(L"OriginalFilename"), "tremalux.exe");
    // The notice as written in the build's settings (UTF-8), quotes and letters beyond ASCII
    // included.
    EXPECT_EQ(value(L"LegalCopyright"), TREMALUX_NOTICE);
}

TEST(Manifest, AsksForPerMonitorDpiAndCommonControls6)
{
    // Read as text: Wine 8 reports every program as per-monitor aware, manifest or not, so only
    // real Windows would show the awareness taking effect.
    const std::vector<unsigned char> manifest =
        resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24) /* RT_MANIFEST */);
    // The resource carries no terminating zero, so the string is built from the byte range. The
    // searches below match exact text: another spacing or attribute order in the manifest would
    // fail them.
    const std::string text(manifest.begin(), manifest.end());
    ASSERT_FALSE(text.empty()) << "no manifest";
    EXPECT_NE(
        text.find(
            "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2"),
        std::string::npos);
    // The older setting, read by Windows versions that do not know dpiAwareness.
    EXPECT_NE(text.find(">true/pm</dpiAware>"), std::string::npos);
    EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
}

TEST(Manifest, GivesTheProgramCommonControls6)
{
    // The loader reads the manifest at start, so comctl32 comes from the side-by-side store's
    // version 6 assembly rather than the system folder's version 5. The module's place says which:
    // Wine's version 6 answers DllGetVersion with 5 as well.
    HMODULE controls = LoadLibraryA("comctl32.dll");
    ASSERT_NE(controls, nullptr);
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(controls, path, MAX_PATH), 0u);
    std::string place(path);
    // The case of a Windows path is not fixed, so it is lowered before the search. The cast to
    // unsigned char keeps tolower defined for bytes above 127.
    for (char& c : place)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(place.find("\\winsxs\\"), std::string::npos) << path;
    EXPECT_NE(place.find("microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::string::npos)
        << path;
}

}  // namespace
