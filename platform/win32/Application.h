#pragma once
// The Win32 application object: the start-up hook, the title of the taskbar entry and of message
// boxes, the main form, the message loop (IsDialogMessage for the keyboard's moves between
// controls, the Tab key along the window's own tab chain), Minimize and Terminate, and the
// default error report, a message box titled with the title, error icon and OK.
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Text.h"

#include <windows.h>

#include <exception>
#include <memory>
#include <vector>

class HintController;

class TApplication {
public:
    TApplication();
    // Takes the arguments as the Qt application object does; Windows gives the program its command
    // line itself.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    String Title() const { return title; }
    void SetTitle(const String& newTitle) { title = newTitle; }

    // Creates the form; the first form created becomes the main form. The application owns the
    // forms it creates and destroys those still there when it ends.
    template <class T>
    void CreateForm(T*& reference)
    {
        reference = new T(nullptr);
        registerForm(reference);
    }
    TForm* MainForm() const { return mainForm; }

    // Shows the main form as the process was asked to show its first window, and runs the message
    // loop until the application is told to end. Returns 0.
    int Run();
    // Handles the messages waiting now, and returns; false once the loop was told to end.
    bool ProcessMessages();
    // Minimizes the whole application, without the minimize animation; nothing when it is
    // minimized already.
    void Minimize();
    // Ends the message loop: the quit message is posted.
    void Terminate();
    bool Terminated() const { return terminated; }

    void ShowException(const std::exception& error) noexcept;
    static String errorReportText(const String& message) { return ::errorReportText(message); }
    // The function that shows the default report; MessageBoxA unless a test puts its own in.
    using MessageBoxFunction = int(WINAPI*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
    void setMessageBoxFunction(MessageBoxFunction function)
    {
        messageBox = function ? function : &MessageBoxA;
    }

    // Hint timing, in milliseconds.
    static constexpr int HintPause = 500;
    static constexpr int HintShortPause = 50;
    static constexpr int HintHidePause = 2500;
    // The hints of the whole application, fed by every message the loop takes.
    const HintController& hints() const { return *hintController; }

private:
    void registerForm(TForm* form);
    // Tab and Shift+Tab along the main form's tab chain; true when the message was one.
    bool moveFocusByTab(const MSG& message);
    bool dispatch(MSG& message);
    // Hover follows the pointer over every window of the form, also while another one holds the
    // capture (a button held down on it), which keeps the moves from the window under the pointer.
    void followPointer(const MSG& message);
    HWND pointerWindow = nullptr;

    std::vector<TForm*> forms;
    TForm* mainForm = nullptr;
    String title;
    bool terminated = false;
    MessageBoxFunction messageBox = &MessageBoxA;
    std::unique_ptr<HintController> hintController;
};
