// The Windows spin editor, in-process under Wine: its value rules, keys, arrows and colours,
// driven by messages posted to its windows as the user's input would be.
#include "platform/SpinEdit.h"

#include "tests/platform/win32/GdiObjectCount.h"
#include "tests/platform/win32/Win32Pump.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>

// Gives the tests the editor's internal state. The repeat delay is in milliseconds, with -1
// meaning that no repetition is pending. timerDue sends the timer message directly, so a test can
// step through the repetition without waiting for the clock.
struct SpinEditTestAccess {
    static int pendingRepeatDelay(const TSpinEdit& spin) { return spin.repeatPending; }
    static Rect arrowRect(const TSpinEdit& spin, int direction) { return spin.arrowRect(direction); }
    static void countBeeps(TSpinEdit& spin, int& beeps)
    {
        // The counter is captured by reference, so it has to live as long as the editor can beep.
        spin.beep = [&beeps] { ++beeps; };
    }
    static void timerDue(TSpinEdit& spin) { SendMessageA(spin.Handle(), WM_TIMER, 1, 0); }
};

namespace {

// The editor as the window's number editors have it: 3..99, nothing typed.
class SpinEditTest : public ::testing::Test {
protected:
    // Starts every test at 49 with typing disabled and the focus in the field. The beep is
    // replaced before any input arrives, so refused keys are counted.
    SpinEditTest()
    {
        spin.applySettings(
            {.MinValue = 3, .MaxValue = 99, .MaxLength = 2, .EditorEnabled = false, .Value = 49});
        spin.SetBounds(10, 10, 60, 24);
        SpinEditTestAccess::countBeeps(spin, beeps);
        SetFocus(spin.editor());
        pumpMessages();
    }

    void setText(const char* text) { SetWindowTextA(spin.editor(), text); }
    // Posts the key-down messages and then lets them be handled. Bit 30 of the parameter says that
    // the key was already down, so the first message carries 1 and the later ones 0x40000001, each
    // with a repeat count of one.
    void key(WPARAM key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // From the second on, as the keyboard's own repetition sends them.
            PostMessageA(spin.editor(), WM_KEYDOWN, key, i == 0 ? 1 : LPARAM(1) | LPARAM(1) << 30);
        }
        pumpMessages();
    }
    void character(WPARAM code)
    {
        PostMessageA(spin.editor(), WM_CHAR, code, 1);
        pumpMessages();
    }
    // The low word is the start of the selection, the high word its end.
    DWORD selection() const { return DWORD(SendMessageA(spin.editor(), EM_GETSEL, 0, 0)); }
    // A point in the middle of an arrow, in the editor's window.
    LPARAM middleOf(int direction) const
    {
        // With the bounds set by the constructor this gives (52, 6) for up and (52, 18) for down.
        const Rect box = SpinEditTestAccess::arrowRect(spin, direction);
        return MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    }
    // A point in the field, left of the arrow strip that begins at 45.
    LPARAM offTheArrows() const { return MAKELPARAM(2, 2); }
    // Sends the message straight to the editor's own window, so the real mouse pointer plays no
    // part. The button flag is set for presses and moves but not for the release, when the button
    // is no longer down.
    void mouse(UINT message, LPARAM at)
    {
        SendMessageA(spin.Handle(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
        pumpMessages();
    }

    TestWindow window;
    TSpinEdit& spin = *new TSpinEdit(&window.form);
    int beeps = 0;
};

TEST_F(SpinEditTest, ValueReadsTheTextAsADecimalNumberUnclamped)
{
    // Spaces around the number and a sign are accepted; a space between digits or a hexadecimal
    // prefix is not. 2147483648 is one more than an int holds, so it counts as no number and reads
    // as MinValue, 3.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"49", 49},   {"7", 7},     {"1", 1},  // below MinValue, not clamped
        {"150", 150}, {" 12 ", 12}, {"+8", 8},  {"-4", -4},        {"", 3},  // no number: MinValue
        {"abc", 3},   {"0x10", 3},  {"1 2", 3}, {"2147483648", 3},
    };
    for (const auto& c : cases) {
        setText(c.text);
        EXPECT_EQ(spin.Value(), c.value) << '"' << c.text << '"';
        EXPECT_EQ(spin.Text(), c.text) << "reading writes nothing back";
    }
}

TEST_F(SpinEditTest, LeavingClampsToTheBoundsAndWritesBack)
{
    // A second field to take the focus, since the clamping happens when the editor loses it.
    HWND other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 200, 10, 40, 20, window.handle,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    const struct {
        const char* text;
        const char* after;
    } cases[] = {
        {"1", "3"},   {"0", "3"},   {"-5", "3"}, {"150", "99"},
        {"99", "99"}, {"50", "50"}, {"", ""},  // empty reads as MinValue, which lies inside: nothing to write
    };
    for (const auto& c : cases) {
        // The previous case left the focus on the other field; without taking it back there would
        // be nothing to leave.
        SetFocus(spin.editor());
        setText(c.text);
        SetFocus(other);
        pumpMessages();
        EXPECT_EQ(spin.Text(), c.after) << '"' << c.text << '"';
    }
}

TEST_F(SpinEditTest, UpAndDownStepOncePerKeyDownRepetitionIncluded)
{
    key(VK_UP);
    EXPECT_EQ(spin.Value(), 50);
    key(VK_UP, 5);
    EXPECT_EQ(spin.Value(), 55);
    key(VK_DOWN, 3);
    EXPECT_EQ(spin.Value(), 52);
    // A step clamps.
    setText("98");
    // The first step reaches 99 and the other three stay there.
    key(VK_UP, 4);
    EXPECT_EQ(spin.Text(), "99");
    // An empty field reads as 3, and stepping down from there clamps to 3 again. Unlike leaving
    // the field, the step writes the number out.
    setText("");
    key(VK_DOWN);
    EXPECT_EQ(spin.Text(), "3");
    EXPECT_EQ(beeps, 0);
}

TEST_F(SpinEditTest, WithTheEditorDisabledTypingBeepsAndWritesNothing)
{
    for (const WPARAM code :
         {WPARAM('5'), WPARAM('a'), WPARAM(' '), WPARAM('\b'), WPARAM('\r'), WPARAM(0xe9)}) {
        const int before = beeps;
        // The caret goes to the end so that a backspace would have a digit to remove.
        SendMessageA(spin.editor(), EM_SETSEL, 2, 2);
        character(code);
        EXPECT_EQ(spin.Text(), "49") << "character " << code;
        EXPECT_EQ(beeps, before + 1) << "character " << code;
    }
}

TEST_F(SpinEditTest, WithTheEditorDisabledCutAndPasteDoNothing)
{
    // Puts "12" on the clipboard, three bytes with the terminating zero. The clipboard has to be
    // emptied before data is set, and the block has to be movable. Once SetClipboardData has taken
    // it, the system owns it, so it is not freed here.
    ASSERT_TRUE(OpenClipboard(window.handle));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 3);
    memcpy(GlobalLock(memory), "12", 3);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();

    // With both digits selected, a cut or paste that got through would change the text.
    SendMessageA(spin.editor(), EM_SETSEL, 0, 2);
    character(0x16);  // Ctrl+V
    character(0x18);  // Ctrl+X
    PostMessageA(spin.editor(), WM_PASTE, 0, 0);
    PostMessageA(spin.editor(), WM_CUT, 0, 0);
    pumpMessages();
    {
        // Shift+Insert and Shift+Delete are the older keys for paste and cut. The inner block
        // limits how long Shift counts as held; a plain Delete is allowed to erase, as the next
        // test shows.
        ShiftHeld shift;
        key(VK_INSERT);
        SendMessageA(spin.editor(), EM_SETSEL, 0, 2);
        key(VK_DELETE);
    }
    EXPECT_EQ(spin.Text(), "49");
    // Unlike refused typing, refused cut and paste stay silent.
    EXPECT_EQ(beeps, 0);

    // With the editor enabled the same paste writes.
    spin.SetEditorEnabled(true);
    SendMessageA(spin.editor(), EM_SETSEL, 0, 2);
    character(0x16);
    EXPECT_EQ(spin.Text(), "12");
}

TEST_F(SpinEditTest, WithTheEditorDisabledDeleteAndTheCaretKeysWork)
{
    SendMessageA(spin.editor(), EM_SETSEL, 0, 0);
    key(VK_RIGHT);
    EXPECT_EQ(LOWORD(selection()), 1);
    key(VK_LEFT);
    EXPECT_EQ(LOWORD(selection()), 0);
    // Removes the 4 in front of the caret's right side, leaving "9"; the second Delete empties the
    // field, which then reads as MinValue.
    key(VK_DELETE);
    EXPECT_EQ(spin.Text(), "9");
    EXPECT_EQ(spin.Value(), 9);
    key(VK_DELETE);
    EXPECT_EQ(spin.Text(), "");
    EXPECT_EQ(spin.Value(), 3);
    EXPECT_EQ(beeps, 0);
}

TEST_F(SpinEditTest, WithTheEditorEnabledTypingWrites)
{
    spin.SetEditorEnabled(true);
    SendMessageA(spin.editor(), EM_SETSEL, 2, 2);
    // Backspace turns "49" into "4", and the 7 then makes "47".
    character('\b');
    character('7');
    EXPECT_EQ(spin.Text(), "47");
    EXPECT_EQ(beeps, 0);
}

TEST_F(SpinEditTest, TheArrowsLieInTheStripAtTheRightEndUpAboveDown)
{
    // Of the 60 pixels of width the strip takes the last 15 and the field the other 45. The height
    // of 24 is shared evenly, 12 for each arrow.
    EXPECT_EQ(SpinEditTestAccess::arrowRect(spin, +1), (Rect{45, 0, 60, 12}));
    EXPECT_EQ(SpinEditTestAccess::arrowRect(spin, -1), (Rect{45, 12, 60, 24}));
    RECT field{};
    GetWindowRect(spin.editor(), &field);
    EXPECT_EQ(field.right - field.left, 45);
    EXPECT_EQ(field.bottom - field.top, 24);
}

TEST_F(SpinEditTest, AClickOnAnArrowStepsOnceAndFocusesTheField)
{
    // Takes the focus away first, so that finding it in the field afterwards is the work of the
    // click.
    SetFocus(window.handle);
    pumpMessages();
    mouse(WM_LBUTTONDOWN, middleOf(+1));
    EXPECT_EQ(GetFocus(), spin.editor());
    EXPECT_EQ(spin.Value(), 49) << "the press alone steps nothing";
    mouse(WM_LBUTTONUP, middleOf(+1));
    EXPECT_EQ(spin.Value(), 50);
    mouse(WM_LBUTTONDOWN, middleOf(-1));
    mouse(WM_LBUTTONUP, middleOf(-1));
    EXPECT_EQ(spin.Value(), 49);
    // Released off the arrow it was pressed on: no step.
    mouse(WM_LBUTTONDOWN, middleOf(+1));
    mouse(WM_MOUSEMOVE, middleOf(-1));
    mouse(WM_LBUTTONUP, middleOf(-1));
    EXPECT_EQ(spin.Value(), 49);
    // The release also cancels the repetition that the press had scheduled.
    EXPECT_EQ(SpinEditTestAccess::pendingRepeatDelay(spin), -1);
}

TEST_F(SpinEditTest, AHeldArrowRepeatsAfter400ThenEvery100WhileOverIt)
{
    // The value goes from 49 to 50 at the first timer message, to 52 after two more, stays there
    // while the pointer is off the arrow, and reaches 53 after the return and 54 at the release.
    mouse(WM_LBUTTONDOWN, middleOf(+1));
    EXPECT_EQ(SpinEditTestAccess::pendingRepeatDelay(spin), 400);
    SpinEditTestAccess::timerDue(spin);
    EXPECT_EQ(spin.Value(), 50);
    EXPECT_EQ(SpinEditTestAccess::pendingRepeatDelay(spin), 100);
    SpinEditTestAccess::timerDue(spin);
    SpinEditTestAccess::timerDue(spin);
    EXPECT_EQ(spin.Value(), 52);
    // Off the arrow nothing repeats; back on it the repetition goes on at its interval.
    mouse(WM_MOUSEMOVE, offTheArrows());
    EXPECT_EQ(SpinEditTestAccess::pendingRepeatDelay(spin), -1);
    // A timer message that still arrives while the pointer is off the arrow must not step.
    SpinEditTestAccess::timerDue(spin);
    EXPECT_EQ(spin.Value(), 52);
    mouse(WM_MOUSEMOVE, middleOf(+1));
    EXPECT_EQ(SpinEditTestAccess::pendingRepeatDelay(spin), 100);
    SpinEditTestAccess::timerDue(spin);
    EXPECT_EQ(spin.Value(), 53);
    // The release over the arrow adds one last step.
    mouse(WM_LBUTTONUP, middleOf(+1));
    EXPECT_EQ(spin.Value(), 54);
    EXPECT_EQ(SpinEditTestAccess::pendingRepeatDelay(spin), -1);
    SpinEditTestAccess::timerDue(spin);
    EXPECT_EQ(spin.Value(), 54);
}

TEST_F(SpinEditTest, AHeldArrowRepeatsOnARealTimer)
{
    mouse(WM_LBUTTONDOWN, middleOf(-1));
    const DWORD start = GetTickCount();
    // From 49 down to 46 takes three steps, nominally 400 + 100 + 100 = 600 milliseconds; the
    // five-second limit only ends a run in which nothing repeats. The unsigned difference stays
    // right when the tick count wraps.
    while (spin.Value() > 46 && GetTickCount() - start < 5000) {
        // Sleeps until a message arrives or 50 milliseconds pass, so the loop does not spin.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        pumpMessages();
    }
    // Released off the arrows, so no further step is added. The check allows less than 46 because
    // several timer messages may be handled in one round.
    mouse(WM_LBUTTONUP, offTheArrows());
    EXPECT_LE(spin.Value(), 46);
}

TEST_F(SpinEditTest, TheFieldIsDrawnInTheEditorsColours)
{
    spin.SetColor(clNavy);
    spin.setFontSpec({"Verdana", -16, true, clWhite});
    HDC dc = CreateCompatibleDC(nullptr);
    // An edit field asks its parent for its colours with this message. The parent sets the text
    // and background colours on the given device context and returns the brush for the ground, so
    // the answer can be read without painting anything.
    const auto brush =
        reinterpret_cast<HBRUSH>(SendMessageA(spin.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                              reinterpret_cast<LPARAM>(spin.editor())));
    EXPECT_EQ(GetTextColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 128));
    LOGBRUSH ground{};
    ASSERT_EQ(GetObjectA(brush, sizeof ground, &ground), int(sizeof ground));
    EXPECT_EQ(ground.lbColor, RGB(0, 0, 128));
    DeleteDC(dc);
    // After a change of colour the answer must follow; a fresh device context rules out values
    // left from the first one.
    spin.SetColor(clRed);
    dc = CreateCompatibleDC(nullptr);
    SendMessageA(spin.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(spin.editor()));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 0, 0));
    DeleteDC(dc);
    // Left-aligned text, no border.
    const LONG_PTR style = GetWindowLongPtrA(spin.editor(), GWL_STYLE);
    // Left alignment is the absence of the other two flags, since ES_LEFT is zero.
    EXPECT_EQ(style & (ES_CENTER | ES_RIGHT), 0);
    EXPECT_EQ(style & WS_BORDER, 0);
}

TEST(SpinEditLife, KeepsNoGdiObjectOnceGone)
{
    TestWindow window;
    // One editor's whole life: created, coloured, given a font twice so that the first must be let
    // go, painted and destroyed. The colour alternates with the index, so the ten lives before the
    // count already use both colours.
    const auto life = [&window](int i) {
        auto owned = std::unique_ptr<TSpinEdit>(new TSpinEdit(&window.form));
        TSpinEdit& spin = *owned;
        spin.SetBounds(0, 0, 60, 24);
        spin.SetColor(i % 2 ? clNavy : clRed);
        spin.setFontSpec({"Verdana", -16, true, clWhite});
        spin.setFontSpec({"Verdana", -16, true, clWhite});
        UpdateWindow(spin.Handle());
        pumpMessages();
    };
    // What the first editors' lives make once for the process (the window system's caches, the
    // form's own paints) is no part of an editor's life.
    for (int i = 0; i < 10; ++i)
        life(i);
    const int before = gdiObjectCount();
    ASSERT_GE(before, 0);
    // A single object left behind by each life would raise the count by 40.
    for (int i = 0; i < 40; ++i)
        life(i);
    EXPECT_EQ(gdiObjectCount(), before);
}

}  // namespace
