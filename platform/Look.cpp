#include "platform/Look.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QWidget>
#include <iterator>

namespace {

struct RoleColors {
    QPalette::ColorRole role;
    QRgb active;
    QRgb inactive;
    QRgb disabled;
};

// Qt's light scheme, as Qt makes it where no platform theme gives one. Fusion's own standard
// palette cannot stand in for it: Qt builds that one from the platform theme's, dark under a dark
// GTK theme. The colours a control is given (the check box's clSilver ground, the text area's
// clWindow and clMaroon) are set over these; the rest, such as the scroll bars' face #efefef
// rather than clBtnFace, keep this scheme's colours, the ones the window is drawn with on a bare
// X server.
constexpr RoleColors schemeColors[] = {
    {QPalette::WindowText, 0xff000000, 0xff000000, 0xffbebebe},
    {QPalette::Button, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000, 0x80000000},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Qt 6.6's accent, which newer styles draw a selection or a focus in, is the highlight.
    {QPalette::Accent, 0xff308cc6, 0xff308cc6, 0xff919191},
#endif
};
static_assert(std::size(schemeColors) == QPalette::NColorRoles, "every colour role has its colours");

}  // namespace

QStyle* controlStyle()
{
    // Owned by the application object, so it goes with it; a later application (tests make one
    // after another) gets a style of its own.
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        style->setParent(QCoreApplication::instance());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Newer Fusion draws some edges after the colour scheme, not the palette: under a dark
        // desktop theme the check box's frame came out white on Qt 6.11. The fixed look is light.
        QGuiApplication::styleHints()->setColorScheme(Qt::ColorScheme::Light);
#endif
    }
    return style;
}

QPalette controlPalette()
{
    static const QPalette palette = [] {
        QPalette p;
        for (const RoleColors& colors : schemeColors) {
            // NoRole holds no brush in Qt's own palettes either.
            const Qt::BrushStyle fill = colors.role == QPalette::NoRole ? Qt::NoBrush : Qt::SolidPattern;
            p.setBrush(QPalette::Active, colors.role, QBrush(QColor::fromRgba(colors.active), fill));
            p.setBrush(QPalette::Inactive, colors.role, QBrush(QColor::fromRgba(colors.inactive), fill));
            p.setBrush(QPalette::Disabled, colors.role, QBrush(QColor::fromRgba(colors.disabled), fill));
        }
        return p;
    }();
    return palette;
}

void applyControlLook(QWidget* control)
{
    QStyle* style = controlStyle();
    // A widget's style does not pass to its children; each widget that the style draws gets it.
    control->setStyle(style);
    for (QWidget* child : control->findChildren<QWidget*>())
        child->setStyle(style);
    control->setPalette(controlPalette());
}
