#include "platform/Paint.h"

#include <QPainter>

void paintBevelRing(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    QtCanvas canvas(painter);
    Rect box = toTRect(rect);
    paintBevelRing(canvas, box, toTColor(topLeft), toTColor(bottomRight));
    rect = toQRect(box);
}
