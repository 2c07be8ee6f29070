#pragma once
// A plain-text area of lines: read-only for the user but selectable and copyable, both scroll
// bars as needed, no word wrap, selection hidden while unfocused. Lines.Add appends a new last
// line; an append that would pass the capacity raises "RichEdit line insertion error" and leaves
// every earlier line in place.
#include "Colors.h"
#include "Controls.h"
#include "Fonts.h"

#include <QPlainTextEdit>
#include <string>

class TRichEdit;

class TStrings {
public:
    explicit TStrings(TRichEdit& owner) : owner(owner) {}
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

    // Characters the area holds at the most: far more than a person clicking ever fills.
    static constexpr qsizetype DefaultCapacity = 32 * 1024 * 1024;
    void SetCapacity(qsizetype characters);
    qsizetype Capacity() const { return capacity; }

    TStrings Lines{*this};
    void Clear();

    void SetColor(const TColor& color);
    void setFontSpec(const TFontSpec& spec);

private:
    friend class TStrings;
    void append(const QString& line);
    void updateColors();
    qsizetype capacity = DefaultCapacity;
    qsizetype characters = 0;  // text plus one separator between lines
    bool empty = true;  // no line at all, not even an empty one
    TColor color = clWindow;
    TColor textColor = clWindowText;
};
