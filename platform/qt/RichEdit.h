#pragma once
// A plain-text area of lines: read-only for the user but selectable and copyable, both scroll
// bars as needed, no word wrap, selection hidden while unfocused. Lines.Add appends a new last
// line; an append that would pass the capacity in lines or in characters raises "RichEdit line
// insertion error" and leaves every earlier line in place. A copy or a drag offers the selection
// as plain text only. A listening screen reader hears what the lines became, once, wherever the
// focus is: the lines appended, or that the area is empty. Appending and clearing leave the caret
// and the selection where the user put them (at the start when the text under them goes), and a
// view that showed the last line shows the new one.
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/RichEdit.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <algorithm>
#include <string>
#include <utility>

class TRichEdit;

class TextLines {
public:
    explicit TextLines(TRichEdit& area) : owner(area) {}
    void Add(const QString& line);
    void Add(const std::string& line);
    void Add(const char* line) { Add(QString::fromLatin1(line)); }
    int Count() const;
    QString operator[](int index) const;

private:
    TRichEdit& owner;
};

class TRichEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TRichEdit(QWidget* parent = nullptr);

    // What the area holds at the most (LineCapacity).
    static constexpr qsizetype defaultLineCapacity = LineCapacity::defaultLines;
    static constexpr qsizetype defaultCapacity = LineCapacity::defaultCharacters;
    void setLineCapacity(qsizetype lines);
    void setCapacity(qsizetype characters);
    qsizetype lineCapacity() const { return held.lines(); }
    qsizetype capacity() const { return held.characters(); }

    // From a Qt release after 6.8 on, every line laid out keeps the buffer it was shaped in for
    // as long as the line exists, and a shown area lays out every line as it is appended, so a
    // full area would hold hundreds of MiB of them (bench/richedit/README.md has the figures).
    // Once the lines appended since the last time may hold about this many bytes, the area gives
    // its lines a fresh layout, which lets every buffer go; the lines, the caret, the selection
    // and both scroll bars stay as they were.
    static constexpr qsizetype defaultLayoutBudget = qsizetype{32} * 1024 * 1024;
    void setLayoutBudget(qsizetype bytes) { layoutBudget = std::max<qsizetype>(0, bytes); }
    // How many times the lines have had a fresh layout since the area was made.
    int layoutRenewals() const { return renewals; }

    TextLines Lines{*this};
    void Clear();

    void SetColor(const TColor& newColor);
    void setFontSpec(const FontSpec& spec);

protected:
    // The selection as plain text and nothing else: the text is plain, and the rich forms
    // QPlainTextEdit would add (HTML, Markdown, an ODF document) would each hold the text again,
    // larger, in memory (bench/richedit/README.md).
    QMimeData* createMimeDataFromSelection() const override;

private:
    friend class TextLines;
    // Start and end of a selection, in characters from the start of the text.
    using TextSelection = std::pair<int, int>;
    QByteArray selectedUtf8(TextSelection selection) const;
    void append(const QString& line);
    void renewLayout();
    void updateColors();
    // The lines changed (line is the first appended one, or -1 when the area was emptied): the
    // screen reader hears it once the change is complete, when the event loop takes over again,
    // so that CREDITS, which empties the area and appends four lines, is told as its four lines.
    void noteChange(int line);
    void announceChange();
    // Makes caret the area's caret and selection, leaving the view where it is.
    void placeCaret(const QTextCursor& caret);
    LineCapacity held;
    qsizetype layoutBudget = defaultLayoutBudget;
    qsizetype layoutHeld = 0;  // what the lines appended since the last renewal may hold
    int renewals = 0;
    // The widest line laid out and its width: a fresh layout knows only the lines it has laid
    // out, and the horizontal scroll bar spans the widest of them.
    int widestLine = -1;
    qreal widestWidth = 0;
    TColor color = clWindow;
    TColor textColor = clWindowText;
    // Since the last announcement: the first line appended (-1: none), whether the area was
    // emptied, whether an announcement is on its way.
    int firstUnannounced = -1;
    bool emptiedUnannounced = false;
    bool announcementDue = false;
    // The plain text last handed out for a copy or a drag, as long as someone holds it.
    mutable QPointer<QMimeData> lastCopy;
    mutable TextSelection lastCopySelection;
};
