// The window as the stored layout builds it: its own settings, every control's place, look,
// hint and cursor, the stacking, the tab order, and every click reaching its handler.
#include "tests/support/ApplicationTestAccess.h"
#include "tests/support/Latin1.h"
#include "tests/support/PaintedControls.h"
#include "tests/support/StoredPlace.h"
#include "tests/support/WindowFixture.h"

#include "resources/tremalux.xpm"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The cursor that shows over a widget: its own, or the nearest parent's that has one.
Qt::CursorShape effectiveCursor(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->testAttribute(Qt::WA_SetCursor))
            return w->cursor().shape();
    return Qt::ArrowCursor;
}

// The control that has the keyboard focus (an editor's inner field counts as the editor).
QString focusedControl()
{
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (layoutControls().contains(w->objectName()))
            return w->objectName();
    return focus ? u"<%1>"_s.arg(QString::fromLatin1(focus->metaObject()->className())) : u"<none>"_s;
}

// The window's controls as its design states them, one row a control in the order the stored
// layout creates them: parent, place, caption, font, hint and what the pointer shows there, and
// which command a click runs. The figures are written out here, never read from the stored
// layout, so that a slip in ui/Unit1Layout.cpp shows as a difference.
struct ControlFont {
    const char* family = nullptr;  // nullptr: the control sets no font of its own
    int pixels = 0;
    bool bold = false;
    QColor color;
};

struct ControlFigures {
    const char* name;
    const char* role;  // the row names' words
    const char* parent;
    QRect place;  // a label's width and height are its caption's at run time
    ControlFont font;
    const char* hint;  // nullptr: none shows
    Qt::CursorShape cursor;  // the one that shows over it, its own or its parent's
    const char* command;  // what a click runs, nullptr where the row has no click to test
    const char* labelCaption = nullptr;  // a label's, which sizes it
};

const QColor navy(0, 0, 128), blue(0, 0, 255), red(255, 0, 0), white(255, 255, 255), maroon(128, 0, 0),
    aqua(0, 255, 255);
constexpr Qt::CursorShape hand = Qt::PointingHandCursor, arrow = Qt::ArrowCursor;

const std::vector<ControlFigures>& controlFigures()
{
    // clang-format off
    static const std::vector<ControlFigures> rows{
        {"Panel1", "banner panel", "Form1", {0, 0, 522, 50}, {}, "MINIMIZE", hand, "MINIMIZE"},
        {"Background1", "banner gradient", "Panel1", {3, 3, 512, 40}, {}, "MINIMIZE", hand, "MINIMIZE"},
        {"Label3", "banner title", "Panel1", {72, 3, 375, 38}, {"Comic Sans MS", 27, true, red}, "MINIMIZE",
         hand, "MINIMIZE", "TREMALUX"},
        {"Panel2", "main panel", "Form1", {0, 50, 522, 191}, {}, nullptr, arrow, "nothing"},
        {"Background2", "main gradient", "Panel2", {3, 3, 512, 181}, {}, nullptr, arrow, "nothing"},
        {"Label2", "maximum caption", "Panel2", {37, 164, 107, 13}, {"Verdana", 11, false, blue}, nullptr,
         arrow, "nothing", "Maximum number "},
        {"Label1", "count caption", "Panel2", {305, 164, 110, 13}, {"Verdana", 11, false, blue}, nullptr,
         arrow, "nothing", "Numbers to choose"},
        {"Color95Button1", "link button", "Panel2", {138, 120, 177, 35}, {"Verdana", 12, true, aqua},
         "LINK TO WWW.TREMALUX.EXAMPLE", hand, "WEB"},
        {"Color95Button2", "small red button", "Panel2", {23, 130, 15, 15},
         {"MS Sans Serif", 11, false, clWindowText}, "MINIMIZE", arrow, "MINIMIZE"},
        {"SpinEdit1", "maximum editor", "Panel2", {67, 120, 50, 36}, {"Times New Roman", 24, true, white},
         "Maximum number to choose", hand, nullptr},
        {"SpinEdit2", "count editor", "Panel2", {335, 120, 50, 36}, {"Times New Roman", 24, true, white},
         "Numbers to choose", hand, nullptr},
        {"RichEdit1", "text area", "Panel2", {7, 8, 425, 100}, {"Verdana", 15, true, maroon}, nullptr,
         Qt::IBeamCursor, nullptr},
        {"Panel3", "button column", "Panel2", {437, 8, 75, 174}, {}, nullptr, arrow, "nothing"},
        {"ShadowButton1", "CHOOSE", "Panel3", {5, 6, 65, 25}, {"Verdana", 11, true, blue}, "CHOOSE NUMBERS",
         hand, "CHOOSE"},
        {"ShadowButton2", "CLEAR", "Panel3", {5, 35, 65, 25}, {"Verdana", 11, true, blue}, "CLEAR SCREEN", hand,
         "CLEAR"},
        {"ShadowButton3", "WEB", "Panel3", {5, 65, 65, 25}, {"Verdana", 11, true, blue}, "Home Page", hand,
         "WEB"},
        {"ShadowButton4", "EXIT", "Panel3", {5, 125, 65, 25}, {"Verdana", 11, true, blue}, "EXIT", hand, "EXIT"},
        {"ShadowButton5", "CREDITS", "Panel3", {5, 95, 65, 25}, {"Verdana", 11, true, blue}, "Credits", hand,
         "CREDITS"},
        {"CheckBox1", "check box", "Panel2", {455, 161, 45, 17}, {"Arial Narrow", 11, false, navy},
         "Natural order", hand, nullptr},
    };
    // clang-format on
    return rows;
}

// The look-alike that Debian ships for each family the window names, used where the family
// itself is not installed.
QString shownFamily(const QString& family)
{
    if (QFontDatabase::hasFamily(family))
        return family;
    static const QHash<QString, QString> lookAlikes{{u"Verdana"_s, u"DejaVu Sans"_s},
                                                    {u"MS Sans Serif"_s, u"DejaVu Sans"_s},
                                                    {u"Times New Roman"_s, u"Liberation Serif"_s},
                                                    {u"Arial Narrow"_s, u"Liberation Sans Narrow"_s},
                                                    {u"Comic Sans MS"_s, u"Comic Neue"_s}};
    return lookAlikes.value(family);
}

// One data row per control that passes the filter, named after the control and its role.
template <class Filter>
void addControlRows(Filter keep)
{
    QTest::addColumn<int>("row");
    const std::vector<ControlFigures>& rows = controlFigures();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (keep(rows[i]))
            QTest::addRow("%s, %s", rows[i].name, rows[i].role) << int(i);
    }
}

const ControlFigures& fetchFigures()
{
    QFETCH(int, row);
    return controlFigures().at(size_t(row));
}

}  // namespace

class WindowTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void windowIsTheMainFormAtItsPlaceFixedBorderlessAndOnTop()
    {
        QCOMPARE(Application->MainForm(), Form1);
        QCOMPARE(Form1->windowTitle(), u"TREMALUX"_s);
        QCOMPARE(Application->Title(), u"TREMALUX"_s);
        QCOMPARE(Form1->geometry(), storedPlace);
        QCOMPARE(Form1->frameGeometry(), storedPlace);
        QCOMPARE(Form1->minimumSize(), storedPlace.size());
        QCOMPARE(Form1->maximumSize(), storedPlace.size());
        QVERIFY(Form1->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(Form1->font().pixelSize(), 11);
        QVERIFY(!Form1->font().bold());
    }

    void everyReferenceHoldsTheControlOfItsName()
    {
        const QList<QPair<QWidget*, QString>> references{
            {Form1->Panel1, "Panel1"},
            {Form1->Label3, "Label3"},
            {peerWidget(Form1->Background1), "Background1"},
            {Form1->Panel2, "Panel2"},
            {Form1->SpinEdit1, "SpinEdit1"},
            {Form1->Label2, "Label2"},
            {Form1->Label1, "Label1"},
            {Form1->SpinEdit2, "SpinEdit2"},
            {Form1->RichEdit1, "RichEdit1"},
            {peerWidget(Form1->Background2), "Background2"},
            {Form1->Panel3, "Panel3"},
            {peerWidget(Form1->ShadowButton1), "ShadowButton1"},
            {peerWidget(Form1->ShadowButton2), "ShadowButton2"},
            {peerWidget(Form1->ShadowButton3), "ShadowButton3"},
            {peerWidget(Form1->ShadowButton4), "ShadowButton4"},
            {peerWidget(Form1->ShadowButton5), "ShadowButton5"},
            {peerWidget(Form1->Color95Button1), "Color95Button1"},
            {peerWidget(Form1->Color95Button2), "Color95Button2"},
            {Form1->CheckBox1, "CheckBox1"}};
        QStringList referenced;
        for (const auto& [control, name] : references) {
            QVERIFY2(control, qPrintable(name));
            QCOMPARE(control->objectName(), name);
            referenced.append(name);
        }
        // Every control of the layout has its reference, and no reference is left over.
        QStringList laidOut = layoutControls();
        referenced.sort();
        laidOut.sort();
        QCOMPARE(referenced, laidOut);
        QCOMPARE(Form1->findChildren<TPanel*>().size(), 3);
        QCOMPARE(paintedChildren<TShadowButton>(Form1).size(), 5);
    }

    void labelsCaptionTheirEditorsAndTheTextAreaIsNamed()
    {
        QCOMPARE(Form1->Label2->FocusControl(), Form1->SpinEdit1);
        QCOMPARE(Form1->Label1->FocusControl(), Form1->SpinEdit2);
        QCOMPARE(Form1->Label3->FocusControl(), nullptr);
        QCOMPARE(Form1->RichEdit1->accessibleName(), u"Tickets"_s);
        // Only the relation is kept: the labels keep their captions, places and lack of focus.
        QCOMPARE(Form1->Label2->Caption(), u"Maximum number "_s);
        QCOMPARE(Form1->Label2->focusPolicy(), Qt::NoFocus);
        QCOMPARE(Form1->SpinEdit1->accessibleName(), QString());
    }

    void controlSitsInItsParentAtTheStoredPlace_data()
    {
        addControlRows([](const ControlFigures& c) { return c.labelCaption == nullptr; });
    }
    void controlSitsInItsParentAtTheStoredPlace()
    {
        const ControlFigures& c = fetchFigures();
        QWidget* control = WindowFixture::control(QString::fromLatin1(c.name));
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), WindowFixture::control(QString::fromLatin1(c.parent)));
        QCOMPARE(BoundsRect(control), c.place);
    }

    void labelKeepsItsPlaceAndTakesItsCaptionsSize_data()
    {
        addControlRows([](const ControlFigures& c) { return c.labelCaption != nullptr; });
    }
    void labelKeepsItsPlaceAndTakesItsCaptionsSize()
    {
        const ControlFigures& c = fetchFigures();
        const QString caption = QString::fromLatin1(c.labelCaption);
        auto* label = qobject_cast<TLabel*>(WindowFixture::control(QString::fromLatin1(c.name)));
        QVERIFY(label);
        QCOMPARE(label->parentWidget(), WindowFixture::control(QString::fromLatin1(c.parent)));
        QCOMPARE(label->Caption(), caption);
        const QFontMetrics metrics(label->font());
        QCOMPARE(BoundsRect(label),
                 QRect(c.place.topLeft(), QSize(metrics.horizontalAdvance(caption), metrics.height())));
    }

    void controlHasItsFontAndColours_data()
    {
        addControlRows([](const ControlFigures& c) { return c.font.family != nullptr; });
    }
    void controlHasItsFontAndColours()
    {
        const ControlFigures& c = fetchFigures();
        QWidget* control = WindowFixture::control(QString::fromLatin1(c.name));
        QCOMPARE(control->font().family(), shownFamily(QString::fromLatin1(c.font.family)));
        QCOMPARE(control->font().pixelSize(), c.font.pixels);
        QCOMPARE(control->font().bold(), c.font.bold);
        if (auto* text = qobject_cast<TRichEdit*>(control))
            QCOMPARE(text->palette().color(QPalette::Text), c.font.color);
        else
            QCOMPARE(control->palette().color(QPalette::WindowText), c.font.color);
    }

    void controlsStartWithTheirCaptionsValuesAndTick()
    {
        QCOMPARE(fromLatin1(Form1->ShadowButton1->Caption()), u"CHOOSE"_s);
        QCOMPARE(fromLatin1(Form1->ShadowButton2->Caption()), u"CLEAR"_s);
        QCOMPARE(fromLatin1(Form1->ShadowButton3->Caption()), u"WEB"_s);
        QCOMPARE(fromLatin1(Form1->ShadowButton4->Caption()), u"EXIT"_s);
        QCOMPARE(fromLatin1(Form1->ShadowButton5->Caption()), u"CREDITS"_s);
        QCOMPARE(fromLatin1(Form1->Color95Button1->Caption()), u"www.tremalux.example"_s);
        QCOMPARE(fromLatin1(Form1->Color95Button2->Caption()), QString());
        QCOMPARE(Form1->CheckBox1->text(), u"order"_s);
        QVERIFY(Form1->CheckBox1->Checked());
        QCOMPARE(Form1->SpinEdit1->Value(), 49);
        QCOMPARE(Form1->SpinEdit2->Value(), 6);
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 0);
        QVERIFY(Form1->RichEdit1->toPlainText().isEmpty());
    }

    void spinEditorsRangeOverThreeToNinetyNineWithoutTyping_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("color");
        QTest::newRow("maximum, navy") << u"SpinEdit1"_s << QColor(clNavy);
        QTest::newRow("count, red") << u"SpinEdit2"_s << QColor(clRed);
    }
    void spinEditorsRangeOverThreeToNinetyNineWithoutTyping()
    {
        QFETCH(QString, name);
        QFETCH(QColor, color);
        auto* spin = qobject_cast<TSpinEdit*>(WindowFixture::control(name));
        QCOMPARE(spin->MinValue(), 3);
        QCOMPARE(spin->MaxValue(), 99);
        QCOMPARE(spin->Increment(), 1);
        QVERIFY(!spin->EditorEnabled());
        QCOMPARE(spin->editor()->maxLength(), 2);
        QCOMPARE(spin->editor()->palette().color(QPalette::Base), color);
    }

    void panelsHaveTheirEdgesAndColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("inner");
        QTest::addColumn<QColor>("color");
        QTest::newRow("banner: single, raised, 1, lowered")
            << u"Panel1"_s << int(bsSingle) << int(bvRaised) << 1 << int(bvLowered) << QColor(clBtnFace);
        QTest::newRow("main: single, lowered, 1, raised")
            << u"Panel2"_s << int(bsSingle) << int(bvLowered) << 1 << int(bvRaised) << QColor(clBtnFace);
        QTest::newRow("buttons: no border, lowered, silver")
            << u"Panel3"_s << int(bsNone) << int(bvLowered) << 0 << int(bvNone) << QColor(clSilver);
    }
    void panelsHaveTheirEdgesAndColours()
    {
        QFETCH(QString, name);
        QFETCH(int, border);
        QFETCH(int, outer);
        QFETCH(int, width);
        QFETCH(int, inner);
        QFETCH(QColor, color);
        auto* panel = qobject_cast<TPanel*>(WindowFixture::control(name));
        QCOMPARE(int(panel->BorderStyle()), border);
        QCOMPARE(int(panel->BevelOuter()), outer);
        QCOMPARE(panel->BorderWidth(), width);
        QCOMPARE(int(panel->BevelInner()), inner);
        QCOMPARE(panel->Color(), color);
    }

    void backgroundsHaveTheirGradients_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("colorCount");
        QTest::addColumn<QList<QColor>>("colors");
        QTest::newRow("banner: navy, blue, aqua, blue, navy in 4")
            << u"Background1"_s << 4 << QList<QColor>{clNavy, clBlue, clAqua, clBlue, clNavy};
        QTest::newRow("main area: greys in 3")
            << u"Background2"_s << 3 << QList<QColor>{clGray, clWhite, clSilver, clWhite, clBlack};
    }
    void backgroundsHaveTheirGradients()
    {
        QFETCH(QString, name);
        QFETCH(int, colorCount);
        QFETCH(QList<QColor>, colors);
        auto* background = paintedControlOf<TBackground>(WindowFixture::control(name));
        QCOMPARE(background->BackObj.BackStyle(), bgGradient);
        QCOMPARE(background->BackObj.Color(), clBlack);
        const TGradient& g = background->BackObj.Gradient;
        QCOMPARE(g.GradientStyle(), gsLine);
        QCOMPARE(g.LineDirection(), diHorizonal);
        QCOMPARE(g.LineSize(), 3);
        QCOMPARE(g.ColorCount(), colorCount);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(g.Color(i + 1), colors[i]);
    }

    void shadowButtonsAreYellowEllipsesWithShadowAndSilverBorder()
    {
        for (TShadowButton* b : paintedChildren<TShadowButton>(Form1)) {
            QCOMPARE(b->Color(), clYellow);
            QVERIFY(b->Shadow());
            QCOMPARE(b->Shape(), stEllipse);
            QVERIFY(b->Border());
            QCOMPARE(b->BorderColor(), clSilver);
            QCOMPARE(b->Deepth(), 5);
        }
    }

    void colourButtonsHaveTheirStylesAndOptions()
    {
        const int options = boShowMouseFocus | boDitherPattern | boAutoBlackWhiteText;
        QCOMPARE(Form1->Color95Button1->Style(), bsGradient);
        QCOMPARE(Form1->Color95Button1->Color(), clPurple);
        QCOMPARE(Form1->Color95Button1->Options(), options);
        QCOMPARE(Form1->Color95Button2->Style(), bsEllipse);
        QCOMPARE(Form1->Color95Button2->Color(), clRed);
        QCOMPARE(Form1->Color95Button2->Options(), options);
        QCOMPARE(Form1->CheckBox1->palette().color(QPalette::Window), clSilver);
        QCOMPARE(Form1->RichEdit1->palette().color(QPalette::Base), clWindow);
    }

    void eachProbePointLiesOnItsControl()
    {
        // The later sibling lies in front, windowed controls in front of light-weight ones: the
        // title over the banner's gradient, the editors and buttons over the main gradient.
        for (const QString& name : layoutControls())
            QCOMPARE(WindowFixture::controlAt(WindowFixture::probePoint(name))->objectName(), name);
    }

    void checkBoxLiesInFrontOfTheButtonColumn()
    {
        // Its place overlaps Panel3's lower end; created later, it lies in front.
        QVERIFY(BoundsRect(Form1->Panel3).intersects(BoundsRect(Form1->CheckBox1)));
        const QPoint overlap = Form1->Panel2->mapTo(Form1, QPoint(2 + 470, 2 + 170));
        QCOMPARE(WindowFixture::controlAt(overlap), Form1->CheckBox1);
    }

    void controlHasItsHint_data()
    {
        addControlRows([](const ControlFigures&) { return true; });
    }
    void controlHasItsHint()
    {
        const ControlFigures& c = fetchFigures();
        const QString name = QString::fromLatin1(c.name);
        const QString hint = c.hint ? QString::fromLatin1(c.hint) : QString();
        const bool shown = c.hint != nullptr;
        QWidget* control = WindowFixture::control(name);
        QCOMPARE(effectiveHint(control), hint);
        QCOMPARE(effectiveShowHint(control), shown);

        // Resting the pointer there arms the hint after 500 ms exactly where it shows. The pointer
        // comes from outside the window first, so the move is a move onto the control.
        f->moveTo(QPoint(-10, -10));
        f->moveTo(WindowFixture::probePoint(name));
        QCOMPARE(ApplicationTestAccess::hints(*Application).pendingDelay(),
                 shown ? Application->HintPause : -1);
        if (shown) {
            QTRY_COMPARE_WITH_TIMEOUT(ApplicationTestAccess::hints(*Application).shownText(), hint, 5000);
        }
    }

    void controlShowsItsCursor_data()
    {
        addControlRows([](const ControlFigures&) { return true; });
    }
    void controlShowsItsCursor()
    {
        const ControlFigures& c = fetchFigures();
        QWidget* under = Form1->childAt(WindowFixture::probePoint(QString::fromLatin1(c.name)));
        QVERIFY(under);
        QCOMPARE(effectiveCursor(under), c.cursor);
    }

    void tabRunsThroughTextCountMaximumAndBoxAndRound()
    {
        QCOMPARE(focusedControl(), u"RichEdit1"_s);
        const QStringList forward{"SpinEdit2", "SpinEdit1", "CheckBox1", "RichEdit1", "SpinEdit2"};
        for (const QString& expected : forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusedControl(), expected);
        }
        const QStringList backward{"RichEdit1", "CheckBox1", "SpinEdit1", "SpinEdit2"};
        for (const QString& expected : backward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focusedControl(), expected);
        }
    }

    void onlyTheFourEditingControlsTakeTheFocus()
    {
        for (const QString& name : layoutControls()) {
            const bool stop =
                name == u"RichEdit1" || name == u"SpinEdit1" || name == u"SpinEdit2" || name == u"CheckBox1";
            QWidget* control = WindowFixture::control(name);
            QWidget* taker = control->focusProxy() ? control->focusProxy() : control;
            QCOMPARE(bool(taker->focusPolicy() & Qt::TabFocus), stop);
        }
    }

    void clickReachesItsCommand_data()
    {
        addControlRows([](const ControlFigures& c) { return c.command != nullptr; });
    }
    void clickReachesItsCommand()
    {
        const ControlFigures& c = fetchFigures();
        const QString command = QString::fromLatin1(c.command);
        Form1->RichEdit1->Lines.Add("earlier line");
        f->clickAt(WindowFixture::probePoint(QString::fromLatin1(c.name)));

        // What each command leaves behind, so that the click shows which handler it reached.
        const int lines = Form1->RichEdit1->Lines.Count();
        QCOMPARE(Form1->isMinimized(), command == u"MINIMIZE");
        QCOMPARE(Form1->isVisible(), command != u"EXIT");
        QCOMPARE(int(f->shellCalls.size()), command == u"WEB" ? 1 : 0);
        const int expectedLines = command == u"CHOOSE"    ? 2
                                  : command == u"CLEAR"   ? 0
                                  : command == u"CREDITS" ? 4
                                                          : 1;
        QCOMPARE(lines, expectedLines);
        if (expectedLines >= 1)
            QCOMPARE(Form1->RichEdit1->Lines[0],
                     command == u"CREDITS" ? u"WWW.TREMALUX.EXAMPLE"_s : u"earlier line"_s);
        QVERIFY(f->reports.empty());
    }

    void iconIsARedDiscWithAYellowBarOnATransparentGround()
    {
        // The drawing's header: 32 x 32, 16 colours, one character per pixel.
        QCOMPARE(QByteArray(tremalux_xpm[0]).simplified(), QByteArray("32 32 16 1"));
        for (const QIcon& icon : {Form1->windowIcon(), QApplication::windowIcon()}) {
            QVERIFY(!icon.isNull());
            const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(32, 32));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(31, 31)), 0);
            QCOMPARE(QColor(image.pixel(16, 24)), clRed);  // the disc below the bar
            QCOMPARE(QColor(image.pixel(16, 9)), clYellow);  // the bar in the upper part
            QCOMPARE(QColor(image.pixel(4, 9)), clRed);  // the bar is short: red at its sides
            QCOMPARE(QColor(image.pixel(27, 9)), clRed);
            QSet<QRgb> colours;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    colours.insert(image.pixel(x, y));
            QVERIFY(colours.size() <= 16);
        }
    }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
