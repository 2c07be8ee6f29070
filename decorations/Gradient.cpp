#include "decorations/Gradient.h"

#include <algorithm>

namespace {

// Clamp to a channel, then round to the nearest integer, an exact half to the even neighbour.
// Spelled out rather than left to the floating-point rounding mode, which a caller may have
// changed, and in integers, so that the program needs nothing of libm: a library of its own
// ahead of libc in the program's list would be searched at every symbol lookup of the start-up.
int toChannel(double value)
{
    const double clamped = std::clamp(value, 0.0, 255.0);
    const int whole = static_cast<int>(clamped);  // not negative, so the cut is the floor
    const double fraction = clamped - whole;
    // 255 has no fraction, so the channel stays within 255.
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0))
        return whole + 1;
    return whole;
}

struct Rgb {
    double r, g, b;
};

Rgb toRgb(const TColor& c)
{
    return {double(c.red()), double(c.green()), double(c.blue())};
}

}  // namespace

std::vector<Stripe> lineGradientStripes(int top, int bottom, int segment, int lineSize,
                                        const std::vector<TColor>& keys, int n)
{
    std::vector<Stripe> stripes;
    if (bottom <= top || lineSize < 1 || n < 1 || keys.empty())
        return stripes;

    // Only key colours 1 to n + 1 take part; a missing one repeats the last that exists.
    const int lastKey = std::min<int>(n, int(keys.size()) - 1);
    auto key = [&](int i) { return toRgb(keys[std::min(i, lastKey)]); };

    Rgb value = key(0);
    // With a single segment the pair starts as key 1 and key 1: the area stays in the first colour.
    int toIndex = n == 1 ? 0 : std::min(1, lastKey);
    Rgb from = key(0);
    Rgb to = key(toIndex);
    // An area lower than its number of segments has no room for a gradient: every stripe keeps
    // the first key colour instead of dividing by a zero-row segment.
    const bool flat = segment < 1;
    long long segmentEnd = segment;

    stripes.reserve(std::size_t((bottom - top + lineSize - 1) / lineSize));
    for (int row = top; row < bottom; row += lineSize) {
        const int height = std::min(lineSize, bottom - row);
        stripes.push_back({row, height, TColor(toChannel(value.r), toChannel(value.g), toChannel(value.b))});
        if (flat)
            continue;
        // The advance is tested before the step, so the first stripe of a segment already moves
        // with that segment's step. The running values carry on from wherever they stood.
        const long long next = static_cast<long long>(row) + lineSize;
        if (next >= segmentEnd) {
            segmentEnd += segment;
            from = to;
            toIndex = std::min(toIndex + 1, lastKey);
            to = key(toIndex);
        }
        value.r += (to.r - from.r) * lineSize / segment;
        value.g += (to.g - from.g) * lineSize / segment;
        value.b += (to.b - from.b) * lineSize / segment;
    }
    return stripes;
}

std::vector<Stripe> lineGradientStripes(int height, int lineSize, const std::vector<TColor>& keys, int n)
{
    if (height <= 0 || n < 1)
        return {};
    return lineGradientStripes(0, height, height / n, lineSize, keys, n);
}

void paintStripes(Canvas& canvas, const Rect& area, const std::vector<Stripe>& stripes)
{
    if (area.isEmpty())
        return;
    for (const Stripe& stripe : stripes)
        canvas.fillRect(Rect::sized(area.left, stripe.top, area.width(), stripe.height), stripe.color);
}

void paintLineGradient(Canvas& canvas, const Rect& area, int lineSize, const std::vector<TColor>& keys, int n)
{
    if (area.isEmpty())
        return;
    std::vector<Stripe> stripes = lineGradientStripes(area.height(), lineSize, keys, n);
    for (Stripe& stripe : stripes)
        stripe.top += area.top;
    paintStripes(canvas, area, stripes);
}

TColor TGradient::Color(int index) const
{
    if (index < 1 || index > int(colors.size()))
        return clNone;
    return colors[std::size_t(index - 1)];
}

std::vector<TColor> TGradient::keys() const
{
    return {colors.begin(), colors.end()};
}

std::vector<Stripe> TGradient::stripes(int height) const
{
    return lineGradientStripes(height, lineSize, keys(), colorCount);
}

void TGradient::SetGradientStyle(TGradientStyle style)
{
    if (style == gradientStyle)
        return;
    gradientStyle = style;
    changed();
}

void TGradient::SetLineDirection(TLineDirection direction)
{
    if (direction == lineDirection)
        return;
    lineDirection = direction;
    changed();
}

void TGradient::SetLineSize(int size)
{
    // A stripe needs at least one row; anything less would never reach the bottom.
    if (size < 1 || size == lineSize)
        return;
    lineSize = size;
    changed();
}

void TGradient::SetColorCount(int count)
{
    if (count < 1 || count == colorCount)
        return;
    colorCount = count;
    changed();
}

void TGradient::SetColor(int index, const TColor& color)
{
    if (index < 1 || index > int(colors.size()) || colors[std::size_t(index - 1)] == color)
        return;
    colors[std::size_t(index - 1)] = color;
    changed();
}

void TGradient::paint(Canvas& canvas, const Rect& area) const
{
    paintLineGradient(canvas, area, lineSize, keys(), colorCount);
}

void TGradient::changed()
{
    if (OnChange)
        OnChange();
}
