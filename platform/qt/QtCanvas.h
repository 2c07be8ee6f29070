#pragma once
// The drawing surface over a QPainter, and the conversions between the class library's values and
// Qt's. A painted control's peer makes one for each paint event; the Qt controls that paint with
// a QPainter of their own (the panels' bevels, the spin editor's arrows) wrap it in one too, so
// that a shape drawn on either lands on the same pixels.
#include "platform/Canvas.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>

class QPainter;

QRect toQRect(const Rect& box);
Rect toTRect(const QRect& rect);
inline QPoint toQPoint(const Point& p)
{
    return {p.x, p.y};
}
inline Point toTPoint(const QPoint& p)
{
    return {p.x(), p.y()};
}
// A QColor converts to the nearest colour of red, green and blue; an invalid one is clNone.
TColor toTColor(const QColor& color);
// Byte for character: the program's 8-bit texts are Latin-1 on Linux.
QString toQString(const String& text);
String toTString(const QString& text);

// The outline that covers exactly the pixels of box: an aliased 1-pixel pen on this half-pixel
// inset path lands on the box's outermost pixels, and a fill meets it, so an ellipse or rectangle
// drawn on it never spills out of its box.
QRectF inscribedPath(const Rect& box);

class QtCanvas final : public Canvas {
public:
    // Paints with painter, which stays the caller's; its pen, brush and font are set as the calls
    // need them and left so.
    explicit QtCanvas(QPainter& onto);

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
    // The font of spec, made once for a run of calls in the same font.
    const QFont& fontOf(const FontSpec& spec) const;

    QPainter& painter;
    mutable FontSpec lastSpec{nullptr, 0, false, clNone};
    mutable QFont lastFont;
    mutable bool hasFont = false;
};
