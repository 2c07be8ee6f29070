#pragma once
// The drawing steps of the drawing surface (platform/Canvas.h) for the Qt controls that paint with
// a QPainter of their own, so that each step exists once and draws the same pixels wherever it is
// used.
#include "platform/qt/QtCanvas.h"

#include <QColor>
#include <QRect>

class QPainter;

// paintBevelRing on the painter's surface; rect shrinks by the ring.
void paintBevelRing(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight);
