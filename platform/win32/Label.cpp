/*
 * Keeps a label as large as its caption: a new caption or font measures the text again, and paint
 * draws it from the label's own origin in that font. Presses and releases feed the click rule,
 * which decides whether OnClick runs.
 */
#include "platform/Label.h"

#include "platform/Application.h"
#include "platform/win32/GdiCanvas.h"

TLabel::TLabel(NativeParent owner) : Widget(owner, Kind::Lightweight)
{
}

void TLabel::SetCaption(const String& newCaption)
{
    caption = newCaption;
    AdjustBounds();
    update();
}

void TLabel::setFontSpec(const FontSpec& spec)
{
    // The font must be stored first, because AdjustBounds measures with font().
    Widget::setFontSpec(spec);
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    // Measured on a screen-compatible memory surface, in the font the label is painted in.
    const HDC dc = CreateCompatibleDC(nullptr);
    TextExtent extent;
    {
        const GdiCanvas canvas(dc);
        // An empty caption still gets the font's full height.
        extent = canvas.textExtent(caption, font());
    }
    DeleteDC(dc);
    const Rect now = BoundsRect();
    SetBounds(now.left, now.top, extent.width, extent.height);
}

void TLabel::paint(Canvas& canvas)
{
    canvas.textOut({0, 0}, caption, font(), textColor());
}

void TLabel::mousePress(const MouseEvent& event)
{
    rule.press(event.Button);
}

void TLabel::mouseRelease(const MouseEvent& event)
{
    if (rule.release(event.Button, Rect::sized(0, 0, width(), height()).contains(event.Pos)))
        dispatchClick(OnClick, this);
}
