#pragma once
// The text area over the rich edit of Msftedit.dll (RICHEDIT50W), loaded from the system folder:
// read-only, plain text in its font on its ground, both scroll bars shown only when needed, no
// word wrap, the selection hidden while it lacks the focus. Lines.Add appends a last line without
// moving the user's caret or selection; an append that does not fit (TLineCapacity) raises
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

class TStrings {
public:
    explicit TStrings(TRichEdit& area) : owner(area) {}
    void Add(const TString& line);
    void Add(const char* line) { Add(TString(line)); }
    int Count() const;
    TString operator[](int index) const;

private:
    TRichEdit& owner;
};

// A windowed control whose window holds the rich edit, filling it.
class TRichEdit : public TControl {
public:
    explicit TRichEdit(TNativeParent parent);
    ~TRichEdit() override;

    static constexpr std::ptrdiff_t defaultLineCapacity = TLineCapacity::defaultLines;
    static constexpr std::ptrdiff_t defaultCapacity = TLineCapacity::defaultCharacters;
    void setLineCapacity(std::ptrdiff_t lines) { held.setLines(lines); }
    void setCapacity(std::ptrdiff_t characters) { held.setCharacters(characters); }
    std::ptrdiff_t lineCapacity() const { return held.lines(); }
    std::ptrdiff_t capacity() const { return held.characters(); }

    TStrings Lines{*this};
    void Clear();

    void SetColor(const TColor& color);
    void setFontSpec(const TFontSpec& spec);
    // The whole text, the lines joined by CR LF.
    TString Text() const;

    // The rich edit's own window, where the keyboard focus sits.
    HWND editor() const { return window; }
    HWND focusWindow() const override { return window; }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void resized() override;

private:
    friend class TStrings;
    void append(const TString& line);
    HMODULE library = nullptr;  // Msftedit.dll, held for as long as the area's window lives
    HWND window = nullptr;
    TOwnedGdi<HFONT> textFont;
    TLineCapacity held;
};
