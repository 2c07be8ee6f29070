// DefaultFontScope sets the application's default font while controls are built and puts the
// old one back. Qt takes the desktop's font again at every change of the platform theme (a desktop
// changing its font) only while the program has never set the application font itself, so the
// scope must not leave the program's menus and hints behind on a later desktop change. The test
// plays the desktop: it puts a theme of its own in the platform's place and announces a theme
// change the way a platform theme does (Qt's platform interface), then reads the application font,
// a menu made afterwards and the tooltip font that the hint window takes.
#include "platform/Fonts.h"

#include <QMenu>
#include <QToolTip>
#include <QWidget>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

// The desktop's side: its general font, which it changes at will.
class DesktopTheme : public QPlatformTheme {
public:
    const QFont* font(Font type) const override { return type == SystemFont ? &general : nullptr; }
    QFont general;
};

QFont font(const char* family, int pointSize)
{
    QFont f{QString::fromLatin1(family)};
    f.setPointSize(pointSize);
    return f;
}

}  // namespace

class DefaultFontTest : public QObject {
    Q_OBJECT

    // Qt keeps "set by the program" for the life of the process, so the rows run in this order:
    // first with the application font as Qt made it, then after a scope.
private slots:
    void desktopFontChangesStillReachMenusAndHints_data();
    void desktopFontChangesStillReachMenusAndHints();
    void scopeSetsTheDefaultFontOnlyWhileItLives();
};

void DefaultFontTest::scopeSetsTheDefaultFontOnlyWhileItLives()
{
    const QFont before = QGuiApplication::font();
    const QFont scoped = font("Liberation Serif", 23);
    QVERIFY(scoped != before);
    {
        const DefaultFontScope scope(scoped);
        QCOMPARE(QFont(), scoped);  // what a control's inner parts are built with
    }
    QCOMPARE(QGuiApplication::font(), before);
    QCOMPARE(QGuiApplication::font().resolveMask(), before.resolveMask());
}

void DefaultFontTest::desktopFontChangesStillReachMenusAndHints_data()
{
    QTest::addColumn<bool>("withScope");
    QTest::newRow("no scope ran (how Qt behaves by itself)") << false;
    QTest::newRow("after a scope that changed the default font") << true;
}

void DefaultFontTest::desktopFontChangesStillReachMenusAndHints()
{
    QFETCH(bool, withScope);
    if (withScope) {
        const DefaultFontScope scope(font("Liberation Sans Narrow", 7));
    }
    // The theme change reaches the program through its windows.
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    DesktopTheme desktop;
    QPlatformTheme* const platform = QGuiApplicationPrivate::platform_theme;
    QGuiApplicationPrivate::platform_theme = &desktop;
    const auto restore = qScopeGuard([platform] {
        QGuiApplicationPrivate::platform_theme = platform;
        QWindowSystemInterface::handleThemeChange<QWindowSystemInterface::SynchronousDelivery>();
    });
    // Two changes one after the other: each must come through, not only the first.
    for (const QFont& general : {font("Liberation Serif", 17), font("DejaVu Sans Mono", 13)}) {
        desktop.general = general;
        QWindowSystemInterface::handleThemeChange<QWindowSystemInterface::SynchronousDelivery>();
        QCOMPARE(QGuiApplication::font(), general);
        QMenu menu;
        QCOMPARE(menu.font().family(), general.family());
        QCOMPARE(menu.font().pointSize(), general.pointSize());
        QCOMPARE(QToolTip::font().family(), general.family());
    }
}

QTEST_MAIN(DefaultFontTest)
#include "tst_defaultfont.moc"
