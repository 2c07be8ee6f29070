#pragma once
// The drawing surface over a GDI device context: what a self-painted control's paint code draws
// with on Windows. It borrows the device context (BeginPaint's, or a memory one) for one paint
// and leaves it as it found it: every pen, brush and font it makes is selected in for one shape,
// selected out again and deleted, and the text colour, background mode, text alignment and arc
// direction it sets are put back.
#include "platform/Canvas.h"

#include <windows.h>

class GdiCanvas final : public Canvas {
public:
    explicit GdiCanvas(HDC dc) : dc_(dc) {}

    void setPen(const TColor& color, int width = 1) override;
    void setBrush(const TColor& color) override;

    void fillRect(const Rect& box, const TColor& color) override;
    void rectangle(const Rect& box) override;
    void ellipse(const Rect& box) override;
    void arc(const Rect& box, int startDegrees, int spanDegrees) override;
    void polygon(std::span<const Point> points) override;

    void textOut(const Point& topLeft, const String& text, const FontSpec& font,
                 const TColor& color) override;
    TextExtent textExtent(const String& text, const FontSpec& font) const override;

private:
    // The outline and inside of a bounded shape, selected for the shape's lifetime.
    class ShapeTools;

    HDC dc_;
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
    TColor brushColor_ = clWhite;
};

// A GDI font for a font of the layout: the family by name (Windows has the window's fonts), the
// height as given (negative: character height in pixels), and bold or normal weight. The caller
// deletes it.
HFONT createGdiFont(const FontSpec& font);
