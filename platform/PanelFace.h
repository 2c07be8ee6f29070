#pragma once
// What a panel looks like, the same on every platform: its settings and the painting of its face
// from the outside in: the border (bsSingle: a sunken 3-D edge of 2 pixels), the outer bevel, a
// ring of the panel colour BorderWidth wide, the inner bevel, then the panel colour. Aligned
// children fill what is left inside.
#include "platform/Canvas.h"
#include "platform/ControlTypes.h"
#include "platform/Geometry.h"

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A panel's own settings in a layout row; the defaults are a new panel's.
struct TPanelSettings {
    TBorderStyle BorderStyle = bsNone;
    TBevelCut BevelOuter = bvRaised;
    int BorderWidth = 0;
    TBevelCut BevelInner = bvNone;
};

// Pixels between the client area's edge and the aligned children: the bevels and the ring.
int panelBevelAndBorder(const TPanelSettings& settings);
// The origin of the client area in the panel's own pixels: (2, 2) inside a single border.
Point panelClientOrigin(TBorderStyle style);
// Paints the whole face in box, the panel's own pixels.
void paintPanelFace(Canvas& canvas, Rect box, const TPanelSettings& settings, const TColor& color);
