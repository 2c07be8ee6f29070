#pragma once
// A plain-text area of lines: read-only for the user but selectable and copyable, both scroll
// bars as needed, no word wrap, selection hidden while unfocused. Lines.Add appends a new last
// line; an append that would pass the capacity in lines or in characters raises "RichEdit line
// insertion error" and leaves every earlier line in place.
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"

#include <QPlainTextEdit>
#include <string>

class TRichEdit;

class TStrings {
public:
    explicit TStrings(TRichEdit& area) : owner(area) {}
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

    // What the area holds at the most, in lines and in characters (text plus one separator
    // between lines), whichever is reached first. A line costs some 530 bytes of memory before
    // its text, and a character about 2 more, so characters alone would let empty lines grow
    // without check. 200,000 lines are twice what the longest sessions fill; with both bounds
    // reached at once a full area keeps the process near 160 MiB resident, well under 256 MiB
    // (bench/richedit prints the figures).
    static constexpr qsizetype defaultLineCapacity = 200'000;
    static constexpr qsizetype defaultCapacity = 16 * 1024 * 1024;
    void setLineCapacity(qsizetype lines);
    void setCapacity(qsizetype characters);
    qsizetype lineCapacity() const { return maxLines; }
    qsizetype capacity() const { return maxCharacters; }

    TStrings Lines{*this};
    void Clear();

    void SetColor(const TColor& newColor);
    void setFontSpec(const TFontSpec& spec);

private:
    friend class TStrings;
    void append(const QString& line);
    void updateColors();
    qsizetype maxLines = defaultLineCapacity;
    qsizetype maxCharacters = defaultCapacity;
    qsizetype charactersHeld = 0;  // text plus one separator between lines
    bool empty = true;  // no line at all, not even an empty one
    TColor color = clWindow;
    TColor textColor = clWindowText;
};
