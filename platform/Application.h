#pragma once
// The application object: start-up hook, title, main form, message loop, minimize, and the one
// place where clicks reach their handlers. What is the same on every platform is declared here:
// the dispatch of clicks, through which an error escaping a handler reaches the default error
// report (platform/ControlRules.h says what the report's text is). Each backend defines
// TApplication in a header of its own, selected below.
#include "platform/Events.h"

class TApplication;
// The one application object, set while a TApplication exists.
extern TApplication* Application;

// Where a click comes from: the pointer, by the control's own click rule, or a screen reader's
// press action.
enum class ClickOrigin { Pointer, PressAction };

// Runs handler(sender), the one way a click reaches its handler: an exception escaping it goes to
// Application->ShowException, or with no application object to the error stream in the same
// words. Every control's OnClick goes through here. An empty handler does nothing.
//
// One activation runs the command once: a click of sender that comes the other way (the press
// action after a pointer click, or a pointer click after the press action) within the
// double-click interval of the one that ran is the same activation, and runs nothing. A screen
// reader does that, clicking a button and then, unsure the click arrived, calling its press
// action too. Clicks that come the same way are left to the controls' own rules: two pointer
// clicks are two clicks or a double click, as ever.
void dispatchClick(const NotifyEvent& handler, Object* sender,
                   ClickOrigin origin = ClickOrigin::Pointer) noexcept;

// Makes what the program writes to standard output and standard error reach the console it was
// started from, where the system does not do that itself (a Windows program of the GUI subsystem).
void attachToStartingConsole();

#if defined(_WIN32)
#include "platform/win32/Application.h"
#else
#include "platform/qt/Application.h"
#endif
