// The Win32 class library's window, in process under Wine: the form's place, size and styles, a
// panel's bevels and a label's text in the pixels the window paints, the click rules of panels,
// labels and the painted controls driven by posted mouse messages, the default error report,
// Minimize, the end of the message loop, and no GDI object left behind by painting.

#include "decorations/ColorBtns.h"
#include "decorations/ShadowButton.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/win32/PaintedPeer.h"
#include "tests/platform/win32/GdiObjectCount.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The client area of a window, painted by its WM_PRINTCLIENT into a 32-bit DIB.
class Snapshot {
public:
    explicit Snapshot(const Widget& control) : width_(control.width()), height_(control.height())
    {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        previous_ = SelectObject(dc_, bitmap_);
        SendMessageA(control.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
        GdiFlush();
    }
    ~Snapshot()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    TColor at(int x, int y) const
    {
        const std::uint32_t p = bits_[y * width_ + x];
        return TColor(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
    }
    // How many pixels of box have colour.
    int count(const Rect& box, const TColor& colour) const
    {
        int n = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                n += at(x, y) == colour;
        return n;
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

// The window's own settings: frameless, on top, at its stored place.
const TFormSettings windowSettings{.Name = "Form1",
                                   .Caption = "TREMALUX",
                                   .BorderStyle = bsNone,
                                   .FormStyle = fsStayOnTop,
                                   .Left = 164,
                                   .Top = 149,
                                   .ClientWidth = 522,
                                   .ClientHeight = 241};

// The message boxes the default error report showed, instead of showing them.
struct ShownBox {
    HWND owner;
    std::string text, caption;
    UINT type;
};
std::vector<ShownBox> shownBoxes;
int WINAPI recordBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    shownBoxes.push_back({owner, text, caption, type});
    return IDOK;
}

class Win32Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        shownBoxes.clear();
        app.Initialize();
        app.SetTitle("TREMALUX");
        app.setMessageBoxFunction(&recordBox);
        app.CreateForm(form);
        form->applySettings(windowSettings);
    }

    void pump() { app.ProcessMessages(); }

    // A left press and release at (x, y) of window, as the mouse sends them.
    void post(HWND window, UINT message, int x, int y)
    {
        const WPARAM keys = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
        PostMessageA(window, message, keys, MAKELPARAM(x, y));
        pump();
    }
    void click(HWND window, int x, int y)
    {
        post(window, WM_LBUTTONDOWN, x, y);
        post(window, WM_LBUTTONUP, x, y);
    }
    void doubleClick(HWND window, int x, int y)
    {
        click(window, x, y);
        post(window, WM_LBUTTONDBLCLK, x, y);
        post(window, WM_LBUTTONUP, x, y);
    }

    TApplication app;
    TForm* form = nullptr;
};

TEST_F(Win32Window, FormIsAFramelessTopmostPopUpAtItsStoredPlace)
{
    form->show(SW_SHOWNOACTIVATE);
    RECT outer{}, client{};
    GetWindowRect(form->Handle(), &outer);
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(outer.left, 164);
    EXPECT_EQ(outer.top, 149);
    EXPECT_EQ(outer.right - outer.left, 522);
    EXPECT_EQ(outer.bottom - outer.top, 241);
    EXPECT_EQ(client.right, 522);
    EXPECT_EQ(client.bottom, 241);
    const LONG_PTR style = GetWindowLongPtrA(form->Handle(), GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrA(form->Handle(), GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
    char title[32] = {};
    GetWindowTextA(form->Handle(), title, sizeof title);
    EXPECT_STREQ(title, "TREMALUX");
    EXPECT_EQ(app.MainForm(), form);
}

TEST_F(Win32Window, AlignedPanelsShareTheClientArea)
{
    auto* top = new TPanel(form);
    top->SetBounds(0, 0, 522, 50);
    top->SetAlign(alTop);
    auto* rest = new TPanel(form);
    rest->SetAlign(alClient);
    EXPECT_EQ(top->BoundsRect(), Rect::sized(0, 0, 522, 50));
    EXPECT_EQ(rest->BoundsRect(), Rect::sized(0, 50, 522, 191));
    // Inside a single border, a raised bevel and a ring of 1: the client area starts at (2, 2) and
    // an aligned child 3 pixels further in.
    top->applySettings({.BorderStyle = bsSingle, .BorderWidth = 1, .BevelInner = bvLowered});
    auto* inside = new TPanel(top);
    inside->SetAlign(alClient);
    EXPECT_EQ(inside->BoundsRect(), Rect::sized(3, 3, 512, 40));
    RECT box{};
    GetWindowRect(inside->Handle(), &box);
    MapWindowPoints(nullptr, top->Handle(), reinterpret_cast<POINT*>(&box), 2);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 5);
}

// A panel's rings from the outside in, read along its diagonal from both corners: the sunken
// border (shadow, dark shadow), the outer bevel, the border ring in the panel colour, the inner
// bevel, then the panel colour.
struct BevelCase {
    const char* name;
    TPanelSettings settings;
    std::vector<TColor> fromTopLeft, fromBottomRight;
};

class PanelBevels : public Win32Window, public ::testing::WithParamInterface<BevelCase> {};

TEST_P(PanelBevels, PaintTheirRingsInOrder)
{
    const BevelCase& bevel = GetParam();
    auto* panel = new TPanel(form);
    panel->applySettings(bevel.settings);
    panel->SetColor(clSilver);
    panel->SetBounds(0, 0, 60, 40);
    const Snapshot shot(*panel);
    for (size_t i = 0; i < bevel.fromTopLeft.size(); ++i)
        EXPECT_EQ(shot.at(int(i), int(i)), bevel.fromTopLeft[i]) << "ring " << i << " from the top left";
    for (size_t i = 0; i < bevel.fromBottomRight.size(); ++i)
        EXPECT_EQ(shot.at(59 - int(i), 39 - int(i)), bevel.fromBottomRight[i])
            << "ring " << i << " from the bottom right";
}

INSTANTIATE_TEST_SUITE_P(
    Win32Window, PanelBevels,
    ::testing::Values(
        BevelCase{
            "banner",
            {.BorderStyle = bsSingle, .BevelOuter = bvRaised, .BorderWidth = 1, .BevelInner = bvLowered},
            {clBtnShadow, cl3DDkShadow, clBtnHighlight, clSilver, clBtnShadow, clSilver},
            {clBtnHighlight, cl3DLight, clBtnShadow, clSilver, clBtnHighlight, clSilver}},
        BevelCase{
            "mainArea",
            {.BorderStyle = bsSingle, .BevelOuter = bvLowered, .BorderWidth = 1, .BevelInner = bvRaised},
            {clBtnShadow, cl3DDkShadow, clBtnShadow, clSilver, clBtnHighlight, clSilver},
            {clBtnHighlight, cl3DLight, clBtnHighlight, clSilver, clBtnShadow, clSilver}},
        BevelCase{
            "buttonColumn", {.BevelOuter = bvLowered}, {clBtnShadow, clSilver}, {clBtnHighlight, clSilver}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Win32Window, LabelDrawsItsCaptionOnItsParentAndSizesToIt)
{
    auto* panel = new TPanel(form);
    panel->SetBounds(0, 0, 200, 60);
    panel->SetColor(clWhite);
    panel->SetBevelOuter(bvNone);
    auto* label = new TLabel(panel);
    label->SetBounds(10, 5, 1, 1);
    label->setFontSpec({"Comic Sans MS", -27, true, clRed});
    label->SetCaption("TREMALUX");
    EXPECT_EQ(label->Handle(), nullptr);  // drawn on the panel, no window of its own
    const Rect box = label->BoundsRect();
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 5);
    EXPECT_GT(box.width(), 60);
    EXPECT_GE(box.height(), 27);
    const Snapshot shot(*panel);
    EXPECT_GT(shot.count(box, clRed), 50);
    // Only the glyphs: the ground shows between them, and nothing is drawn beside the label.
    EXPECT_GT(shot.count(box, clWhite), 0);
    EXPECT_EQ(shot.count(Rect::sized(0, 0, 200, 60), clRed), shot.count(box, clRed));
}

TEST_F(Win32Window, PanelAndLabelClickOnAReleaseInside)
{
    auto* panel = new TPanel(form);
    panel->SetBounds(0, 0, 200, 60);
    auto* label = new TLabel(panel);
    label->SetBounds(20, 20, 1, 1);
    label->SetCaption("TREMALUX");
    int panelClicks = 0, labelClicks = 0;
    panel->OnClick = [&](Object* sender) {
        EXPECT_EQ(sender, panel);
        ++panelClicks;
    };
    label->OnClick = [&](Object* sender) {
        EXPECT_EQ(sender, label);
        ++labelClicks;
    };
    form->show(SW_SHOWNOACTIVATE);
    const HWND window = panel->Handle();
    click(window, 5, 5);
    EXPECT_EQ(panelClicks, 1);
    click(window, 22, 22);
    EXPECT_EQ(labelClicks, 1);
    EXPECT_EQ(panelClicks, 1);
    // Pressed on the label, released outside it: the label holds the press and runs nothing.
    post(window, WM_LBUTTONDOWN, 22, 22);
    post(window, WM_LBUTTONUP, 150, 50);
    EXPECT_EQ(labelClicks, 1);
    EXPECT_EQ(panelClicks, 1);
}

class PaintedControlClicks : public Win32Window {
protected:
    void SetUp() override
    {
        Win32Window::SetUp();
        panel = new TPanel(form);
        panel->SetBounds(0, 0, 300, 100);
        shadow = new TShadowButton(panel);
        widgetOf(shadow)->SetBounds(5, 6, 65, 25);
        shadow->SetCaption("CHOOSE");
        shadow->OnClick = [this](Object*) { ++shadowClicks; };
        colour = new TColor95Button(panel);
        widgetOf(colour)->SetBounds(100, 20, 177, 35);
        colour->SetOptions(boShowMouseFocus | boAutoBlackWhiteText);
        colour->OnClick = [this](Object*) { ++colourClicks; };
        form->show(SW_SHOWNOACTIVATE);
        pump();
    }

    TPanel* panel = nullptr;
    TShadowButton* shadow = nullptr;
    TColor95Button* colour = nullptr;
    int shadowClicks = 0, colourClicks = 0;
};

TEST_F(PaintedControlClicks, WindowedAndLightWeightKinds)
{
    EXPECT_NE(widgetOf(shadow)->Handle(), nullptr);
    EXPECT_EQ(GetParent(widgetOf(shadow)->Handle()), panel->Handle());
    EXPECT_EQ(widgetOf(colour)->Handle(), nullptr);
}

TEST_F(PaintedControlClicks, ADoubleClickRunsAShadowButtonOnce)
{
    doubleClick(widgetOf(shadow)->Handle(), 30, 10);
    EXPECT_EQ(shadowClicks, 1);
}

TEST_F(PaintedControlClicks, ADoubleClickRunsAColourButtonTwice)
{
    doubleClick(panel->Handle(), 150, 30);
    EXPECT_EQ(colourClicks, 2);
    EXPECT_EQ(shadowClicks, 0);
}

TEST_F(PaintedControlClicks, AReleaseOutsideRunsNothing)
{
    const HWND button = widgetOf(shadow)->Handle();
    post(button, WM_LBUTTONDOWN, 30, 10);
    post(button, WM_LBUTTONUP, 100, 60);
    EXPECT_EQ(shadowClicks, 0);
    post(panel->Handle(), WM_LBUTTONDOWN, 150, 30);
    post(panel->Handle(), WM_LBUTTONUP, 20, 90);
    EXPECT_EQ(colourClicks, 0);
    // A release in a corner of the shadow button, outside its ellipse, still counts.
    post(button, WM_LBUTTONDOWN, 30, 10);
    post(button, WM_LBUTTONUP, 64, 24);
    EXPECT_EQ(shadowClicks, 1);
}

TEST_F(PaintedControlClicks, HoverFollowsThePointerOverALightWeightControl)
{
    // The panel's window hears the moves and tells its light-weight child when the pointer enters
    // and leaves it, and when it leaves the window.
    const HWND window = panel->Handle();
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(150, 30));
    pump();
    EXPECT_EQ(colour->state(), bs95Hovered);
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(90, 30));
    pump();
    EXPECT_EQ(colour->state(), bs95Normal);
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(150, 30));
    PostMessageA(window, WM_MOUSELEAVE, 0, 0);
    pump();
    EXPECT_EQ(colour->state(), bs95Normal);
    // Held from a press on it, the face is pressed inside and normal outside.
    post(window, WM_LBUTTONDOWN, 150, 30);
    EXPECT_EQ(colour->state(), bs95Pressed);
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, 30));
    pump();
    EXPECT_EQ(colour->state(), bs95Normal);
    post(window, WM_LBUTTONUP, 90, 30);
    EXPECT_EQ(colourClicks, 0);
}

TEST_F(PaintedControlClicks, HoverFollowsThePointerWhileAnotherWindowHoldsTheButton)
{
    // Held down on the shadow button, which holds the capture and hears every move: the colour
    // button beside it still sees the pointer come and go.
    const HWND button = widgetOf(shadow)->Handle();
    post(button, WM_LBUTTONDOWN, 30, 10);
    POINT over{150, 30};
    MapWindowPoints(panel->Handle(), button, &over, 1);
    PostMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(over.x, over.y));
    pump();
    EXPECT_EQ(colour->state(), bs95Hovered);
    PostMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 10));
    pump();
    EXPECT_EQ(colour->state(), bs95Normal);
    post(button, WM_LBUTTONUP, 30, 10);
    EXPECT_EQ(shadowClicks, 1);
    EXPECT_EQ(colourClicks, 0);
}

// The cursor that WM_SETCURSOR sets with the pointer at (x, y) of window.
HCURSOR cursorAt(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    SetCursorPos(p.x, p.y);
    SetCursor(nullptr);
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
}

TEST_F(PaintedControlClicks, CursorsComeFromTheControlOrItsParent)
{
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    colour->setCursor(crHandPoint);
    shadow->setCursor(crHandPoint);
    EXPECT_EQ(cursorAt(panel->Handle(), 150, 30), hand);
    EXPECT_EQ(cursorAt(panel->Handle(), 90, 70), arrow);
    EXPECT_EQ(cursorAt(widgetOf(shadow)->Handle(), 30, 10), hand);
    // crDefault shows the parent's: over a banner whose panel has the hand, a label shows it too.
    panel->SetCursor(crHandPoint);
    colour->setCursor(crDefault);
    EXPECT_EQ(cursorAt(panel->Handle(), 150, 30), hand);
    EXPECT_EQ(cursorAt(panel->Handle(), 90, 70), hand);
}

TEST_F(Win32Window, TheFormShowsTheProgramsIcon)
{
    EXPECT_EQ(SendMessageA(form->Handle(), WM_GETICON, ICON_BIG, 0), 0);
    form->setProgramIcon();
    EXPECT_NE(SendMessageA(form->Handle(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageA(form->Handle(), WM_GETICON, ICON_SMALL, 0), 0);
}

TEST_F(Win32Window, AnErrorEscapingAHandlerIsReportedAndTheLoopGoesOn)
{
    auto* panel = new TPanel(form);
    panel->SetBounds(0, 0, 100, 50);
    int clicks = 0;
    panel->OnClick = [&](Object*) {
        if (++clicks == 1)
            throw std::runtime_error("RichEdit line insertion error");
    };
    form->show(SW_SHOWNOACTIVATE);
    click(panel->Handle(), 10, 10);
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].text, "RichEdit line insertion error.");
    EXPECT_EQ(shownBoxes[0].caption, "TREMALUX");
    EXPECT_EQ(shownBoxes[0].type, UINT(MB_OK | MB_ICONERROR));
    EXPECT_EQ(shownBoxes[0].owner, form->Handle());
    click(panel->Handle(), 10, 10);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(shownBoxes.size(), 1u);
}

TEST_F(Win32Window, ErrorReportAddsAFullStopOnlyAfterACharacterSortingAfterIt)
{
    EXPECT_EQ(TApplication::errorReportText("Disk full"), "Disk full.");
    EXPECT_EQ(TApplication::errorReportText("Done."), "Done.");
    EXPECT_EQ(TApplication::errorReportText("Why?!"), "Why?!");
    EXPECT_EQ(TApplication::errorReportText("Version 2"), "Version 2.");
    // A letter beyond ASCII sorts after the full stop as the byte it is.
    EXPECT_EQ(TApplication::errorReportText("caf\xe9"), "caf\xe9.");
    EXPECT_EQ(TApplication::errorReportText("(a, b)"), "(a, b)");
    EXPECT_EQ(TApplication::errorReportText(""), "");
}

TEST_F(Win32Window, MinimizeSendsTheWindowToItsTaskbarEntryOnTop)
{
    form->show(SW_SHOWNORMAL);
    pump();
    ASSERT_FALSE(IsIconic(form->Handle()));
    app.Minimize();
    pump();
    EXPECT_TRUE(IsIconic(form->Handle()));
    app.Minimize();  // minimized already: nothing happens
    EXPECT_TRUE(IsIconic(form->Handle()));
    EXPECT_TRUE(GetWindowLongPtrA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    ShowWindow(form->Handle(), SW_RESTORE);
    RECT outer{};
    GetWindowRect(form->Handle(), &outer);
    EXPECT_EQ(outer.left, 164);
    EXPECT_EQ(outer.top, 149);
}

TEST_F(Win32Window, CloseFromTheTaskbarEndsTheMessageLoop)
{
    PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(app.Terminated());
    EXPECT_TRUE(IsWindow(form->Handle()));  // closing the main form ends the loop, not the window
}

TEST_F(Win32Window, ATabStopOrderBeatsTheCreationOrder)
{
    auto* area = new TPanel(form);
    area->SetBounds(0, 0, 300, 200);
    area->SetTabOrder(1);
    auto* first = new TPanel(area);
    auto* second = new TPanel(area);
    // Windowed controls that are no containers stand in for the editors here.
    struct Stop : Widget {
        explicit Stop(Widget* parent) : Widget(parent, Kind::Windowed) {}
    };
    auto* later = new Stop(area);
    auto* earlier = new Stop(area);
    later->SetTabOrder(2);
    earlier->SetTabOrder(0);
    first->SetTabOrder(1);
    (void)second;
    form->arrangeControls();
    const std::vector<Widget*> expected{earlier, later};
    EXPECT_EQ(form->tabChain(), expected);
}

TEST_F(Win32Window, PaintingLeavesNoGdiObjectBehind)
{
    auto* panel = new TPanel(form);
    panel->applySettings(
        {.BorderStyle = bsSingle, .BevelOuter = bvRaised, .BorderWidth = 1, .BevelInner = bvLowered});
    panel->SetAlign(alClient);
    auto* label = new TLabel(panel);
    label->setFontSpec({"Comic Sans MS", -27, true, clRed});
    label->SetCaption("TREMALUX");
    auto* shadow = new TShadowButton(panel);
    widgetOf(shadow)->SetBounds(5, 60, 65, 25);
    shadow->SetCaption("EXIT");
    auto* colour = new TColor95Button(panel);
    widgetOf(colour)->SetBounds(100, 60, 177, 35);
    colour->SetCaption("tremalux.example");
    form->show(SW_SHOWNOACTIVATE);
    pump();
    const int before = gdiObjectCount();
    ASSERT_GE(before, 0) << "no way to count this process's GDI objects";
    for (int i = 0; i < 1000; ++i)
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pump();
    EXPECT_EQ(gdiObjectCount(), before);
}

// The end of the user's session ends the program at once with status 0. The program that sees it
// ends, so a child process of this test program is the one that gets it.
constexpr char sessionChild[] = "TREMALUX_SESSION_CHILD";

TEST(Win32Session, TheEndOfTheSessionEndsTheProgramWithStatusZero)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string command = std::string("\"") + path + "\" --gtest_filter=Win32SessionChild.*";
    SetEnvironmentVariableA(sessionChild, "1");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &startup, &child);
    SetEnvironmentVariableA(sessionChild, nullptr);
    ASSERT_TRUE(started);
    ASSERT_EQ(WaitForSingleObject(child.hProcess, 120000), WAIT_OBJECT_0);
    DWORD status = 99;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    EXPECT_EQ(status, 0u);
}

TEST(Win32SessionChild, EndsAtTheEndOfTheSession)
{
    if (!std::getenv(sessionChild))
        GTEST_SKIP() << "run by Win32Session in a process of its own";
    TApplication app;
    TForm* form = nullptr;
    app.CreateForm(form);
    form->applySettings(windowSettings);
    EXPECT_TRUE(SendMessageA(form->Handle(), WM_QUERYENDSESSION, 0, 0));
    PostMessageA(form->Handle(), WM_ENDSESSION, TRUE, 0);
    // Reached only when the end of the session left the program running.
    PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
    app.Run();
    std::_Exit(3);
}

}  // namespace
