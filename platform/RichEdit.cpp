#include "platform/RichEdit.h"

#include "platform/Exception.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void TStrings::Add(const QString& line)
{
    owner.append(line);
}

void TStrings::Add(const std::string& line)
{
    // The program's strings are 8-bit; every byte is one Latin-1 character.
    owner.append(QString::fromLatin1(line.data(), qsizetype(line.size())));
}

int TStrings::Count() const
{
    // blockCount() is kept by the document itself, so this costs the same for any number of lines.
    return owner.empty ? 0 : owner.document()->blockCount();
}

QString TStrings::operator[](int index) const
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
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The user cannot edit, so an undo history would only hold every appended line twice.
    setUndoRedoEnabled(false);
    setAcceptDrops(false);
    updateColors();
}

void TRichEdit::setLineCapacity(qsizetype lines)
{
    maxLines = std::max<qsizetype>(0, lines);
}

void TRichEdit::setCapacity(qsizetype characters)
{
    maxCharacters = std::max<qsizetype>(0, characters);
}

void TRichEdit::append(const QString& line)
{
    const qsizetype needed = line.size() + (empty ? 0 : 1);
    // The line bound is what keeps memory in check when the lines are short or empty: each
    // costs a block, its layout and its text fragment whatever its length.
    if (Lines.Count() >= maxLines || needed > maxCharacters - charactersHeld)
        throw Exception(QStringLiteral("RichEdit line insertion error"));
    // A cursor of our own at the end: the user's caret and selection stay where they are. Moving
    // to the end and inserting one block cost the same however many lines there are.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (!empty)
        cursor.insertBlock();
    cursor.insertText(line);
    cursor.endEditBlock();
    charactersHeld += needed;
    empty = false;
}

void TRichEdit::Clear()
{
    clear();
    charactersHeld = 0;
    empty = true;
}

void TRichEdit::SetColor(const TColor& newColor)
{
    color = newColor;
    updateColors();
}

void TRichEdit::setFontSpec(const TFontSpec& spec)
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
