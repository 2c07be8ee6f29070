#include "platform/SpinEdit.h"

#include "platform/Look.h"
#include "platform/Paint.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

// The editing field. With the editor disabled it lets through only what reads or moves, and the
// undo and redo of what Delete did: Delete, the caret and selection keys, select all, copy, undo
// and redo. Everything else that could write is swallowed, whatever modifier is held (Super,
// Ctrl+Alt and AltGr keys carry characters too, and so do invisible format and private-use ones):
// a key that carries a character, Backspace and Enter beep; cut, paste, an input method's text,
// the middle button and a drop do nothing.
//
// Undo cannot bring back what was refused: the line edit's history holds only the edits it made,
// and with typing refused those are Deletes; a step or any other written value (SetValue) starts
// the history afresh, so undo only ever gives back a text the field had since then.
class SpinField : public QLineEdit {
public:
    explicit SpinField(TSpinEdit* editor) : QLineEdit(editor), owner(editor)
    {
        setFrame(false);
        setAcceptDrops(false);  // the application then hands it no drag and no drop
        setContextMenuPolicy(Qt::DefaultContextMenu);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (spinKeyOutcome(kindOf(event), owner->EditorEnabled())) {
        case SpinKeyOutcome::Step:
            owner->step(event->key() == Qt::Key_Up ? +1 : -1);
            break;
        case SpinKeyOutcome::Beep:
            QApplication::beep();
            break;
        case SpinKeyOutcome::Swallow:
            break;
        case SpinKeyOutcome::Pass:
            QLineEdit::keyPressEvent(event);
            return;
        }
        event->accept();
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        if (writingRefused()) {
            event->accept();
            return;
        }
        QLineEdit::inputMethodEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (writingRefused()) {
            event->accept();
            return;
        }
        QLineEdit::contextMenuEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The middle button pastes the X selection.
        if (event->button() == Qt::MiddleButton && writingRefused()) {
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
    // An input method's text, the context menu (cut, paste, delete) and the middle button's paste
    // write without a key being typed.
    bool writingRefused() const
    {
        return spinKeyOutcome(SpinKey::Writing, owner->EditorEnabled()) != SpinKeyOutcome::Pass;
    }

    static SpinKey kindOf(const QKeyEvent* event)
    {
        // Every key-down steps, the keyboard's own repetition included.
        if (event->key() == Qt::Key_Up)
            return SpinKey::Up;
        if (event->key() == Qt::Key_Down)
            return SpinKey::Down;
        if (onlyReadsOrMoves(event))
            return SpinKey::Reading;
        return carriesInput(event) ? SpinKey::Typing : SpinKey::Writing;
    }

    // The keys a disabled editor still hands to the line edit. A list of what may pass, not of
    // what may not: the line edit inserts any key whose text it finds acceptable, with any
    // modifier but Ctrl, so no list of refused keys would be complete.
    static bool onlyReadsOrMoves(const QKeyEvent* event)
    {
        // Shift+Delete cuts.
        if (event->key() == Qt::Key_Delete)
            return !(event->modifiers() & Qt::ShiftModifier);
        static constexpr QKeySequence::StandardKey passing[] = {
            QKeySequence::MoveToNextChar,
            QKeySequence::MoveToPreviousChar,
            QKeySequence::MoveToNextWord,
            QKeySequence::MoveToPreviousWord,
            QKeySequence::MoveToStartOfLine,
            QKeySequence::MoveToEndOfLine,
            QKeySequence::MoveToStartOfBlock,
            QKeySequence::MoveToEndOfBlock,
            QKeySequence::MoveToStartOfDocument,
            QKeySequence::MoveToEndOfDocument,
            QKeySequence::SelectNextChar,
            QKeySequence::SelectPreviousChar,
            QKeySequence::SelectNextWord,
            QKeySequence::SelectPreviousWord,
            QKeySequence::SelectStartOfLine,
            QKeySequence::SelectEndOfLine,
            QKeySequence::SelectStartOfBlock,
            QKeySequence::SelectEndOfBlock,
            QKeySequence::SelectStartOfDocument,
            QKeySequence::SelectEndOfDocument,
            QKeySequence::SelectAll,
            QKeySequence::Deselect,
            QKeySequence::Copy,
            QKeySequence::Undo,
            QKeySequence::Redo,
        };
        for (const QKeySequence::StandardKey key : passing) {
            if (event->matches(key))
                return true;
        }
        return false;
    }
    // What the user meant as typing: Backspace, Enter, or a key that carries a character (not a
    // control code such as Ctrl+Z's), whatever the modifiers.
    static bool carriesInput(const QKeyEvent* event)
    {
        const int key = event->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
        const QString text = event->text();
        return !text.isEmpty() && text.at(0).category() != QChar::Other_Control;
    }

    TSpinEdit* owner;
};

// The two arrows at the right end, up above down. A step needs a completed click (press and
// release over the same arrow); a held arrow repeats while the pointer stays over it.
class SpinButtons : public QWidget {
public:
    explicit SpinButtons(TSpinEdit* editor) : QWidget(editor), owner(editor), repeat(this)
    {
        setFocusPolicy(Qt::NoFocus);
        repeat.setSingleShot(true);
        repeat.setTimerType(Qt::PreciseTimer);
        connect(&repeat, &QTimer::timeout, this, [this] { perform(arrows.timerDue()); });
    }

    // The strip split in two, up above down.
    QRect upRect() const { return box(+1); }
    QRect downRect() const { return box(-1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawButton(painter, upRect(), +1, arrows.pressed() == +1);
        drawButton(painter, downRect(), -1, arrows.pressed() == -1);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton)
            return;
        const auto action = arrows.press(arrowAt(event->position().toPoint()));
        // A click on an arrow puts the keyboard into the field.
        owner->field->setFocus(Qt::MouseFocusReason);
        perform(action);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        event->accept();
        perform(arrows.moved(arrowAt(event->position().toPoint())));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton || arrows.heldArrow() == 0)
            return;
        perform(arrows.release(arrowAt(event->position().toPoint())));
    }

private:
    QRect box(int direction) const
    {
        const Rect r = spinArrowBox({width(), height()}, direction);
        return {r.left, r.top, r.width(), r.height()};
    }

    int arrowAt(const QPoint& pos) const
    {
        if (upRect().contains(pos))
            return +1;
        if (downRect().contains(pos))
            return -1;
        return 0;
    }

    void perform(const SpinRepeat::Action& action)
    {
        const int pressedBefore = shownPressed;
        if (action.timer == SpinRepeat::stopTimer)
            repeat.stop();
        else if (action.timer > 0)
            repeat.start(action.timer);
        shownPressed = arrows.pressed();
        if (shownPressed != pressedBefore)
            update();
        if (action.step != 0)
            owner->step(action.step);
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
        const auto points =
            spinArrowTriangle({r.left(), r.top(), r.right() + 1, r.bottom() + 1}, direction, down);
        QPoint triangle[3];
        for (int i = 0; i < 3; ++i)
            triangle[i] = {points[i].x, points[i].y};
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(clBlack));
        painter.drawPolygon(triangle, 3);
        painter.restore();
    }

    TSpinEdit* owner;
    QTimer repeat;  // a child, so that the tests find it
    SpinRepeat arrows;
    int shownPressed = 0;  // the arrow drawn pressed in
};

TSpinEdit::TSpinEdit(QWidget* parent) : QWidget(parent)
{
    registerControl(this);
    field = new SpinField(this);
    buttons = new SpinButtons(this);
    setFocusProxy(field);
    setAutoFillBackground(true);
    applyControlLook(this);
    // The field starts empty rather than with a text of its own: a text laid out now would be laid
    // out in the default font, only to be laid out again when the editor's own font and value
    // arrive. An empty field reads as MinValue, the value a fresh editor has anyway.
    SetColor(color);
    layOut();
}

void TSpinEdit::applySettings(const TSpinEditSettings& settings)
{
    applySpinEditSettings(*this, settings);
}

int TSpinEdit::Value() const
{
    return range.valueOf(field->text().toLatin1().toStdString());
}

void TSpinEdit::SetValue(int value)
{
    field->setText(QString::number(range.clamp(value)));
}

QString TSpinEdit::Text() const
{
    return field->text();
}

void TSpinEdit::SetMinValue(int v)
{
    range.MinValue = v;
}

void TSpinEdit::SetMaxValue(int v)
{
    range.MaxValue = v;
}

void TSpinEdit::SetIncrement(int v)
{
    range.Increment = v;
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

void TSpinEdit::setFontSpec(const FontSpec& spec)
{
    // Set once, on the editor as a whole: the field and the arrows take font and text colour from
    // it, so the field lays out its text once. The field's own palette holds only its ground
    // (SetColor), which this leaves as it is.
    applyFont(this, spec);
}

QRect TSpinEdit::arrowRect(int direction) const
{
    return (direction > 0 ? buttons->upRect() : buttons->downRect()).translated(buttons->pos());
}

void TSpinEdit::step(int direction)
{
    SetValue(range.stepped(field->text().toLatin1().toStdString(), direction));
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
    if (const auto clamped = range.onLeaving(field->text().toLatin1().toStdString()))
        SetValue(*clamped);
}

void TSpinEdit::layOut()
{
    const int stripWidth = std::min(buttonWidth, width());
    field->setGeometry(0, 0, width() - stripWidth, height());
    buttons->setGeometry(width() - stripWidth, 0, stripWidth, height());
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
