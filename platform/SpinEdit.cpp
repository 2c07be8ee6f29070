#include "SpinEdit.h"

#include "Paint.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

// The editing field. It lets through what reads or moves (caret keys, Delete, selection, copy),
// and with the editor disabled swallows what would type: printable keys, Backspace and Enter beep,
// cut and paste (by key, context menu, middle button or drop) do nothing.
class SpinField : public QLineEdit {
public:
    explicit SpinField(TSpinEdit* owner) : QLineEdit(owner), owner(owner)
    {
        setFrame(false);
        setAcceptDrops(false);
        setContextMenuPolicy(Qt::DefaultContextMenu);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            // Every key-down steps, the keyboard's own repetition included.
            owner->step(event->key() == Qt::Key_Up ? +1 : -1);
            event->accept();
            return;
        }
        if (!owner->EditorEnabled()) {
            if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)
                || isShift(event, Qt::Key_Insert) || isShift(event, Qt::Key_Delete)) {
                event->accept();
                return;
            }
            if (types(event)) {
                QApplication::beep();
                event->accept();
                return;
            }
        }
        QLineEdit::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        if (!owner->EditorEnabled()) {
            event->accept();
            return;
        }
        QLineEdit::inputMethodEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!owner->EditorEnabled()) {
            event->accept();
            return;
        }
        QLineEdit::contextMenuEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The middle button pastes the X selection.
        if (event->button() == Qt::MiddleButton && !owner->EditorEnabled()) {
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        owner->clampOnExit();
    }

private:
    static bool isShift(const QKeyEvent* event, int key)
    {
        return event->key() == key && (event->modifiers() & Qt::ShiftModifier);
    }
    static bool types(const QKeyEvent* event)
    {
        const int key = event->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
        if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const QString text = event->text();
        return !text.isEmpty() && text.at(0).isPrint();
    }

    TSpinEdit* owner;
};

// The two arrows at the right end, up above down. A step needs a completed click (press and
// release over the same arrow); a held arrow repeats while the pointer stays over it.
class SpinButtons : public QWidget {
public:
    explicit SpinButtons(TSpinEdit* owner) : QWidget(owner), owner(owner)
    {
        setFocusPolicy(Qt::NoFocus);
        repeat.setSingleShot(true);
        repeat.setTimerType(Qt::PreciseTimer);
        connect(&repeat, &QTimer::timeout, this, [this] { repeatStep(); });
    }

    QRect upRect() const { return {0, 0, width(), height() / 2}; }
    QRect downRect() const { return {0, height() / 2, width(), height() - height() / 2}; }
    int pendingDelay() const { return repeat.isActive() ? repeat.interval() : -1; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawButton(painter, upRect(), +1, held == +1 && over);
        drawButton(painter, downRect(), -1, held == -1 && over);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton)
            return;
        held = arrowAt(event->position().toPoint());
        over = held != 0;
        // A click on an arrow puts the keyboard into the field.
        owner->field->setFocus(Qt::MouseFocusReason);
        if (held != 0)
            repeat.start(TSpinEdit::RepeatDelay);
        update();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        event->accept();
        if (held == 0)
            return;
        const bool nowOver = arrowAt(event->position().toPoint()) == held;
        if (nowOver == over)
            return;
        over = nowOver;
        // Off the arrow nothing repeats; back on it, the repetition goes on at its interval.
        if (over)
            repeat.start(TSpinEdit::RepeatInterval);
        else
            repeat.stop();
        update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton || held == 0)
            return;
        const int direction = held;
        const bool completed = arrowAt(event->position().toPoint()) == direction;
        held = 0;
        over = false;
        repeat.stop();
        update();
        if (completed)
            owner->step(direction);
    }

private:
    int arrowAt(const QPoint& pos) const
    {
        if (upRect().contains(pos))
            return +1;
        if (downRect().contains(pos))
            return -1;
        return 0;
    }

    void repeatStep()
    {
        if (held == 0 || !over)
            return;
        owner->step(held);
        repeat.start(TSpinEdit::RepeatInterval);
    }

    static void drawButton(QPainter& painter, const QRect& r, int direction, bool down)
    {
        if (r.width() <= 0 || r.height() <= 0)
            return;
        painter.fillRect(r, clBtnFace);
        // A raised edge, pressed in while held over.
        QRect edge = r;
        paintBevelRing(painter, edge, down ? clBtnShadow : clBtnHighlight,
                       down ? clBtnHighlight : clBtnShadow);
        // A small solid triangle in the middle, pointing up or down.
        const int half = std::max(1, std::min((r.width() - 6) / 2, (r.height() - 4) / 2));
        const QPoint c = r.center() + (down ? QPoint(1, 1) : QPoint());
        const int tip = direction > 0 ? c.y() - half / 2 : c.y() + half / 2;
        const int base = direction > 0 ? tip + half : tip - half;
        const QPoint triangle[3] = {{c.x(), tip}, {c.x() - half, base}, {c.x() + half, base}};
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(clBlack);
        painter.drawPolygon(triangle, 3);
        painter.restore();
    }

    TSpinEdit* owner;
    QTimer repeat;
    int held = 0;  // +1 up, -1 down, 0 none
    bool over = false;
};

TSpinEdit::TSpinEdit(QWidget* parent) : QWidget(parent)
{
    registerControl(this);
    field = new SpinField(this);
    buttons = new SpinButtons(this);
    setFocusProxy(field);
    setAutoFillBackground(true);
    field->setText(QString::number(clamp(0)));
    SetColor(color);
    layOut();
}

void TSpinEdit::applySettings(const TSpinEditSettings& settings)
{
    // The bounds first: writing the value clamps it to them.
    SetMinValue(settings.MinValue);
    SetMaxValue(settings.MaxValue);
    SetMaxLength(settings.MaxLength);
    SetEditorEnabled(settings.EditorEnabled);
    SetIncrement(settings.Increment);
    SetValue(settings.Value);
}

int TSpinEdit::clamp(int value) const
{
    // With equal bounds there is no range to keep to.
    if (maxValue != minValue) {
        if (value < minValue)
            return minValue;
        if (value > maxValue)
            return maxValue;
    }
    return value;
}

int TSpinEdit::Value() const
{
    bool ok = false;
    const int value = field->text().toInt(&ok, 10);
    return ok ? value : minValue;
}

void TSpinEdit::SetValue(int value)
{
    field->setText(QString::number(clamp(value)));
}

QString TSpinEdit::Text() const
{
    return field->text();
}

void TSpinEdit::SetMinValue(int v)
{
    minValue = v;
}

void TSpinEdit::SetMaxValue(int v)
{
    maxValue = v;
}

void TSpinEdit::SetIncrement(int v)
{
    increment = v;
}

void TSpinEdit::SetMaxLength(int v)
{
    // Qt takes 0 as "nothing fits"; a length of 0 means no limit here.
    field->setMaxLength(v > 0 ? v : 32767);
}

void TSpinEdit::SetEditorEnabled(bool enabled)
{
    editorEnabled = enabled;
    field->setAttribute(Qt::WA_InputMethodEnabled, enabled);
}

void TSpinEdit::SetColor(const TColor& newColor)
{
    color = newColor;
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Base, color);
    setPalette(p);
    QPalette e = field->palette();
    e.setColor(QPalette::Base, color);
    field->setPalette(e);
    update();
}

void TSpinEdit::setFontSpec(const TFontSpec& spec)
{
    applyFont(this, spec);
    applyFont(field, spec);
    SetColor(color);
}

QRect TSpinEdit::upButtonRect() const
{
    return buttons->upRect().translated(buttons->pos());
}

QRect TSpinEdit::downButtonRect() const
{
    return buttons->downRect().translated(buttons->pos());
}

int TSpinEdit::pendingRepeatDelay() const
{
    return buttons->pendingDelay();
}

void TSpinEdit::step(int direction)
{
    SetValue(Value() + direction * increment);
}

TSpinEdit::~TSpinEdit()
{
    // The field goes first, while this is still a whole spin editor: a field that holds the focus
    // loses it as its parent is torn down, and its focus-out clamps through the owner.
    delete field;
    field = nullptr;
}

void TSpinEdit::clampOnExit()
{
    const int value = Value();
    if (clamp(value) != value)
        SetValue(value);
}

void TSpinEdit::layOut()
{
    const int buttonWidth = std::min(ButtonWidth, width());
    field->setGeometry(0, 0, width() - buttonWidth, height());
    buttons->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
}

bool TSpinEdit::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        layOut();
        break;
    case QEvent::CursorChange:
        // A cursor set on the editor shows over its field too; without one the field keeps its
        // text cursor.
        if (testAttribute(Qt::WA_SetCursor)) {
            field->unsetCursor();
            buttons->unsetCursor();
        } else {
            field->setCursor(Qt::IBeamCursor);
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
