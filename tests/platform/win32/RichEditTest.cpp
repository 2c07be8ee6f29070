// The Windows text area, in-process under Wine: its lines, the user's caret through appends, the
// capacity and its error, and how the rich edit is set up.
#include "platform/Exception.h"
#include "platform/RichEdit.h"

#include "tests/platform/win32/GdiObjectCount.h"
#include "tests/platform/win32/Win32Pump.h"

#include <gtest/gtest.h>

#include <memory>

#include <richedit.h>
#include <string>

namespace {

class RichEditTest : public ::testing::Test {
protected:
    // Gives every test the same 300 by 120 area and bold maroon Verdana; the scroll bar, wrap and
    // format tests depend on these values.
    RichEditTest()
    {
        area.SetBounds(10, 10, 300, 120);
        area.setFontSpec({"Verdana", -15, true, clMaroon});
        pumpMessages();
    }
    // Returns the selection as character positions, the end exclusive; equal ends mean a bare
    // caret.
    CHARRANGE selection() const
    {
        CHARRANGE range{};
        SendMessageA(area.editor(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return range;
    }
    void select(LONG from, LONG to)
    {
        CHARRANGE range{from, to};
        SendMessageA(area.editor(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }

    // Must stay declared before area, whose initializer already uses the window's form.
    TestWindow window;
    TRichEdit& area = *new TRichEdit(&window.form);
};

TEST_F(RichEditTest, LinesAddAppendsLastLinesAndClearEmpties)
{
    EXPECT_EQ(area.Lines.Count(), 0);
    area.Lines.Add("Numbers: 3 17 22 31 40 45");
    area.Lines.Add("");
    area.Lines.Add(String("caf\xe9"));  // a Latin letter of the ANSI code page
    ASSERT_EQ(area.Lines.Count(), 3);
    EXPECT_EQ(area.Lines[0], "Numbers: 3 17 22 31 40 45");
    EXPECT_EQ(area.Lines[1], "");
    EXPECT_EQ(area.Lines[2], "caf\xe9");
    // Three lines, not four: a line break written after the last line would show here as an extra
    // empty one.
    EXPECT_EQ(SendMessageA(area.editor(), EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_THROW(area.Lines[3], Exception);
    EXPECT_THROW(area.Lines[-1], Exception);
    area.Clear();
    EXPECT_EQ(area.Lines.Count(), 0);
    EXPECT_EQ(GetWindowTextLengthA(area.editor()), 0);
    area.Lines.Add("again");
    EXPECT_EQ(area.Lines.Count(), 1);
    EXPECT_EQ(area.Lines[0], "again");
}

TEST_F(RichEditTest, AnAppendLeavesTheUsersCaretAndSelection)
{
    area.Lines.Add("first line");
    area.Lines.Add("second line");
    // A line break counts as one position: "first line" takes 0 to 10, its break brings the second
    // line to 11, and that line's 11 characters end at 22. The cases cover a caret at the start, a
    // selection inside a line, one across the break, a caret at the very end, where appended text
    // goes in, and the whole second line.
    const struct {
        LONG from, to;
    } cases[] = {{0, 0}, {3, 8}, {2, 15}, {22, 22}, {11, 22}};  // 22: the end of the text
    for (const auto& c : cases) {
        select(c.from, c.to);
        area.Lines.Add("one more");
        const CHARRANGE after = selection();
        EXPECT_EQ(after.cpMin, c.from) << c.from << ".." << c.to;
        EXPECT_EQ(after.cpMax, c.to) << c.from << ".." << c.to;
        // Back to the same 22 characters, so that the positions of the next case hold.
        area.Clear();
        area.Lines.Add("first line");
        area.Lines.Add("second line");
    }
}

TEST_F(RichEditTest, AnAppendThatDoesNotFitRaisesTheInsertionError)
{
    // The character limit counts the breaks between lines as well: three lines of "abcd" need 4 +
    // 1 + 4 + 1 + 4 = 14, so 14 admits three and 13 only two. Whichever limit is reached first
    // decides, and a zero in either admits nothing.
    const struct {
        std::ptrdiff_t lines, characters;
        int fitting;  // how many of the lines "abcd" fit
    } cases[] = {{3, 1000, 3}, {1000, 14, 3}, {1000, 13, 2}, {0, 1000, 0}, {1000, 0, 0}};
    for (const auto& c : cases) {
        area.Clear();
        area.setLineCapacity(c.lines);
        area.setCapacity(c.characters);
        int added = 0;
        try {
            // The counter moves only after Add has returned, so at the throw it equals the number
            // of lines that went in. The bound of 10 ends the loop if no error comes.
            for (; added < 10; ++added)
                area.Lines.Add("abcd");
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), "RichEdit line insertion error");
        }
        EXPECT_EQ(added, c.fitting) << c.lines << " lines, " << c.characters << " characters";
        // The refused line must leave nothing behind: the count and the text of the earlier lines
        // stay as they were.
        EXPECT_EQ(area.Lines.Count(), c.fitting);
        for (int i = 0; i < area.Lines.Count(); ++i)
            EXPECT_EQ(area.Lines[i], "abcd");
    }
    EXPECT_EQ(TRichEdit::defaultLineCapacity, 200'000);
}

TEST_F(RichEditTest, IsAReadOnlyPlainTextAreaWithoutWrapAndHidingItsSelection)
{
    HWND handle = area.editor();
    char name[32] = {};
    GetClassNameA(handle, name, sizeof name);
    EXPECT_STRCASEEQ(name, "RICHEDIT50W");
    const LONG_PTR style = GetWindowLongPtrA(handle, GWL_STYLE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_FALSE(style & ES_NOHIDESEL);
    EXPECT_FALSE(style & ES_DISABLENOSCROLL);
    // The reply combines several mode flags, so the plain text bit is masked out before comparing.
    EXPECT_EQ(SendMessageA(handle, EM_GETTEXTMODE, 0, 0) & TM_PLAINTEXT, TM_PLAINTEXT);
    // Typing writes nothing.
    SetFocus(handle);
    PostMessageA(handle, WM_CHAR, 'x', 1);
    pumpMessages();
    EXPECT_EQ(GetWindowTextLengthA(handle), 0);
    // A long line stays one line.
    area.Lines.Add(std::string(400, 'w'));
    EXPECT_EQ(SendMessageA(handle, EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(RichEditTest, EachScrollBarShowsOnlyWhenTheTextNeedsIt)
{
    // Reads the window's style bits, which Windows keeps in step with the bars that are shown.
    const auto shown = [this](LONG bar) { return (GetWindowLongPtrA(area.editor(), GWL_STYLE) & bar) != 0; };
    EXPECT_FALSE(shown(WS_HSCROLL));
    EXPECT_FALSE(shown(WS_VSCROLL));
    // One long line overflows only the width, the thirty short ones below only the height, so each
    // bar is tested without the other.
    area.Lines.Add(std::string(100, 'w'));
    EXPECT_TRUE(shown(WS_HSCROLL));
    EXPECT_FALSE(shown(WS_VSCROLL));
    area.Clear();
    for (int i = 0; i < 30; ++i)
        area.Lines.Add("short");
    EXPECT_FALSE(shown(WS_HSCROLL));
    EXPECT_TRUE(shown(WS_VSCROLL));
    area.Clear();
    EXPECT_FALSE(shown(WS_HSCROLL));
    EXPECT_FALSE(shown(WS_VSCROLL));
}

TEST_F(RichEditTest, TheTextIsInItsFontAndColourOnItsGround)
{
    area.SetColor(clWindow);
    area.Lines.Add("colour");
    CHARFORMAT2A format{};
    // The control tells the versions of this structure apart by its size, so the field must be set
    // before the message is sent.
    format.cbSize = sizeof format;
    // SCF_SELECTION reports the format of the selected text, so some of the added line has to be
    // selected first.
    select(0, 3);
    SendMessageA(area.editor(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.crTextColor, RGB(128, 0, 0));
    // With CFE_AUTOCOLOR set, the control would ignore crTextColor and use the system's text
    // colour.
    EXPECT_FALSE(format.dwEffects & CFE_AUTOCOLOR);
    EXPECT_TRUE(format.dwEffects & CFE_BOLD);
    EXPECT_STREQ(format.szFaceName, "Verdana");
}

TEST(RichEditLife, KeepsNoGdiObjectOnceGone)
{
    TestWindow window;
    // What the first control and the form's first paints make once for the process (the window
    // system's caches) is no part of a control's life.
    delete new TRichEdit(&window.form);
    pumpMessages();
    const int before = gdiObjectCount();
    ASSERT_GE(before, 0);
    for (int i = 0; i < 10; ++i) {
        // Destroys the control at the end of each pass, while the window declared above is still
        // alive.
        auto owned = std::unique_ptr<TRichEdit>(new TRichEdit(&window.form));
        TRichEdit& area = *owned;
        area.setFontSpec({"Verdana", -15, true, clMaroon});
        // The second call replaces a font that is already set. If the old one were kept, each pass
        // would leave an object behind and the count would be ten higher at the end.
        area.setFontSpec({"Verdana", -15, true, clMaroon});
        area.Lines.Add("a line");
        pumpMessages();
    }
    EXPECT_EQ(gdiObjectCount(), before);
}

}  // namespace
