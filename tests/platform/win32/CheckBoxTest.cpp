// The Windows check box, in-process under Wine: two states, toggled by Space and by a click,
// its caption at the right of the box, its ground from its own window.
#include "platform/CheckBox.h"

#include "tests/platform/win32/Win32Pump.h"

#include <gtest/gtest.h>

namespace {

// Drives a real check box through its inner button and reads the result back from the control and
// from Windows. The fixture builds a form with one box, gives it bounds, caption, colour and font,
// and pumps messages before a test body starts. The helpers post raw key or mouse messages and
// then pump, so a caller can read Checked() as soon as they return. The tests on style and ground
// query the windows directly instead.
class CheckBoxTest : public ::testing::Test {
protected:
    CheckBoxTest()
    {
        box.SetBounds(10, 10, 60, 17);
        box.SetCaption("order");
        box.SetColor(clSilver);
        box.setFontSpec({"Verdana", -11, true, clBlack});
        pumpMessages();
    }
    void space()
    {
        // The low word is a repeat count of 1 and 0x39 is the scan code of Space; the key-up below
        // also sets bits 30 and 31, which mark a key that was down and is now released.
        PostMessageA(box.button(), WM_KEYDOWN, VK_SPACE, 0x00390001);
        PostMessageA(box.button(), WM_CHAR, ' ', 0x00390001);
        PostMessageA(box.button(), WM_KEYUP, VK_SPACE, LPARAM(0xC0390001));
        pumpMessages();
    }
    void click()
    {
        PostMessageA(box.button(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 8));
        PostMessageA(box.button(), WM_LBUTTONUP, 0, MAKELPARAM(5, 8));
        pumpMessages();
    }

    TestWindow window;
    // Declared after window because its constructor takes the form, which must already exist.
    TCheckBox& box = *new TCheckBox(&window.form);
};

TEST_F(CheckBoxTest, SettingsAndSetCheckedGiveTheState)
{
    EXPECT_FALSE(box.Checked());
    box.applySettings({.Checked = true});
    EXPECT_TRUE(box.Checked());
    box.SetChecked(false);
    EXPECT_FALSE(box.Checked());
}

TEST_F(CheckBoxTest, SpaceAndAClickToggleBetweenTwoStatesOnly)
{
    SetFocus(box.button());
    for (const bool expected : {true, false, true, false}) {
        space();
        EXPECT_EQ(box.Checked(), expected) << "Space";
        EXPECT_NE(SendMessageA(box.button(), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    }
    // The four presses above end unchecked, so the first click is expected to check the box;
    // changing the length of that list shifts these expectations.
    for (const bool expected : {true, false, true}) {
        click();
        EXPECT_EQ(box.Checked(), expected) << "click";
    }
}

TEST_F(CheckBoxTest, IsAnAutomaticTwoStateBoxWithItsCaptionAtTheRight)
{
    const LONG_PTR style = GetWindowLongPtrA(box.button(), GWL_STYLE);
    EXPECT_EQ(style & BS_TYPEMASK, BS_AUTOCHECKBOX);
    EXPECT_FALSE(style & BS_LEFTTEXT);
    EXPECT_FALSE(style & WS_DISABLED);
    char caption[16] = {};
    GetWindowTextA(box.button(), caption, sizeof caption);
    EXPECT_STREQ(caption, "order");
    RECT bounds{};
    GetWindowRect(box.Handle(), &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 60);
    EXPECT_EQ(bounds.bottom - bounds.top, 17);
}

TEST_F(CheckBoxTest, TheButtonIsDrawnOnTheBoxsGround)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const auto brush =
        reinterpret_cast<HBRUSH>(SendMessageA(box.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                              reinterpret_cast<LPARAM>(box.button())));
    LOGBRUSH ground{};
    ASSERT_EQ(GetObjectA(brush, sizeof ground, &ground), int(sizeof ground));
    EXPECT_EQ(ground.lbColor, RGB(192, 192, 192));
    // The reply to WM_CTLCOLORSTATIC has two parts: the returned brush, and the colours set on the
    // device context that was passed in.
    EXPECT_EQ(GetBkColor(dc), RGB(192, 192, 192));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    DeleteDC(dc);
}

}  // namespace
