#include "Label.h"

#include "Application.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

TLabel::TLabel(QWidget* parent) : QWidget(parent)
{
    MarkLightweight(this);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(const QString& newCaption)
{
    caption = newCaption;
    AdjustBounds();
    update();
}

void TLabel::SetFocusControl(QWidget* control)
{
    focusControl = control;
}

QWidget* TLabel::FocusControl() const
{
    return focusControl;
}

void TLabel::SetFontSpec(const TFontSpec& spec)
{
    ApplyFont(this, spec);
    AdjustBounds();
    update();
}

void TLabel::AdjustBounds()
{
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(caption), metrics.height());
}

void TLabel::paintEvent(QPaintEvent*)
{
    // Transparent: only the text, over whatever lies beneath.
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint(0, QFontMetrics(font()).ascent()), caption);
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    clicks.Press(event);
    event->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (clicks.Release(event, rect()))
        DispatchClick(OnClick, this);
}
