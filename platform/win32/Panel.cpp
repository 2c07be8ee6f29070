#include "platform/Panel.h"

#include "platform/Application.h"

TPanel::TPanel(NativeParent owner) : Widget(owner, Kind::Windowed)
{
    setContainer();
    settingsChanged();
}

void TPanel::applySettings(const TPanelSettings& newSettings)
{
    settings = newSettings;
    settings.BorderWidth = std::max(0, settings.BorderWidth);
    settingsChanged();
}

void TPanel::SetBorderStyle(TBorderStyle style)
{
    settings.BorderStyle = style;
    settingsChanged();
}

void TPanel::SetBevelOuter(TBevelCut cut)
{
    settings.BevelOuter = cut;
    settingsChanged();
}

void TPanel::SetBevelInner(TBevelCut cut)
{
    settings.BevelInner = cut;
    settingsChanged();
}

void TPanel::SetBorderWidth(int width)
{
    settings.BorderWidth = std::max(0, width);
    settingsChanged();
}

void TPanel::SetColor(const TColor& newColor)
{
    if (color == newColor)
        return;
    color = newColor;
    update();
}

void TPanel::settingsChanged()
{
    setClientOrigin(panelClientOrigin(settings.BorderStyle));
    setAlignInset(panelBevelAndBorder(settings));
    update();
}

void TPanel::paint(Canvas& canvas)
{
    paintPanelFace(canvas, Rect::sized(0, 0, width(), height()), settings, color);
}

void TPanel::mousePress(const MouseEvent& event)
{
    rule.press(event.Button);
}

void TPanel::mouseRelease(const MouseEvent& event)
{
    if (rule.release(event.Button, Rect::sized(0, 0, width(), height()).contains(event.Pos)))
        dispatchClick(OnClick, this);
}
