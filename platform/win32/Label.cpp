#include "platform/Label.h"

#include "platform/Application.h"
#include "platform/win32/GdiCanvas.h"

TLabel::TLabel(TNativeParent owner) : TControl(owner, Kind::Lightweight)
{
}

void TLabel::SetCaption(const TString& newCaption)
{
    caption = newCaption;
    AdjustBounds();
    update();
}

void TLabel::setFontSpec(const TFontSpec& spec)
{
    TControl::setFontSpec(spec);
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    // Measured on a screen-compatible memory surface, in the font the label is painted in.
    const HDC dc = CreateCompatibleDC(nullptr);
    TTextExtent extent;
    {
        const GdiCanvas canvas(dc);
        extent = canvas.textExtent(caption, font());
    }
    DeleteDC(dc);
    const TRect now = BoundsRect();
    SetBounds(now.left, now.top, extent.width, extent.height);
}

void TLabel::paint(TCanvas& canvas)
{
    canvas.textOut({0, 0}, caption, font(), textColor());
}

void TLabel::mousePress(const TMouseEvent& event)
{
    rule.press(event.Button);
}

void TLabel::mouseRelease(const TMouseEvent& event)
{
    if (rule.release(event.Button, TRect::sized(0, 0, width(), height()).contains(event.Pos)))
        dispatchClick(OnClick, this);
}
