// The Windows hints, in-process under Wine: the shared timing driven by the messages the loop
// hands on and by the timers' own messages, whose hint shows, what cancels it, and the window
// it is drawn in.
#include "platform/HintController.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/SpinEdit.h"

#include "tests/platform/win32/Win32Pump.h"

#include <gtest/gtest.h>

namespace {

// Feeds a HintController hand-made input messages and timer messages, and checks which control's
// hint shows, when, and what takes it away. Moving over a control starts a wait, the show timer
// ends it and opens the hint window, and the hide timer closes that again. Most tests fire the
// timers themselves through due(), using these two ids, which must match the controller's own; one
// test lets real time pass. The last test checks the placement arithmetic alone, without windows.
constexpr UINT_PTR showTimer = 1;
constexpr UINT_PTR hideTimer = 2;

class HintTest : public ::testing::Test {
protected:
    HintTest()
    {
        hinted.SetBounds(0, 0, 200, 100);
        hinted.SetHint("Panel hint", true, false);
        label.SetBounds(20, 20, 60, 16);
        spin.SetBounds(210, 10, 60, 24);
        spin.SetHint("Spin hint", true, false);
        // This panel has a hint text with showing turned off, which also makes it neutral ground
        // for tests that need the pointer to leave another control.
        silent.SetBounds(0, 120, 200, 60);
        silent.SetHint("never shown", false, false);
        pumpMessages();
    }
    void send(HWND to, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The message goes straight to the controller and not through the queue, so the control
        // itself does not react to it.
        MSG m{};
        m.hwnd = to;
        m.message = message;
        m.wParam = wParam;
        m.lParam = lParam;
        hints.inputMessage(m);
    }
    void move(const Widget& over, int x = 5, int y = 5, WPARAM buttons = 0)
    {
        // Mouse coordinates are relative to the window that receives the message, so the control's
        // offset within its host window is added to the point.
        send(over.hostWindow(), WM_MOUSEMOVE, buttons,
             MAKELPARAM(over.hostOffset().x + x, over.hostOffset().y + y));
    }
    // Runs the timer's handler at once, which spares the tests the real wait.
    void due(UINT_PTR timer) { SendMessageA(hints.window(), WM_TIMER, timer, 0); }
    bool hintWindowShown() const { return IsWindowVisible(hints.window()); }
    void showOn(Widget& control)
    {
        move(control);
        due(showTimer);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(hints.shownControl(), &control);
    }

    TestWindow window;
    TPanel& hinted = *new TPanel(&window.form);
    TLabel& label = *new TLabel(&hinted);
    TSpinEdit& spin = *new TSpinEdit(&window.form);
    TPanel& silent = *new TPanel(&window.form);
    // Milliseconds: the rest before a first hint, the shorter pause when moving on from a shown
    // one, and the time a hint stays up.
    HintController hints{500, 50, 2500};
};

TEST_F(HintTest, AHintShowsAfterTheRestAndGoesAfterItsTime)
{
    // -1 stands for no wait in progress, here and for pendingHideDelay().
    EXPECT_EQ(hints.pendingDelay(), -1);
    move(hinted);
    EXPECT_EQ(hints.pendingDelay(), 500);
    EXPECT_FALSE(hintWindowShown());
    due(showTimer);
    EXPECT_EQ(hints.shownControl(), &hinted);
    EXPECT_EQ(hints.shownText(), "Panel hint");
    EXPECT_TRUE(hintWindowShown());
    EXPECT_EQ(hints.pendingDelay(), -1);
    EXPECT_EQ(hints.pendingHideDelay(), 2500);
    due(hideTimer);
    EXPECT_FALSE(hintWindowShown());
    EXPECT_EQ(hints.shownControl(), nullptr);
    // Gone until the pointer moves on to another control.
    move(hinted, 30, 40);
    EXPECT_EQ(hints.pendingDelay(), -1);
    move(spin);
    EXPECT_EQ(hints.pendingDelay(), 500);
}

TEST_F(HintTest, MovingOnFromAShownHintTakesTheShortPause)
{
    showOn(hinted);
    move(spin);
    EXPECT_FALSE(hintWindowShown());
    EXPECT_EQ(hints.pendingDelay(), 50);
    due(showTimer);
    EXPECT_EQ(hints.shownControl(), &spin);
    EXPECT_EQ(hints.shownText(), "Spin hint");
}

TEST_F(HintTest, TheHintIsTheNearestParentsThatCarriesHintSettings)
{
    // The label has no hint settings of its own: the panel's apply over it.
    move(label);
    EXPECT_EQ(hints.pendingDelay(), 500);
    due(showTimer);
    EXPECT_EQ(hints.shownControl(), &hinted);
    // The editor's field belongs to the editor.
    send(spin.editor(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(hints.pendingDelay(), 50);
    due(showTimer);
    EXPECT_EQ(hints.shownControl(), &spin);
    // Maps the editor's inner window back to the control that owns it, which is why the move above
    // brought up the spin edit's hint.
    EXPECT_EQ(HintController::controlAt(spin.editor(), {3, 3}), &spin);
}

TEST_F(HintTest, NoHintWithoutShowHintOrWhileAButtonIsHeld)
{
    move(silent);
    EXPECT_EQ(hints.pendingDelay(), -1);
    move(spin, 5, 5, MK_LBUTTON);
    EXPECT_EQ(hints.pendingDelay(), -1);
}

TEST_F(HintTest, APressAKeyTheWheelLeavingAndDeactivationCancel)
{
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"left press", WM_LBUTTONDOWN, MK_LBUTTON},       {"right press", WM_RBUTTONDOWN, MK_RBUTTON},
        {"double click", WM_LBUTTONDBLCLK, MK_LBUTTON},   {"key", WM_KEYDOWN, 'A'},
        {"system key", WM_SYSKEYDOWN, VK_MENU},           {"wheel", WM_MOUSEWHEEL, WPARAM(120) << 16},
        {"window deactivated", WM_ACTIVATE, WA_INACTIVE}, {"application deactivated", WM_ACTIVATEAPP, FALSE},
    };
    for (const auto& c : cases) {
        // Each message is tried both while the hint is still waiting and once it is on screen,
        // since both states must end with no timer pending and no window.
        for (const bool shown : {false, true}) {
            move(silent);  // a fresh start on another control
            move(spin);
            if (shown)
                due(showTimer);
            ASSERT_EQ(hintWindowShown(), shown) << c.what;
            send(spin.Handle(), c.message, c.wParam, 0);
            EXPECT_EQ(hints.pendingDelay(), -1) << c.what << (shown ? ", shown" : ", waiting");
            EXPECT_EQ(hints.pendingHideDelay(), -1) << c.what;
            EXPECT_EQ(hints.shownControl(), nullptr) << c.what;
            EXPECT_FALSE(hintWindowShown()) << c.what;
            // The same control starts afresh.
            move(spin);
            // The full 500 and not the short pause of 50: a cancelled hint does not count as one
            // the pointer has moved on from.
            EXPECT_EQ(hints.pendingDelay(), 500) << c.what;
        }
    }
    // Activation itself cancels nothing.
    move(spin);
    send(window.handle, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(hints.pendingDelay(), 500);
}

TEST_F(HintTest, LeavingTheWindowCancelsAndMovingInsideItDoesNot)
{
    move(spin);
    // Still over the form: the pointer only crossed from one of its windows to another.
    SetCursorPos(100 + 100, 100 + 50);
    // WM_MOUSELEAVE carries no position, so the outcome depends on where the real cursor is; hence
    // the SetCursorPos before each one.
    send(spin.Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(hints.pendingDelay(), 500);
    SetCursorPos(5, 5);  // off the form, which lies at (100, 100)
    send(spin.Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(hints.pendingDelay(), -1);
}

TEST_F(HintTest, TheHintWindowIsDrawnInTheInfoColoursBelowThePointer)
{
    showOn(spin);
    RECT box{};
    GetWindowRect(hints.window(), &box);
    POINT pointer{spin.hostOffset().x + 5, spin.hostOffset().y + 5};
    ClientToScreen(spin.hostWindow(), &pointer);
    // The hint sits 2 pixels right of the pointer and 20 below it, measured on the screen and not
    // within the form.
    EXPECT_EQ(box.left, pointer.x + 2);
    EXPECT_EQ(box.top, pointer.y + 20);
    const LONG_PTR exStyle = GetWindowLongPtrA(hints.window(), GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE);
    EXPECT_NE(GetForegroundWindow(), hints.window());

    const int w = box.right - box.left, h = box.bottom - box.top;
    ASSERT_GT(w, 10);
    ASSERT_GT(h, 6);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and a
    // bitmap compatible with that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(hints.window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0)) << "the frame, clInfoText";
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 225)) << "the ground, clInfoBk";
    int text = 0;
    // Starting two pixels in leaves out the black frame, so the black pixels counted are the text.
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x)
            text += GetPixel(dc, x, y) == RGB(0, 0, 0);
    EXPECT_GT(text, 10) << "the text, clInfoText";
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST_F(HintTest, TheTimersRunOnTheirOwn)
{
    move(spin);
    const DWORD start = GetTickCount();
    // The limit of 5000 ms ends the loop if the timer never fires; the check below then fails
    // instead of the test hanging.
    while (!hints.shownControl() && GetTickCount() - start < 5000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        pumpMessages();
    }
    EXPECT_EQ(hints.shownControl(), &spin);
    // Slightly under the 500 ms delay, because GetTickCount advances in coarse steps.
    EXPECT_GE(GetTickCount() - start, 450u);
}

TEST(HintPlace, BelowThePointerKeptOnTheWorkArea)
{
    // Worked through: 1250 + 2 + 80 passes the right edge, so left becomes 1280 - 80 = 1200; -10 +
    // 2 is negative and becomes 0; 1000 + 20 + 20 passes the bottom at 1024, so top becomes 1000 -
    // 20 - 2 = 978.
    const Rect area{0, 0, 1280, 1024};
    const struct {
        Point pointer;
        Size size;
        Point at;
    } cases[] = {
        {{100, 100}, {80, 20}, {102, 120}},
        {{1250, 100}, {80, 20}, {1200, 120}},  // kept left of the right edge
        {{-10, 100}, {80, 20}, {0, 120}},
        {{100, 1000}, {80, 20}, {102, 978}},  // no room below: above the pointer
    };
    for (const auto& c : cases)
        EXPECT_EQ(hintPlace(c.pointer, c.size, area), c.at) << c.pointer.x << "," << c.pointer.y;
}

}  // namespace
