// The window's commands, driven by clicks on their buttons, grouped by command: CHOOSE, CLEAR,
// CREDITS, WEB, EXIT, MINIMIZE, and a text area that is full.
#include "tests/support/FixedClock.h"
#include "tests/support/StoredPlace.h"
#include "tests/support/TicketLine.h"
#include "tests/support/WindowFixture.h"

#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// The publisher's settings of the window under test (tests/support/CMakeLists.txt) as CREDITS
// shows them: the host "Www.Tremalux.Example" in capitals, the mail address and the notice as
// they are.
const QStringList& creditLines()
{
    static const QStringList lines{u"WWW.TREMALUX.EXAMPLE"_s, u"prizes@tremalux.example"_s, QString(),
                                   u"© 2026 The \"TREMALUX\" team, Zürich: freeware."_s};
    return lines;
}

// Every number from 1 to 99 once, in ascending order: the sorted ticket of 99 numbers up to 99.
const QString allNinetyNine = u" 1- 2- 3- 4- 5- 6- 7- 8- 9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-25-"
                              u"26-27-28-29-30-31-32-33-34-35-36-37-38-39-40-41-42-43-44-45-46-47-48-49-50-"
                              u"51-52-53-54-55-56-57-58-59-60-61-62-63-64-65-66-67-68-69-70-71-72-73-74-75-"
                              u"76-77-78-79-80-81-82-83-84-85-86-87-88-89-90-91-92-93-94-95-96-97-98-99"_s;

}  // namespace

class CommandsTest : public WindowTestBase {
    Q_OBJECT

    void press(const char* control) { f->clickAt(WindowFixture::probePoint(QString::fromLatin1(control))); }
    void choose() { press("ShadowButton1"); }

private slots:
    // ---- CHOOSE

    void chooseWithTheStartValuesAppendsOneSortedTicketOfSix()
    {
        choose();
        const QStringList lines = WindowFixture::lines();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].size(), 17);
        const QList<int> numbers = ticketNumbers(lines[0]);
        QCOMPARE(numbers.size(), 6);
        QVERIFY2(std::is_sorted(numbers.begin(), numbers.end()), qPrintable(lines[0]));
        QCOMPARE(int(std::set<int>(numbers.begin(), numbers.end()).size()), 6);
        QVERIFY(numbers.front() >= 1 && numbers.back() <= 49);
        QVERIFY(f->reports.empty());
    }

    void chooseAppendsTheTicketOfTheValuesAndTick_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("ticket");
        // Clock reading 1 draws every one of these out of ascending order, so only the tick can
        // sort a line; a ticked row and an unticked one with the same values show both forms.
        QTest::newRow("start values, ticked: sorted") << 49 << 6 << true << u" 5- 7-18-21-23-39"_s;
        QTest::newRow("start values, unticked: the order drawn")
            << 49 << 6 << false << u" 5-18- 7-39-23-21"_s;
        QTest::newRow("maximum 3, count 6, ticked: each number once") << 3 << 6 << true << u" 1- 2- 3"_s;
        QTest::newRow("maximum 3, count 6, unticked: each number once") << 3 << 6 << false << u" 1- 3- 2"_s;
        QTest::newRow("99 of 99, ticked") << 99 << 99 << true << allNinetyNine;
        QTest::newRow("3 of 99, unticked") << 99 << 3 << false << u"11-36-14"_s;
    }
    void chooseAppendsTheTicketOfTheValuesAndTick()
    {
        QFETCH(int, maximum);
        QFETCH(int, count);
        QFETCH(bool, ticked);
        QFETCH(QString, ticket);
        FixedClock clock(1);
        Form1->SpinEdit1->SetValue(maximum);
        Form1->SpinEdit2->SetValue(count);
        Form1->CheckBox1->SetChecked(ticked);

        choose();
        QCOMPARE(WindowFixture::lines(), QStringList{ticket});

        // The line keeps the ticket's form: distinct numbers within 1..maximum, ascending exactly
        // when the box is ticked.
        const QList<int> numbers = ticketNumbers(ticket);
        const std::set<int> distinct(numbers.begin(), numbers.end());
        QCOMPARE(int(distinct.size()), std::min(count, maximum));
        QVERIFY(*distinct.begin() >= 1 && *distinct.rbegin() <= maximum);
        QCOMPARE(std::is_sorted(numbers.begin(), numbers.end()), ticked);
    }

    void chooseReadsTheValuesAndTickAfreshAtEveryPress()
    {
        choose();
        Form1->SpinEdit1->SetValue(10);
        Form1->SpinEdit2->SetValue(3);
        choose();
        Form1->CheckBox1->SetChecked(false);
        Form1->SpinEdit2->SetValue(9);
        choose();
        const QStringList lines = WindowFixture::lines();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(ticketNumbers(lines[0]).size(), 6);
        const QList<int> second = ticketNumbers(lines[1]);
        QCOMPARE(second.size(), 3);
        QVERIFY(*std::max_element(second.begin(), second.end()) <= 10);
        QCOMPARE(ticketNumbers(lines[2]).size(), 9);
    }

    void threePressesGiveThreeLinesNewestLastEarlierUnchanged()
    {
        FixedClock clock(0);
        const QList<QPair<std::uint32_t, QString>> presses{
            {11, u"10-17-21-26-47-49"_s}, {22, u" 6-11-13-20-30-47"_s}, {33, u"10-24-38-42-43-46"_s}};
        QStringList expected;
        for (const auto& [seed, ticket] : presses) {
            clock.set(seed);
            expected.append(ticket);
            choose();
            QCOMPARE(WindowFixture::lines(), expected);
        }
    }

    void chooseWithMaximumFourAfterTheDeleteKeyGivesEachNumberOnce()
    {
        // Delete is the one key that edits the field: "49" with the caret after the 4 becomes "4".
        QLineEdit* field = Form1->SpinEdit1->editor();
        field->setFocus();
        field->setCursorPosition(1);
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(Form1->SpinEdit1->Text(), u"4"_s);
        choose();
        QCOMPARE(WindowFixture::lines(), QStringList{u" 1- 2- 3- 4"_s});
    }

    // ---- CLEAR

    void clearOnAnEmptyAreaLeavesItEmpty()
    {
        press("ShadowButton2");
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 0);
        QVERIFY(Form1->RichEdit1->toPlainText().isEmpty());
    }

    void clearRemovesTicketsAndCreditsAndKeepsValuesAndTick()
    {
        choose();
        choose();
        press("ShadowButton2");
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 0);
        press("ShadowButton5");
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 4);
        press("ShadowButton2");
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 0);
        QVERIFY(Form1->RichEdit1->toPlainText().isEmpty());
        QCOMPARE(Form1->SpinEdit1->Value(), 49);
        QCOMPARE(Form1->SpinEdit2->Value(), 6);
        QVERIFY(Form1->CheckBox1->Checked());
        QVERIFY(Form1->RichEdit1->isReadOnly());
    }

    // ---- CREDITS

    void creditsReplacesTheTextWithTheFourPublisherLines()
    {
        choose();
        choose();
        press("ShadowButton5");
        QCOMPARE(WindowFixture::lines(), creditLines());
        QCOMPARE(WindowFixture::lines().first(), u"WWW.TREMALUX.EXAMPLE"_s);
        QCOMPARE(WindowFixture::lines().last(), u"© 2026 The \"TREMALUX\" team, Zürich: freeware."_s);
    }

    void creditsTwiceShowsItsFourLinesOnce()
    {
        press("ShadowButton5");
        press("ShadowButton5");
        QCOMPARE(WindowFixture::lines(), creditLines());
    }

    void chooseAfterCreditsAppendsTheFifthLine()
    {
        press("ShadowButton5");
        choose();
        const QStringList lines = WindowFixture::lines();
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.mid(0, 4), creditLines());
        QCOMPARE(ticketNumbers(lines[4]).size(), 6);
    }

    // ---- WEB

    void webFromBothButtonsPassesTheHomePageAndShowMaximized()
    {
        choose();
        const QStringList before = WindowFixture::lines();
        press("ShadowButton3");
        press("Color95Button1");
        QCOMPARE(int(f->shellCalls.size()), 2);
        const std::string address = "http://Www.Tremalux.Example/index.htm";
        for (const ShellCall& call : f->shellCalls) {
            QCOMPARE(call.hwnd, HWND(Form1->Handle()));
            QVERIFY(call.operationIsNull);
            QCOMPARE(call.file, address);
            QVERIFY(call.parametersAreNull);
            QVERIFY(call.directoryIsNull);
            QCOMPARE(call.showCommand, 3);
        }
        QCOMPARE(WindowFixture::lines(), before);
        QVERIFY(Form1->isVisible() && !Form1->isMinimized());
        QVERIFY(f->reports.empty());
    }

    // ---- EXIT

    void exitClosesTheMainFormAndEndsTheMessageLoopWithZero()
    {
        bool clicked = false;
        bool timedOut = false;
        QTimer::singleShot(0, [&] {
            press("ShadowButton4");
            clicked = true;
        });
        // A safety net so that a broken EXIT fails the test instead of hanging it.
        QTimer::singleShot(20000, [&] {
            timedOut = true;
            QCoreApplication::quit();
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(clicked);
        QVERIFY(!timedOut);
        QVERIFY(!Form1->isVisible());
        QVERIFY(f->reports.empty());
    }

    void exitEndsTheProgramWhileAnotherTopLevelWindowIsOpen()
    {
        // Qt by itself ends the loop only when the last window closes; the main form's closing
        // must end it while another window of the program (a message box, say) is still open.
        QWidget other;
        other.setWindowTitle(u"another window"_s);
        other.resize(120, 80);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        bool timedOut = false;
        QTimer::singleShot(0, [&] { press("ShadowButton4"); });
        QTimer::singleShot(20000, [&] {
            timedOut = true;
            QCoreApplication::quit();
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(!timedOut);
        QVERIFY(!Form1->isVisible());
    }

    // ---- MINIMIZE

    void minimizeFromEachOfItsControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("banner edge") << u"Panel1"_s;
        QTest::newRow("banner gradient") << u"Background1"_s;
        QTest::newRow("banner title") << u"Label3"_s;
        QTest::newRow("small red button") << u"Color95Button2"_s;
    }
    void minimizeFromEachOfItsControls()
    {
        QFETCH(QString, name);
        choose();
        const QStringList lines = WindowFixture::lines();
        f->clickAt(WindowFixture::probePoint(name));
        QVERIFY(Form1->isMinimized());

        // Again while minimized: the window stays minimized, its state untouched, nothing reported.
        const Qt::WindowStates before = Form1->windowState();
        Form1->Panel1Click(nullptr);
        QCOMPARE(Form1->windowState(), before);
        QVERIFY(f->reports.empty());

        // Restored, the window is back at its place, on top, with all its lines.
        Form1->showNormal();
        QVERIFY(!Form1->isMinimized());
        QCOMPARE(Form1->geometry(), storedPlace);
        QVERIFY(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(WindowFixture::lines(), lines);
        QVERIFY(f->reports.empty());
    }

    // ---- A full text area

    void chooseIntoAFullAreaReportsTheErrorAndKeepsEveryEarlierLine()
    {
        choose();
        choose();
        const QStringList before = WindowFixture::lines();
        // Room for a few more characters, not for another ticket line.
        Form1->RichEdit1->setCapacity(Form1->RichEdit1->toPlainText().size() + 5);
        choose();
        QCOMPARE(int(f->reports.size()), 1);
        QCOMPARE(f->reports[0].title, u"TREMALUX"_s);
        QCOMPARE(f->reports[0].text, u"RichEdit line insertion error."_s);
        QCOMPARE(WindowFixture::lines(), before);

        // The program goes on: after CLEAR there is room again.
        press("ShadowButton2");
        choose();
        QCOMPARE(WindowFixture::lines().size(), 1);
        QCOMPARE(int(f->reports.size()), 1);
    }

    void creditsIntoAFullAreaStopsAtTheFailingLine_data()
    {
        QTest::addColumn<int>("fitting");  // how many of the four lines fit
        QTest::newRow("the host does not fit") << 0;
        QTest::newRow("the mail address does not fit, though the empty line would") << 1;
        QTest::newRow("the notice does not fit") << 3;
    }
    void creditsIntoAFullAreaStopsAtTheFailingLine()
    {
        QFETCH(int, fitting);
        choose();
        // Each line after the first takes one more character for its line break.
        qsizetype capacity = 0;
        for (int i = 0; i <= fitting; ++i)
            capacity += creditLines()[i].size() + (i > 0 ? 1 : 0);
        Form1->RichEdit1->setCapacity(capacity - 1);

        press("ShadowButton5");
        QCOMPARE(WindowFixture::lines(), creditLines().mid(0, fitting));
        QCOMPARE(int(f->reports.size()), 1);
        QCOMPARE(f->reports[0].title, u"TREMALUX"_s);
        QCOMPARE(f->reports[0].text, u"RichEdit line insertion error."_s);
    }
};

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
