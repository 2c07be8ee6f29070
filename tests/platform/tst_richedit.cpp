// The text area: lines appended at the end with earlier ones intact, Clear, the capacity error,
// read-only yet selectable and copyable as plain text only, no wrap, the caret and the selection
// left where the user put them, the view following new lines at the bottom, and the selection
// hidden without the focus.
#include "platform/Exception.h"
#include "platform/RichEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>
#include <memory>
#include <string>

// What a drag takes from the area is made by the same function as a copy; the test calls it the
// way the drag does.
class DragSource : public TRichEdit {
public:
    using TRichEdit::createMimeDataFromSelection;
    using TRichEdit::TRichEdit;
};

class RichEditTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addAppendsNewLastLines();
    void emptyLineOnAnEmptyAreaIsOneLine();
    void eightBitTextIsLatin1();
    void clearEmptiesAndAddStartsAgain();
    void readingPastTheLastLineRaises();
    void appendThatDoesNotFitRaisesAndKeepsEveryLine_data();
    void appendThatDoesNotFitRaisesAndKeepsEveryLine();
    void defaultCapacityHoldsMoreThanOneMebibyte();
    void userCannotTypeButCanSelectAllAndCopy();
    void selectionGoesOutAsPlainTextOnly_data();
    void selectionGoesOutAsPlainTextOnly();
    void copyAfterTheTextChangedHasTheNewText();
    void longLinesDoNotWrapAndScrollSideways();
    void freshLayoutKeepsLinesSelectionAndScrollBars();
    void addAndClearLeaveTheCaretAndTheSelection_data();
    void addAndClearLeaveTheCaretAndTheSelection();
    void newLineShowsWhileTheViewShowsTheLastLine();
    void selectionIsHiddenWhileUnfocused();
    void textIsInTheAreasFontAndColours();

private:
    int highlightPixels() const;

    QWidget* window = nullptr;
    DragSource* edit = nullptr;
    QPushButton* elsewhere = nullptr;
};

void RichEditTest::init()
{
    window = new QWidget;
    window->resize(500, 200);
    edit = new DragSource(window);
    edit->setGeometry(7, 8, 425, 100);
    edit->SetColor(clWindow);
    edit->setFontSpec({"Verdana", -15, true, clMaroon});
    elsewhere = new QPushButton(QStringLiteral("elsewhere"), window);
    elsewhere->setGeometry(440, 8, 50, 30);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void RichEditTest::cleanup()
{
    delete window;
    window = nullptr;
}

void RichEditTest::addAppendsNewLastLines()
{
    QCOMPARE(edit->Lines.Count(), 0);
    edit->Lines.Add(std::string(" 5-17-23-31-40-45"));
    edit->Lines.Add(QStringLiteral(" 1- 2- 3"));
    edit->Lines.Add("44-45-46");
    QCOMPARE(edit->Lines.Count(), 3);
    QCOMPARE(edit->Lines[0], QStringLiteral(" 5-17-23-31-40-45"));
    QCOMPARE(edit->Lines[1], QStringLiteral(" 1- 2- 3"));
    QCOMPARE(edit->Lines[2], QStringLiteral("44-45-46"));
    QCOMPARE(edit->toPlainText(), QStringLiteral(" 5-17-23-31-40-45\n 1- 2- 3\n44-45-46"));
}

void RichEditTest::emptyLineOnAnEmptyAreaIsOneLine()
{
    edit->Lines.Add("");
    QCOMPARE(edit->Lines.Count(), 1);
    edit->Lines.Add("after");
    QCOMPARE(edit->Lines.Count(), 2);
    QCOMPARE(edit->Lines[0], QString());
    QCOMPARE(edit->Lines[1], QStringLiteral("after"));
}

void RichEditTest::eightBitTextIsLatin1()
{
    edit->Lines.Add(std::string("caf\xE9 \xA9"));
    QCOMPARE(edit->Lines[0], QString::fromUtf8("caf\u00E9 \u00A9"));
}

void RichEditTest::clearEmptiesAndAddStartsAgain()
{
    edit->Lines.Add("one");
    edit->Lines.Add("two");
    edit->Clear();
    QCOMPARE(edit->Lines.Count(), 0);
    QCOMPARE(edit->toPlainText(), QString());
    QVERIFY(edit->isReadOnly());
    edit->Lines.Add("three");
    QCOMPARE(edit->Lines.Count(), 1);
    QCOMPARE(edit->toPlainText(), QStringLiteral("three"));
}

void RichEditTest::readingPastTheLastLineRaises()
{
    edit->Lines.Add("only");
    QVERIFY_THROWS_EXCEPTION(Exception, edit->Lines[1]);
    QVERIFY_THROWS_EXCEPTION(Exception, edit->Lines[-1]);
}

void RichEditTest::appendThatDoesNotFitRaisesAndKeepsEveryLine_data()
{
    // "12345" and "1234" fill the area exactly: either its two lines, or its ten characters
    // ("12345" takes 5, "1234" 4 more plus the line break).
    QTest::addColumn<qsizetype>("lineCapacity");
    QTest::addColumn<qsizetype>("characterCapacity");
    QTest::addColumn<QString>("refused");
    const qsizetype lines = TRichEdit::defaultLineCapacity;
    const qsizetype characters = TRichEdit::defaultCapacity;
    QTest::newRow("characters: an empty line, which still needs its line break")
        << lines << qsizetype(10) << QString();
    QTest::newRow("characters: one character") << lines << qsizetype(10) << QStringLiteral("x");
    QTest::newRow("characters: a ticket") << lines << qsizetype(10) << QStringLiteral(" 5-17-23-31-40-45");
    QTest::newRow("lines: an empty line") << qsizetype(2) << characters << QString();
    QTest::newRow("lines: one character") << qsizetype(2) << characters << QStringLiteral("x");
    QTest::newRow("lines: a ticket") << qsizetype(2) << characters << QStringLiteral(" 5-17-23-31-40-45");
}

void RichEditTest::appendThatDoesNotFitRaisesAndKeepsEveryLine()
{
    QFETCH(qsizetype, lineCapacity);
    QFETCH(qsizetype, characterCapacity);
    QFETCH(QString, refused);
    edit->setLineCapacity(lineCapacity);
    edit->setCapacity(characterCapacity);
    for (int round = 0; round < 2; ++round) {
        edit->Lines.Add("12345");
        edit->Lines.Add("1234");
        try {
            edit->Lines.Add(refused);
            QFAIL("the append should have been refused");
        } catch (const Exception& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("RichEdit line insertion error"));
        }
        QCOMPARE(edit->Lines.Count(), 2);
        QCOMPARE(edit->toPlainText(), QStringLiteral("12345\n1234"));
        // After a Clear the whole capacity is free again.
        edit->Clear();
    }
}

void RichEditTest::defaultCapacityHoldsMoreThanOneMebibyte()
{
    QVERIFY(TRichEdit::defaultCapacity >= 1024 * 1024);
    QCOMPARE(edit->capacity(), TRichEdit::defaultCapacity);
    // A long session (100,000 presses of CHOOSE) must fit with room to spare.
    QVERIFY(TRichEdit::defaultLineCapacity >= 150000);
    QCOMPARE(edit->lineCapacity(), TRichEdit::defaultLineCapacity);
    const QString block(1024 * 1024 + 1, QLatin1Char('7'));
    edit->Lines.Add(block);
    QCOMPARE(edit->Lines.Count(), 1);
}

void RichEditTest::userCannotTypeButCanSelectAllAndCopy()
{
    edit->Lines.Add("first");
    edit->Lines.Add("second");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, "typed");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Return);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keySequence(edit, QKeySequence::Paste);
    QCOMPARE(edit->toPlainText(), QStringLiteral("first\nsecond"));

    QGuiApplication::clipboard()->clear();
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keySequence(edit, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("first\nsecond"));
}

void RichEditTest::longLinesDoNotWrapAndScrollSideways()
{
    QCOMPARE(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(edit->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QTRY_VERIFY(!edit->horizontalScrollBar()->isVisible());
    edit->Lines.Add(QString(200, QLatin1Char('8')));
    QCOMPARE(edit->document()->blockCount(), 1);
    QTRY_VERIFY(edit->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(!edit->verticalScrollBar()->isVisible());
    for (int i = 0; i < 20; ++i)
        edit->Lines.Add("more");
    QTRY_VERIFY(edit->verticalScrollBar()->isVisible());
}

void RichEditTest::freshLayoutKeepsLinesSelectionAndScrollBars()
{
    // Every 20 short lines or so the area gives its lines a fresh layout.
    edit->setLayoutBudget(20 * 1600);
    QString text;
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const int number = edit->Lines.Count();
            // One line far wider than the rest, early, long out of sight when layouts are renewed.
            const QString line =
                number == 30 ? QString(300, QLatin1Char('W')) : QStringLiteral("%1-7").arg(number);
            edit->Lines.Add(line);
            text += (number ? QStringLiteral("\n") : QString()) + line;
        }
        QCoreApplication::processEvents();
    };
    add(100);
    // The user's selection and scroll positions, taken before the later renewals.
    QTextCursor selection(edit->document()->findBlockByNumber(40));
    selection.setPosition(edit->document()->findBlockByNumber(60).position() + 2, QTextCursor::KeepAnchor);
    edit->setTextCursor(selection);
    add(100);
    const int renewals = edit->layoutRenewals();
    QVERIFY(renewals > 5);
    // The horizontal bar still spans the wide line, which no renewal has laid out since.
    QVERIFY(edit->horizontalScrollBar()->maximum() > 2000);
    edit->verticalScrollBar()->setValue(50);
    edit->horizontalScrollBar()->setValue(1000);
    add(200);
    QVERIFY(edit->layoutRenewals() > renewals + 5);
    QCOMPARE(edit->Lines.Count(), 400);
    QCOMPARE(edit->toPlainText(), text);
    QCOMPARE(edit->Lines[30], QString(300, QLatin1Char('W')));
    QCOMPARE(edit->textCursor().selectionStart(), edit->document()->findBlockByNumber(40).position());
    QCOMPARE(edit->textCursor().selectionEnd(), edit->document()->findBlockByNumber(60).position() + 2);
    QCOMPARE(edit->verticalScrollBar()->value(), 50);
    QCOMPARE(edit->horizontalScrollBar()->value(), 1000);
    // The vertical bar ends where the last line shows at the bottom, as without a renewal.
    QCOMPARE(edit->verticalScrollBar()->maximum(), 400 - edit->verticalScrollBar()->pageStep());
    QGuiApplication::clipboard()->clear();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keySequence(edit, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void RichEditTest::addAndClearLeaveTheCaretAndTheSelection_data()
{
    QTest::addColumn<int>("anchor");  // -1: the end of the text
    QTest::addColumn<int>("position");
    QTest::newRow("caret never placed") << 0 << 0;
    QTest::newRow("caret at the end") << -1 << -1;
    QTest::newRow("caret in a line") << 20 << 20;
    QTest::newRow("selection up to the end") << 3 << -1;
    QTest::newRow("selection back from the end") << -1 << 3;
    QTest::newRow("selection inside") << 5 << 22;
}

void RichEditTest::addAndClearLeaveTheCaretAndTheSelection()
{
    // A caret that moves with the lines the commands add is one that a screen reader reports as
    // moved by the user; at the end of the text the caret and the anchor are exactly where a new
    // line goes in.
    QFETCH(int, anchor);
    QFETCH(int, position);
    edit->Lines.Add(" 5-17-23-31-40-45");
    edit->Lines.Add(" 1- 2- 3- 4- 5- 6");
    const int end = edit->document()->characterCount() - 1;
    QTextCursor caret(edit->document());
    caret.setPosition(anchor < 0 ? end : anchor);
    caret.setPosition(position < 0 ? end : position, QTextCursor::KeepAnchor);
    edit->setTextCursor(caret);
    const int placedAnchor = caret.anchor();
    const int placedPosition = caret.position();
    QSignalSpy moves(edit, &QPlainTextEdit::cursorPositionChanged);
    QSignalSpy selections(edit, &QPlainTextEdit::selectionChanged);

    for (const char* line : {"10-20-30-40-41-42", "", "WWW.TREMALUX.EXAMPLE"})
        edit->Lines.Add(line);
    QCoreApplication::processEvents();
    QCOMPARE(edit->textCursor().anchor(), placedAnchor);
    QCOMPARE(edit->textCursor().position(), placedPosition);
    QCOMPARE(moves.count(), 0);
    QCOMPARE(selections.count(), 0);

    // The text under them goes: both stand at the end of what stays, the start.
    edit->Clear();
    QCoreApplication::processEvents();
    QCOMPARE(edit->textCursor().anchor(), 0);
    QCOMPARE(edit->textCursor().position(), 0);
    QCOMPARE(moves.count(), placedPosition == 0 ? 0 : 1);
    QCOMPARE(selections.count(), placedAnchor == placedPosition ? 0 : 1);
    edit->Lines.Add("again");
    QCOMPARE(edit->textCursor().position(), 0);
    QVERIFY(!edit->textCursor().hasSelection());
}

void RichEditTest::newLineShowsWhileTheViewShowsTheLastLine()
{
    const auto lastLineShows = [this] {
        QTextCursor end(edit->document());
        end.movePosition(QTextCursor::End);
        return edit->viewport()->rect().contains(edit->cursorRect(end));
    };
    for (int i = 0; i < 30; ++i) {
        edit->Lines.Add(QStringLiteral("line %1").arg(i));
        QVERIFY2(lastLineShows(), qPrintable(QStringLiteral("line %1 is out of view").arg(i)));
    }
    QScrollBar* bar = edit->verticalScrollBar();
    QVERIFY(bar->value() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    // Scrolled up to read, the user keeps the lines read.
    bar->setValue(3);
    edit->Lines.Add("more");
    QCOMPARE(bar->value(), 3);
    QVERIFY(!lastLineShows());
    // Back at the bottom, the view follows again, whatever the layout renewals do.
    edit->setLayoutBudget(0);
    bar->setValue(bar->maximum());
    for (int i = 0; i < 5; ++i) {
        edit->Lines.Add("and more");
        QVERIFY(lastLineShows());
    }
    QVERIFY(edit->layoutRenewals() >= 5);
}

void RichEditTest::selectionGoesOutAsPlainTextOnly_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("start");  // -1: select all
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    const QStringList lines{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};
    QTest::newRow("the whole area") << lines << -1 << -1 << QStringLiteral("alpha\nbeta\ngamma");
    QTest::newRow("inside one line") << QStringList{QStringLiteral(" 5-17-23-31-40-45")} << 3 << 8
                                     << QStringLiteral("17-23");
    QTest::newRow("from the middle of one line to the middle of another")
        << lines << 2 << 8 << QStringLiteral("pha\nbe");
    QTest::newRow("a whole line with its line break") << lines << 6 << 11 << QStringLiteral("beta\n");
    QTest::newRow("empty lines") << QStringList{QString(), QString(), QString()} << -1 << -1
                                 << QStringLiteral("\n\n");
    QTest::newRow("Latin-1 beyond ASCII, no-break space kept")
        << QStringList{QString::fromUtf8("caf\u00E9"), QString::fromUtf8("\u00A0\u00A9")} << -1 << -1
        << QString::fromUtf8("caf\u00E9\n\u00A0\u00A9");
}

void RichEditTest::selectionGoesOutAsPlainTextOnly()
{
    QFETCH(QStringList, lines);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    for (const QString& line : lines)
        edit->Lines.Add(line);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    if (start < 0) {
        QTest::keySequence(edit, QKeySequence::SelectAll);
    } else {
        QTextCursor selection(edit->document());
        selection.setPosition(start);
        selection.setPosition(end, QTextCursor::KeepAnchor);
        edit->setTextCursor(selection);
    }

    // Copy: the clipboard holds plain text and nothing else.
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(edit, QKeySequence::Copy);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    QCOMPARE(copied->formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(copied->text(), text);

    // Drag: the same, from the function a drag asks.
    const std::unique_ptr<QMimeData> dragged(edit->createMimeDataFromSelection());
    QCOMPARE(dragged->formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(dragged->text(), text);
    QCOMPARE(QString::fromUtf8(dragged->data(QStringLiteral("text/plain"))), text);
}

void RichEditTest::copyAfterTheTextChangedHasTheNewText()
{
    // The same selection over other text of the same length, while the first copy is still on
    // the clipboard.
    edit->Lines.Add("alpha");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keySequence(edit, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("alpha"));
    edit->Clear();
    edit->Lines.Add("omega");
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keySequence(edit, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("omega"));
}

int RichEditTest::highlightPixels() const
{
    const QColor highlight = edit->palette().color(QPalette::Active, QPalette::Highlight);
    const QImage image = edit->viewport()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == highlight;
    return count;
}

void RichEditTest::selectionIsHiddenWhileUnfocused()
{
    edit->Lines.Add("a selected line of text");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QVERIFY2(highlightPixels() > 100, "with the focus the selection shows");
    elsewhere->setFocus();
    QTRY_VERIFY(!edit->hasFocus());
    QVERIFY(edit->textCursor().hasSelection());
    QCOMPARE(highlightPixels(), 0);
}

void RichEditTest::textIsInTheAreasFontAndColours()
{
    QCOMPARE(edit->font().pixelSize(), 15);
    QVERIFY(edit->font().bold());
    QCOMPARE(edit->palette().color(QPalette::Base), clWindow);
    QCOMPARE(edit->palette().color(QPalette::Text), clMaroon);
    edit->Lines.Add("MMMM");
    const QImage image = edit->viewport()->grab().toImage();
    bool maroon = false;
    for (int y = 0; y < image.height() && !maroon; ++y)
        for (int x = 0; x < image.width() && !maroon; ++x)
            maroon = image.pixelColor(x, y) == clMaroon;
    QVERIFY(maroon);
    QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), clWindow);
}

QTEST_MAIN(RichEditTest)
#include "tst_richedit.moc"
