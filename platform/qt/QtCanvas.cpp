/*
 * Draws the shapes and text of the class library through a QPainter and converts colours, strings
 * and rectangles between the two sides. The pen and brush live in the painter, so setPen and
 * setBrush decide how later rectangle, ellipse, arc and polygon calls look. fillRect uses its own
 * colour and leaves both alone, while textOut leaves the pen in the text's colour, so an outline
 * drawn after text needs setPen again.
 */
#include "platform/qt/QtCanvas.h"

#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <cstring>

QRect toQRect(const Rect& box)
{
    return QRect(box.left, box.top, box.width(), box.height());
}

Rect toTRect(const QRect& rect)
{
    // Built from the size because QRect::right() is left + width - 1: 4, not 5, for left 2 and
    // width 3.
    return Rect::sized(rect.left(), rect.top(), rect.width(), rect.height());
}

TColor toTColor(const QColor& color)
{
    if (!color.isValid())
        return clNone;
    const QColor rgb = color.toRgb();
    return TColor(rgb.red(), rgb.green(), rgb.blue());
}

QString toQString(const String& text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

String toTString(const QString& text)
{
    // Characters outside Latin-1 are lost here.
    const QByteArray bytes = text.toLatin1();
    return String(bytes.constData(), std::size_t(bytes.size()));
}

QRectF inscribedPath(const Rect& box)
{
    // A box with left 0 and width 10 gives a path from 0.5 to 9.5, whose 1-pixel pen covers pixels
    // 0 to 9.
    return QRectF(box.left + 0.5, box.top + 0.5, box.width() - 1, box.height() - 1);
}

QtCanvas::QtCanvas(QPainter& onto) : painter(onto)
{
}

void QtCanvas::setPen(const TColor& color, int width)
{
    // Qt draws a pen of width 0 as a 1-pixel line, so widths below 1 must become NoPen.
    if (!color.isValid() || width < 1)
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(QPen(QColor(color), width));
}

void QtCanvas::setBrush(const TColor& color)
{
    if (color.isValid())
        painter.setBrush(QColor(color));
    else
        painter.setBrush(Qt::NoBrush);
}

void QtCanvas::fillRect(const Rect& box, const TColor& color)
{
    if (box.isEmpty() || !color.isValid())
        return;
    painter.fillRect(toQRect(box), QColor(color));
}

void QtCanvas::rectangle(const Rect& box)
{
    if (box.isEmpty())
        return;
    if (painter.pen().style() == Qt::NoPen) {
        // Without an outline the brush covers the whole box, as the outline would have.
        if (painter.brush().style() != Qt::NoBrush)
            painter.fillRect(toQRect(box), painter.brush());
        return;
    }
    painter.drawRect(inscribedPath(box));
}

void QtCanvas::ellipse(const Rect& box)
{
    if (box.isEmpty())
        return;
    if (painter.pen().style() == Qt::NoPen && painter.brush().style() != Qt::NoBrush) {
        // The area that the outline and fill would cover together, in the brush.
        const QPen saved = painter.pen();
        painter.setPen(QPen(painter.brush().color(), 1));
        painter.drawEllipse(inscribedPath(box));
        // Without this the next shape would get an outline nobody asked for.
        painter.setPen(saved);
        return;
    }
    painter.drawEllipse(inscribedPath(box));
}

void QtCanvas::arc(const Rect& box, int startDegrees, int spanDegrees)
{
    if (box.isEmpty())
        return;
    // Qt counts angles in sixteenths of a degree: 90 becomes 1440.
    painter.drawArc(inscribedPath(box), startDegrees * 16, spanDegrees * 16);
}

void QtCanvas::polygon(std::span<const Point> points)
{
    if (points.empty())
        return;
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const Point& p : points)
        polygon.append(toQPoint(p));
    painter.drawPolygon(polygon, Qt::OddEvenFill);
}

const QFont& QtCanvas::fontOf(const FontSpec& spec) const
{
    // The colour is not compared, since textOut draws in its own colour argument. Names match by
    // pointer or by text; a null name matches only null.
    const bool same = hasFont && lastSpec.Height == spec.Height && lastSpec.bold == spec.bold
                      && (lastSpec.Name == spec.Name
                          || (lastSpec.Name && spec.Name && std::strcmp(lastSpec.Name, spec.Name) == 0));
    if (!same) {
        lastFont = makeFont(spec);
        lastSpec = spec;
        hasFont = true;
    }
    // The reference holds until a call with a different spec replaces lastFont.
    return lastFont;
}

void QtCanvas::textOut(const Point& topLeft, const String& text, const FontSpec& font, const TColor& color)
{
    if (text.empty())
        return;
    const QFont& qfont = fontOf(font);
    const QFontMetrics metrics(qfont);
    painter.setFont(qfont);
    painter.setPen(QColor(color));
    // drawText places the baseline, so a top of 10 with an ascent of 12 draws at 22.
    painter.drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), toQString(text));
}

TextExtent QtCanvas::textExtent(const String& text, const FontSpec& font) const
{
    const QFontMetrics metrics(fontOf(font));
    // Empty text still has the font's full height, with width 0.
    return {metrics.horizontalAdvance(toQString(text)), metrics.height(), metrics.ascent()};
}
