#pragma once
// What the controls' tests share: a top-level window to make controls in, and the delivery of
// the messages posted to them.
#include "platform/Form.h"

#include <windows.h>

// Dispatches every message waiting for this thread, as the program's message loop would.
inline void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// A shown borderless form to make controls in, one for the whole test program (Wine takes a
// while to show and to destroy a top-level window). The controls a test makes in it go with the
// object.
class TestWindow {
public:
    TestWindow() = default;
    ~TestWindow()
    {
        while (!form.children().empty())
            delete form.children().back();
        SetFocus(handle);
        pumpMessages();
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    TForm& form = shared();
    const HWND handle = form.Handle();

private:
    static TForm& shared()
    {
        // Made once and left to the end of the process.
        static TForm* made = [] {
            auto* form = new TForm;
            form->SetBorderStyle(bsNone);
            form->setPlacement(100, 100, 400, 200);
            form->show(SW_SHOWNORMAL);
            return form;
        }();
        return *made;
    }
};

// Holds Shift down in this thread's keyboard state, as GetKeyState reads it, for the object's life.
class ShiftHeld {
public:
    ShiftHeld() { press(0x80); }
    ~ShiftHeld() { press(0); }
    ShiftHeld(const ShiftHeld&) = delete;
    ShiftHeld& operator=(const ShiftHeld&) = delete;

private:
    static void press(BYTE state)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = keys[VK_LSHIFT] = state;
        SetKeyboardState(keys);
    }
};
