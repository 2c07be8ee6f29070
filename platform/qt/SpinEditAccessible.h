#pragma once
// What a screen reader learns of a spin editor: a spin button with its value, its bounds and its
// arrows as the increase and decrease actions, met at the editing field where the keyboard focus
// sits (Accessibility.h has the common ground of every description).

// Installs the spin editor's descriptions with Qt; later calls do nothing.
void installSpinEditAccessibility();
