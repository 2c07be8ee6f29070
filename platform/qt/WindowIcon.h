#pragma once
// A top-level window's icon as the desktop sees it: the pictures a taskbar or window switcher picks
// a size from, and the icon's name, the short text a window manager shows for the window while it
// is iconified.

class QIcon;
class QString;
class QWidget;

// Gives the window, and with it the application, the icon, and names the icon. The application's
// icon is the one a taskbar entry shows: a program of one window sets both.
void setWindowIconAndName(QWidget* window, const QIcon& icon, const QString& iconName);
