#pragma once
// The spin editor over a Win32 EDIT control: a windowed control whose window holds the field (no border,
// text at the left, in the editor's colours through WM_CTLCOLOREDIT) and draws the arrows in the
// strip at its right end. The field is subclassed to follow platform/SpinEdit.h's key rules: with
// EditorEnabled false typing beeps (MessageBeep), cut and paste do nothing, and Delete, the caret
// keys, copy and undo still work. A held arrow repeats on a timer of the editor's window.
#include "platform/win32/Controls.h"
#include "platform/win32/WindowClass.h"
#include "platform/Color.h"
#include "platform/FontSpec.h"
#include "platform/SpinEdit.h"
#include "platform/Text.h"

#include <functional>

#include <windows.h>

class TSpinEdit : public Widget {
public:
    explicit TSpinEdit(NativeParent parent);
    ~TSpinEdit() override;

    using Settings = TSpinEditSettings;
    void applySettings(const TSpinEditSettings& settings);

    static constexpr int buttonWidth = spinArrowsWidth;
    static constexpr int repeatDelay = SpinRepeat::repeatDelay;
    static constexpr int repeatInterval = SpinRepeat::repeatInterval;

    int Value() const;
    void SetValue(int value);  // writes the value clamped to MinValue..MaxValue
    String Text() const;

    void SetMinValue(int v) { range.MinValue = v; }
    void SetMaxValue(int v) { range.MaxValue = v; }
    void SetIncrement(int v) { range.Increment = v; }
    void SetMaxLength(int v);
    void SetEditorEnabled(bool enabled) { editorEnabled = enabled; }
    int MinValue() const { return range.MinValue; }
    int MaxValue() const { return range.MaxValue; }
    int Increment() const { return range.Increment; }
    bool EditorEnabled() const { return editorEnabled; }

    void SetColor(const TColor& color);
    void setFontSpec(const FontSpec& spec);
    void paint(Canvas& canvas) override;

    // The field inside the editor's window, where the keyboard focus sits.
    HWND editor() const { return field; }
    HWND focusWindow() const override { return field; }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void resized() override;

private:
    friend struct SpinEditTestAccess;  // tests/platform/win32/SpinEditTest.cpp
    static LRESULT CALLBACK fieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
    LRESULT handleField(UINT message, WPARAM wParam, LPARAM lParam);
    SpinKey kindOfKey(WPARAM key) const;
    static SpinKey kindOfCharacter(WPARAM character);
    // What the key rules make of a key: true when it goes no further than here.
    bool refuse(SpinKey kind);
    void step(int direction);
    void clampOnExit();
    int stripWidth() const;
    Rect arrowRect(int direction) const;  // in the editor's pixels
    int arrowAt(LPARAM point) const;
    void perform(const SpinRepeat::Action& action);

    HWND field = nullptr;
    SpinRange range;
    bool editorEnabled = true;
    SpinRepeat arrows;
    int shownPressed = 0;  // the arrow drawn pressed in
    int repeatPending = -1;  // the delay the repetition timer runs with, -1 while it is stopped
    TColor color = clWindow;
    TColor textColor = clWindowText;
    OwnedGdi<HBRUSH> ground;  // the field's, in color
    OwnedGdi<HFONT> fieldFont;  // the field's, made from font()
    std::function<void()> beep = [] { MessageBeep(MB_OK); };
};
