#pragma once
// The X server connection behind the X11 platform, for the few window properties Qt does not set
// or watch itself (the Motif hints, the layer in _NET_WM_STATE, the ICCCM icon name). Only the X11
// platform has one: other platforms (offscreen among them) may still answer for X11 without a
// connection behind it, so they get none.
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

inline xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// An X server that goes away (at log-off it often goes before the program hears of the session's
// end; or a client kills the program's connection) leaves the program nothing to show and nobody
// to show it to: it ends as a session end ends it, with exit code 0 and the one line
// "tremalux: the X server closed the connection; ending" on standard error. Qt's own reaction,
// a warning of its own and exit code 1, never reaches the user. While the watch lives it holds
// the connection of the QApplication: it goes before the QApplication does. Off the X11 platform
// it watches nothing.
class X11ConnectionWatch {
public:
    X11ConnectionWatch();
    ~X11ConnectionWatch();
    X11ConnectionWatch(const X11ConnectionWatch&) = delete;
    X11ConnectionWatch& operator=(const X11ConnectionWatch&) = delete;
};
