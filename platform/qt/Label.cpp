/*
 * Draws one line of text in a widget kept at its size: a new caption or font is stored first, then
 * measured by AdjustBounds, then repainted.
 */
#include "platform/Label.h"

#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(QWidget* parent) : Clickable<QWidget>(parent)
{
    markLightweight(this);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(const QString& newCaption)
{
    caption = newCaption;
    AdjustBounds();
    // A caption of equal width leaves the size unchanged, so the resize alone would not repaint.
    update();
}

void TLabel::setFontSpec(const FontSpec& spec)
{
    applyFont(this, spec);
    AdjustBounds();
    update();
}

void TLabel::AdjustBounds()
{
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(caption), metrics.height());
}

void TLabel::SetFocusControl(QWidget* control)
{
    focusControl = control;
}

QWidget* TLabel::FocusControl() const
{
    return focusControl;
}

void TLabel::paintEvent(QPaintEvent*)
{
    // Transparent: only the text, over whatever lies beneath.
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // The point is the baseline's start, hence the ascent as y.
    painter.drawText(QPoint(0, QFontMetrics(font()).ascent()), caption);
}
