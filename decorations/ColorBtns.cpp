#include "decorations/ColorBtns.h"

#include "decorations/Gradient.h"
#include "platform/InputWatcher.h"
#include "platform/Paint.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// c + n and c - n: every channel moved by n and clamped, so a key colour never wraps round.
TColor shifted(const TColor& c, int n)
{
    auto channel = [n](int v) { return std::clamp(v + n, 0, 255); };
    return TColor(channel(c.red()), channel(c.green()), channel(c.blue()));
}

// The gradient face's stripes are two rows tall.
constexpr int faceLineSize = 2;

}  // namespace

TColor95Button::TColor95Button(QWidget* parent) : TClickSource<QWidget>(parent)
{
    markLightweight(this);
    // Hover follows the pointer over the whole window, also while the left button is held from a
    // press elsewhere, when Qt's grab holds back this button's enter and leave events.
    if (InputWatcher* watcher = InputWatcher::instance())
        connect(watcher, &InputWatcher::pointerMovedInWindow, this, &TColor95Button::windowPointerMoved);
    // Moves over the button reach it also while no mouse button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void TColor95Button::applySettings(const TColorButtonSettings& settings)
{
    SetStyle(settings.Style);
    SetOptions(settings.Options);
}

void TColor95Button::SetStyle(TButtonStyle95 value)
{
    assignAndUpdate(this, style, value);
}

void TColor95Button::SetColor(const TColor& value)
{
    assignAndUpdate(this, color, value);
}

void TColor95Button::SetOptions(int value)
{
    assignAndUpdate(this, options, value);
}

void TColor95Button::SetCaption(const QString& value)
{
    assignAndUpdate(this, caption, value);
}

void TColor95Button::setFontSpec(const TFontSpec& spec)
{
    applyFont(this, spec);
    update();
}

TButtonState95 TColor95Button::state() const
{
    if (held && inside)
        return bs95Pressed;
    if (hovered && (options & boShowMouseFocus))
        return bs95Hovered;
    return bs95Normal;
}

QRect TColor95Button::innerRect() const
{
    const int inset = state() == bs95Pressed ? 3 : 2;
    return QRect(QPoint(inset, inset), QPoint(width() - inset - 1, height() - inset - 1));
}

TColor TColor95Button::captionColor() const
{
    if (!(options & boAutoBlackWhiteText))
        return palette().color(QPalette::WindowText);
    // 0.20 R + 0.50 G + 0.30 B, rounded, at least 128; in tenths that is 2R + 5G + 3B >= 1275,
    // which keeps floating-point noise away from the threshold.
    const int tenths = 2 * color.red() + 5 * color.green() + 3 * color.blue();
    return tenths >= 1275 ? clBlack : clWhite;
}

void TColor95Button::paintGradientFace(QPainter& painter, bool down) const
{
    const int w = width();
    const int h = height();
    // The bevel lies on (0, 0)-(W - 1, H - 1); the last column and row stay unpainted.
    const TColor light = shifted(color, 24);
    const TColor dark = shifted(color, -96);
    const TColor topLeft = down ? dark : light;
    const TColor bottomRight = down ? light : dark;
    QRect bevel(QPoint(0, 0), QPoint(w - 2, h - 2));
    if (bevel.width() <= 0 || bevel.height() <= 0)
        return;
    paintBevelRing(painter, bevel, topLeft, bottomRight);

    // Inside the bevel: rows 1 to H - 3, columns 1 to W - 3. The segments are (H - 4) div n rows
    // and, like the rows, count from the button's top edge.
    const QRect area(QPoint(1, 1), QPoint(w - 3, h - 3));
    if (area.isEmpty())
        return;
    const std::vector<TColor> keys =
        down ? std::vector<TColor>{color, shifted(color, -24), shifted(color, -64)}
             : std::vector<TColor>{shifted(color, 24), color, shifted(color, -24), shifted(color, -48)};
    const int n = int(keys.size()) - 1;
    paintStripes(painter, area,
                 lineGradientStripes(area.top(), area.bottom() + 1, (h - 4) / n, faceLineSize, keys, n));
}

void TColor95Button::paintEllipseFace(QPainter& painter, bool down) const
{
    const QRect box(QPoint(2, 2), QPoint(width() - 3, height() - 3));
    if (box.width() < 2 || box.height() < 2)
        return;
    const QRectF path = inscribedPath(box);
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
    painter.drawEllipse(path);

    // The rim, in two halves split by the line from upper right to lower left: each half drawn
    // 2 pixels wide, then 1 pixel wide along the same outline, for a soft 3-D edge.
    struct Rim {
        int wide;
        int narrow;
    };
    const Rim upperLeft = down ? Rim{-48, -96} : Rim{60, 12};
    const Rim lowerRight = down ? Rim{64, 48} : Rim{-48, -100};
    painter.setBrush(Qt::NoBrush);
    auto half = [&](int startDegrees, const Rim& rim) {
        painter.setPen(QPen(shifted(color, rim.wide), 2));
        painter.drawArc(path, startDegrees * 16, 180 * 16);
        painter.setPen(QPen(shifted(color, rim.narrow), 1));
        painter.drawArc(path, startDegrees * 16, 180 * 16);
    };
    half(45, upperLeft);
    half(225, lowerRight);
}

void TColor95Button::paintHoverFill(QPainter& painter) const
{
    const TColor highlight = shifted(color, 24);
    if (style == bsEllipse) {
        const QRect box(QPoint(3, 3), QPoint(width() - 4, height() - 4));
        if (box.width() < 2 || box.height() < 2)
            return;
        painter.setPen(QPen(highlight, 1));
        painter.setBrush(highlight);
        painter.drawEllipse(inscribedPath(box));
        return;
    }
    const QRect inner = innerRect();
    if (!inner.isEmpty())
        painter.fillRect(inner, highlight);
}

void TColor95Button::paintCaption(QPainter& painter) const
{
    if (caption.isEmpty())
        return;
    const QRect inner = innerRect();
    const QFontMetrics metrics(font());
    const int left = inner.left() + (inner.width() - metrics.horizontalAdvance(caption) + 1) / 2;
    const int top = inner.top() + (inner.height() - metrics.height() + 1) / 2;
    painter.setFont(font());
    painter.setPen(captionColor());
    painter.drawText(QPoint(left, top + metrics.ascent()), caption);
}

void TColor95Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TButtonState95 current = state();
    const bool down = current == bs95Pressed;
    if (style == bsEllipse)
        paintEllipseFace(painter, down);
    else
        paintGradientFace(painter, down);
    if (current == bs95Hovered)
        paintHoverFill(painter);
    paintCaption(painter);
}

void TColor95Button::press()
{
    held = true;
    inside = true;
    hovered = true;
    repaint();
}

void TColor95Button::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        press();
}

void TColor95Button::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press like the first, so its release counts too.
    event->accept();
    if (event->button() == Qt::LeftButton)
        press();
}

void TColor95Button::mouseMoveEvent(QMouseEvent* event)
{
    // The move has reached windowPointerMoved already, through the window.
    event->accept();
}

void TColor95Button::windowPointerMoved(QWidget* window, QWidget* under)
{
    // The buttons of that window hear whether the pointer is now over them. Enter and leave events
    // still cover the crossings that come without a move (the pointer leaving the window, the
    // release of a grab).
    for (const QObject* owner = parent(); owner; owner = owner->parent())
        if (owner == window) {
            pointerOver(under == this);
            return;
        }
}

void TColor95Button::pointerOver(bool over)
{
    const TButtonState95 before = state();
    hovered = over;
    if (held)
        inside = over;
    if (state() != before)
        repaint();
}

void TColor95Button::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !held)
        return;
    const bool over = rect().contains(event->position().toPoint());
    held = false;
    inside = false;
    hovered = over;
    // The face is back to normal or hovered on the screen before the command runs.
    repaint();
    if (over)
        click();
}

void TColor95Button::enterEvent(QEnterEvent* event)
{
    pointerOver(true);
    QWidget::enterEvent(event);
}

void TColor95Button::leaveEvent(QEvent* event)
{
    pointerOver(false);
    QWidget::leaveEvent(event);
}
