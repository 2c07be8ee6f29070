#include "platform/CheckBox.h"

#include "platform/Look.h"

#include <QPainter>

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent)
{
    registerControl(this);
    applyControlLook(this);
    setTristate(false);
    setAutoFillBackground(true);
    setLayoutDirection(Qt::LeftToRight);  // the box at the left, the caption at its right
}

void TCheckBox::applySettings(const TCheckBoxSettings& settings)
{
    SetChecked(settings.Checked);
}

bool TCheckBox::Checked() const
{
    return checkState() == Qt::Checked;
}

void TCheckBox::SetChecked(bool checked)
{
    setChecked(checked);
}

void TCheckBox::SetCaption(const QString& caption)
{
    setText(caption);
}

void TCheckBox::SetColor(const TColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    setPalette(p);
    update();
}

void TCheckBox::setFontSpec(const FontSpec& spec)
{
    applyFont(this, spec);
}

void TCheckBox::paintEvent(QPaintEvent* event)
{
    // The style may leave parts of the rectangle alone; the whole ground is the box's colour.
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
    }
    QCheckBox::paintEvent(event);
}
