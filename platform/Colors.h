#pragma once
// The named colours of the window, as the red, green and blue values they stand for, and the
// system colours resolved to one fixed scheme so that the window looks the same on every desktop.
#include <QColor>

using TColor = QColor;

inline const TColor clBlack{0, 0, 0};
inline const TColor clMaroon{128, 0, 0};
inline const TColor clNavy{0, 0, 128};
inline const TColor clPurple{128, 0, 128};
inline const TColor clGray{128, 128, 128};
inline const TColor clSilver{192, 192, 192};
inline const TColor clRed{255, 0, 0};
inline const TColor clYellow{255, 255, 0};
inline const TColor clBlue{0, 0, 255};
inline const TColor clAqua{0, 255, 255};
inline const TColor clWhite{255, 255, 255};

// System colours: the classic desktop scheme's values.
inline const TColor clWindowText{0, 0, 0};
inline const TColor clWindow{255, 255, 255};
inline const TColor clBtnFace{240, 240, 240};
inline const TColor clBtnShadow{160, 160, 160};
inline const TColor clBtnHighlight{255, 255, 255};
inline const TColor cl3DDkShadow{105, 105, 105};
inline const TColor cl3DLight{227, 227, 227};
inline const TColor clInfoBk{255, 255, 225};
inline const TColor clInfoText{0, 0, 0};
// clNone: no colour at all; an invalid QColor.
inline const TColor clNone{};
