#pragma once
// Qt's fonts for the window's font specifications. A negative height (the character height
// without internal leading) is Qt's pixel size. A family that the machine lacks is mapped to a
// look-alike that Debian ships.
#include "platform/FontSpec.h"

#include <QFont>
#include <QString>

class QWidget;

// "Verdana" and "MS Sans Serif" -> "DejaVu Sans", "Times New Roman" -> "Liberation Serif",
// "Arial Narrow" -> "Liberation Sans Narrow", "Comic Sans MS" -> "Comic Neue", when missing.
QString mapFontFamily(const QString& family);
// Every property of the font is set, none left to the application font that a desktop hands Qt.
QFont makeFont(const FontSpec& spec);
// Sets the widget's font and its text colour (palette WindowText, Text and ButtonText).
void applyFont(QWidget* control, const FontSpec& spec);

// While it lives, the application's default font is the given one. Qt's text editors (QLineEdit,
// QPlainTextEdit) lay out their text once while they are being built, before they have a font of
// their own, in the application's default font. Nothing in the window shows that font, so loading
// its face for those throwaway layouts is start-up work for nothing; built under this scope with
// the font they inherit, they lay out in a face the window loads anyway. Setting the font makes Qt
// stop taking the theme's font on a theme change, so from the first scope on the program does that
// itself and menus and hints made later still follow the theme: the desktop's, where the user
// names one (QT_QPA_PLATFORMTHEME), otherwise Qt's own, whose font does not change.
class DefaultFontScope {
public:
    explicit DefaultFontScope(const QFont& font);
    ~DefaultFontScope();
    DefaultFontScope(const DefaultFontScope&) = delete;
    DefaultFontScope& operator=(const DefaultFontScope&) = delete;

private:
    QFont saved;
    bool changed;
};
