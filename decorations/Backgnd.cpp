#include "decorations/Backgnd.h"

void TBackObj::SetBackStyle(TBackStyle style)
{
    if (style == backStyle)
        return;
    backStyle = style;
    if (changed)
        changed();
}

void TBackObj::SetColor(const TColor& c)
{
    if (c == color)
        return;
    color = c;
    if (changed)
        changed();
}

TBackground::TBackground(NativeParent parent) : LightweightControl(parent)
{
    setAlign(alClient);
    BackObj.changed = [this] { invalidate(); };
    BackObj.Gradient.OnChange = [this] { invalidate(); };
}

void TBackground::applySettings(const TBackgroundSettings& settings)
{
    BackObj.SetBackStyle(settings.BackStyle);
    BackObj.SetColor(settings.Color);
    TGradient& gradient = BackObj.Gradient;
    gradient.SetGradientStyle(settings.GradientStyle);
    gradient.SetLineDirection(settings.LineDirection);
    gradient.SetLineSize(settings.LineSize);
    gradient.SetColorCount(settings.ColorCount);
    for (int i = 0; i < int(settings.colors.size()); ++i)
        gradient.SetColor(i + 1, settings.colors[i]);
}

void TBackground::invalidate()
{
    stripesHeight = -1;
    update();
}

void TBackground::mousePress(const MouseEvent& event)
{
    clickRule.press(event.Button);
}

void TBackground::mouseRelease(const MouseEvent& event)
{
    if (clickRule.release(event.Button, clientRect().contains(event.Pos)))
        click();
}

void TBackground::paint(Canvas& canvas)
{
    if (width() <= 0 || height() <= 0)
        return;
    if (BackObj.BackStyle() == bgColor) {
        canvas.fillRect(clientRect(), BackObj.Color());
        return;
    }
    // The picture is its list of stripes, filled straight onto the window's surface. Going
    // through an image of our own would give the same pixels but costs a copy, and Qt's raster
    // engine hands large image blends to a thread pool that it starts on first use; solid fills
    // never need it. In logical coordinates, so on a high-DPI screen every stripe keeps its
    // logical rows.
    if (stripesHeight != height()) {
        stripes = BackObj.Gradient.stripes(height());
        stripesHeight = height();
    }
    paintStripes(canvas, clientRect(), stripes);
}
