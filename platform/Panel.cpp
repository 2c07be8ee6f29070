#include "Panel.h"

#include "Accessibility.h"
#include "Application.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// One 1-pixel ring: the top and left edges in one colour, the bottom and right edges in the other.
// The bottom-right colour owns the top-right and bottom-left corners, as a 3-D frame is drawn.
void Frame(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    painter.fillRect(QRect(QPoint(l, t), QPoint(r - 1, t)), topLeft);
    painter.fillRect(QRect(QPoint(l, t), QPoint(l, b - 1)), topLeft);
    painter.fillRect(QRect(QPoint(l, b), QPoint(r, b)), bottomRight);
    painter.fillRect(QRect(QPoint(r, t), QPoint(r, b)), bottomRight);
    rect.adjust(1, 1, -1, -1);
}

void Bevel(QPainter& painter, QRect& rect, TBevelCut cut)
{
    if (cut == bvRaised)
        Frame(painter, rect, clBtnHighlight, clBtnShadow);
    else if (cut == bvLowered)
        Frame(painter, rect, clBtnShadow, clBtnHighlight);
}

}  // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted below, so Qt need not clear the ground first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    makeAccessible(this);
}

void TPanel::SetBorderStyle(TBorderStyle style)
{
    if (style == borderStyle)
        return;
    borderStyle = style;
    AlignControls(this);
    update();
}

void TPanel::SetBevelOuter(TBevelCut cut)
{
    if (cut == bevelOuter)
        return;
    bevelOuter = cut;
    AlignControls(this);
    update();
}

void TPanel::SetBevelInner(TBevelCut cut)
{
    if (cut == bevelInner)
        return;
    bevelInner = cut;
    AlignControls(this);
    update();
}

void TPanel::SetBorderWidth(int width)
{
    width = std::max(0, width);
    if (width == borderWidth)
        return;
    borderWidth = width;
    AlignControls(this);
    update();
}

void TPanel::SetColor(const TColor& newColor)
{
    if (newColor == color)
        return;
    color = newColor;
    update();
}

int TPanel::bevelAndBorder() const
{
    return (bevelOuter != bvNone ? 1 : 0) + borderWidth + (bevelInner != bvNone ? 1 : 0);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect rest = rect();
    if (borderStyle == bsSingle) {
        // The sunken window edge: a shadow ring outside, a darker one inside it.
        Frame(painter, rest, clBtnShadow, clBtnHighlight);
        Frame(painter, rest, cl3DDkShadow, cl3DLight);
    }
    Bevel(painter, rest, bevelOuter);
    // The border ring and the inside share the panel colour.
    const QRect ringAndInside = rest;
    rest.adjust(borderWidth, borderWidth, -borderWidth, -borderWidth);
    if (ringAndInside.isValid())
        painter.fillRect(ringAndInside, color);
    if (rest.isValid())
        Bevel(painter, rest, bevelInner);
}

void TPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignControls(this);
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    clicks.press(event);
    event->accept();
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (clicks.release(event, rect()))
        dispatchClick(OnClick, this);
}
