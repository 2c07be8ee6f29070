#include "decorations/Backgnd.h"

#include <QPainter>
#include <QResizeEvent>

void TBackObj::SetBackStyle(TBackStyle style)
{
    if (style == backStyle)
        return;
    backStyle = style;
    if (changed)
        changed();
}

void TBackObj::SetColor(const TColor& c)
{
    if (c == color)
        return;
    color = c;
    if (changed)
        changed();
}

TBackground::TBackground(QWidget* parent) : TClickable<QWidget>(parent)
{
    markLightweight(this);
    SetAlign(this, alClient);
    BackObj.changed = [this] { invalidate(); };
    BackObj.Gradient.OnChange = [this] { invalidate(); };
}

void TBackground::applySettings(const TBackgroundSettings& settings)
{
    BackObj.SetBackStyle(settings.BackStyle);
    BackObj.SetColor(settings.Color);
    TGradient& gradient = BackObj.Gradient;
    gradient.SetGradientStyle(settings.GradientStyle);
    gradient.SetLineDirection(settings.LineDirection);
    gradient.SetLineSize(settings.LineSize);
    gradient.SetColorCount(settings.ColorCount);
    for (int i = 0; i < int(settings.colors.size()); ++i)
        gradient.SetColor(i + 1, settings.colors[i]);
}

void TBackground::invalidate()
{
    stripesValid = false;
    update();
}

void TBackground::resizeEvent(QResizeEvent* event)
{
    if (event->size().height() != event->oldSize().height())
        stripesValid = false;
    QWidget::resizeEvent(event);
}

void TBackground::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    if (BackObj.BackStyle() == bgColor) {
        painter.fillRect(rect(), BackObj.Color());
        return;
    }
    // The picture is its list of stripes, filled straight onto the window's surface. Going
    // through an image of our own and drawImage() would give the same pixels but costs a copy,
    // and Qt's raster engine hands large image blends to a thread pool that it starts on first
    // use; solid fills never need it. In logical coordinates, so on a high-DPI screen every stripe
    // keeps its logical rows.
    if (!stripesValid) {
        stripes = BackObj.Gradient.stripes(height());
        stripesValid = true;
    }
    paintStripes(painter, rect(), stripes);
}
