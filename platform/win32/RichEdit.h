#pragma once
// A stand-in for the Windows text area until its own arrives: a read-only multi-line EDIT field
// with both scroll bars and no word wrap, in a window of ours that gives it its colours. It keeps
// the shared capacity: an append that does not fit raises "RichEdit line insertion error" and
// leaves the earlier lines in place.
#include "platform/Exception.h"
#include "platform/RichEdit.h"
#include "platform/win32/Controls.h"

class TRichEdit;

class TStrings {
public:
    explicit TStrings(TRichEdit& area) : owner(area) {}
    void Add(const TString& line);
    int Count() const;

private:
    TRichEdit& owner;
};

class TRichEdit : public TControl {
public:
    explicit TRichEdit(TNativeParent parent);
    ~TRichEdit() override;

    TStrings Lines{*this};
    void Clear();
    void SetColor(const TColor& color);
    void setFontSpec(const TFontSpec& spec);
    // The whole text, the lines joined by CR LF.
    TString Text() const;

    HWND focusWindow() const override { return field; }
    HWND editor() const { return field; }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void resized() override;

private:
    friend class TStrings;
    HWND field = nullptr;
    TLineCapacity capacity;
    TColor color = clWindow;
    HBRUSH ground = nullptr;
    HFONT gdiFont = nullptr;
};
