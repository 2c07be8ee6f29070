#include "platform/Panel.h"

#include "platform/Paint.h"

#include <QPainter>
#include <QPalette>

namespace {

void paintBevel(QPainter& painter, QRect& rect, TBevelCut cut)
{
    if (cut == bvRaised)
        paintBevelRing(painter, rect, clBtnHighlight, clBtnShadow);
    else if (cut == bvLowered)
        paintBevelRing(painter, rect, clBtnShadow, clBtnHighlight);
}

}  // namespace

TPanel::TPanel(QWidget* parent) : TClickable<QWidget>(parent)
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
    return (bevelOuter != bvNone ? 1 : 0) + borderWidth + (bevelInner != bvNone ? 1 : 0);
}

void TPanel::updateControlState()
{
    TControlState& state = controlState(this);
    state.clientOrigin = borderStyle == bsSingle ? QPoint(2, 2) : QPoint(0, 0);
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
    QRect rest = rect();
    if (borderStyle == bsSingle) {
        // The sunken window edge: a shadow ring outside, a darker one inside it.
        paintBevelRing(painter, rest, clBtnShadow, clBtnHighlight);
        paintBevelRing(painter, rest, cl3DDkShadow, cl3DLight);
    }
    paintBevel(painter, rest, bevelOuter);
    // The border ring and the inside share the panel colour.
    const QRect ringAndInside = rest;
    rest.adjust(borderWidth, borderWidth, -borderWidth, -borderWidth);
    if (ringAndInside.isValid())
        painter.fillRect(ringAndInside, color);
    if (rest.isValid())
        paintBevel(painter, rest, bevelInner);
}

void TPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignControls(this);
}
