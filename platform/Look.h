#pragma once
// The look of the controls that Qt's style draws (the check box, the text area with its frame and
// scroll bars, the spin editors' field), fixed by the program: one style and one complete palette,
// the same on every desktop. Neither a platform theme (GTK's, with its dark variants), nor a
// desktop palette, nor QT_STYLE_OVERRIDE or an installed style plugin changes a pixel of them.
//
// The style is set per control rather than for the whole application: the hint window, the error
// report's message box and the text area's context menu keep the application's style and palette.
// Those are Qt's own on every desktop, the same as the window's, since the program loads no
// desktop theme (session/Environment.h, keepOffDesktopTheme); they follow the desktop's scale as
// the window does, not its font or its dark setting. A user who names a platform theme
// (QT_QPA_PLATFORMTHEME) or a style (QT_STYLE_OVERRIDE) gets that theme's or style's style and
// palette in all three, a pair made to go together, so they stay readable there (the hint sets its
// own ground and text colours besides). An application-wide style would pair the window's style
// with a palette made for another one.
#include <QPalette>

class QStyle;
class QWidget;

// The style the window is drawn in: Qt's built-in Fusion, the style an X server without any
// desktop gives, made once and owned by the application. Built in, so no style plugin is loaded.
QStyle* controlStyle();

// Qt's own light scheme, as an X server without any desktop gives it, with every colour role of
// every colour group (Active, Inactive, Disabled) set, so that nothing of the application's
// palette, nor of the palettes a platform theme keeps for single widget classes, shows through.
QPalette controlPalette();

// Gives the control and every widget it holds (a text area's viewport and scroll bars, a spin
// editor's field) the control style, and the control the complete palette, which its children
// inherit. Called in the control's constructor, before anything sets a colour of its own and
// before the control is first polished, so no widget is restyled twice.
void applyControlLook(QWidget* control);
