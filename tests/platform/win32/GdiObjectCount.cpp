#include "tests/platform/win32/GdiObjectCount.h"

#include <windows.h>
#include <winternl.h>

#include <array>
#include <cstdint>
#include <functional>

namespace {

// One slot of the GDI handle table (64-bit layout); a slot in use has a non-zero type.
struct HandleEntry {
    std::uint64_t kernelObject;
    std::uint32_t owner;
    std::uint16_t unique;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t userObject;
};
static_assert(sizeof(HandleEntry) == 24);
constexpr std::size_t handleTableSlots = 0x10000;
constexpr std::size_t gdiTableOffsetInPeb = 0xF8;

int byGuiResources()
{
    return static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
}

int byHandleTable()
{
    // The environment block's address from ntdll rather than through the thread block's segment
    // register, which GCC 12's bounds check takes for an empty array.
    PROCESS_BASIC_INFORMATION basics{};
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &basics, sizeof(basics),
                                  nullptr)
            != 0
        || !basics.PebBaseAddress)
        return -1;
    auto* peb = reinterpret_cast<const unsigned char*>(basics.PebBaseAddress);
    const auto* table = *reinterpret_cast<const HandleEntry* const*>(peb + gdiTableOffsetInPeb);
    if (!table)
        return -1;
    int used = 0;
    for (std::size_t i = 0; i < handleTableSlots; ++i)
        used += table[i].type != 0 ? 1 : 0;
    return used;
}

bool countsTenBrushes(const std::function<int()>& count)
{
    const int before = count();
    std::array<HBRUSH, 10> brushes{};
    for (HBRUSH& brush : brushes)
        brush = CreateSolidBrush(RGB(1, 2, 3));
    const int during = count();
    for (HBRUSH brush : brushes)
        DeleteObject(brush);
    return before >= 0 && during == before + 10 && count() == before;
}

}  // namespace

int gdiObjectCount()
{
    static const std::function<int()> count = [] {
        if (countsTenBrushes(byGuiResources))
            return std::function<int()>(byGuiResources);
        if (countsTenBrushes(byHandleTable))
            return std::function<int()>(byHandleTable);
        return std::function<int()>([] { return -1; });
    }();
    return count();
}
