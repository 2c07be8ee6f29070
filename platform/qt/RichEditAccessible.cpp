#include "platform/qt/RichEditAccessible.h"

#include "platform/Accessibility.h"
#include "platform/RichEdit.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// The text area is editable text that is read-only: a screen reader reads its lines, moves the
// caret and selects through the text interface, and can neither type nor delete, so there is no
// editable text interface. Qt's own description does the same over a plain text edit; this one
// gives its rectangles in the screen's pixels. Lines are the area's lines, since it never wraps.
// The viewport is where the lines are drawn, a part of the area; the scroll bars' holders only
// hold them, so the scroll bars are the area's children in the tree.
class RichEditAccessible : public Accessible<TRichEdit>, public QAccessibleTextInterface {
public:
    explicit RichEditAccessible(TRichEdit* area) : Accessible(area, QAccessible::EditableText)
    {
        // Qt may have described the scroll bars already, while the area was still being made and
        // not yet a text area of ours (Qt 6.8 does, as the area's constructor hides them); that
        // description goes, so that the next question about them gets ours.
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            QAccessibleInterface* described = QAccessible::queryAccessibleInterface(bar);
            if (described && !dynamic_cast<AccessibleWidget*>(described))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
        }
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                               : Accessible::interface_cast(t);
    }
    using Accessible::text;

    QAccessible::State state() const override
    {
        QAccessible::State s = Accessible::state();
        s.readOnly = control()->isReadOnly();
        s.editable = !s.readOnly;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // The text interface, over the area's document, caret and selection.
    int characterCount() const override { return std::max(0, document()->characterCount() - 1); }
    // Lines end in a line break, as a screen reader reads text (the document's own paragraph
    // separator is no character it knows).
    QString text(int start, int end) const override
    {
        return span(start, end).selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        *start = *end = -1;
        // At the end, the unit that ends there: the line, sentence or word the caret stands after.
        if (offset < 0 || offset > characterCount())
            return {};
        return found(boundaries(offset, type), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override
    {
        *start = *end = -1;
        if (offset < 0 || offset > characterCount())
            return {};
        const auto [from, to] = boundaries(offset, type);
        if (from <= 0)
            return {};
        return found(boundaries(from - 1, type), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override
    {
        *start = *end = -1;
        const int count = characterCount();
        if (offset < 0 || offset > count)
            return {};
        const auto [from, to] = boundaries(offset, type);
        if (to >= count)
            return {};
        return found(boundaries(to, type), start, end);
    }

    int cursorPosition() const override { return control()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = control()->textCursor();
        cursor.setPosition(clamped(position));
        control()->setTextCursor(cursor);
    }
    int selectionCount() const override { return control()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        const QTextCursor cursor = control()->textCursor();
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = control()->textCursor();
        cursor.clearSelection();
        control()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            control()->setTextCursor(span(start, end));
    }

    QRect characterRect(int offset) const override
    {
        // From the caret's place before the character, as high as its line and as wide as the
        // character in the area's one font; a line's end is as wide as a blank. So is the end of
        // the text, where the caret stands after an append: a screen reader asks where the caret
        // is by its offset, and one told of no place there takes the caret for one off the screen.
        if (offset < 0 || offset > characterCount())
            return {};
        QTextCursor cursor(document());
        cursor.setPosition(offset);
        const QRect caret = control()->cursorRect(cursor);
        const QChar character = document()->characterAt(offset);
        const QFontMetrics metrics(control()->font());
        const int width = character == QChar::ParagraphSeparator ? metrics.horizontalAdvance(u' ')
                                                                 : metrics.horizontalAdvance(character);
        return screenPixels(control()->viewport(), QRect(caret.left(), caret.top(), width, caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The character under the point, -1 where there is none (beside the end of a line, below
        // the last one).
        const QPoint local = fromScreenPixels(control()->viewport(), point);
        const int nearest = control()->cursorForPosition(local).position();
        for (const int offset : {nearest, nearest - 1}) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }
    void scrollToSubstring(int start, int end) override
    {
        // Brings the start of the text into view, leaving the caret and the selection where they
        // are; a plain text area scrolls by whole lines down and by pixels across.
        Q_UNUSED(end);
        QTextCursor cursor(document());
        cursor.setPosition(clamped(start));
        const QRect view = control()->viewport()->rect();
        if (!view.contains(control()->cursorRect(cursor).topLeft()))
            control()->verticalScrollBar()->setValue(cursor.block().blockNumber());
        const QRect caret = control()->cursorRect(cursor);
        if (caret.left() < view.left() || caret.left() > view.right()) {
            QScrollBar* across = control()->horizontalScrollBar();
            across->setValue(across->value() + caret.left() - view.left());
        }
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        // All of the text is in the area's one font and colour: no run of its own.
        Q_UNUSED(offset);
        *start = 0;
        *end = characterCount();
        return {};
    }

protected:
    QList<QWidget*> treeWidgets() const override
    {
        return {control()->verticalScrollBar(), control()->horizontalScrollBar()};
    }

private:
    QTextDocument* document() const { return control()->document(); }
    int clamped(int position) const { return std::clamp(position, 0, characterCount()); }
    // A cursor selecting from start to end, each kept within the text.
    QTextCursor span(int start, int end) const
    {
        QTextCursor cursor(document());
        cursor.setPosition(clamped(start));
        cursor.setPosition(clamped(end), QTextCursor::KeepAnchor);
        return cursor;
    }
    QPair<int, int> boundaries(int offset, QAccessible::TextBoundaryType type) const
    {
        QTextCursor cursor(document());
        cursor.setPosition(clamped(offset));
        return QAccessible::qAccessibleTextBoundaryHelper(cursor, type);
    }
    QString found(QPair<int, int> range, int* start, int* end) const
    {
        *start = range.first;
        *end = range.second;
        return text(range.first, range.second);
    }
};

// A scroll bar of the text area: its value with the bounds and step, and so Qt's increase and
// decrease actions, which a screen reader may scroll with. It belongs to the area in the tree,
// past the holder it sits in.
class RichEditScrollBarAccessible : public Accessible<QScrollBar>, public QAccessibleValueInterface {
public:
    explicit RichEditScrollBarAccessible(QScrollBar* bar) : Accessible(bar, QAccessible::ScrollBar)
    {
        addControllingSignal(QStringLiteral("valueChanged(int)"));
    }

    static TRichEdit* areaOf(const QScrollBar* bar)
    {
        for (QWidget* up = bar->parentWidget(); up; up = up->parentWidget()) {
            if (auto* area = qobject_cast<TRichEdit*>(up))
                return area->verticalScrollBar() == bar || area->horizontalScrollBar() == bar ? area
                                                                                              : nullptr;
        }
        return nullptr;
    }
    static bool describes(QScrollBar* bar) { return areaOf(bar) != nullptr; }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                : Accessible::interface_cast(t);
    }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(areaOf(control()));
    }

    QVariant currentValue() const override { return control()->value(); }
    void setCurrentValue(const QVariant& value) override { control()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return control()->maximum(); }
    QVariant minimumValue() const override { return control()->minimum(); }
    QVariant minimumStepSize() const override { return control()->singleStep(); }
};

}  // namespace

void installRichEditAccessibility()
{
    installAccessible<RichEditAccessible>();
    installAccessible<RichEditScrollBarAccessible>();
}
