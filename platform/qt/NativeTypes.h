#pragma once
// The Qt types that the class library's neutral headers hand on without using them, named here
// without including Qt: the sender a handler is given and the native window a control is made in.
class QObject;
class QWidget;

using Object = QObject;
using NativeParent = QWidget*;
// The text type that the Qt controls take their captions in.
class QString;
using NativeText = QString;
