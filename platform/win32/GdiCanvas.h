#pragma once
// The drawing surface over a GDI device context: what a self-painted control's paint code draws
// with on Windows. It borrows the device context (BeginPaint's, or a memory one) for one paint
// and leaves it as it found it: every pen, brush and font it makes is selected in for one shape,
// selected out again and deleted, and the text colour, background mode, text alignment and arc
// direction it sets are put back.
#include "platform/Canvas.h"

#include <windows.h>

class GdiCanvas final : public TCanvas {
public:
    explicit GdiCanvas(HDC dc) : dc_(dc) {}

    void setPen(const TColor& color, int width = 1) override;
    void setBrush(const TColor& color) override;

    void fillRect(const TRect& box, const TColor& color) override;
    void rectangle(const TRect& box) override;
    void ellipse(const TRect& box) override;
    void arc(const TRect& box, int startDegrees, int spanDegrees) override;
    void polygon(std::span<const TPoint> points) override;

    void textOut(const TPoint& topLeft, const TString& text, const TFontSpec& font,
                 const TColor& color) override;
    TTextExtent textExtent(const TString& text, const TFontSpec& font) const override;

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
HFONT createGdiFont(const TFontSpec& font);
