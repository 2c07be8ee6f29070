#include "decorations/ShadowButton.h"

namespace {
constexpr int maxDeepth = 12;
}  // namespace

TShadowButton::TShadowButton(NativeParent parent) : WindowedControl(parent)
{
}

void TShadowButton::applySettings(const TShadowButtonSettings& settings)
{
    SetShadow(settings.Shadow);
    SetShape(settings.Shape);
    SetBorder(settings.Border);
    SetBorderColor(settings.BorderColor);
    SetDeepth(settings.Deepth);
}

void TShadowButton::SetCaption(const String& value)
{
    assignAndUpdate(caption, value);
}

void TShadowButton::SetColor(const TColor& value)
{
    assignAndUpdate(color, value);
}

void TShadowButton::SetShadow(bool value)
{
    assignAndUpdate(shadow, value);
}

void TShadowButton::SetShape(TShadowShape value)
{
    assignAndUpdate(shape, value);
}

void TShadowButton::SetBorder(bool value)
{
    assignAndUpdate(border, value);
}

void TShadowButton::SetBorderColor(const TColor& value)
{
    assignAndUpdate(borderColor, value);
}

void TShadowButton::SetDeepth(int value)
{
    if (value >= 0 && value <= maxDeepth)
        assignAndUpdate(deepth, value);
}

namespace {

// The ellipse or rectangle that covers exactly the pixels of the box.
void drawShape(Canvas& canvas, TShadowShape shape, const Rect& box, const TColor& fill, const TColor& outline)
{
    canvas.setPen(outline, 1);
    canvas.setBrush(fill);
    if (shape == stEllipse)
        canvas.ellipse(box);
    else
        canvas.rectangle(box);
}

}  // namespace

void TShadowButton::paintShadow(Canvas& canvas) const
{
    const Rect box{deepth, deepth, width(), height()};
    if (box.isEmpty())
        return;
    drawShape(canvas, shape, box, clBtnShadow, clBtnShadow);
}

void TShadowButton::paintFace(Canvas& canvas, int offset) const
{
    const Rect box = Rect::sized(offset, offset, width() - deepth, height() - deepth);
    if (box.isEmpty())
        return;
    drawShape(canvas, shape, box, color, border ? borderColor : color);
}

void TShadowButton::paintCaption(Canvas& canvas, int offset) const
{
    if (caption.empty())
        return;
    const FontSpec spec = font();
    const TextExtent extent = canvas.textExtent(caption, spec);
    const int left = (width() - deepth - extent.width) / 2;
    const int top = (height() - deepth - extent.height) / 2;
    canvas.textOut({left + offset, top + offset}, caption, spec, textColor());
}

void TShadowButton::paint(Canvas& canvas)
{
    canvas.fillRect(clientRect(), parentColor());
    if (pressed) {
        paintFace(canvas, deepth);
        paintCaption(canvas, deepth);
        return;
    }
    if (shadow)
        paintShadow(canvas);
    paintFace(canvas, 0);
    paintCaption(canvas, 0);
}

void TShadowButton::sink(bool arm)
{
    pressed = true;
    armed = arm;
    repaint();
}

void TShadowButton::mousePress(const MouseEvent& event)
{
    if (event.Button == mbLeft)
        sink(true);
}

void TShadowButton::mouseDoubleClick(const MouseEvent& event)
{
    // The second press of a double click sinks the face like a press but leaves its release
    // without a command: a double click runs it once.
    if (event.Button == mbLeft)
        sink(false);
}

void TShadowButton::mouseRelease(const MouseEvent& event)
{
    if (event.Button != mbLeft || !pressed)
        return;
    const bool run = armed && clientRect().contains(event.Pos);
    armed = false;
    // The command runs while the face is still sunk, so the user sees the button held down for
    // as long as it takes; only then does it come back up.
    if (run) {
        const Alive self = alive();
        click();
        if (!self)
            return;
    }
    pressed = false;
    repaint();
}
