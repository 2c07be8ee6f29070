#pragma once
// The text area of lines, read-only for the user but selectable and copyable. How many lines and
// characters it holds at the most is the same on every platform and is kept here; each backend
// defines the class TRichEdit over its own multi-line text control.
#include <cstddef>

// The text of the error an append raises when the line does not fit.
inline constexpr char richEditInsertionError[] = "RichEdit line insertion error";

// What an area holds at the most, in lines and in characters (text plus one separator between
// lines), whichever is reached first. Every line costs memory before its text, so characters
// alone would let empty lines grow without check. The two bounds keep the memory of a full area,
// copied whole and pasted elsewhere, within the limit that e2e.fullcopy holds the real window to;
// bench/richedit/README.md says how they were chosen, with the figures of a full area.
class LineCapacity {
public:
    static constexpr std::ptrdiff_t defaultLines = 200'000;
    static constexpr std::ptrdiff_t defaultCharacters = std::ptrdiff_t{16} * 1024 * 1024;

    void setLines(std::ptrdiff_t lines) { maxLines = lines < 0 ? 0 : lines; }
    void setCharacters(std::ptrdiff_t characters) { maxCharacters = characters < 0 ? 0 : characters; }
    std::ptrdiff_t lines() const { return maxLines; }
    std::ptrdiff_t characters() const { return maxCharacters; }

    // Whether one more line of this length fits.
    bool fits(std::ptrdiff_t length) const
    {
        return linesHeld < maxLines && needed(length) <= maxCharacters - charactersHeld;
    }
    // A line of this length was appended.
    void add(std::ptrdiff_t length)
    {
        charactersHeld += needed(length);
        ++linesHeld;
    }
    void clear()
    {
        charactersHeld = 0;
        linesHeld = 0;
    }
    std::ptrdiff_t count() const { return linesHeld; }
    bool empty() const { return linesHeld == 0; }

private:
    std::ptrdiff_t needed(std::ptrdiff_t length) const { return length + (linesHeld == 0 ? 0 : 1); }
    std::ptrdiff_t maxLines = defaultLines;
    std::ptrdiff_t maxCharacters = defaultCharacters;
    std::ptrdiff_t charactersHeld = 0;
    std::ptrdiff_t linesHeld = 0;  // no line at all is not even an empty one
};
#if defined(_WIN32)
#include "platform/win32/RichEdit.h"
#else
#include "platform/qt/RichEdit.h"
#endif
