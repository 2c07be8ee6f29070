#include "Backgnd.h"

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
    for (int i = 0; i < int(settings.Colors.size()); ++i)
        gradient.SetColor(i + 1, settings.Colors[i]);
}

void TBackground::invalidate()
{
    stripesValid = false;
    pictureValid = false;
    update();
}

void TBackground::resizeEvent(QResizeEvent* event)
{
    if (event->size().height() != event->oldSize().height())
        stripesValid = false;
    pictureValid = false;
    QWidget::resizeEvent(event);
}

void TBackground::buildPicture()
{
    if (!stripesValid) {
        stripes = BackObj.Gradient.stripes(height());
        stripesValid = true;
    }
    // Drawn in logical coordinates on an image of the device's resolution, so that on a high-DPI
    // screen every stripe keeps its logical rows and nothing is blown up from a 1x picture.
    const qreal ratio = devicePixelRatioF();
    picture = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    paintStripes(painter, rect(), stripes);
    pictureValid = true;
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
    // The picture is a cache of the settings; a move to a screen of another pixel ratio needs a
    // fresh one as much as a change of setting does.
    if (!pictureValid || picture.devicePixelRatio() != devicePixelRatioF())
        buildPicture();
    painter.drawImage(QPoint(0, 0), picture);
}
