#include "platform/Paint.h"

#include <QPainter>

void paintBevelRing(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    painter.fillRect(QRect(QPoint(l, t), QPoint(r - 1, t)), topLeft);
    painter.fillRect(QRect(QPoint(l, t), QPoint(l, b - 1)), topLeft);
    painter.fillRect(QRect(QPoint(l, b), QPoint(r, b)), bottomRight);
    painter.fillRect(QRect(QPoint(r, t), QPoint(r, b)), bottomRight);
    rect.adjust(1, 1, -1, -1);
}

QRectF inscribedPath(const QRect& box)
{
    return QRectF(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1);
}
