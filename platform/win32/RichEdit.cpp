#include "platform/RichEdit.h"

#include "platform/win32/GdiCanvas.h"

#include <string>

TRichEdit::TRichEdit(TNativeParent parent) : TControl(parent, Kind::Windowed)
{
    field = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY
                                | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                            0, 0, 0, 0, Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    // The field holds what the capacity lets in; its own limit is lifted.
    SendMessageA(field, EM_SETLIMITTEXT, 0, 0);
    SetColor(clWindow);
}

TRichEdit::~TRichEdit()
{
    if (field)
        DestroyWindow(field);
    if (ground)
        DeleteObject(ground);
    if (gdiFont)
        DeleteObject(gdiFont);
}

void TRichEdit::resized()
{
    MoveWindow(field, 0, 0, width(), height(), TRUE);
}

void TStrings::Add(const TString& line)
{
    if (!owner.capacity.fits(std::ptrdiff_t(line.size())))
        throw Exception(std::string(richEditInsertionError));
    const bool first = owner.capacity.empty();
    owner.capacity.add(std::ptrdiff_t(line.size()));
    const int end = GetWindowTextLengthA(owner.field);
    SendMessageA(owner.field, EM_SETSEL, end, end);
    const std::string text = (first ? std::string() : std::string("\r\n")) + line;
    SendMessageA(owner.field, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

int TStrings::Count() const
{
    return int(owner.capacity.count());
}

void TRichEdit::Clear()
{
    SetWindowTextA(field, "");
    capacity.clear();
}

TString TRichEdit::Text() const
{
    std::string text(std::size_t(GetWindowTextLengthA(field)) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(field, text.data(), int(text.size()))));
    return text;
}

void TRichEdit::SetColor(const TColor& newColor)
{
    color = newColor;
    if (ground)
        DeleteObject(ground);
    ground = CreateSolidBrush(RGB(color.red(), color.green(), color.blue()));
    InvalidateRect(field, nullptr, TRUE);
}

void TRichEdit::setFontSpec(const TFontSpec& spec)
{
    TControl::setFontSpec(spec);
    HFONT made = createGdiFont(spec);
    SendMessageA(field, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    if (gdiFont)
        DeleteObject(gdiFont);
    gdiFont = made;
}

LRESULT TRichEdit::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_CTLCOLORSTATIC || message == WM_CTLCOLOREDIT)
        && reinterpret_cast<HWND>(lParam) == field) {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        const TColor text = textColor();
        SetTextColor(dc, RGB(text.red(), text.green(), text.blue()));
        SetBkColor(dc, RGB(color.red(), color.green(), color.blue()));
        return reinterpret_cast<LRESULT>(ground);
    }
    return TControl::handleMessage(message, wParam, lParam);
}
