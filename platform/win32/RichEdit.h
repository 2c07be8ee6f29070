#pragma once
// The text area over the rich edit of Msftedit.dll (RICHEDIT50W), loaded from the system folder:
// read-only, plain text in its font on its ground, both scroll bars shown only when needed, no
// word wrap, the selection hidden while it lacks the focus. Lines.Add appends a last line without
// moving the user's caret or selection; an append that does not fit (LineCapacity) raises
// "RichEdit line insertion error" and leaves every earlier line in place.
#include "platform/win32/Controls.h"
#include "platform/win32/WindowClass.h"
#include "platform/Color.h"
#include "platform/FontSpec.h"
#include "platform/RichEdit.h"
#include "platform/Text.h"

#include <cstddef>

#include <windows.h>

class TRichEdit;

class TextLines {
public:
    explicit TextLines(TRichEdit& area) : owner(area) {}
    void Add(const String& line);
    void Add(const char* line) { Add(String(line)); }
    int Count() const;
    String operator[](int index) const;

private:
    TRichEdit& owner;
};

// A windowed control whose window holds the rich edit, filling it.
class TRichEdit : public Widget {
public:
    explicit TRichEdit(NativeParent parent);
    ~TRichEdit() override;

    static constexpr std::ptrdiff_t defaultLineCapacity = LineCapacity::defaultLines;
    static constexpr std::ptrdiff_t defaultCapacity = LineCapacity::defaultCharacters;
    void setLineCapacity(std::ptrdiff_t lines) { held.setLines(lines); }
    void setCapacity(std::ptrdiff_t characters) { held.setCharacters(characters); }
    std::ptrdiff_t lineCapacity() const { return held.lines(); }
    std::ptrdiff_t capacity() const { return held.characters(); }

    TextLines Lines{*this};
    void Clear();

    void SetColor(const TColor& color);
    void setFontSpec(const FontSpec& spec);
    // The whole text, the lines joined by CR LF.
    String Text() const;

    // The rich edit's own window, where the keyboard focus sits.
    HWND editor() const { return window; }
    HWND focusWindow() const override { return window; }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void resized() override;

private:
    friend class TextLines;
    void append(const String& line);
    HMODULE library = nullptr;  // Msftedit.dll, held for as long as the area's window lives
    HWND window = nullptr;
    OwnedGdi<HFONT> textFont;
    LineCapacity held;
};
