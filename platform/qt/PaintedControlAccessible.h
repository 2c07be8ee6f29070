#pragma once
// What a screen reader learns of a painted control, from what the control says of itself
// (PaintedControl::accessibleRole, accessibleName, accessibleState): a push button named by its
// caption, or without one by its hint, whose press action runs the same dispatch as a click; a
// picture named by the hint it shows, pressable when it has a click handler. One with nothing to
// say and no handler is passed over.

// Installs the description with Qt; later calls do nothing. installAccessibility calls it.
void installPaintedControlAccessibility();
