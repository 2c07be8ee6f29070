#include "platform/Fonts.h"

#include "platform/Colors.h"
#include "platform/InputWatcher.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QSet>
#include <QWidget>
#include <cstdlib>

namespace {

bool isInstalled(const QString& family)
{
    // The font database does not change while the program runs; ask it once.
    static const QSet<QString> installed = [] {
        QSet<QString> set;
        for (const QString& name : QFontDatabase::families())
            set.insert(name.toCaseFolded());
        return set;
    }();
    return installed.contains(family.toCaseFolded());
}

}  // namespace

QString mapFontFamily(const QString& family)
{
    if (isInstalled(family))
        return family;
    if (family == QLatin1String("Verdana") || family == QLatin1String("MS Sans Serif"))
        return QStringLiteral("DejaVu Sans");
    if (family == QLatin1String("Times New Roman"))
        return QStringLiteral("Liberation Serif");
    if (family == QLatin1String("Arial Narrow"))
        return QStringLiteral("Liberation Sans Narrow");
    if (family == QLatin1String("Comic Sans MS"))
        return QStringLiteral("Comic Neue");
    return family;
}

QFont makeFont(const FontSpec& spec)
{
    QFont font(mapFontFamily(QString::fromLatin1(spec.Name ? spec.Name : "")));
    // A negative height is the character height without internal leading, which is what Qt calls
    // the pixel size. A positive one would be the cell height; taking it as the pixel size is the
    // nearest Qt offers.
    const int pixels = std::abs(spec.Height);
    if (pixels > 0)
        font.setPixelSize(pixels);
    font.setBold(spec.bold);
    // Every other property set as well, to a plain font's value: a property left unset is taken
    // from the parent's font and in the end from the application's, which a platform theme makes
    // from the desktop's font.
    font.setItalic(false);
    font.setUnderline(false);
    font.setOverline(false);
    font.setStrikeOut(false);
    font.setFixedPitch(false);
    font.setKerning(true);
    font.setCapitalization(QFont::MixedCase);
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    font.setWordSpacing(0);
    font.setStretch(QFont::AnyStretch);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferDefault);
    font.setHintingPreference(QFont::PreferDefaultHinting);
    font.setStyleName(QString());
    return font;
}

void applyFont(QWidget* control, const FontSpec& spec)
{
    control->setFont(makeFont(spec));
    if (spec.Color.isValid()) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::WindowText, spec.Color);
        palette.setColor(QPalette::Text, spec.Color);
        palette.setColor(QPalette::ButtonText, spec.Color);
        control->setPalette(palette);
    }
}

DefaultFontScope::DefaultFontScope(const QFont& font) : saved(QGuiApplication::font()), changed(font != saved)
{
    if (!changed)
        return;
    // Once the program has set the application's font, Qt no longer takes the desktop's at a
    // theme change, and the menus and the hint window made later would stay behind: from the
    // first scope on, the program follows the desktop itself.
    if (InputWatcher* watcher = InputWatcher::instance())
        watcher->followDesktopFont();
    QGuiApplication::setFont(font);
}

DefaultFontScope::~DefaultFontScope()
{
    if (changed)
        QGuiApplication::setFont(saved);
}
