#pragma once
// Small drawing steps that several controls share, so that each exists once and draws the same
// pixels wherever it is used.
#include <QColor>
#include <QRect>
#include <QRectF>

class QPainter;

// One 1-pixel ring on the edge of rect: the top and left edges in one colour, the bottom and right
// edges in the other, which owns the top-right and bottom-left corners, as a 3-D edge is drawn.
// Then rect shrinks by the ring. Nothing is drawn when rect is empty.
void paintBevelRing(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight);

// The outline that covers exactly the pixels of box: an aliased 1-pixel pen on this half-pixel
// inset path lands on the box's outermost pixels, and a fill meets it, so an ellipse or rectangle
// drawn on it is symmetric and never spills out of its box.
QRectF inscribedPath(const QRect& box);
