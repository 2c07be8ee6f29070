#pragma once
// What a screen reader learns of the text area: read-only, multi-line text, its lines read through
// the text interface with the caret and the selection the user placed, its scroll bars as its
// children. Qt has a description of its own for a plain text edit; this one takes its place so
// that the area and each of its characters lie where they are drawn, in the screen's pixels, like
// every other control (Accessibility.h has the common ground of every description).

// Installs the text area's descriptions with Qt; later calls do nothing.
void installRichEditAccessibility();
