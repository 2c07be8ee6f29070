#pragma once
// The drawing surface of a self-painted control: what the decorations and panels paint with, and
// nothing more. Each backend implements it over its own painter (QPainter on Linux, a device
// context on Windows); a control's paint code sees only this.
//
// Coordinates are the control's own pixels, (0, 0) its top-left pixel, and every box is a Rect:
// right and bottom lie just past the box. A shape is drawn with the current pen (its outline)
// and brush (its inside); either may be none. Nothing is anti-aliased: a pixel is painted in the
// colour or left as it was.
//
// Which pixels a shape covers, so that the backends agree:
// - fillRect(box, colour) paints every pixel of box and nothing else, whatever the pen and brush.
// - rectangle(box): with a 1-pixel pen the outline is the box's outermost ring (columns left and
//   right - 1, rows top and bottom - 1) and the brush fills the pixels inside it. Nothing outside
//   box is painted. Without a pen the brush fills the whole box.
// - ellipse(box): the ellipse inscribed in box. With a 1-pixel pen its outline touches the box's
//   outermost columns and rows at the middle of each side, leaves the corners bare and never
//   leaves the box; the brush fills the inside, meeting the outline with no gap. Without a pen the
//   brush fills the same area, outline included. Where the curve runs diagonally across the pixels
//   the backends may differ by a pixel (Qt's curve is not even mirror-exact in its box).
// - arc(box, start, span): the part of ellipse(box)'s outline from start degrees over span
//   degrees, counter-clockwise from three o'clock (90 is twelve o'clock; a negative span runs
//   clockwise), in the pen, never filled. A pen of width w > 1 grows inwards from the 1-pixel
//   outline: a 2-pixel rim takes the outline's pixels and those just inside them, and the arc
//   still stays inside box.
// - polygon(points): the closed outline through the points in order in the pen, the inside
//   filled with the brush (alternate filling), nothing outside the points' bounds (right and
//   bottom included). Where an edge ends on a point at the right or lower side, the backends may
//   differ by that one pixel.
// - textOut(topLeft, ...) draws the text's cell with its top-left pixel at topLeft: the baseline
//   lies ascent rows below it. Only the glyphs are painted, never a background.
// - textExtent gives the width that the text advances and the cell's height (ascent plus
//   descent), the same figures that centre a caption on every backend.
#include "platform/Color.h"
#include "platform/FontSpec.h"
#include "platform/Geometry.h"
#include "platform/Text.h"

#include <span>

struct TextExtent {
    int width = 0;
    int height = 0;  // ascent + descent
    int ascent = 0;  // rows from the cell's top to the baseline
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // The outline of the shapes that follow: width pixels wide in colour, or none with clNone
    // (or a width below 1).
    virtual void setPen(const TColor& color, int width = 1) = 0;
    // The inside of the shapes that follow: colour, or none with clNone.
    virtual void setBrush(const TColor& color) = 0;

    virtual void fillRect(const Rect& box, const TColor& color) = 0;
    virtual void rectangle(const Rect& box) = 0;
    virtual void ellipse(const Rect& box) = 0;
    virtual void arc(const Rect& box, int startDegrees, int spanDegrees) = 0;
    virtual void polygon(std::span<const Point> points) = 0;

    // font.Color is not used: the text is drawn in color.
    virtual void textOut(const Point& topLeft, const String& text, const FontSpec& font,
                         const TColor& color) = 0;
    virtual TextExtent textExtent(const String& text, const FontSpec& font) const = 0;

    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

// One 1-pixel ring on the edge of box: the top and left edges in one colour, the bottom and right
// edges in the other, which owns the top-right and bottom-left corners, as a 3-D edge is drawn.
// Then box shrinks by the ring. Nothing is drawn when box is empty.
void paintBevelRing(Canvas& canvas, Rect& box, const TColor& topLeft, const TColor& bottomRight);
