#include "platform/Panel.h"

#include "platform/qt/QtCanvas.h"

#include <QPainter>
#include <QPalette>

TPanel::TPanel(QWidget* parent) : Clickable<QWidget>(parent)
{
    controlState(this).container = true;
    updateControlState();
    updatePalette();
    // Every pixel is painted below, so Qt need not clear the ground first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::applySettings(const TPanelSettings& settings)
{
    SetBorderStyle(settings.BorderStyle);
    SetBevelOuter(settings.BevelOuter);
    SetBorderWidth(settings.BorderWidth);
    SetBevelInner(settings.BevelInner);
}

// The border and bevels move the client area and the aligned children; the children take their
// places when the panel is next laid out (it is given its settings before its children, and
// every resize lays it out again).
void TPanel::SetBorderStyle(TBorderStyle style)
{
    if (assignAndUpdate(this, borderStyle, style))
        updateControlState();
}

void TPanel::SetBevelOuter(TBevelCut cut)
{
    if (assignAndUpdate(this, bevelOuter, cut))
        updateControlState();
}

void TPanel::SetBevelInner(TBevelCut cut)
{
    if (assignAndUpdate(this, bevelInner, cut))
        updateControlState();
}

void TPanel::SetBorderWidth(int width)
{
    if (assignAndUpdate(this, borderWidth, std::max(0, width)))
        updateControlState();
}

void TPanel::SetColor(const TColor& newColor)
{
    if (assignAndUpdate(this, color, newColor))
        updatePalette();
}

int TPanel::bevelAndBorder() const
{
    return panelBevelAndBorder({borderStyle, bevelOuter, borderWidth, bevelInner});
}

void TPanel::updateControlState()
{
    ControlState& state = controlState(this);
    const Point origin = panelClientOrigin(borderStyle);
    state.clientOrigin = QPoint(origin.x, origin.y);
    state.alignInset = bevelAndBorder();
}

void TPanel::updatePalette()
{
    QPalette ground = palette();
    ground.setColor(QPalette::Window, color);
    setPalette(ground);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QtCanvas canvas(painter);
    paintPanelFace(canvas, Rect::sized(0, 0, width(), height()),
                   {borderStyle, bevelOuter, borderWidth, bevelInner}, color);
}

void TPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignControls(this);
}
