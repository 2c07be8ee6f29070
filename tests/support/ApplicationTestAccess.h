#pragma once
// What tests read of the application object beyond its interface: the hint timing, so that they
// check the delays without clocks. TApplication names this struct its friend; the product never
// includes this header.
#include "platform/Application.h"
#include "platform/HintController.h"

struct ApplicationTestAccess {
    // The application's hint timing: the delay of the hint waiting to show (pendingDelay, -1 when
    // none waits), the delay until the shown hint goes (pendingHideDelay), the control whose hint
    // shows with its text (shownControl, shownText) and the window the hints are drawn in.
    static const HintController& hints(const TApplication& application) { return *application.hints; }
};
