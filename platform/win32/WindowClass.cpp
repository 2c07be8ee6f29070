#include "platform/win32/WindowClass.h"

#include "platform/win32/GdiCanvas.h"

void setGroundBrush(OwnedGdi<HBRUSH>& ground, const TColor& color)
{
    ground.reset(CreateSolidBrush(gdiColor(color)));
}

void setChildFont(HWND child, OwnedGdi<HFONT>& font, const FontSpec& spec)
{
    HFONT made = createGdiFont(spec);
    SendMessageA(child, WM_SETFONT, WPARAM(made), TRUE);
    font.reset(made);
}

void registerWindowClass(const char* name, UINT style, const char* cursor)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExA(instance, name, &windowClass))
        return;
    windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, cursor);
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);
}

void adoptWindow(HWND window, void* object, WNDPROC procedure)
{
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

void releaseWindow(HWND window)
{
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}
