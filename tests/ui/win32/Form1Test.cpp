// The program's window on Windows: every control where the Linux build puts it (the stored
// layout at 96 dpi), the tab order, and the commands reaching their handlers through posted mouse
// messages.

#include "platform/HintController.h"
#include "platform/win32/PaintedPeer.h"
#include "ui/Unit1.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Form1OnWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.Initialize();
        app.SetTitle("TREMALUX");
        app.CreateForm(Form1);
        Form1->show(SW_SHOWNOACTIVATE);
        app.ProcessMessages();
    }
    void TearDown() override { Form1 = nullptr; }

    // A control's window in screen pixels.
    static RECT screenBox(HWND window)
    {
        RECT box{};
        GetWindowRect(window, &box);
        return box;
    }

    void click(HWND window, int x, int y)
    {
        PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        app.ProcessMessages();
    }

    TApplication app;
};

struct Place {
    const char* name;
    Widget* (*control)();
    Rect bounds;  // in the parent's client area
};

TEST_F(Form1OnWindows, EveryControlSitsAtItsStoredPlace)
{
    const std::vector<Place> places{
        {"Panel1", []() -> Widget* { return Form1->Panel1; }, Rect::sized(0, 0, 522, 50)},
        {"Background1", []() -> Widget* { return widgetOf(Form1->Background1); }, Rect::sized(3, 3, 512, 40)},
        {"Panel2", []() -> Widget* { return Form1->Panel2; }, Rect::sized(0, 50, 522, 191)},
        {"Background2", []() -> Widget* { return widgetOf(Form1->Background2); },
         Rect::sized(3, 3, 512, 181)},
        {"Color95Button1", []() -> Widget* { return widgetOf(Form1->Color95Button1); },
         Rect::sized(138, 120, 177, 35)},
        {"Color95Button2", []() -> Widget* { return widgetOf(Form1->Color95Button2); },
         Rect::sized(23, 130, 15, 15)},
        {"RichEdit1", []() -> Widget* { return Form1->RichEdit1; }, Rect::sized(7, 8, 425, 100)},
        {"Panel3", []() -> Widget* { return Form1->Panel3; }, Rect::sized(437, 8, 75, 174)},
        {"ShadowButton1", []() -> Widget* { return widgetOf(Form1->ShadowButton1); },
         Rect::sized(5, 6, 65, 25)},
        {"ShadowButton2", []() -> Widget* { return widgetOf(Form1->ShadowButton2); },
         Rect::sized(5, 35, 65, 25)},
        {"ShadowButton3", []() -> Widget* { return widgetOf(Form1->ShadowButton3); },
         Rect::sized(5, 65, 65, 25)},
        {"ShadowButton4", []() -> Widget* { return widgetOf(Form1->ShadowButton4); },
         Rect::sized(5, 125, 65, 25)},
        {"ShadowButton5", []() -> Widget* { return widgetOf(Form1->ShadowButton5); },
         Rect::sized(5, 95, 65, 25)},
        {"CheckBox1", []() -> Widget* { return Form1->CheckBox1; }, Rect::sized(455, 161, 45, 17)},
    };
    for (const Place& place : places)
        EXPECT_EQ(place.control()->BoundsRect(), place.bounds) << place.name;
    // The labels keep their left and top and take their captions' size.
    EXPECT_EQ(Form1->Label3->BoundsRect().left, 72);
    EXPECT_EQ(Form1->Label3->BoundsRect().top, 3);
    EXPECT_EQ(Form1->Label2->BoundsRect().left, 37);
    EXPECT_EQ(Form1->Label1->BoundsRect().left, 305);
    EXPECT_GT(Form1->Label3->width(), 0);
}

TEST_F(Form1OnWindows, WindowsSitOnTheScreenWhereTheLayoutPutsThem)
{
    const RECT form = screenBox(Form1->Handle());
    EXPECT_EQ(form.left, 164);
    EXPECT_EQ(form.top, 149);
    EXPECT_EQ(form.right - form.left, 522);
    EXPECT_EQ(form.bottom - form.top, 241);
    // CHOOSE: the form, Panel2 at (0, 50) with its client area 2 pixels in, Panel3 at (437, 8),
    // the button at (5, 6).
    const RECT choose = screenBox(widgetOf(Form1->ShadowButton1)->Handle());
    EXPECT_EQ(choose.left, 164 + 2 + 437 + 5);
    EXPECT_EQ(choose.top, 149 + 50 + 2 + 8 + 6);
    EXPECT_EQ(choose.right - choose.left, 65);
    const RECT maximum = screenBox(Form1->SpinEdit1->Handle());
    EXPECT_EQ(maximum.left, 164 + 2 + 67);
    EXPECT_EQ(maximum.top, 149 + 50 + 2 + 120);
    EXPECT_EQ(maximum.right - maximum.left, 50);
    EXPECT_EQ(maximum.bottom - maximum.top, 36);
    const RECT count = screenBox(Form1->SpinEdit2->Handle());
    EXPECT_EQ(count.left, 164 + 2 + 335);
    // The check box lies over Panel3, in front of it.
    const RECT box = screenBox(Form1->CheckBox1->Handle());
    EXPECT_EQ(box.left, 164 + 2 + 455);
    EXPECT_EQ(box.top, 149 + 50 + 2 + 161);
}

TEST_F(Form1OnWindows, TabVisitsTheTextAreaTheCountTheMaximumAndTheBox)
{
    std::vector<HWND> chain;
    for (Widget* stop : Form1->tabChain())
        chain.push_back(stop->focusWindow());
    const std::vector<HWND> expected{Form1->RichEdit1->focusWindow(), Form1->SpinEdit2->focusWindow(),
                                     Form1->SpinEdit1->focusWindow(), Form1->CheckBox1->focusWindow()};
    EXPECT_EQ(chain, expected);
}

TEST_F(Form1OnWindows, ChooseAppendsATicketAndCreditsReplaceTheLines)
{
    const HWND choose = widgetOf(Form1->ShadowButton1)->Handle();
    click(choose, 30, 10);
    click(choose, 30, 10);
    EXPECT_EQ(Form1->RichEdit1->Lines.Count(), 2);
    // Six numbers up to 49 in the ticket format: 17 characters.
    EXPECT_EQ(Form1->RichEdit1->Lines[0].size(), 17u);
    EXPECT_EQ(Form1->RichEdit1->Lines[1][2], '-');
    click(widgetOf(Form1->ShadowButton5)->Handle(), 30, 10);
    EXPECT_EQ(Form1->RichEdit1->Lines.Count(), 4);
    const std::vector<String> credits{Form1->RichEdit1->Lines[0], Form1->RichEdit1->Lines[1],
                                      Form1->RichEdit1->Lines[2], Form1->RichEdit1->Lines[3]};
    const std::vector<String> expected{"TREMALUX.EXAMPLE", "info@tremalux.example", "",
                                       "TREMALUX by the TREMALUX team is freeware."};
    EXPECT_EQ(credits, expected);
    click(widgetOf(Form1->ShadowButton2)->Handle(), 30, 10);
    EXPECT_EQ(Form1->RichEdit1->Lines.Count(), 0);
}

// The message loop feeds the hints: a move onto CHOOSE starts the 500 ms pause of its hint
// "CHOOSE NUMBERS", a press cancels it, and a move onto the text area, which shows none, starts
// nothing.
TEST_F(Form1OnWindows, TheLoopFeedsTheHints)
{
    const HWND choose = widgetOf(Form1->ShadowButton1)->Handle();
    PostMessageA(choose, WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
    app.ProcessMessages();
    EXPECT_EQ(app.hints().pendingDelay(), 500);
    PostMessageA(choose, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 10));
    app.ProcessMessages();
    EXPECT_EQ(app.hints().pendingDelay(), -1);
    PostMessageA(choose, WM_LBUTTONUP, 0, MAKELPARAM(300, 300));
    PostMessageA(Form1->RichEdit1->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    app.ProcessMessages();
    EXPECT_EQ(app.hints().pendingDelay(), -1);
}

TEST_F(Form1OnWindows, TheBannerMinimizesAndExitEndsTheLoop)
{
    // A click on the banner's title, a label drawn on the banner panel.
    const Rect title = Form1->Label3->BoundsRect();
    click(Form1->Panel1->Handle(), 2 + title.left + 5, 2 + title.top + 5);
    EXPECT_TRUE(IsIconic(Form1->Handle()));
    ShowWindow(Form1->Handle(), SW_RESTORE);
    click(widgetOf(Form1->ShadowButton4)->Handle(), 30, 10);
    EXPECT_TRUE(app.Terminated());
}

}  // namespace
