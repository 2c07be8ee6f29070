#pragma once
// What a screen reader learns of the decorative controls: the shadow buttons and the colour
// buttons are push buttons named by their captions (a button without one, like the small red
// button, by its hint), whose press action runs the same dispatch as a click; a background is a
// picture, named by the hint it shows, and pressable when it has a click handler. A background
// with nothing to say and no handler is passed over.

// Installs these descriptions with Qt, and the platform's they build on; later calls do nothing.
void installDecorationAccessibility();
