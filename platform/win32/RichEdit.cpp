#include "platform/RichEdit.h"

#include "platform/Exception.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/WindowClass.h"

#include <richedit.h>
#include <string>

namespace {

// The area's text in the ANSI code page, as the program's strings are.
constexpr UINT codePage = CP_ACP;

}  // namespace

void TextLines::Add(const String& line)
{
    owner.append(line);
}

int TextLines::Count() const
{
    return int(owner.held.count());
}

String TextLines::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    HWND window = owner.window;
    const LRESULT start = SendMessageA(window, EM_LINEINDEX, WPARAM(index), 0);
    const LRESULT length = SendMessageA(window, EM_LINELENGTH, WPARAM(start), 0);
    // The rich edit's window is a wide one whatever made it, and its text range comes as UTF-16;
    // it goes back into the ANSI code page here, at the edge.
    std::wstring wide(std::size_t(length) + 1, L'\0');
    TEXTRANGEW range{{LONG(start), LONG(start + length)}, wide.data()};
    wide.resize(std::size_t(SendMessageW(window, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
    if (wide.empty())
        return {};
    const int bytes =
        WideCharToMultiByte(codePage, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    String text(std::size_t(bytes), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), int(wide.size()), text.data(), bytes, nullptr, nullptr);
    return text;
}

TRichEdit::TRichEdit(NativeParent parent) : Widget(parent, Kind::Windowed)
{
    // From the system folder only, whatever the process's search path holds.
    library = LoadLibraryExA("msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Both scroll bars come and go as the text needs them (no ES_DISABLENOSCROLL); the selection
    // hides without the focus (no ES_NOHIDESEL).
    window = CreateWindowExA(WS_EX_CLIENTEDGE, "RICHEDIT50W", "",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE
                                 | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                             0, 0, 0, 0, Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(window, EM_SETTEXTMODE, TM_PLAINTEXT | TM_SINGLELEVELUNDO | TM_SINGLECODEPAGE, 0);
    // The user cannot edit, so an undo history would only hold every appended line twice.
    SendMessageA(window, EM_SETUNDOLIMIT, 0, 0);
    // No word wrap: the lines run on past the right edge, under the horizontal scroll bar.
    SendMessageA(window, EM_SETTARGETDEVICE, 0, 1);
    SendMessageA(window, EM_EXLIMITTEXT, 0, LPARAM(0x7FFFFFFE));
    SetColor(clWindow);
}

TRichEdit::~TRichEdit()
{
    // The rich edit goes before the font it uses, and before its DLL.
    DestroyWindow(window);
    if (library)
        FreeLibrary(library);
}

void TRichEdit::append(const String& line)
{
    if (!held.fits(std::ptrdiff_t(line.size())))
        throw Exception(std::string(richEditInsertionError));
    // The user's caret and selection, and the view, stay where they are; a view that showed the
    // last line shows the new one.
    CHARRANGE selection{};
    SendMessageA(window, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    POINT view{};
    SendMessageA(window, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&view));
    SCROLLINFO down{};
    down.cbSize = sizeof down;
    down.fMask = SIF_ALL;
    const bool followed =
        !GetScrollInfo(window, SB_VERT, &down) || down.nPage == 0 || down.nPos + int(down.nPage) > down.nMax;
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    CHARRANGE end{-1, -1};
    SendMessageA(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    const String text = held.empty() ? line : "\r" + line;
    SETTEXTEX insert{ST_SELECTION, codePage};
    SendMessageA(window, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&insert),
                 reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageA(window, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&view));
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    held.add(std::ptrdiff_t(line.size()));
    if (followed)
        SendMessageA(window, WM_VSCROLL, SB_BOTTOM, 0);
    InvalidateRect(window, nullptr, TRUE);
}

String TRichEdit::Text() const
{
    GETTEXTLENGTHEX measure{GTL_USECRLF | GTL_PRECISE | GTL_NUMBYTES, codePage};
    const LRESULT length = SendMessageA(window, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&measure), 0);
    if (length <= 0)
        return {};
    String text(std::size_t(length) + 1, '\0');
    GETTEXTEX get{};
    get.cb = DWORD(text.size());
    get.flags = GT_USECRLF;
    get.codepage = codePage;
    text.resize(std::size_t(SendMessageA(window, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                         reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

void TRichEdit::Clear()
{
    SETTEXTEX empty{ST_DEFAULT, codePage};
    SendMessageA(window, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&empty), reinterpret_cast<LPARAM>(""));
    held.clear();
}

void TRichEdit::SetColor(const TColor& color)
{
    SendMessageA(window, EM_SETBKGNDCOLOR, 0, LPARAM(gdiColor(color)));
}

void TRichEdit::setFontSpec(const FontSpec& spec)
{
    Widget::setFontSpec(spec);
    setChildFont(window, textFont, font());
    {
        CHARFORMAT2A format{};
        format.cbSize = sizeof format;
        format.dwMask = CFM_COLOR;
        format.crTextColor = gdiColor(textColor());
        SendMessageA(window, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
        SendMessageA(window, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    }
}

void TRichEdit::resized()
{
    MoveWindow(window, 0, 0, width(), height(), TRUE);
}

LRESULT TRichEdit::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFOCUS) {
        SetFocus(window);
        return 0;
    }
    return Widget::handleMessage(message, wParam, lParam);
}
