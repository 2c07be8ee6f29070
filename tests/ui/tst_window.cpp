// The window as the stored layout builds it: its own settings, every control's place, look,
// hint and cursor, the stacking, the tab order, and every click reaching its handler.
#include "tests/support/ApplicationTestAccess.h"
#include "tests/support/Latin1.h"
#include "tests/support/PaintedControls.h"
#include "tests/support/StoredPlace.h"
#include "tests/support/WindowFixture.h"

#include "resources/tremalux.xpm"

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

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
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("banner panel along the top") << u"Panel1"_s << u"Form1"_s << QRect(0, 0, 522, 50);
        QTest::newRow("banner gradient inside the banner's edge")
            << u"Background1"_s << u"Panel1"_s << QRect(3, 3, 512, 40);
        QTest::newRow("main panel fills the rest") << u"Panel2"_s << u"Form1"_s << QRect(0, 50, 522, 191);
        QTest::newRow("main gradient inside the main panel's edge")
            << u"Background2"_s << u"Panel2"_s << QRect(3, 3, 512, 181);
        QTest::newRow("link button") << u"Color95Button1"_s << u"Panel2"_s << QRect(138, 120, 177, 35);
        QTest::newRow("small red button") << u"Color95Button2"_s << u"Panel2"_s << QRect(23, 130, 15, 15);
        QTest::newRow("maximum editor at the left")
            << u"SpinEdit1"_s << u"Panel2"_s << QRect(67, 120, 50, 36);
        QTest::newRow("count editor at the right")
            << u"SpinEdit2"_s << u"Panel2"_s << QRect(335, 120, 50, 36);
        QTest::newRow("text area") << u"RichEdit1"_s << u"Panel2"_s << QRect(7, 8, 425, 100);
        QTest::newRow("button column") << u"Panel3"_s << u"Panel2"_s << QRect(437, 8, 75, 174);
        QTest::newRow("CHOOSE first") << u"ShadowButton1"_s << u"Panel3"_s << QRect(5, 6, 65, 25);
        QTest::newRow("CLEAR second") << u"ShadowButton2"_s << u"Panel3"_s << QRect(5, 35, 65, 25);
        QTest::newRow("WEB third") << u"ShadowButton3"_s << u"Panel3"_s << QRect(5, 65, 65, 25);
        QTest::newRow("CREDITS fourth") << u"ShadowButton5"_s << u"Panel3"_s << QRect(5, 95, 65, 25);
        QTest::newRow("EXIT last") << u"ShadowButton4"_s << u"Panel3"_s << QRect(5, 125, 65, 25);
        QTest::newRow("check box below EXIT") << u"CheckBox1"_s << u"Panel2"_s << QRect(455, 161, 45, 17);
    }
    void controlSitsInItsParentAtTheStoredPlace()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, bounds);
        QWidget* control = WindowFixture::control(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), WindowFixture::control(parent));
        QCOMPARE(BoundsRect(control), bounds);
    }

    void labelKeepsItsPlaceAndTakesItsCaptionsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QString>("caption");
        QTest::newRow("banner title") << u"Label3"_s << u"Panel1"_s << QPoint(72, 3) << u"TREMALUX"_s;
        QTest::newRow("maximum caption, trailing blank kept")
            << u"Label2"_s << u"Panel2"_s << QPoint(37, 164) << u"Maximum number "_s;
        QTest::newRow("count caption")
            << u"Label1"_s << u"Panel2"_s << QPoint(305, 164) << u"Numbers to choose"_s;
    }
    void labelKeepsItsPlaceAndTakesItsCaptionsSize()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QPoint, topLeft);
        QFETCH(QString, caption);
        auto* label = qobject_cast<TLabel*>(WindowFixture::control(name));
        QVERIFY(label);
        QCOMPARE(label->parentWidget(), WindowFixture::control(parent));
        QCOMPARE(label->Caption(), caption);
        const QFontMetrics metrics(label->font());
        QCOMPARE(BoundsRect(label),
                 QRect(topLeft, QSize(metrics.horizontalAdvance(caption), metrics.height())));
    }

    void controlHasItsFontAndColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("textColor");
        QTest::newRow("banner title") << u"Label3"_s << u"Comic Sans MS"_s << 27 << true << QColor(clRed);
        QTest::newRow("maximum caption") << u"Label2"_s << u"Verdana"_s << 11 << false << QColor(clBlue);
        QTest::newRow("count caption") << u"Label1"_s << u"Verdana"_s << 11 << false << QColor(clBlue);
        QTest::newRow("maximum editor")
            << u"SpinEdit1"_s << u"Times New Roman"_s << 24 << true << QColor(clWhite);
        QTest::newRow("count editor")
            << u"SpinEdit2"_s << u"Times New Roman"_s << 24 << true << QColor(clWhite);
        QTest::newRow("text area") << u"RichEdit1"_s << u"Verdana"_s << 15 << true << QColor(clMaroon);
        QTest::newRow("CHOOSE") << u"ShadowButton1"_s << u"Verdana"_s << 11 << true << QColor(clBlue);
        QTest::newRow("EXIT") << u"ShadowButton4"_s << u"Verdana"_s << 11 << true << QColor(clBlue);
        QTest::newRow("link button") << u"Color95Button1"_s << u"Verdana"_s << 12 << true << QColor(clAqua);
        QTest::newRow("check box") << u"CheckBox1"_s << u"Arial Narrow"_s << 11 << false << QColor(clNavy);
        QTest::newRow("small red button keeps the window font")
            << u"Color95Button2"_s << u"MS Sans Serif"_s << 11 << false << QColor(clWindowText);
    }
    void controlHasItsFontAndColours()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(QColor, textColor);
        QWidget* control = WindowFixture::control(name);
        QCOMPARE(control->font().family(), mapFontFamily(family));
        QCOMPARE(control->font().pixelSize(), pixels);
        QCOMPARE(control->font().bold(), bold);
        if (auto* text = qobject_cast<TRichEdit*>(control))
            QCOMPARE(text->palette().color(QPalette::Text), textColor);
        else
            QCOMPARE(control->palette().color(QPalette::WindowText), textColor);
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
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("shown");
        const QString none;
        QTest::newRow("banner panel") << u"Panel1"_s << u"MINIMIZE"_s << true;
        QTest::newRow("banner gradient follows the banner") << u"Background1"_s << u"MINIMIZE"_s << true;
        QTest::newRow("banner title follows the banner") << u"Label3"_s << u"MINIMIZE"_s << true;
        QTest::newRow("main panel") << u"Panel2"_s << none << false;
        QTest::newRow("main gradient") << u"Background2"_s << none << false;
        QTest::newRow("maximum caption") << u"Label2"_s << none << false;
        QTest::newRow("count caption") << u"Label1"_s << none << false;
        QTest::newRow("link button") << u"Color95Button1"_s << u"LINK TO WWW.TREMALUX.EXAMPLE"_s << true;
        QTest::newRow("small red button") << u"Color95Button2"_s << u"MINIMIZE"_s << true;
        QTest::newRow("maximum editor") << u"SpinEdit1"_s << u"Maximum number to choose"_s << true;
        QTest::newRow("count editor") << u"SpinEdit2"_s << u"Numbers to choose"_s << true;
        QTest::newRow("text area") << u"RichEdit1"_s << none << false;
        QTest::newRow("button column") << u"Panel3"_s << none << false;
        QTest::newRow("CHOOSE") << u"ShadowButton1"_s << u"CHOOSE NUMBERS"_s << true;
        QTest::newRow("CLEAR") << u"ShadowButton2"_s << u"CLEAR SCREEN"_s << true;
        QTest::newRow("WEB") << u"ShadowButton3"_s << u"Home Page"_s << true;
        QTest::newRow("EXIT") << u"ShadowButton4"_s << u"EXIT"_s << true;
        QTest::newRow("CREDITS") << u"ShadowButton5"_s << u"Credits"_s << true;
        QTest::newRow("check box") << u"CheckBox1"_s << u"Natural order"_s << true;
    }
    void controlHasItsHint()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        QFETCH(bool, shown);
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
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("shape");
        const int hand = Qt::PointingHandCursor, arrow = Qt::ArrowCursor;
        QTest::newRow("banner edge") << u"Panel1"_s << hand;
        QTest::newRow("banner gradient, the banner's hand") << u"Background1"_s << hand;
        QTest::newRow("banner title, the banner's hand") << u"Label3"_s << hand;
        QTest::newRow("main panel edge") << u"Panel2"_s << arrow;
        QTest::newRow("main gradient") << u"Background2"_s << arrow;
        QTest::newRow("maximum caption") << u"Label2"_s << arrow;
        QTest::newRow("count caption") << u"Label1"_s << arrow;
        QTest::newRow("link button") << u"Color95Button1"_s << hand;
        QTest::newRow("small red button, the panel's arrow") << u"Color95Button2"_s << arrow;
        QTest::newRow("maximum editor's field") << u"SpinEdit1"_s << hand;
        QTest::newRow("count editor's field") << u"SpinEdit2"_s << hand;
        QTest::newRow("text area, its text cursor") << u"RichEdit1"_s << int(Qt::IBeamCursor);
        QTest::newRow("button column") << u"Panel3"_s << arrow;
        QTest::newRow("CHOOSE") << u"ShadowButton1"_s << hand;
        QTest::newRow("CLEAR") << u"ShadowButton2"_s << hand;
        QTest::newRow("WEB") << u"ShadowButton3"_s << hand;
        QTest::newRow("EXIT") << u"ShadowButton4"_s << hand;
        QTest::newRow("CREDITS") << u"ShadowButton5"_s << hand;
        QTest::newRow("check box") << u"CheckBox1"_s << hand;
    }
    void controlShowsItsCursor()
    {
        QFETCH(QString, name);
        QFETCH(int, shape);
        QWidget* under = Form1->childAt(WindowFixture::probePoint(name));
        QVERIFY(under);
        QCOMPARE(int(effectiveCursor(under)), shape);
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
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("command");
        QTest::newRow("banner edge minimizes") << u"Panel1"_s << u"MINIMIZE"_s;
        QTest::newRow("banner gradient minimizes") << u"Background1"_s << u"MINIMIZE"_s;
        QTest::newRow("banner title minimizes") << u"Label3"_s << u"MINIMIZE"_s;
        QTest::newRow("small red button minimizes") << u"Color95Button2"_s << u"MINIMIZE"_s;
        QTest::newRow("CHOOSE appends") << u"ShadowButton1"_s << u"CHOOSE"_s;
        QTest::newRow("CLEAR empties") << u"ShadowButton2"_s << u"CLEAR"_s;
        QTest::newRow("WEB opens") << u"ShadowButton3"_s << u"WEB"_s;
        QTest::newRow("link button opens") << u"Color95Button1"_s << u"WEB"_s;
        QTest::newRow("EXIT closes") << u"ShadowButton4"_s << u"EXIT"_s;
        QTest::newRow("CREDITS replaces") << u"ShadowButton5"_s << u"CREDITS"_s;
        QTest::newRow("main panel edge does nothing") << u"Panel2"_s << u"nothing"_s;
        QTest::newRow("main gradient does nothing") << u"Background2"_s << u"nothing"_s;
        QTest::newRow("maximum caption does nothing") << u"Label2"_s << u"nothing"_s;
        QTest::newRow("count caption does nothing") << u"Label1"_s << u"nothing"_s;
        QTest::newRow("button column does nothing") << u"Panel3"_s << u"nothing"_s;
    }
    void clickReachesItsCommand()
    {
        QFETCH(QString, name);
        QFETCH(QString, command);
        Form1->RichEdit1->Lines.Add("earlier line");
        f->clickAt(WindowFixture::probePoint(name));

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
