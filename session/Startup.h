#pragma once
// The process's start-up, in the order main takes it: what a program on the platform sets up as
// the first thing in main, before Qt starts, and keeps until the process ends; then the checks
// around the making of the QApplication. Each step's job is a file of its own beside this one
// (SessionEnd, Environment, SessionBus, SessionManager, StartupQuestion, Descriptors, HeldMessages,
// StartupFailure, ScreenProbe).
// QtApplication (QtApplication.h) makes the QApplication between the checks, once, for main.
//
// - A standard descriptor (0, 1, 2) the program was started without is /dev/null (Descriptors.h).
// - SIGTERM and SIGHUP end the program with exit code 0 from the start on (SessionEnd.h).
// - A reader that went away does not kill the program: SIGPIPE is ignored (the programs it
//   starts get the default disposition back).
// - The environment the program was started with is kept for the programs it starts
//   (Environment.h).
// - Where the session has no D-Bus session bus, none is started, and one that does not see the
//   client's handshake through within a second counts as none (SessionBus.h); so does a session
//   manager that does not, and a SESSION_MANAGER that names none this machine can reach
//   (SessionManager.h).
// - A QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS that Qt cannot paint at is dropped, with one
//   line, and a scale at which the window is larger than the screen is bounded (ScaleFactor.h).
// - Start-up failures of the platform are one line on standard error and exit code 1, among them
//   too few free file descriptors, a screen that Qt cannot paint on and a thread that Qt cannot
//   start (HeldMessages.h).
#include "session/Environment.h"
#include "session/QtApplication.h"
#include "session/SessionEnd.h"

// What can be done before the command line is read. Call it first in main; calling it again does
// nothing.
void beginProcess();

// Called just before the QApplication is made. Ends the program with one line and exit code 1
// when fewer file descriptors are free than Qt's start-up takes; drops the scale factors that Qt
// cannot paint at; puts its questions to the session bus and the session manager and treats one
// that has not seen its handshake through within a second as none; then holds back the messages Qt logs, and
// what is written to standard error itself (HeldStandardError.h), until the platform is known to work. Where
// the platform cannot start, the program ends with one line and exit code 1.
void beginPlatformStartup();
// Called once the QApplication is made, before any window or control. Ends the program with the
// one line when the platform started without a screen, or with a screen whose pixel format Qt
// cannot paint (an 8-bit palette screen, where every paint fails and Qt crashes at the first text
// cursor); otherwise says in one line each on standard error which of the session bus and the
// session manager was passed over, lets what was held out and logs as usual from then on.
void endPlatformStartup();
