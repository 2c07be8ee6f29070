#include "platform/win32/GdiCanvas.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

COLORREF colorRef(const TColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

bool hasPen(const TColor& color, int width)
{
    return color.isValid() && width >= 1;
}

// One GDI object selected into a device context for a scope: the previous object goes back in
// when the scope ends, and then the object is deleted if this scope made it (a stock object is
// never deleted).
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object, bool owned) : dc_(dc), object_(object), owned_(owned)
    {
        previous_ = SelectObject(dc_, object_);
    }
    ~Selection()
    {
        if (previous_ && previous_ != HGDI_ERROR)
            SelectObject(dc_, previous_);
        if (owned_ && object_)
            DeleteObject(object_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ previous_ = nullptr;
    bool owned_;
};

Selection selectPen(HDC dc, const TColor& color, int width)
{
    if (!hasPen(color, width))
        return Selection(dc, GetStockObject(NULL_PEN), false);
    // An inside-frame pen keeps a wide outline within the shape's box, growing inwards as the
    // surface promises; a 1-pixel one is the plain solid pen.
    return Selection(dc, CreatePen(width > 1 ? PS_INSIDEFRAME : PS_SOLID, width, colorRef(color)), true);
}

Selection selectBrush(HDC dc, const TColor& color)
{
    if (!color.isValid())
        return Selection(dc, GetStockObject(NULL_BRUSH), false);
    return Selection(dc, CreateSolidBrush(colorRef(color)), true);
}

// A point on the ray from the box's centre at the given angle (counter-clockwise from three
// o'clock, y growing downwards), far enough out for GDI's arc end points, which only give a
// direction.
POINT rayPoint(const Rect& box, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double reach = 2.0 * (box.width() + box.height()) + 16.0;
    return {static_cast<LONG>(std::lround(cx + reach * std::cos(radians))),
            static_cast<LONG>(std::lround(cy - reach * std::sin(radians)))};
}

}  // namespace

// A bounded shape's pen and brush. GDI leaves the right and bottom rows of a rectangle or
// ellipse unfilled when it is drawn without a pen, so a shape with a brush but no pen is drawn
// with a 1-pixel pen of the brush's colour: the filled area is then the one the outline would
// have enclosed, outline included.
class GdiCanvas::ShapeTools {
public:
    ShapeTools(HDC dc, const TColor& penColor, int penWidth, const TColor& brushColor)
        : pen_(hasPen(penColor, penWidth) ? selectPen(dc, penColor, penWidth) : selectPen(dc, brushColor, 1)),
          brush_(selectBrush(dc, brushColor))
    {
    }

private:
    Selection pen_;
    Selection brush_;
};

HFONT createGdiFont(const FontSpec& font)
{
    return CreateFontA(font.Height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, font.Name ? font.Name : "");
}

void GdiCanvas::setPen(const TColor& color, int width)
{
    penColor_ = color;
    penWidth_ = width;
}

void GdiCanvas::setBrush(const TColor& color)
{
    brushColor_ = color;
}

void GdiCanvas::fillRect(const Rect& box, const TColor& color)
{
    if (box.isEmpty() || !color.isValid())
        return;
    // FillRect paints left to right - 1 and top to bottom - 1: the box's pixels exactly.
    const RECT rect{box.left, box.top, box.right, box.bottom};
    HBRUSH brush = CreateSolidBrush(colorRef(color));
    FillRect(dc_, &rect, brush);
    DeleteObject(brush);
}

void GdiCanvas::rectangle(const Rect& box)
{
    if (box.isEmpty() || (!hasPen(penColor_, penWidth_) && !brushColor_.isValid()))
        return;
    const ShapeTools tools(dc_, penColor_, penWidth_, brushColor_);
    Rectangle(dc_, box.left, box.top, box.right, box.bottom);
}

void GdiCanvas::ellipse(const Rect& box)
{
    if (box.isEmpty() || (!hasPen(penColor_, penWidth_) && !brushColor_.isValid()))
        return;
    const ShapeTools tools(dc_, penColor_, penWidth_, brushColor_);
    Ellipse(dc_, box.left, box.top, box.right, box.bottom);
}

void GdiCanvas::arc(const Rect& box, int startDegrees, int spanDegrees)
{
    if (box.isEmpty() || spanDegrees == 0 || !hasPen(penColor_, penWidth_))
        return;
    const Selection pen = selectPen(dc_, penColor_, penWidth_);
    const int previousDirection = SetArcDirection(dc_, spanDegrees > 0 ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE);
    const POINT start = rayPoint(box, startDegrees);
    // A span of a whole turn or more is the whole outline: GDI draws it when the end meets the
    // start.
    const POINT end =
        std::abs(spanDegrees) >= 360 ? start : rayPoint(box, double(startDegrees) + spanDegrees);
    Arc(dc_, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
    SetArcDirection(dc_, previousDirection);
}

void GdiCanvas::polygon(std::span<const Point> points)
{
    if (points.size() < 2)
        return;
    std::vector<POINT> corners;
    corners.reserve(points.size());
    for (const Point& p : points)
        corners.push_back({p.x, p.y});
    const Selection pen = selectPen(dc_, penColor_, penWidth_);
    const Selection brush = selectBrush(dc_, brushColor_);
    const int previousMode = SetPolyFillMode(dc_, ALTERNATE);
    Polygon(dc_, corners.data(), static_cast<int>(corners.size()));
    SetPolyFillMode(dc_, previousMode);
}

void GdiCanvas::textOut(const Point& topLeft, const String& text, const FontSpec& font, const TColor& color)
{
    if (text.empty() || !color.isValid())
        return;
    const Selection selected(dc_, createGdiFont(font), true);
    const COLORREF previousColor = SetTextColor(dc_, colorRef(color));
    const int previousMode = SetBkMode(dc_, TRANSPARENT);
    const UINT previousAlign = SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // The text's bytes are the ANSI code page's, as the A function takes them.
    TextOutA(dc_, topLeft.x, topLeft.y, text.data(), static_cast<int>(text.size()));
    SetTextAlign(dc_, previousAlign);
    SetBkMode(dc_, previousMode);
    SetTextColor(dc_, previousColor);
}

TextExtent GdiCanvas::textExtent(const String& text, const FontSpec& font) const
{
    const Selection selected(dc_, createGdiFont(font), true);
    TextExtent extent;
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(dc_, &metrics)) {
        extent.ascent = metrics.tmAscent;
        extent.height = metrics.tmAscent + metrics.tmDescent;
    }
    SIZE size{};
    if (!text.empty() && GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size))
        extent.width = size.cx;
    return extent;
}
