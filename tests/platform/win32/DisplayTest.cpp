// The Windows suite's runner gives a test that asks for it a display of its own (a private Xvfb
// server): Wine's desktop is then that screen, and a window comes up on it.

#include <windows.h>

#include <gtest/gtest.h>

TEST(WineDisplay, IsThePrivateScreen)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
}

TEST(WineDisplay, ShowsABorderlessTopmostWindow)
{
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "TREMALUX", WS_POPUP, 164, 149, 522, 241, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    RECT box{};
    GetWindowRect(window, &box);
    EXPECT_EQ(box.left, 164);
    EXPECT_EQ(box.top, 149);
    EXPECT_EQ(box.right - box.left, 522);
    EXPECT_EQ(box.bottom - box.top, 241);
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowVisible(window));
    DestroyWindow(window);
}
