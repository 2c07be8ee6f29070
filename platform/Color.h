#pragma once
// A colour as its red, green and blue values, or no colour at all (clNone: a transparent
// control, a shape without outline or fill). The named colours of the window are constants of
// it; each backend turns a TColor into its own kind where it paints.
#include <cstdint>
#include <type_traits>

class TColor;
// A backend's own colour type, one made of red, green and blue that can be invalid (QColor).
// Kept out of clang-format: its releases lay out a requires expression each their own way.
// clang-format off
template <class Native>
concept NativeColor = !std::is_same_v<Native, TColor> && requires(const Native& n) {
    Native(0, 0, 0);
    n.red();
    n.isValid();
};
// clang-format on

class TColor {
public:
    // No colour.
    constexpr TColor() = default;
    // Each channel 0 to 255; a value outside is clamped.
    constexpr TColor(int red, int green, int blue) : r(clamp(red)), g(clamp(green)), b(clamp(blue)), set(true)
    {
    }

    constexpr int red() const { return r; }
    constexpr int green() const { return g; }
    constexpr int blue() const { return b; }
    // False for clNone.
    constexpr bool isValid() const { return set; }

    // A backend's own colour type takes a TColor as it is, clNone as its invalid colour; so the
    // backend's painting code hands the window's colours on without a conversion at every call.
    template <NativeColor Native>
    constexpr operator Native() const
    {
        return set ? Native(r, g, b) : Native();
    }

    // Every clNone is the same colour, whatever channels it was left with.
    friend constexpr bool operator==(const TColor& one, const TColor& other)
    {
        return one.set == other.set
               && (!one.set || (one.r == other.r && one.g == other.g && one.b == other.b));
    }

    // A backend's colour equals a TColor when it is that TColor converted; so the Qt code and its
    // tests compare a QColor they read with a window's colour as it stands, whatever the Qt
    // release makes of mixed comparisons.
    template <NativeColor Native>
    friend constexpr bool operator==(const TColor& one, const Native& other)
    {
        return Native(one) == other;
    }

private:
    static constexpr std::uint8_t clamp(int v) { return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }
    std::uint8_t r = 0, g = 0, b = 0;
    bool set = false;
};

inline constexpr TColor clBlack{0, 0, 0};
inline constexpr TColor clMaroon{128, 0, 0};
inline constexpr TColor clNavy{0, 0, 128};
inline constexpr TColor clPurple{128, 0, 128};
inline constexpr TColor clGray{128, 128, 128};
inline constexpr TColor clSilver{192, 192, 192};
inline constexpr TColor clRed{255, 0, 0};
inline constexpr TColor clYellow{255, 255, 0};
inline constexpr TColor clBlue{0, 0, 255};
inline constexpr TColor clAqua{0, 255, 255};
inline constexpr TColor clWhite{255, 255, 255};

// System colours, resolved to the classic desktop scheme's values so that the window looks the
// same on every desktop.
inline constexpr TColor clWindowText{0, 0, 0};
inline constexpr TColor clWindow{255, 255, 255};
inline constexpr TColor clBtnFace{240, 240, 240};
inline constexpr TColor clBtnShadow{160, 160, 160};
inline constexpr TColor clBtnHighlight{255, 255, 255};
inline constexpr TColor cl3DDkShadow{105, 105, 105};
inline constexpr TColor cl3DLight{227, 227, 227};
inline constexpr TColor clInfoBk{255, 255, 225};
inline constexpr TColor clInfoText{0, 0, 0};
inline constexpr TColor clNone{};
