#pragma once
// What the spin editor's tests read of its inside, which the program itself never asks for: where
// its arrows lie, and the delay the held arrow's repetition waits for next, so that a test sees
// the configured timing without timing it. TSpinEdit names this struct its friend; the product
// never includes this header.
#include "platform/SpinEdit.h"

#include <QRect>
#include <QTimer>

struct SpinEditTestAccess {
    // In the editor's own coordinates.
    static QRect upButtonRect(const TSpinEdit& spin) { return spin.arrowRect(+1); }
    static QRect downButtonRect(const TSpinEdit& spin) { return spin.arrowRect(-1); }

    // -1 while no arrow is held.
    static int pendingRepeatDelay(const TSpinEdit& spin)
    {
        const auto* repeat = spin.findChild<QTimer*>();
        return repeat && repeat->isActive() ? repeat->interval() : -1;
    }
};
