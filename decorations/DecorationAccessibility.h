#pragma once
// What a screen reader learns of the decorative controls: the shadow buttons and the colour
// buttons are push buttons named by their captions (a button without one, like the small red
// button, by its hint), whose press action runs the same dispatch as a click; a background is a
// picture, named by the hint it shows, and pressable when it has a click handler. Each control
// calls makeAccessible from its constructor; the first call for a kind installs its factory.
class TBackground;
class TColor95Button;
class TShadowButton;

void makeAccessible(TShadowButton* control);
void makeAccessible(TColor95Button* control);
void makeAccessible(TBackground* control);
