#include "platform/qt/QtCanvas.h"

#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <cstring>

QRect toQRect(const TRect& box)
{
    return QRect(box.left, box.top, box.width(), box.height());
}

TRect toTRect(const QRect& rect)
{
    return TRect::sized(rect.left(), rect.top(), rect.width(), rect.height());
}

TColor toTColor(const QColor& color)
{
    if (!color.isValid())
        return clNone;
    const QColor rgb = color.toRgb();
    return TColor(rgb.red(), rgb.green(), rgb.blue());
}

QString toQString(const TString& text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

TString toTString(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return TString(bytes.constData(), std::size_t(bytes.size()));
}

QRectF inscribedPath(const TRect& box)
{
    return QRectF(box.left + 0.5, box.top + 0.5, box.width() - 1, box.height() - 1);
}

TQtCanvas::TQtCanvas(QPainter& onto) : painter(onto)
{
}

void TQtCanvas::setPen(const TColor& color, int width)
{
    if (!color.isValid() || width < 1)
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(QPen(QColor(color), width));
}

void TQtCanvas::setBrush(const TColor& color)
{
    if (color.isValid())
        painter.setBrush(QColor(color));
    else
        painter.setBrush(Qt::NoBrush);
}

void TQtCanvas::fillRect(const TRect& box, const TColor& color)
{
    if (box.isEmpty() || !color.isValid())
        return;
    painter.fillRect(toQRect(box), QColor(color));
}

void TQtCanvas::rectangle(const TRect& box)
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

void TQtCanvas::ellipse(const TRect& box)
{
    if (box.isEmpty())
        return;
    if (painter.pen().style() == Qt::NoPen && painter.brush().style() != Qt::NoBrush) {
        // The area that the outline and fill would cover together, in the brush.
        const QPen saved = painter.pen();
        painter.setPen(QPen(painter.brush().color(), 1));
        painter.drawEllipse(inscribedPath(box));
        painter.setPen(saved);
        return;
    }
    painter.drawEllipse(inscribedPath(box));
}

void TQtCanvas::arc(const TRect& box, int startDegrees, int spanDegrees)
{
    if (box.isEmpty())
        return;
    painter.drawArc(inscribedPath(box), startDegrees * 16, spanDegrees * 16);
}

void TQtCanvas::polygon(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const TPoint& p : points)
        polygon.append(toQPoint(p));
    painter.drawPolygon(polygon, Qt::OddEvenFill);
}

const QFont& TQtCanvas::fontOf(const TFontSpec& spec) const
{
    const bool same = hasFont && lastSpec.Height == spec.Height && lastSpec.bold == spec.bold
                      && (lastSpec.Name == spec.Name
                          || (lastSpec.Name && spec.Name && std::strcmp(lastSpec.Name, spec.Name) == 0));
    if (!same) {
        lastFont = makeFont(spec);
        lastSpec = spec;
        hasFont = true;
    }
    return lastFont;
}

void TQtCanvas::textOut(const TPoint& topLeft, const TString& text, const TFontSpec& font,
                        const TColor& color)
{
    if (text.empty())
        return;
    const QFont& qfont = fontOf(font);
    const QFontMetrics metrics(qfont);
    painter.setFont(qfont);
    painter.setPen(QColor(color));
    painter.drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), toQString(text));
}

TTextExtent TQtCanvas::textExtent(const TString& text, const TFontSpec& font) const
{
    const QFontMetrics metrics(fontOf(font));
    return {metrics.horizontalAdvance(toQString(text)), metrics.height(), metrics.ascent()};
}
