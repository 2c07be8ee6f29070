#pragma once
// What the backend's own windows share: the colour GDI takes, the GDI objects a control holds for
// its child window (its ground's brush, its font), and the window classes of the windows that are
// no control (the hint window): each is registered once in the process, with
// the default window procedure; a window of the class takes its object's procedure once the
// object is whole (adoptWindow), so that no message reaches an object still being made.
#include "platform/Color.h"
#include "platform/FontSpec.h"

#include <windows.h>

// A colour as GDI takes it.
inline COLORREF gdiColor(const TColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

// A GDI object its holder replaces and deletes: the old one when a new one comes, the last one
// with the holder. A window that still uses it goes first.
template <class Handle>
class OwnedGdi {
public:
    OwnedGdi() = default;
    ~OwnedGdi() { reset(nullptr); }
    OwnedGdi(const OwnedGdi&) = delete;
    OwnedGdi& operator=(const OwnedGdi&) = delete;
    void reset(Handle made)
    {
        if (held)
            DeleteObject(held);
        held = made;
    }
    Handle get() const { return held; }

private:
    Handle held = nullptr;
};

// The brush a child window's ground is painted with, in color.
void setGroundBrush(OwnedGdi<HBRUSH>& ground, const TColor& color);
// A font made from spec for child, which draws its text in it from now on.
void setChildFont(HWND child, OwnedGdi<HFONT>& font, const FontSpec& spec);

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
