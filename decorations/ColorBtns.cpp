#include "decorations/ColorBtns.h"

#include "decorations/Gradient.h"

#include <algorithm>

namespace {

// c + n and c - n: every channel moved by n and clamped, so a key colour never wraps round.
TColor shifted(const TColor& c, int n)
{
    auto channel = [n](int v) { return std::clamp(v + n, 0, 255); };
    return TColor(channel(c.red()), channel(c.green()), channel(c.blue()));
}

// The gradient face's stripes are two rows tall.
constexpr int faceLineSize = 2;

}  // namespace

TColor95Button::TColor95Button(NativeParent parent) : LightweightControl(parent)
{
    // Hover follows the pointer over the whole window, also while the left button is held from a
    // press elsewhere.
    followPointer();
}

void TColor95Button::applySettings(const TColorButtonSettings& settings)
{
    SetStyle(settings.Style);
    SetOptions(settings.Options);
}

void TColor95Button::SetStyle(TButtonStyle95 value)
{
    assignAndUpdate(style, value);
}

void TColor95Button::SetColor(const TColor& value)
{
    assignAndUpdate(color, value);
}

void TColor95Button::SetOptions(int value)
{
    assignAndUpdate(options, value);
}

void TColor95Button::SetCaption(const String& value)
{
    assignAndUpdate(caption, value);
}

ColorButtonState TColor95Button::state() const
{
    if (held && inside)
        return bs95Pressed;
    if (hovered && (options & boShowMouseFocus))
        return bs95Hovered;
    return bs95Normal;
}

Rect TColor95Button::innerRect() const
{
    const int inset = state() == bs95Pressed ? 3 : 2;
    return {inset, inset, width() - inset, height() - inset};
}

TColor TColor95Button::captionColor() const
{
    if (!(options & boAutoBlackWhiteText))
        return textColor();
    // 0.20 R + 0.50 G + 0.30 B, rounded, at least 128; in tenths that is 2R + 5G + 3B >= 1275,
    // which keeps floating-point noise away from the threshold.
    const int tenths = 2 * color.red() + 5 * color.green() + 3 * color.blue();
    return tenths >= 1275 ? clBlack : clWhite;
}

void TColor95Button::paintGradientFace(Canvas& canvas, bool down) const
{
    const int w = width();
    const int h = height();
    // The bevel lies on (0, 0)-(W - 1, H - 1); the last column and row stay unpainted.
    const TColor light = shifted(color, 24);
    const TColor dark = shifted(color, -96);
    const TColor topLeft = down ? dark : light;
    const TColor bottomRight = down ? light : dark;
    Rect bevel{0, 0, w - 1, h - 1};
    if (bevel.isEmpty())
        return;
    paintBevelRing(canvas, bevel, topLeft, bottomRight);

    // Inside the bevel: rows 1 to H - 3, columns 1 to W - 3. The segments are (H - 4) div n rows
    // and, like the rows, count from the button's top edge.
    const Rect area{1, 1, w - 2, h - 2};
    if (area.isEmpty())
        return;
    const std::vector<TColor> keys =
        down ? std::vector<TColor>{color, shifted(color, -24), shifted(color, -64)}
             : std::vector<TColor>{shifted(color, 24), color, shifted(color, -24), shifted(color, -48)};
    const int n = int(keys.size()) - 1;
    paintStripes(canvas, area,
                 lineGradientStripes(area.top, area.bottom, (h - 4) / n, faceLineSize, keys, n));
}

void TColor95Button::paintEllipseFace(Canvas& canvas, bool down) const
{
    const Rect box{2, 2, width() - 2, height() - 2};
    if (box.width() < 2 || box.height() < 2)
        return;
    canvas.setPen(color, 1);
    canvas.setBrush(color);
    canvas.ellipse(box);

    // The rim, in two halves split by the line from upper right to lower left: each half drawn
    // 2 pixels wide, then 1 pixel wide along the same outline, for a soft 3-D edge.
    struct Rim {
        int wide;
        int narrow;
    };
    const Rim upperLeft = down ? Rim{-48, -96} : Rim{60, 12};
    const Rim lowerRight = down ? Rim{64, 48} : Rim{-48, -100};
    canvas.setBrush(clNone);
    auto half = [&](int startDegrees, const Rim& rim) {
        canvas.setPen(shifted(color, rim.wide), 2);
        canvas.arc(box, startDegrees, 180);
        canvas.setPen(shifted(color, rim.narrow), 1);
        canvas.arc(box, startDegrees, 180);
    };
    half(45, upperLeft);
    half(225, lowerRight);
}

void TColor95Button::paintHoverFill(Canvas& canvas) const
{
    const TColor highlight = shifted(color, 24);
    if (style == bsEllipse) {
        const Rect box{3, 3, width() - 3, height() - 3};
        if (box.width() < 2 || box.height() < 2)
            return;
        canvas.setPen(highlight, 1);
        canvas.setBrush(highlight);
        canvas.ellipse(box);
        return;
    }
    const Rect inner = innerRect();
    if (!inner.isEmpty())
        canvas.fillRect(inner, highlight);
}

void TColor95Button::paintCaption(Canvas& canvas) const
{
    if (caption.empty())
        return;
    const Rect inner = innerRect();
    const FontSpec spec = font();
    const TextExtent extent = canvas.textExtent(caption, spec);
    const int left = inner.left + (inner.width() - extent.width + 1) / 2;
    const int top = inner.top + (inner.height() - extent.height + 1) / 2;
    canvas.textOut({left, top}, caption, spec, captionColor());
}

void TColor95Button::paint(Canvas& canvas)
{
    const ColorButtonState current = state();
    const bool down = current == bs95Pressed;
    if (style == bsEllipse)
        paintEllipseFace(canvas, down);
    else
        paintGradientFace(canvas, down);
    if (current == bs95Hovered)
        paintHoverFill(canvas);
    paintCaption(canvas);
}

void TColor95Button::press()
{
    held = true;
    inside = true;
    hovered = true;
    repaint();
}

void TColor95Button::mousePress(const MouseEvent& event)
{
    if (event.Button == mbLeft)
        press();
}

void TColor95Button::pointerOver(bool over)
{
    const ColorButtonState before = state();
    hovered = over;
    if (held)
        inside = over;
    if (state() != before)
        repaint();
}

void TColor95Button::mouseRelease(const MouseEvent& event)
{
    if (event.Button != mbLeft || !held)
        return;
    const bool over = clientRect().contains(event.Pos);
    held = false;
    inside = false;
    hovered = over;
    // The face is back to normal or hovered on the screen before the command runs.
    repaint();
    if (over)
        click();
}
