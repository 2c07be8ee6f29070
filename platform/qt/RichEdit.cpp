#include "platform/RichEdit.h"

#include "platform/Accessibility.h"
#include "platform/Exception.h"
#include "platform/Look.h"

#include <QAccessible>
#include <QMimeData>
#include <QStringList>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void TextLines::Add(const QString& line)
{
    owner.append(line);
}

void TextLines::Add(const std::string& line)
{
    // The program's strings are 8-bit; every byte is one Latin-1 character.
    owner.append(QString::fromLatin1(line.data(), qsizetype(line.size())));
}

int TextLines::Count() const
{
    // blockCount() is kept by the document itself, so this costs the same for any number of lines.
    return owner.held.empty() ? 0 : owner.document()->blockCount();
}

QString TextLines::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return owner.document()->findBlockByNumber(index).text();
}

TRichEdit::TRichEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    registerControl(this);
    setReadOnly(true);
    // Read-only, but the caret can be placed and the text selected and copied.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The next copy shares the text of the last one only while the text is as it was.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { lastCopy.clear(); });
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The user cannot edit, so an undo history would only hold every appended line twice.
    setUndoRedoEnabled(false);
    setAcceptDrops(false);
    applyControlLook(this);
    updateColors();
}

void TRichEdit::setLineCapacity(qsizetype lines)
{
    held.setLines(lines);
}

void TRichEdit::setCapacity(qsizetype characters)
{
    held.setCharacters(characters);
}

void TRichEdit::append(const QString& line)
{
    // The line bound is what keeps memory in check when the lines are short or empty: each
    // costs a block, its layout and its text fragment whatever its length.
    if (!held.fits(line.size()))
        throw Exception(std::string(richEditInsertionError));
    // A view that shows the last line goes on showing it, with the new line below.
    QScrollBar* down = verticalScrollBar();
    const bool followed = down->value() >= down->maximum();
    // A cursor of our own at the end. Moving to the end and inserting one block cost the same
    // however many lines there are.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // The user's caret and selection stay where they are; an end of theirs at the end of the text
    // would otherwise move along with what is inserted there, and a screen reader told that the
    // caret moved takes it as the user's doing (orca leaves its review for the caret).
    const QTextCursor caret = textCursor();
    const int anchor = caret.anchor();
    const int position = caret.position();
    const int end = cursor.position();
    if (position == end && !caret.keepPositionOnInsert()) {
        QTextCursor kept = caret;
        kept.setKeepPositionOnInsert(true);
        placeCaret(kept);
    }
    if (!held.empty())
        cursor.insertBlock();
    cursor.insertText(line);
    // Nothing keeps the anchor on its place, so it goes back there before the edit is complete and
    // the area tells anyone of it.
    if (textCursor().anchor() != anchor) {
        QTextCursor kept(document());
        kept.setPosition(anchor);
        kept.setPosition(position, QTextCursor::KeepAnchor);
        kept.setKeepPositionOnInsert(textCursor().keepPositionOnInsert());
        placeCaret(kept);
    }
    cursor.endEditBlock();
    held.add(line.size());
    noteChange(Lines.Count() - 1);

    // A shown area lays out the new last line at once, for the range of its scroll bars.
    const qreal width = document()->documentLayout()->documentSize().width();
    if (width > widestWidth) {
        widestWidth = width;
        widestLine = document()->blockCount() - 1;
    }
    constexpr qsizetype bytesPerCharacter = 64;
    constexpr qsizetype bytesPerLine = 1536;
    layoutHeld += line.size() * bytesPerCharacter + bytesPerLine;
    if (layoutHeld > layoutBudget)
        renewLayout();
    if (followed)
        down->setValue(down->maximum());
}

void TRichEdit::placeCaret(const QTextCursor& caret)
{
    // Setting the caret scrolls it into view; here it only stands for the same place again, and
    // the view stays where it was.
    const int down = verticalScrollBar()->value();
    const int across = horizontalScrollBar()->value();
    setTextCursor(caret);
    verticalScrollBar()->setValue(down);
    horizontalScrollBar()->setValue(across);
}

void TRichEdit::renewLayout()
{
    // The document deletes its old layout, and with it every line's layout and shaping buffer.
    // Only what is on the screen, the last page (for the scroll range) and the widest line are
    // laid out again. It comes once in several thousand appends, so its cost, a fraction of a
    // second for a full area (bench/richedit/README.md), is spread thin.
    const int sideways = horizontalScrollBar()->value();
    QTextDocument* text = document();
    auto* layout = new QPlainTextDocumentLayout(text);
    text->setDocumentLayout(layout);
    // The same document again: the area takes the new layout as its own and sets its scroll bars.
    setDocument(text);
    if (widestLine >= 0 && widestLine < text->blockCount()) {
        layout->blockBoundingRect(text->findBlockByNumber(widestLine));
        // Laying out a line on request tells nobody of the width it adds; the area takes its
        // scroll range from this signal.
        emit layout->documentSizeChanged(layout->documentSize());
    }
    horizontalScrollBar()->setValue(sideways);
    layoutHeld = 0;
    ++renewals;
}

void TRichEdit::Clear()
{
    // The document empties itself and puts every cursor at the start: the caret and the selection
    // go to the end of what stays. The area's own clear() would tell that the caret moved even
    // when it stood at the start already; the document tells of a selection that goes, and of the
    // caret nothing, so that is told here when the caret did move.
    const bool moved = textCursor().position() != 0;
    document()->clear();
    if (moved) {
        if (QAccessible::isActive()) {
            QAccessibleTextCursorEvent event(this, 0);
            QAccessible::updateAccessibility(&event);
        }
        emit cursorPositionChanged();
    }
    held.clear();
    noteChange(-1);
    layoutHeld = 0;
    widestLine = -1;
    widestWidth = 0;
#if defined(__GLIBC__)
    // A full area is some hundred thousand small blocks, which the allocator keeps for the
    // process once they are freed, so most of what the text held would stay resident after
    // CLEAR. The free pages go back to the system here (bench/richedit/README.md has what it
    // costs and what it gives back).
    malloc_trim(0);
#endif
}

void TRichEdit::noteChange(int line)
{
    // Nothing is kept or scheduled while no screen reader listens: a fill of many lines stays as
    // cheap as it was.
    if (!QAccessible::isActive())
        return;
    if (line < 0) {
        firstUnannounced = -1;
        emptiedUnannounced = true;
    } else if (firstUnannounced < 0) {
        firstUnannounced = line;
    }
    if (!announcementDue) {
        announcementDue = true;
        QTimer::singleShot(0, this, &TRichEdit::announceChange);
    }
}

namespace {
// One announcement is a few lines at the most, as many as a listener takes in at once; more in
// one go (no command appends more than four) are there to be read in the area itself.
constexpr int maxAnnouncedLines = 8;
}  // namespace

void TRichEdit::announceChange()
{
    announcementDue = false;
    QString message;
    if (firstUnannounced >= 0) {
        const int count = Lines.Count();
        QStringList lines;
        for (int index = std::max(firstUnannounced, count - maxAnnouncedLines); index < count; ++index)
            lines.append(Lines[index]);
        message = lines.join(u'\n');
    } else if (emptiedUnannounced) {
        const QString name = accessibleName();
        message = name.isEmpty() ? QStringLiteral("Empty") : name + QStringLiteral(", empty");
    }
    firstUnannounced = -1;
    emptiedUnannounced = false;
    if (message.trimmed().isEmpty())
        return;
    announce(this, message);
}

QMimeData* TRichEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const TextSelection selection{cursor.selectionStart(), cursor.selectionEnd()};
    const QString plainText = QStringLiteral("text/plain");
    // On X11 the same selection goes out twice, once as it is made (the PRIMARY selection) and
    // once more at Ctrl+C: while the first is still held, the second shares its bytes.
    const QByteArray text =
        lastCopy && lastCopySelection == selection ? lastCopy->data(plainText) : selectedUtf8(selection);
    auto* mime = new QMimeData;
    // UTF-8 is what text/plain holds and what a paste on X11 asks for (UTF8_STRING), so the
    // clipboard hands these bytes on as they are, and text() reads them back.
    mime->setData(plainText, text);
    lastCopy = mime;
    lastCopySelection = selection;
    return mime;
}

QByteArray TRichEdit::selectedUtf8(TextSelection selection) const
{
    const auto [start, end] = selection;
    // Straight from the blocks into one buffer: neither a copy of the document (a
    // QTextDocumentFragment) nor the whole text in UTF-16 on the way. The selection's length in
    // UTF-16 units, line breaks included, is its length in UTF-8 for the ASCII the area holds, so
    // the buffer is made that size once and grows only for other characters.
    QByteArray text;
    text.reserve(end - start);
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        // The line break before this line is selected when the line starts inside the selection.
        if (block.position() > start)
            text += '\n';
        const int from = std::max(start, block.position()) - block.position();
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        text += QStringView(block.text()).mid(from, std::max(0, to - from)).toUtf8();
    }
    return text;
}

void TRichEdit::SetColor(const TColor& newColor)
{
    color = newColor;
    updateColors();
}

void TRichEdit::setFontSpec(const FontSpec& spec)
{
    setFont(makeFont(spec));
    if (spec.Color.isValid())
        textColor = spec.Color;
    updateColors();
}

void TRichEdit::updateColors()
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Text, textColor);
    p.setColor(QPalette::WindowText, textColor);
    // While the area lacks the focus its selection is drawn in the area's own colours: hidden.
    p.setColor(QPalette::Inactive, QPalette::Highlight, color);
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, textColor);
    setPalette(p);
}
