#include "decorations/ShadowButton.h"

#include "platform/InputWatcher.h"
#include "platform/Paint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
constexpr int maxDeepth = 12;
}  // namespace

TShadowButton::TShadowButton(QWidget* parent) : TClickSource<QWidget>(parent)
{
    registerControl(this);
    // The application's count of left presses runs from before this button's first press.
    InputWatcher::instance();
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted by paintEvent, starting with the erase in the parent's colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShadowButton::applySettings(const TShadowButtonSettings& settings)
{
    SetShadow(settings.Shadow);
    SetShape(settings.Shape);
    SetBorder(settings.Border);
    SetBorderColor(settings.BorderColor);
    SetDeepth(settings.Deepth);
}

void TShadowButton::SetCaption(const QString& value)
{
    assignAndUpdate(this, caption, value);
}

void TShadowButton::SetColor(const TColor& value)
{
    assignAndUpdate(this, color, value);
}

void TShadowButton::SetShadow(bool value)
{
    assignAndUpdate(this, shadow, value);
}

void TShadowButton::SetShape(TShadowShape value)
{
    assignAndUpdate(this, shape, value);
}

void TShadowButton::SetBorder(bool value)
{
    assignAndUpdate(this, border, value);
}

void TShadowButton::SetBorderColor(const TColor& value)
{
    assignAndUpdate(this, borderColor, value);
}

void TShadowButton::SetDeepth(int value)
{
    if (value >= 0 && value <= maxDeepth)
        assignAndUpdate(this, deepth, value);
}

void TShadowButton::setFontSpec(const TFontSpec& spec)
{
    applyFont(this, spec);
    update();
}

TColor TShadowButton::groundColor() const
{
    // The parent's window colour, which Qt passes on to the button's palette (a panel's is its
    // colour).
    return palette().color(QPalette::Window);
}

namespace {

// The ellipse or rectangle that covers exactly the pixels of the box.
void drawShape(QPainter& painter, TShadowShape shape, const QRect& box, const TColor& fill,
               const TColor& outline)
{
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    const QRectF path = inscribedPath(box);
    if (shape == stEllipse)
        painter.drawEllipse(path);
    else
        painter.drawRect(path);
}

}  // namespace

void TShadowButton::paintShadow(QPainter& painter) const
{
    const QRect box(deepth, deepth, width() - deepth, height() - deepth);
    if (box.width() < 1 || box.height() < 1)
        return;
    drawShape(painter, shape, box, clBtnShadow, clBtnShadow);
}

void TShadowButton::paintFace(QPainter& painter, int offset) const
{
    const QRect box(offset, offset, width() - deepth, height() - deepth);
    if (box.width() < 1 || box.height() < 1)
        return;
    drawShape(painter, shape, box, color, border ? borderColor : color);
}

void TShadowButton::paintCaption(QPainter& painter, int offset) const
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
    painter.fillRect(rect(), groundColor());
    if (pressed) {
        paintFace(painter, deepth);
        paintCaption(painter, deepth);
        return;
    }
    if (shadow)
        paintShadow(painter);
    paintFace(painter, 0);
    paintCaption(painter, 0);
}

void TShadowButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    notePress();
    pressed = true;
    armed = true;
    repaint();
}

void TShadowButton::notePress()
{
    previousPressSerial = pressSerial;
    const InputWatcher* watcher = InputWatcher::instance();
    pressSerial = watcher ? watcher->leftPresses() : 0;
    pressSeen = true;
}

void TShadowButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Depending on the platform the second press of a double click arrives as a press followed by
    // this event, or as this event alone: either way it sinks the face, and it disarms the release
    // when the press before it was on this button too. Events sent to the button directly never
    // pass a window and leave the count as it was, so a difference of 0 counts as consecutive.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (!pressSeen)
        notePress();
    const bool secondOfMine = previousPressSerial >= 0 && pressSerial - previousPressSerial <= 1;
    pressed = true;
    armed = !secondOfMine;
    repaint();
}

void TShadowButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !pressed)
        return;
    pressSeen = false;
    const bool run = armed && rect().contains(event->position().toPoint());
    armed = false;
    // The command runs while the face is still sunk, so the user sees the button held down for
    // as long as it takes; only then does it come back up.
    if (run) {
        QPointer<TShadowButton> self(this);
        click();
        if (!self)
            return;
    }
    pressed = false;
    repaint();
}
