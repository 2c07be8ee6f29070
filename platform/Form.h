#pragma once
// A top-level window: its border style, stay-on-top style, stored place and fixed client size.
// The settings below are the same on every platform; each backend defines TForm in a header of its
// own, selected here.
#include "platform/ControlTypes.h"
#include "platform/FontSpec.h"
#include "platform/Text.h"

enum TFormStyle { fsNormal, fsStayOnTop };

// A window's own settings in its stored layout. Its own colour is never stored: the window's
// panels cover it.
struct TFormSettings {
    const char* Name = nullptr;
    String Caption{};  // 8-bit text
    TBorderStyle BorderStyle = bsSingle;
    TFormStyle FormStyle = fsNormal;
    int Left = 0, Top = 0, ClientWidth = 0, ClientHeight = 0;
    FontSpec Font = windowFont();
};

#if defined(_WIN32)
#include "platform/win32/Form.h"
#else
#include "platform/qt/Form.h"
#endif
