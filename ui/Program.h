#pragma once
// The program's start-up and message loop, written once: main runs it once the command line is
// answered, and so do the programs that start the very same window to drive or measure it (the
// benchmark harness, e2e.fullcopy's filler), so that a step main gains is a step they take too.
#include <functional>

// Makes the Qt application with the process's start-up checks around it (session/Startup.h;
// beginProcess first, which does nothing when main has called it already) and the application
// object, then takes the start-up's four steps: the three of createTremaluxWindow, then the
// message loop, which shows the window and runs until it closes. beforeLoop, when given, runs
// once Form1 exists and before the loop shows it. Returns the exit code, 0.
int runTremalux(int argc, char** argv, const std::function<void()>& beforeLoop = {});

// The start-up's first three steps on the application object: Initialize, the title "TREMALUX",
// and the main form Form1 with every control of its stored layout. The tests' window fixture,
// which runs no message loop of its own, takes them too.
void createTremaluxWindow();
