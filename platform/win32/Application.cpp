#include "platform/Application.h"

#include "platform/ControlRules.h"
#include "platform/HintController.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstdio>

TApplication* Application = nullptr;

void attachToStartingConsole()
{
    // A program of the GUI subsystem starts with no console; the one of the process that started
    // it (a command prompt), if any, takes what it writes. Streams already redirected stay so.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN)
        std::freopen("CONOUT$", "w", stdout);
    if (GetFileType(GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_UNKNOWN)
        std::freopen("CONOUT$", "w", stderr);
}

TApplication::TApplication()
    : hintController(std::make_unique<HintController>(HintPause, HintShortPause, HintHidePause))
{
    Application = this;
}

TApplication::TApplication(int&, char**) : TApplication()
{
}

TApplication::~TApplication()
{
    // The last made first, as their windows were.
    while (!forms.empty()) {
        delete forms.back();
        forms.pop_back();
    }
    mainForm = nullptr;
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    // The common controls that the editors and the check box are made of, in version 6 as the
    // manifest asks.
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

void TApplication::registerForm(TForm* form)
{
    forms.push_back(form);
    if (!mainForm)
        mainForm = form;
}

int TApplication::Run()
{
    if (!mainForm)
        return 0;
    // The state that whoever started the process asked its first window to take: normal,
    // maximized or minimized.
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
    mainForm->show(show);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        dispatch(message);
    terminated = true;
    return 0;
}

bool TApplication::ProcessMessages()
{
    MSG message;
    while (!terminated && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            terminated = true;
            break;
        }
        dispatch(message);
    }
    return !terminated;
}

void TApplication::followPointer(const MSG& message)
{
    POINT p{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    ClientToScreen(message.hwnd, &p);
    const HWND under = WindowFromPoint(p);
    if (pointerWindow && pointerWindow != under)
        if (Widget* left = Widget::fromWindow(pointerWindow))
            left->pointerGone();
    pointerWindow = under;
    // The window the move was sent to follows it itself.
    if (under == message.hwnd)
        return;
    if (Widget* over = Widget::fromWindow(under)) {
        ScreenToClient(under, &p);
        over->pointerAt({p.x, p.y});
    }
}

bool TApplication::dispatch(MSG& message)
{
    // The hints see every message first; they never swallow one.
    hintController->inputMessage(message);
    if (message.message == WM_MOUSEMOVE && Widget::fromWindow(message.hwnd))
        followPointer(message);
    if (moveFocusByTab(message))
        return true;
    if (mainForm && mainForm->Handle() && IsDialogMessageA(mainForm->Handle(), &message))
        return true;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}

bool TApplication::moveFocusByTab(const MSG& message)
{
    // IsDialogMessage would walk the windows in their stacking order, which here is the creation
    // order; the window's tab order is its own.
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || !mainForm || !mainForm->Handle())
        return false;
    if (message.hwnd != mainForm->Handle() && !IsChild(mainForm->Handle(), message.hwnd))
        return false;
    const std::vector<Widget*> stops = buildTabChain(mainForm);
    if (stops.empty())
        return false;
    const HWND focus = GetFocus();
    int at = -1;
    for (int i = 0; i < int(stops.size()); ++i)
        if (stops[i]->focusWindow() == focus || IsChild(stops[i]->focusWindow(), focus))
            at = i;
    const bool back = GetKeyState(VK_SHIFT) < 0;
    const int n = int(stops.size());
    const int next = at < 0 ? (back ? n - 1 : 0) : (at + (back ? n - 1 : 1)) % n;
    SetFocus(stops[next]->focusWindow());
    return true;
}

void TApplication::Minimize()
{
    if (!mainForm || !mainForm->Handle() || IsIconic(mainForm->Handle()))
        return;
    // The placement's minimized state, not ShowWindow's: the window goes to its taskbar entry at
    // once, without the system's animation, and keeps its place in the top layer for its return.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(mainForm->Handle(), &placement);
    placement.showCmd = SW_SHOWMINIMIZED;
    SetWindowPlacement(mainForm->Handle(), &placement);
}

void TApplication::Terminate()
{
    terminated = true;
    PostQuitMessage(0);
}

void TApplication::ShowException(const std::exception& error) noexcept
{
    try {
        const String text = errorReportText(error.what());
        const HWND owner = mainForm ? mainForm->Handle() : nullptr;
        messageBox(owner, text.c_str(), Title().c_str(), MB_OK | MB_ICONERROR);
    } catch (...) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

void dispatchClick(const NotifyEvent& handler, Object* sender, ClickOrigin) noexcept
{
    runHandler(handler, sender, [](const std::exception& error) {
        if (Application)
            Application->ShowException(error);
        else
            std::fprintf(stderr, "%s\n", errorReportText(error.what()).c_str());
    });
}
