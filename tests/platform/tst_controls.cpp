// What every control shares: its place in the parent's client area (inside a panel's 2-pixel
// edge), alignment within the bevels and border ring, the z-order rule, the tab chain, cursors,
// fonts and their look-alikes, and labels that size themselves to their captions.
#include "platform/Application.h"
#include "platform/CheckBox.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/RichEdit.h"
#include "platform/SpinEdit.h"
#include "tests/support/StoredPlace.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QtTest>

namespace {

struct PanelSpec {
    TBorderStyle border;
    TBevelCut outer;
    int borderWidth;
    TBevelCut inner;
};

TPanel* makePanel(QWidget* parent, const PanelSpec& spec, int l, int t, int w, int h)
{
    auto* panel = new TPanel(parent);
    panel->SetBorderStyle(spec.border);
    panel->SetBevelOuter(spec.outer);
    panel->SetBorderWidth(spec.borderWidth);
    panel->SetBevelInner(spec.inner);
    SetBounds(panel, l, t, w, h);
    return panel;
}

const PanelSpec bannerSpec{bsSingle, bvRaised, 1, bvLowered};
const PanelSpec lowerSpec{bsSingle, bvLowered, 1, bvRaised};
const PanelSpec buttonsSpec{bsNone, bvLowered, 0, bvNone};

}  // namespace

Q_DECLARE_METATYPE(PanelSpec)

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void clientOriginAndAlignRect_data();
    void clientOriginAndAlignRect();
    void boundsAreInTheParentsClientArea();
    void topThenClientAlignmentFillsTheWindow();
    void alignmentKeepsCreationOrderAfterZOrderChanges();
    void windowedControlsLieInFrontOfLightweightOnes();
    void tabChainFollowsTheTabOrdersDepthFirst();
    void tabKeyGoesRoundTheChainAndFirstActivationFocusesTheFirstStop();
    void cursors_data();
    void cursors();
    void fontFamilies_data();
    void fontFamilies();
    void narrowFamilyIsSetInANarrowFace();
    void fontHeightIsThePixelSize();
    void labelSizesItselfToItsCaption();
    void labelClickReachesItsHandler();
};

void ControlsTest::clientOriginAndAlignRect_data()
{
    QTest::addColumn<PanelSpec>("spec");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QRect>("alignRect");
    QTest::newRow("banner: edge, raised, ring 1, lowered")
        << bannerSpec << QSize(522, 50) << QPoint(2, 2) << QRect(3, 3, 512, 40);
    QTest::newRow("lower panel: edge, lowered, ring 1, raised")
        << lowerSpec << QSize(522, 191) << QPoint(2, 2) << QRect(3, 3, 512, 181);
    QTest::newRow("button panel: no edge, lowered, no ring")
        << buttonsSpec << QSize(75, 174) << QPoint(0, 0) << QRect(1, 1, 73, 172);
    QTest::newRow("a panel too small for its edges aligns into nothing")
        << bannerSpec << QSize(4, 4) << QPoint(2, 2) << QRect(3, 3, 0, 0);
}

void ControlsTest::clientOriginAndAlignRect()
{
    QFETCH(PanelSpec, spec);
    QFETCH(QSize, size);
    QFETCH(QPoint, origin);
    QFETCH(QRect, alignRect);
    QWidget window;
    TPanel* panel = makePanel(&window, spec, 0, 0, size.width(), size.height());
    QCOMPARE(ClientOrigin(panel), origin);
    QCOMPARE(::alignRect(panel), alignRect);
    auto* child = new QWidget(panel);
    SetAlign(child, alClient);
    QCOMPARE(BoundsRect(child), alignRect);
    QCOMPARE(child->geometry(), alignRect.translated(origin));
    QCOMPARE(ClientOrigin(&window), QPoint(0, 0));
}

void ControlsTest::boundsAreInTheParentsClientArea()
{
    QWidget window;
    TPanel* panel = makePanel(&window, bannerSpec, 0, 0, 522, 50);
    auto* label = new QWidget(panel);
    SetBounds(label, 72, 3, 375, 38);
    QCOMPARE(label->geometry(), QRect(74, 5, 375, 38));
    QCOMPARE(BoundsRect(label), QRect(72, 3, 375, 38));
    TPanel* inner = makePanel(&window, buttonsSpec, 437, 8, 75, 174);
    auto* button = new QWidget(inner);
    SetBounds(button, 5, 6, 65, 25);
    QCOMPARE(button->geometry(), QRect(5, 6, 65, 25));
}

void ControlsTest::topThenClientAlignmentFillsTheWindow()
{
    TForm form;
    // The client-aligned panel is made first: top alignment still goes first.
    TPanel* lower = makePanel(&form, lowerSpec, 0, 50, 522, 191);
    SetAlign(lower, alClient);
    TPanel* banner = makePanel(&form, bannerSpec, 0, 0, 522, 50);
    SetAlign(banner, alTop);
    placeAtStoredPlace(form);
    AlignControls(&form);
    QCOMPARE(BoundsRect(banner), QRect(0, 0, 522, 50));
    QCOMPARE(BoundsRect(lower), QRect(0, 50, 522, 191));
    auto* background = new QWidget(banner);
    SetAlign(background, alClient);
    QCOMPARE(BoundsRect(background), QRect(3, 3, 512, 40));
    QCOMPARE(Align(background), alClient);
    QCOMPARE(Align(&form), alNone);
}

void ControlsTest::alignmentKeepsCreationOrderAfterZOrderChanges()
{
    QWidget parent;
    parent.resize(100, 100);
    auto* first = new QWidget(&parent);
    first->resize(100, 20);
    auto* light = new TLabel(&parent);
    auto* second = new QWidget(&parent);
    second->resize(100, 30);
    SetAlign(first, alTop);
    SetAlign(second, alTop);
    second->lower();  // Qt now lists second before first among the children
    arrangeZOrder(&parent);
    parent.resize(120, 100);
    AlignControls(&parent);
    QCOMPARE(first->geometry(), QRect(0, 0, 120, 20));
    QCOMPARE(second->geometry(), QRect(0, 20, 120, 30));
    QVERIFY(isLightweight(light));
}

void ControlsTest::windowedControlsLieInFrontOfLightweightOnes()
{
    QWidget parent;
    parent.resize(200, 100);
    auto* lightFirst = new TLabel(&parent);
    lightFirst->setGeometry(0, 0, 100, 50);
    auto* windowed = new TPanel(&parent);
    windowed->setGeometry(50, 0, 100, 50);
    auto* lightLater = new QWidget(&parent);
    markLightweight(lightLater);
    lightLater->setGeometry(20, 0, 150, 50);
    arrangeZOrder(&parent);
    QCOMPARE(parent.childAt(60, 10), windowed);  // all three overlap: the windowed one is in front
    QCOMPARE(parent.childAt(30, 10), lightLater);  // both light-weight ones: the later one
    QCOMPARE(parent.childAt(10, 10), lightFirst);
    QVERIFY(!isLightweight(windowed));
}

namespace {
struct tabWindow {
    TForm form;
    TPanel* panel1;
    TPanel* panel2;
    TPanel* panel3;
    TRichEdit* rich;
    TSpinEdit* spin1;
    TSpinEdit* spin2;
    TCheckBox* check;
    TLabel* label;

    tabWindow()
    {
        form.setPlacement(0, 0, 522, 241);
        panel1 = makePanel(&form, bannerSpec, 0, 0, 522, 50);
        SetTabOrder(panel1, 0);
        panel2 = makePanel(&form, lowerSpec, 0, 50, 522, 191);
        SetTabOrder(panel2, 1);
        label = new TLabel(panel2);
        SetBounds(label, 37, 164, 107, 13);
        spin1 = new TSpinEdit(panel2);
        SetBounds(spin1, 67, 120, 50, 36);
        SetTabOrder(spin1, 2);
        spin2 = new TSpinEdit(panel2);
        SetBounds(spin2, 335, 120, 50, 36);
        SetTabOrder(spin2, 1);
        rich = new TRichEdit(panel2);
        SetBounds(rich, 7, 8, 425, 100);
        SetTabOrder(rich, 0);
        panel3 = makePanel(panel2, buttonsSpec, 437, 8, 75, 174);
        SetTabOrder(panel3, 3);
        check = new TCheckBox(panel2);
        SetBounds(check, 455, 161, 45, 17);
        SetTabOrder(check, 4);
    }
};
}  // namespace

void ControlsTest::tabChainFollowsTheTabOrdersDepthFirst()
{
    tabWindow w;
    const QList<QWidget*> chain = buildTabChain(&w.form);
    QCOMPARE(chain, (QList<QWidget*>{w.rich, w.spin2, w.spin1, w.check}));
    for (QWidget* notAStop : QList<QWidget*>{w.panel1, w.panel2, w.panel3, w.label, &w.form})
        QCOMPARE(notAStop->focusPolicy(), Qt::NoFocus);
    for (QWidget* stop : chain)
        QCOMPARE(stop->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(TabOrder(w.spin2), 1);
    QCOMPARE(TabOrder(w.label), -1);
}

void ControlsTest::tabKeyGoesRoundTheChainAndFirstActivationFocusesTheFirstStop()
{
    tabWindow w;
    w.form.show();
    w.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QTRY_VERIFY(w.rich->hasFocus());
    const QList<QWidget*> forward{w.spin2->editor(), w.spin1->editor(), w.check, w.rich, w.spin2->editor()};
    for (QWidget* expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    const QList<QWidget*> backward{w.rich, w.check, w.spin1->editor()};
    for (QWidget* expected : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

void ControlsTest::cursors_data()
{
    QTest::addColumn<int>("parentCursor");
    QTest::addColumn<int>("childCursor");
    QTest::addColumn<int>("shape");
    QTest::newRow("default child of a hand panel shows the hand")
        << int(crHandPoint) << int(crDefault) << int(Qt::PointingHandCursor);
    QTest::newRow("default child of a default panel shows the arrow")
        << int(crDefault) << int(crDefault) << int(Qt::ArrowCursor);
    QTest::newRow("hand child of a default panel shows the hand")
        << int(crDefault) << int(crHandPoint) << int(Qt::PointingHandCursor);
}

void ControlsTest::cursors()
{
    QFETCH(int, parentCursor);
    QFETCH(int, childCursor);
    QFETCH(int, shape);
    QWidget window;
    auto* panel = new TPanel(&window);
    auto* child = new QWidget(panel);
    child->setCursor(Qt::CrossCursor);
    SetCursor(panel, TCursor(parentCursor));
    SetCursor(child, TCursor(childCursor));
    QCOMPARE(int(child->cursor().shape()), shape);
}

void ControlsTest::fontFamilies_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("lookAlike");
    QTest::newRow("Verdana") << "Verdana"
                             << "DejaVu Sans";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "DejaVu Sans";
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::newRow("Arial Narrow") << "Arial Narrow"
                                  << "Liberation Sans Narrow";
    QTest::newRow("Comic Sans MS") << "Comic Sans MS"
                                   << "Comic Neue";
}

void ControlsTest::fontFamilies()
{
    QFETCH(QString, family);
    QFETCH(QString, lookAlike);
    const bool installed = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    QCOMPARE(mapFontFamily(family), installed ? family : lookAlike);
    QVERIFY2(QFontDatabase::families().contains(mapFontFamily(family), Qt::CaseInsensitive),
             "the family used is on the machine");
    QCOMPARE(mapFontFamily(lookAlike), lookAlike);
    // The face Qt draws with is that family itself, not one that fontconfig puts in its place.
    QCOMPARE(QFontInfo(makeFont({family.toLatin1().constData(), -11, false, clBlack})).family(),
             mapFontFamily(family));
}

// The check box's narrow family keeps its caption narrow on every machine: set in the family it
// maps to, a caption takes clearly less room than in the plain sans face of the same design.
void ControlsTest::narrowFamilyIsSetInANarrowFace()
{
    const QString caption = QStringLiteral("Natural order");
    const QFont narrow = makeFont({"Arial Narrow", -11, false, clNavy});
    QFont plain(QStringLiteral("Liberation Sans"));
    plain.setPixelSize(11);
    QCOMPARE(QFontInfo(plain).family(), QStringLiteral("Liberation Sans"));
    const int narrowWidth = QFontMetrics(narrow).horizontalAdvance(caption);
    const int plainWidth = QFontMetrics(plain).horizontalAdvance(caption);
    QVERIFY2(narrowWidth * 10 <= plainWidth * 9,
             qPrintable(QStringLiteral("\"%1\" is %2 px in %3, %4 px in Liberation Sans")
                            .arg(caption)
                            .arg(narrowWidth)
                            .arg(QFontInfo(narrow).family())
                            .arg(plainWidth)));
}

void ControlsTest::fontHeightIsThePixelSize()
{
    const QFont title = makeFont({"Comic Sans MS", -27, true, clRed});
    QCOMPARE(title.pixelSize(), 27);
    QVERIFY(title.bold());
    const QFont window = makeFont(windowFont());
    QCOMPARE(window.pixelSize(), 11);
    QVERIFY(!window.bold());
    QCOMPARE(windowFont().Color, clWindowText);
    QWidget w;
    applyFont(&w, {"Verdana", -11, false, clBlue});
    QCOMPARE(w.palette().color(QPalette::WindowText), clBlue);
    QCOMPARE(w.font().pixelSize(), 11);
}

void ControlsTest::labelSizesItselfToItsCaption()
{
    QWidget window;
    auto* label = new TLabel(&window);
    SetBounds(label, 305, 164, 110, 13);
    label->setFontSpec({"Verdana", -11, false, clBlue});
    label->SetCaption(QStringLiteral("Numbers to choose"));
    const QFontMetrics metrics(label->font());
    QCOMPARE(
        label->geometry(),
        QRect(305, 164, metrics.horizontalAdvance(QStringLiteral("Numbers to choose")), metrics.height()));
    QCOMPARE(label->Caption(), QStringLiteral("Numbers to choose"));
}

void ControlsTest::labelClickReachesItsHandler()
{
    QWidget window;
    window.resize(300, 100);
    auto* label = new TLabel(&window);
    label->move(10, 10);
    label->setFontSpec({"Comic Sans MS", -27, true, clRed});
    label->SetCaption(QStringLiteral("TREMALUX"));
    int clicks = 0;
    label->OnClick = [&](Object* sender) {
        QCOMPARE(sender, label);
        ++clicks;
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, label->geometry().center());
    QCOMPARE(clicks, 1);
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, label->geometry().center());
    QCOMPARE(clicks, 1);
}

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
