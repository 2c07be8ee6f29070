#pragma once
// What the backend's own windows share: the colour GDI takes, and the window classes of the
// windows that are no control (the hint window): each is registered once in the process, with
// the default window procedure; a window of the class takes its object's procedure once the
// object is whole (adoptWindow), so that no message reaches an object still being made.
#include "platform/Color.h"

#include <windows.h>

// A colour as GDI takes it.
inline COLORREF gdiColor(const TColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

// Registers the class unless it is already; style: the class styles (CS_...), cursor: the
// standard cursor's id (IDC_...).
void registerWindowClass(const char* name, UINT style, const char* cursor);

// Hands window to object: its procedure from now on is procedure, which finds object in
// GWLP_USERDATA. releaseWindow undoes it before the object goes.
void adoptWindow(HWND window, void* object, WNDPROC procedure);
void releaseWindow(HWND window);

template <class T>
T* windowObject(HWND window)
{
    return reinterpret_cast<T*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}
