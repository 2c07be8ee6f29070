#include "platform/PanelFace.h"

namespace {

void paintBevel(Canvas& canvas, Rect& box, TBevelCut cut)
{
    if (cut == bvRaised)
        paintBevelRing(canvas, box, clBtnHighlight, clBtnShadow);
    else if (cut == bvLowered)
        paintBevelRing(canvas, box, clBtnShadow, clBtnHighlight);
}

}  // namespace

int panelBevelAndBorder(const TPanelSettings& settings)
{
    return (settings.BevelOuter != bvNone ? 1 : 0) + settings.BorderWidth
           + (settings.BevelInner != bvNone ? 1 : 0);
}

Point panelClientOrigin(TBorderStyle style)
{
    return style == bsSingle ? Point{2, 2} : Point{0, 0};
}

void paintPanelFace(Canvas& canvas, Rect box, const TPanelSettings& settings, const TColor& color)
{
    if (settings.BorderStyle == bsSingle) {
        // The sunken window edge: a shadow ring outside, a darker one inside it.
        paintBevelRing(canvas, box, clBtnShadow, clBtnHighlight);
        paintBevelRing(canvas, box, cl3DDkShadow, cl3DLight);
    }
    paintBevel(canvas, box, settings.BevelOuter);
    // The border ring and the inside share the panel colour.
    if (!box.isEmpty())
        canvas.fillRect(box, color);
    const int ring = settings.BorderWidth;
    box = box.adjusted(ring, ring, -ring, -ring);
    if (!box.isEmpty())
        paintBevel(canvas, box, settings.BevelInner);
}
