// A long day at the window, compressed: 100,000 presses of CHOOSE through the real window class
// (offscreen), with CREDITS and CLEAR now and then and the odd 99/99 unordered ticket. Nothing may
// crash, every line must keep the ticket format, no earlier line may change, resident memory
// must follow the text and nothing else, and a full text area must be reported by the error
// report without losing a line.
#include "tests/support/PaintedControls.h"
#include "tests/support/TicketLine.h"
#include "tests/support/WindowFixture.h"

#include "platform/RichEdit.h"

#include <QApplication>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define TREMALUX_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREMALUX_SANITIZED 1
#endif
#endif

namespace {

constexpr TicketRules startValues{49, 6, true};
constexpr TicketRules widest{99, 99, false};

long residentKb()
{
#if defined(__GLIBC__)
    // Hand freed heap back first, so the figure is what is in use rather than what malloc kept.
    malloc_trim(0);
#endif
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;
    std::vector<QString> expected;  // every line the area should hold, in order
    TicketRules current = startValues;

    void apply(const TicketRules& s)
    {
        Form1->SpinEdit1->SetValue(s.maximum);
        Form1->SpinEdit2->SetValue(s.count);
        Form1->CheckBox1->SetChecked(s.ordered);
        current = s;
    }

    static void click(const PaintedControl* control)
    {
        QWidget* button = peerWidget(control);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }

    // One press of CHOOSE: exactly one new last line, well-formed, earlier lines untouched
    // (checked in full by verifyAllLines).
    void choose()
    {
        click(Form1->ShadowButton1);
        TextLines& lines = Form1->RichEdit1->Lines;
        QCOMPARE(size_t(lines.Count()), expected.size() + 1);
        const QString line = lines[lines.Count() - 1];
        const QString fault = ticketProblem(line, current);
        QVERIFY2(fault.isEmpty(),
                 qPrintable(QStringLiteral("line %1 '%2': %3").arg(lines.Count()).arg(line, fault)));
        expected.push_back(line);
    }

    void clear()
    {
        click(Form1->ShadowButton2);
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 0);
        expected.clear();
    }

    void credits()
    {
        click(Form1->ShadowButton5);
        TextLines& lines = Form1->RichEdit1->Lines;
        QCOMPARE(lines.Count(), 4);
        QVERIFY(!lines[0].isEmpty());
        QVERIFY(!lines[1].isEmpty());
        QCOMPARE(lines[2], QString());
        QVERIFY(!lines[3].isEmpty());
        expected = {lines[0], lines[1], lines[2], lines[3]};
    }

    // n presses of CHOOSE; every 1000th is a 99/99 unordered ticket, the rest use the start values.
    void presses(int n)
    {
        for (int i = 1; i <= n; ++i) {
            const bool wide = i % 1000 == 0;
            if (wide)
                apply(widest);
            choose();
            if (QTest::currentTestFailed())
                return;
            if (wide)
                apply(startValues);
            // Let the window paint now and then, as it would between a person's clicks.
            if (i % 64 == 0)
                QCoreApplication::processEvents();
        }
    }

    void verifyAllLines()
    {
        TextLines& lines = Form1->RichEdit1->Lines;
        QCOMPARE(size_t(lines.Count()), expected.size());
        for (int i = 0; i < lines.Count(); ++i)
            QVERIFY2(lines[i] == expected[size_t(i)],
                     qPrintable(QStringLiteral("line %1 changed").arg(i + 1)));
    }

    qsizetype textCharacters() const
    {
        qsizetype n = expected.empty() ? 0 : qsizetype(expected.size()) - 1;  // the line breaks
        for (const QString& line : expected)
            n += line.size();
        return n;
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<WindowFixture>();
        QVERIFY(f->show());
        apply(startValues);
    }

    void init()
    {
        f->reports.clear();
        Form1->RichEdit1->setCapacity(TRichEdit::defaultCapacity);
        clear();
    }

    // 10,000 presses to warm up, then four rounds of CREDITS, 2,500 presses, CLEAR and 20,000
    // presses. Each round ends with the same amount of text, so a resident size that climbs from
    // round to round is memory that outlives the text.
    void hundredThousandPressesKeepEveryLineWellFormedAndMemoryFollowsTheText()
    {
        presses(10000);
        if (QTest::currentTestFailed())
            return;
        verifyAllLines();
        clear();
        const long baseKb = residentKb();

        std::vector<long> fullKb;
        std::vector<long> clearedKb;
        qsizetype roundCharacters = 0;
        for (int round = 0; round < 4; ++round) {
            credits();
            presses(2500);
            if (QTest::currentTestFailed())
                return;
            verifyAllLines();
            clear();
            presses(20000);
            if (QTest::currentTestFailed())
                return;
            verifyAllLines();
            QCoreApplication::processEvents();
            roundCharacters = textCharacters();
            fullKb.push_back(residentKb());
            clear();
            QCoreApplication::processEvents();
            clearedKb.push_back(residentKb());
        }
        QVERIFY(f->reports.empty());

        const double bytesPerCharacter = double(fullKb[0] - baseKb) * 1024 / double(roundCharacters);
        qInfo("resident: %ld kB after warm-up; with %lld characters of text %ld/%ld/%ld/%ld kB, "
              "cleared %ld/%ld/%ld/%ld kB; %.1f bytes per character",
              baseKb, static_cast<long long>(roundCharacters), fullKb[0], fullKb[1], fullKb[2], fullKb[3],
              clearedKb[0], clearedKb[1], clearedKb[2], clearedKb[3], bytesPerCharacter);
#if defined(TREMALUX_SANITIZED)
        // The sanitizer's shadow memory and quarantine swamp the figures; its leak check at exit
        // covers leaks there instead.
        qInfo("resident-size bounds skipped under AddressSanitizer");
#else
        // A text area keeps a block, a layout and a string per line: some 600 bytes for a ticket
        // line of 18 characters, about 35 per character, is its honest cost here. Over ten times
        // that is generous and still catches memory kept per press.
        QVERIFY2(
            bytesPerCharacter < 400,
            qPrintable(
                QStringLiteral("%1 bytes of resident memory per character of text").arg(bytesPerCharacter)));
        // The same text in every round, so the same memory, give or take the allocator's slack.
        // The rounds differ by a few hundred kB here; 2 MiB over three rounds of 22,500
        // presses would be some 30 bytes kept per press.
        const long slackKb = 2048 + fullKb[0] / 100;
        for (size_t round = 1; round < fullKb.size(); ++round) {
            QVERIFY2(fullKb[round] <= fullKb[0] + slackKb,
                     qPrintable(QStringLiteral("round %1 holds %2 kB with the same text as round 1 at %3 kB")
                                    .arg(round + 1)
                                    .arg(fullKb[round])
                                    .arg(fullKb[0])));
            QVERIFY2(clearedKb[round] <= clearedKb[0] + slackKb,
                     qPrintable(QStringLiteral("round %1 keeps %2 kB after CLEAR against %3 kB in round 1")
                                    .arg(round + 1)
                                    .arg(clearedKb[round])
                                    .arg(clearedKb[0])));
        }
#endif
    }

    // With room for exactly two more tickets, the third press is refused through the error report
    // and every earlier line stays; further presses are refused the same way; CLEAR makes room.
    void fullTextAreaIsReportedAndLosesNoLine()
    {
        credits();
        presses(300);
        if (QTest::currentTestFailed())
            return;
        const qsizetype ticketWithBreak = 3 * startValues.count - 1 + 1;
        Form1->RichEdit1->setCapacity(textCharacters() + 2 * ticketWithBreak);

        choose();
        choose();
        QVERIFY(f->reports.empty());
        const std::vector<QString> before = expected;
        for (int refused = 1; refused <= 5; ++refused) {
            click(Form1->ShadowButton1);
            QCOMPARE(int(f->reports.size()), refused);
            QCOMPARE(f->reports.back().title, QStringLiteral("TREMALUX"));
            QCOMPARE(f->reports.back().text, QStringLiteral("RichEdit line insertion error."));
            verifyAllLines();
        }
        QCOMPARE(expected, before);

        // CREDITS after a full area: it empties the area first, so its four lines fit again.
        f->reports.clear();
        credits();
        QVERIFY(f->reports.empty());
        verifyAllLines();

        clear();
        presses(2);
        QVERIFY(f->reports.empty());
        verifyAllLines();
    }

    void cleanupTestCase()
    {
        // The window and its application object end here, not with the test object.
        f.reset();
    }
};

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
