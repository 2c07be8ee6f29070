#pragma once
// The settings of a control that the window's layout names, the same on every platform.
enum TAlign { alNone, alTop, alClient };
enum TBorderStyle { bsNone, bsSingle };
enum TCursor { crDefault, crArrow, crHandPoint, crIBeam };
