#pragma once
// The Win32 types that the class library's neutral headers hand on: the sender a handler is given
// (every control is a Object) and the control a new control is made in (a panel or the form,
// null for a top-level window). Controls take their captions as the 8-bit text they show.
#include <string>

class Object {
public:
    virtual ~Object() = default;
};

class Widget;
using NativeParent = Widget*;
using NativeText = std::string;
