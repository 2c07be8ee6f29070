#include "ShadowButton.h"

#include "Application.h"
#include "Panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
constexpr int MaxDeepth = 12;
}

TShadowButton::TShadowButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted by paintEvent, starting with the erase in the parent's colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShadowButton::SetCaption(const QString& value)
{
    if (value == caption)
        return;
    caption = value;
    update();
}

void TShadowButton::SetColor(const TColor& value)
{
    if (value == color)
        return;
    color = value;
    update();
}

void TShadowButton::SetShadow(bool value)
{
    if (value == shadow)
        return;
    shadow = value;
    update();
}

void TShadowButton::SetShape(TShadowShape value)
{
    if (value == shape)
        return;
    shape = value;
    update();
}

void TShadowButton::SetBorder(bool value)
{
    if (value == border)
        return;
    border = value;
    update();
}

void TShadowButton::SetBorderColor(const TColor& value)
{
    if (value == borderColor)
        return;
    borderColor = value;
    update();
}

void TShadowButton::SetDeepth(int value)
{
    if (value < 0 || value > MaxDeepth || value == deepth)
        return;
    deepth = value;
    update();
}

void TShadowButton::SetFontSpec(const TFontSpec& spec)
{
    ApplyFont(this, spec);
    update();
}

TColor TShadowButton::GroundColor() const
{
    const QWidget* parent = parentWidget();
    if (const auto* panel = qobject_cast<const TPanel*>(parent))
        return panel->Color();
    return (parent ? parent : this)->palette().color(QPalette::Window);
}

void TShadowButton::PaintShadow(QPainter& painter) const
{
    const QRect box(deepth, deepth, width() - deepth, height() - deepth);
    if (box.isEmpty())
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(clBtnShadow);
    if (shape == stEllipse)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
}

void TShadowButton::PaintFace(QPainter& painter, int offset) const
{
    QRect box(offset, offset, width() - deepth, height() - deepth);
    if (box.isEmpty())
        return;
    painter.setBrush(color);
    if (border) {
        // A 1-pixel pen runs along the right and bottom edges of the rectangle it is given, one
        // pixel further out than the fill, so the box shrinks by one to keep the outline inside.
        painter.setPen(QPen(borderColor, 1));
        box.adjust(0, 0, -1, -1);
    } else {
        painter.setPen(Qt::NoPen);
    }
    if (shape == stEllipse)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
}

void TShadowButton::PaintCaption(QPainter& painter, int offset) const
{
    if (caption.isEmpty())
        return;
    const QFontMetrics metrics(font());
    const int left = (width() - deepth - metrics.horizontalAdvance(caption)) / 2;
    const int top = (height() - deepth - metrics.height()) / 2;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint(left + offset, top + offset + metrics.ascent()), caption);
}

void TShadowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), GroundColor());
    if (pressed) {
        PaintFace(painter, deepth);
        PaintCaption(painter, deepth);
        return;
    }
    if (shadow)
        PaintShadow(painter);
    PaintFace(painter, 0);
    PaintCaption(painter, 0);
}

void TShadowButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    pressed = true;
    armed = true;
    repaint();
}

void TShadowButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Depending on the platform the second press of a double click arrives as a press followed by
    // this event, or as this event alone: either way it sinks the face and disarms the release.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    pressed = true;
    armed = false;
    repaint();
}

void TShadowButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !pressed)
        return;
    const bool run = armed && rect().contains(event->position().toPoint());
    armed = false;
    // The command runs while the face is still sunk, so the user sees the button held down for
    // as long as it takes; only then does it come back up.
    if (run) {
        QPointer<TShadowButton> self(this);
        DispatchClick(OnClick, this);
        if (!self)
            return;
    }
    pressed = false;
    repaint();
}
