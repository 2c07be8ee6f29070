// The controls that Qt's style draws (check box, text area with its frame and scroll bars, spin
// editor) keep every pixel whatever the desktop hands the application: another application style,
// a dark palette for the whole application or for single widget classes, a desktop font with
// properties of its own. Each setting comes into force after one set of controls was built and
// before a second one is, so both a change under running controls and controls made under it are
// checked, each in an active window, an inactive one and disabled.
#include "platform/CheckBox.h"
#include "platform/RichEdit.h"
#include "platform/SpinEdit.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The names of the classes a platform theme may keep a palette of its own for.
const char* const widgetClasses[] = {"QCheckBox",           "QAbstractButton", "QPlainTextEdit",
                                     "QAbstractScrollArea", "QScrollBar",      "QLineEdit",
                                     "QAbstractSpinBox",    "QWidget"};

// A palette with every role of every group in a dark colour of its own, as a dark desktop gives.
QPalette darkPalette()
{
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                             QColor(20 + 7 * role, 30 + 20 * group, 40 + 3 * role));
    }
    return palette;
}

// The window's three kinds of styled controls as the window sets them up, the text area with
// lines long and many enough for both scroll bars.
struct Controls {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    TCheckBox* box = new TCheckBox(window.get());
    TRichEdit* area = new TRichEdit(window.get());
    TSpinEdit* spin = new TSpinEdit(window.get());

    Controls()
    {
        window->setGeometry(100, 100, 300, 220);
        box->setGeometry(10, 180, 45, 17);
        box->SetCaption(QStringLiteral("order"));
        box->SetColor(clSilver);
        box->setFontSpec({"Arial Narrow", -11, false, clNavy});
        box->SetChecked(true);
        area->setGeometry(10, 10, 280, 100);
        area->setFontSpec({"Verdana", -15, true, clMaroon});
        area->SetColor(clWindow);
        for (int line = 0; line < 8; ++line)
            area->Lines.Add(QStringLiteral(" 1- 2- 3- 4- 5- 6- 7- 8- 9-10-11-12-13-14-15-16-17-18"));
        spin->setGeometry(10, 120, 50, 36);
        spin->SetColor(clNavy);
        spin->setFontSpec({"Times New Roman", -24, true, clWhite});
        spin->applySettings(
            {.MinValue = 3, .MaxValue = 99, .MaxLength = 2, .EditorEnabled = false, .Value = 49});
    }
    QList<QWidget*> all() const { return {box, area, spin}; }
};

const char* const controlNames[] = {"check box", "text area", "spin editor"};
const char* const stateNames[] = {"active", "inactive", "disabled"};

}  // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void desktopSettingsChangeNoPixel_data();
    void desktopSettingsChangeNoPixel();

private:
    // The controls' pictures in each state: active, inactive, disabled; three each.
    bool shoot(Controls& controls, QList<QImage>& shots);
    QString differences(const QList<QImage>& expected, const QList<QImage>& actual) const;

    QPalette savedPalette;
    QFont savedFont;
    std::unique_ptr<QWidget> other;
};

void LookTest::initTestCase()
{
    savedPalette = QApplication::palette();
    savedFont = QApplication::font();
    other = std::make_unique<QWidget>();
    other->setGeometry(500, 500, 50, 50);
}

void LookTest::cleanup()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(savedPalette);
    for (const char* name : widgetClasses)
        QApplication::setPalette(savedPalette, name);
    QApplication::setFont(savedFont);
}

bool LookTest::shoot(Controls& controls, QList<QImage>& shots)
{
    shots.clear();
    QWidget* window = controls.window.get();
    window->setEnabled(true);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return window->isActiveWindow(); }))
        return false;
    for (QWidget* control : controls.all())
        shots.append(control->grab().toImage());
    other->show();
    other->activateWindow();
    if (!QTest::qWaitFor([this, window] { return other->isActiveWindow() && !window->isActiveWindow(); }))
        return false;
    for (QWidget* control : controls.all())
        shots.append(control->grab().toImage());
    window->setEnabled(false);
    for (QWidget* control : controls.all())
        shots.append(control->grab().toImage());
    window->setEnabled(true);
    return true;
}

QString LookTest::differences(const QList<QImage>& expected, const QList<QImage>& actual) const
{
    QStringList found;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QImage a = expected[i].convertToFormat(QImage::Format_RGB32);
        const QImage b = actual[i].convertToFormat(QImage::Format_RGB32);
        const QString what = QStringLiteral("%1, %2").arg(controlNames[i % 3], stateNames[i / 3]);
        if (a.size() != b.size()) {
            found << QStringLiteral("%1: size %2x%3, not %4x%5")
                         .arg(what)
                         .arg(b.width())
                         .arg(b.height())
                         .arg(a.width())
                         .arg(a.height());
            continue;
        }
        int pixels = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x)
                pixels += a.pixel(x, y) != b.pixel(x, y);
        }
        if (pixels)
            found << QStringLiteral("%1: %2 pixels").arg(what).arg(pixels);
    }
    return found.join(QStringLiteral("; "));
}

void LookTest::desktopSettingsChangeNoPixel_data()
{
    QTest::addColumn<std::function<void()>>("apply");
    QTest::newRow("another application style") << std::function<void()>(
        [] { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows"))); });
    QTest::newRow("a dark application palette")
        << std::function<void()>([] { QApplication::setPalette(darkPalette()); });
    QTest::newRow("dark palettes for the widget classes") << std::function<void()>([] {
        for (const char* name : widgetClasses)
            QApplication::setPalette(darkPalette(), name);
    });
    QTest::newRow("a desktop font with every property of its own") << std::function<void()>([] {
        QFont font(QStringLiteral("DejaVu Serif"), 14);
        font.setItalic(true);
        font.setUnderline(true);
        font.setOverline(true);
        font.setStrikeOut(true);
        font.setCapitalization(QFont::AllUppercase);
        font.setLetterSpacing(QFont::PercentageSpacing, 150);
        font.setWordSpacing(5);
        font.setStretch(QFont::Expanded);
        font.setKerning(false);
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        QApplication::setFont(font);
    });
}

void LookTest::desktopSettingsChangeNoPixel()
{
    QFETCH(std::function<void()>, apply);
    Controls before;
    QList<QImage> expected;
    QVERIFY(shoot(before, expected));

    apply();
    // A change of the application's settings reaches the running controls through posted events.
    QCoreApplication::processEvents();
    QList<QImage> changed;
    QVERIFY(shoot(before, changed));
    const QString underChange = differences(expected, changed);
    QVERIFY2(underChange.isEmpty(), qPrintable(QStringLiteral("built before: ") + underChange));

    Controls after;
    QList<QImage> made;
    QVERIFY(shoot(after, made));
    const QString madeUnder = differences(expected, made);
    QVERIFY2(madeUnder.isEmpty(), qPrintable(QStringLiteral("built after: ") + madeUnder));
}

QTEST_MAIN(LookTest)
#include "tst_look.moc"
