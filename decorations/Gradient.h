#pragma once
// The line gradient: horizontal stripes LineSize rows tall, one solid colour each, running through
// ColorCount segments between the key colours. The running colour per channel is kept in floating
// point and never reset to a key colour, so stripes may stop short of a key or overshoot it.
#include "platform/Canvas.h"
#include "platform/Color.h"

#include <array>
#include <functional>
#include <vector>

enum TGradientStyle { gsLine };
enum TLineDirection { diHorizonal };

// One stripe of a line gradient: its first row, its height, its colour.
struct Stripe {
    int top;
    int height;
    TColor color;
};

// The stripes of an area of the given height: LineSize rows each (the last one cut by the edge),
// segments of height div n rows between keys[0..n]. Empty when height is 0 or n < 1.
std::vector<Stripe> lineGradientStripes(int height, int lineSize, const std::vector<TColor>& keys, int n);
// The general form: stripes start at rows top, top + lineSize, ... below bottom, and the first
// segment ends at row `segment` of the same coordinates (then 2 * segment, ...), so an area that
// does not start at row 0 keeps segment ends counted from row 0. Empty when bottom <= top, n < 1
// or lineSize < 1; with segment < 1 every stripe keeps the first key colour.
std::vector<Stripe> lineGradientStripes(int top, int bottom, int segment, int lineSize,
                                        const std::vector<TColor>& keys, int n);
// Fills each stripe, at its own rows, across the columns of area. Nothing when the area is empty.
void paintStripes(Canvas& canvas, const Rect& area, const std::vector<Stripe>& stripes);
// Paints those stripes across area (its full width), starting at area.top. Nothing when the area is empty.
void paintLineGradient(Canvas& canvas, const Rect& area, int lineSize, const std::vector<TColor>& keys,
                       int n);

class TGradient {
public:
    TGradientStyle GradientStyle() const { return gradientStyle; }
    TLineDirection LineDirection() const { return lineDirection; }
    int LineSize() const { return lineSize; }
    int ColorCount() const { return colorCount; }
    TColor Color(int index) const;  // 1 to 5

    void SetGradientStyle(TGradientStyle style);
    void SetLineDirection(TLineDirection direction);
    void SetLineSize(int size);
    void SetColorCount(int count);
    void SetColor(int index, const TColor& color);  // Color1 to Color5

    void paint(Canvas& canvas, const Rect& area) const;
    // Color1 to Color5, and the stripes of an area of the given height with these settings.
    std::vector<TColor> keys() const;
    std::vector<Stripe> stripes(int height) const;

    // Called after every change of a setting.
    std::function<void()> OnChange;

private:
    void changed();
    TGradientStyle gradientStyle = gsLine;
    TLineDirection lineDirection = diHorizonal;
    int lineSize = 3;
    int colorCount = 2;
    std::array<TColor, 5> colors{clBlack, clWhite, clBlack, clWhite, clBlack};
};
