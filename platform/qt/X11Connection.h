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
