// The spin editor's rules: steps by key and arrow, the bounds, no typing, reading Value, clamping
// when the focus leaves, and the held arrow's repetition.
#include "platform/SpinEdit.h"
#include "tests/support/SpinEditTestAccess.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

class SpinEditTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysAndFocusLoss_data();
    void keysAndFocusLoss();
    void heldKeyStepsAtEveryRepetition_data();
    void heldKeyStepsAtEveryRepetition();
    void nothingWritesIntoEitherField_data();
    void nothingWritesIntoEitherField();
    void setValueClamps_data();
    void setValueClamps();
    void arrowClickStepsOnceAndFocusesTheField_data();
    void arrowClickStepsOnceAndFocusesTheField();
    void releaseOffTheArrowDoesNotStep();
    void heldArrowRepeatsAfter400ThenEvery100();
    void heldArrowStopsRepeatingOffTheArrow();
    void arrowsAre15PixelsWideUpAboveDown();
    void digitsAreWhiteOnTheEditorsColour();
    void handCursorShowsOverTheField();
    void destroyedWhileItsFieldHasTheFocus();

private:
    QPoint InWindow(const QPoint& spinPos) const { return spin->mapTo(window, spinPos); }

    QWidget* window = nullptr;
    TSpinEdit* spin = nullptr;
    TSpinEdit* count = nullptr;  // a second editor, set up like the window's count
    QPushButton* elsewhere = nullptr;
};

// How a row of nothingWritesIntoEitherField reaches the field.
enum class Input { Key, InputMethodCommit, MiddleButton, Drop };
Q_DECLARE_METATYPE(Input)

void SpinEditTest::init()
{
    window = new QWidget;
    window->resize(200, 100);
    spin = new TSpinEdit(window);
    spin->setGeometry(67, 20, 50, 36);
    spin->SetMinValue(3);
    spin->SetMaxValue(99);
    spin->SetMaxLength(2);
    spin->SetEditorEnabled(false);
    spin->SetIncrement(1);
    spin->SetColor(clNavy);
    spin->setFontSpec({"Times New Roman", -24, true, clWhite});
    spin->SetValue(49);
    count = new TSpinEdit(window);
    count->setGeometry(67, 60, 50, 36);
    count->SetMinValue(3);
    count->SetMaxValue(99);
    count->SetMaxLength(2);
    count->SetEditorEnabled(false);
    count->SetIncrement(1);
    count->SetColor(clRed);
    count->setFontSpec({"Times New Roman", -24, true, clWhite});
    count->SetValue(6);
    elsewhere = new QPushButton(QStringLiteral("elsewhere"), window);
    elsewhere->setGeometry(130, 20, 60, 30);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    spin->editor()->setFocus();
    QTRY_VERIFY(spin->editor()->hasFocus());
}

void SpinEditTest::destroyedWhileItsFieldHasTheFocus()
{
    // The field loses the focus while the editor is torn down; its clamp on leaving must not run
    // on a half-destroyed editor (the sanitizer build reports that as a bad member call).
    spin->editor()->setText(QStringLiteral("0"));
    QVERIFY(spin->editor()->hasFocus());
    delete spin;
    spin = nullptr;
    QCOMPARE(window->findChildren<TSpinEdit*>(), QList<TSpinEdit*>{count});
}

void SpinEditTest::cleanup()
{
    delete window;
    window = nullptr;
}

void SpinEditTest::keysAndFocusLoss_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");  // -1: the whole text selected
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("textAfterKey");
    QTest::addColumn<int>("valueAfterKey");
    QTest::addColumn<QString>("textAfterLeaving");

    QTest::newRow("Up from 49 gives 50") << "49" << 2 << QKeySequence(Qt::Key_Up) << "50" << 50 << "50";
    QTest::newRow("Down from 49 gives 48") << "49" << 2 << QKeySequence(Qt::Key_Down) << "48" << 48 << "48";
    QTest::newRow("Up at 99 keeps 99") << "99" << 2 << QKeySequence(Qt::Key_Up) << "99" << 99 << "99";
    QTest::newRow("Down at 3 keeps 3") << "3" << 1 << QKeySequence(Qt::Key_Down) << "3" << 3 << "3";
    QTest::newRow("a typed digit changes nothing") << "4" << 1 << QKeySequence(Qt::Key_5) << "4" << 4 << "4";
    QTest::newRow("a typed digit over a selection changes nothing")
        << "49" << -1 << QKeySequence(Qt::Key_7) << "49" << 49 << "49";
    QTest::newRow("a typed letter changes nothing") << "4" << 1 << QKeySequence(Qt::Key_A) << "4" << 4 << "4";
    QTest::newRow("a typed blank changes nothing")
        << "4" << 1 << QKeySequence(Qt::Key_Space) << "4" << 4 << "4";
    QTest::newRow("Backspace changes nothing")
        << "49" << 2 << QKeySequence(Qt::Key_Backspace) << "49" << 49 << "49";
    QTest::newRow("Ctrl+X cuts nothing")
        << "49" << -1 << QKeySequence(QKeySequence::Cut) << "49" << 49 << "49";
    QTest::newRow("Shift+Delete cuts nothing")
        << "49" << -1 << QKeySequence(Qt::ShiftModifier | Qt::Key_Delete) << "49" << 49 << "49";
    QTest::newRow("Ctrl+V pastes nothing")
        << "4" << 0 << QKeySequence(QKeySequence::Paste) << "4" << 4 << "4";
    QTest::newRow("Shift+Insert pastes nothing")
        << "4" << 0 << QKeySequence(Qt::ShiftModifier | Qt::Key_Insert) << "4" << 4 << "4";
    QTest::newRow("Delete turns 49 into 4, which stays on leaving")
        << "49" << 1 << QKeySequence(Qt::Key_Delete) << "4" << 4 << "4";
    QTest::newRow("Delete empties the text, which reads 3")
        << "49" << -1 << QKeySequence(Qt::Key_Delete) << "" << 3 << "";
    QTest::newRow("Delete turns 40 into 0, which reads 0 and becomes 3 on leaving")
        << "40" << 0 << QKeySequence(Qt::Key_Delete) << "0" << 0 << "3";
    QTest::newRow("Up from an empty text steps from 3")
        << "" << 0 << QKeySequence(Qt::Key_Up) << "4" << 4 << "4";

    // Undo and redo give back and take again what Delete did, and only that.
    const QKeyCombination del(Qt::Key_Delete), undo(Qt::ControlModifier | Qt::Key_Z),
        redo(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z), ctrlY(Qt::ControlModifier | Qt::Key_Y);
    QTest::newRow("Ctrl+Z undoes the Delete that turned 49 into 4")
        << "49" << 1 << QKeySequence(del, undo) << "49" << 49 << "49";
    QTest::newRow("Ctrl+Z gives back the text Delete emptied")
        << "49" << -1 << QKeySequence(del, undo) << "49" << 49 << "49";
    QTest::newRow("Ctrl+Shift+Z redoes the undone Delete")
        << "49" << 1 << QKeySequence(del, undo, redo) << "4" << 4 << "4";
    QTest::newRow("Ctrl+Z after a redo undoes again")
        << "49" << 1 << QKeySequence(del, undo, redo, undo) << "49" << 49 << "49";
    // Ctrl+Y is redo where the platform's key scheme says so (Windows, KDE), and nothing elsewhere.
    const bool ctrlYRedoes = QKeySequence::keyBindings(QKeySequence::Redo).contains(QKeySequence(ctrlY));
    QTest::addRow("Ctrl+Y %s", ctrlYRedoes ? "redoes the undone Delete" : "is no redo here and does nothing")
        << "49" << 1 << QKeySequence(del, undo, ctrlY) << (ctrlYRedoes ? "4" : "49") << (ctrlYRedoes ? 4 : 49)
        << (ctrlYRedoes ? "4" : "49");
    QTest::newRow("Ctrl+Z with nothing deleted changes nothing")
        << "49" << 2 << QKeySequence(undo) << "49" << 49 << "49";
    QTest::newRow("a refused digit leaves nothing for Ctrl+Z to bring back")
        << "49" << 1 << QKeySequence(del, QKeyCombination(Qt::Key_5), undo) << "49" << 49 << "49";
    QTest::newRow("Ctrl+Z does not undo a step: the step starts the history afresh")
        << "49" << 1 << QKeySequence(del, QKeyCombination(Qt::Key_Up), undo) << "5" << 5 << "5";
    QTest::newRow("a redone Delete leaves 0, which leaving clamps to 3")
        << "40" << 0 << QKeySequence(del, undo, redo) << "0" << 0 << "3";
}

void SpinEditTest::keysAndFocusLoss()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QKeySequence, key);
    QFETCH(QString, textAfterKey);
    QFETCH(int, valueAfterKey);
    QFETCH(QString, textAfterLeaving);

    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    QLineEdit* field = spin->editor();
    field->setText(start);
    if (caret < 0)
        field->selectAll();
    else
        field->setCursorPosition(caret);

    QTest::keySequence(field, key);
    QCOMPARE(spin->Text(), textAfterKey);
    QCOMPARE(spin->Value(), valueAfterKey);

    elsewhere->setFocus();
    QTRY_VERIFY(!field->hasFocus());
    QCOMPARE(spin->Text(), textAfterLeaving);
}

void SpinEditTest::heldKeyStepsAtEveryRepetition_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("repetitions");
    QTest::addColumn<int>("value");
    QTest::newRow("Up held from 49, four repetitions: 54") << int(Qt::Key_Up) << 49 << 4 << 54;
    QTest::newRow("Down held from 49, four repetitions: 44") << int(Qt::Key_Down) << 49 << 4 << 44;
    QTest::newRow("Up held from 97 stops at 99") << int(Qt::Key_Up) << 97 << 5 << 99;
    QTest::newRow("Down held from 5 stops at 3") << int(Qt::Key_Down) << 5 << 5 << 3;
}

void SpinEditTest::heldKeyStepsAtEveryRepetition()
{
    // A key held down reaches the program as the keyboard's own repetition: after the first press,
    // pairs of release and press marked as repeated, through the window as X11 delivers them.
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, repetitions);
    QFETCH(int, value);
    spin->SetValue(start);
    QWindow* handle = window->windowHandle();
    QTest::simulateEvent(handle, true, key, Qt::NoModifier, QString(), false);
    for (int i = 0; i < repetitions; ++i) {
        QTest::simulateEvent(handle, false, key, Qt::NoModifier, QString(), true);
        QTest::simulateEvent(handle, true, key, Qt::NoModifier, QString(), true);
    }
    QTest::simulateEvent(handle, false, key, Qt::NoModifier, QString(), false);
    QCOMPARE(spin->Value(), value);
    QCOMPARE(spin->Text(), QString::number(value));
}

void SpinEditTest::nothingWritesIntoEitherField_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");  // the key's text, the committed or the dropped text

    // Every printable key alone and with each modifier: the text is the character a keyboard
    // gives with it (Ctrl+Alt+1 and Super+x carry "1" and "x" under X11), a capital with Shift.
    const std::pair<const char*, Qt::KeyboardModifiers> held[] = {
        {"", Qt::NoModifier},
        {"Shift+", Qt::ShiftModifier},
        {"Ctrl+", Qt::ControlModifier},
        {"Alt+", Qt::AltModifier},
        {"Ctrl+Alt+", Qt::ControlModifier | Qt::AltModifier},
        {"Super+", Qt::MetaModifier},
        {"AltGr+", Qt::GroupSwitchModifier},
    };
    // Undo and redo (Ctrl+Z, and Ctrl+Y where it is redo) give back what a Delete took: the key
    // table checks them.
    const auto undoesOrRedoes = [](Qt::KeyboardModifiers modifiers, QChar character) {
        const QKeySequence key(QKeyCombination(modifiers, Qt::Key(character.toUpper().unicode())));
        return QKeySequence::keyBindings(QKeySequence::Undo).contains(key)
               || QKeySequence::keyBindings(QKeySequence::Redo).contains(key);
    };
    for (const auto& [name, modifiers] : held) {
        for (char16_t c = 0x20; c < 0x7f; ++c) {
            const QChar character(c);
            if (undoesOrRedoes(modifiers, character))
                continue;
            const QString text =
                modifiers == Qt::ShiftModifier ? QString(character.toUpper()) : QString(character);
            QTest::addRow("%s'%c'", name, char(c))
                << Input::Key << int(character.toUpper().unicode()) << modifiers << text;
        }
    }
    // Keys that give invisible characters: format characters and private use, one of them outside
    // the Basic Multilingual Plane.
    const std::pair<const char*, QString> invisible[] = {
        {"left-to-right mark U+200E", QStringLiteral("\u200E")},
        {"zero width space U+200B", QStringLiteral("\u200B")},
        {"soft hyphen U+00AD", QStringLiteral("\u00AD")},
        {"byte order mark U+FEFF", QStringLiteral("\uFEFF")},
        {"private use U+E000", QStringLiteral("\uE000")},
        {"private use U+F0000", QString::fromUcs4(U"\U000F0000")},
    };
    for (const auto& [name, text] : invisible)
        QTest::addRow("a key giving the %s", name)
            << Input::Key << int(Qt::Key_unknown) << Qt::KeyboardModifiers() << text;
    QTest::newRow("Backspace") << Input::Key << int(Qt::Key_Backspace) << Qt::KeyboardModifiers() << "\b";
    QTest::newRow("Enter") << Input::Key << int(Qt::Key_Return) << Qt::KeyboardModifiers() << "\r";
    QTest::newRow("Ctrl+V pastes nothing")
        << Input::Key << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x16";
    QTest::newRow("Shift+Insert pastes nothing")
        << Input::Key << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QString();
    QTest::newRow("Ctrl+X cuts nothing")
        << Input::Key << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x18";
    QTest::newRow("Shift+Delete cuts nothing")
        << Input::Key << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QString();

    for (const char* text : {"7", "x", "\u200E"})
        QTest::addRow("an input method commits '%s'", text)
            << Input::InputMethodCommit << 0 << Qt::KeyboardModifiers() << QString::fromUtf8(text);
    // The middle button pastes where the platform has a selection to paste; offscreen has none.
    if (QGuiApplication::clipboard()->supportsSelection())
        QTest::newRow("the middle button pastes nothing")
            << Input::MiddleButton << 0 << Qt::KeyboardModifiers() << "7";
    // The field accepts no drops, so the application hands a drop to no one.
    QTest::newRow("a drop of text writes nothing") << Input::Drop << 0 << Qt::KeyboardModifiers() << "7";
}

// Sends one row's input to a field whose caret is at the end or whose whole text is selected, the
// two places where a typed character would land.
static void SendInput(QLineEdit* field, Input input, int key, Qt::KeyboardModifiers modifiers,
                      const QString& text)
{
    switch (input) {
    case Input::Key:
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key(key), text, modifiers);
        QTest::sendKeyEvent(QTest::Release, field, Qt::Key(key), text, modifiers);
        break;
    case Input::InputMethodCommit: {
        QInputMethodEvent preedit(text, {});
        QApplication::sendEvent(field, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
        break;
    }
    case Input::MiddleButton:
        QTest::mouseClick(field, Qt::MiddleButton, {}, field->rect().center());
        break;
    case Input::Drop: {
        QMimeData data;
        data.setText(text);
        const QPointF at = field->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &drop);
        break;
    }
    }
}

void SpinEditTest::nothingWritesIntoEitherField()
{
    QFETCH(Input, input);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);

    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(QStringLiteral("7"), QClipboard::Selection);
    for (TSpinEdit* editor : {spin, count}) {
        for (const bool selected : {true, false}) {
            QLineEdit* field = editor->editor();
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
            if (selected) {
                field->selectAll();
            } else {
                // One digit left (49 shortened by Delete, or the count's 6), the caret after it: room
                // for one more character within the maximum length.
                if (editor->Text().size() > 1) {
                    field->home(false);
                    QTest::keyClick(field, Qt::Key_Delete);
                }
                field->end(false);
            }
            const QString before = editor->Text();
            const int value = editor->Value();
            SendInput(field, input, key, modifiers, text);
            const QString where =
                QStringLiteral("%1, %2").arg(before, selected ? "all selected" : "caret at the end");
            QVERIFY2(editor->Text() == before,
                     qPrintable(where + QStringLiteral(": the text became '%1'").arg(editor->Text())));
            QVERIFY2(editor->Value() == value, qPrintable(where));
        }
    }
}

void SpinEditTest::setValueClamps_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("inside the bounds") << 49 << "49";
    QTest::newRow("below 3 gives 3") << -5 << "3";
    QTest::newRow("above 99 gives 99") << 150 << "99";
}

void SpinEditTest::setValueClamps()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    spin->SetValue(value);
    QCOMPARE(spin->Text(), text);
}

void SpinEditTest::arrowClickStepsOnceAndFocusesTheField_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("expected");
    QTest::newRow("up arrow: 49 to 50") << true << 50;
    QTest::newRow("down arrow: 49 to 48") << false << 48;
}

void SpinEditTest::arrowClickStepsOnceAndFocusesTheField()
{
    QFETCH(bool, up);
    QFETCH(int, expected);
    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    const QRect arrow =
        up ? SpinEditTestAccess::upButtonRect(*spin) : SpinEditTestAccess::downButtonRect(*spin);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, InWindow(arrow.center()));
    QCOMPARE(spin->Value(), expected);
    QTRY_VERIFY(spin->editor()->hasFocus());
    QCOMPARE(SpinEditTestAccess::pendingRepeatDelay(*spin), -1);
}

void SpinEditTest::releaseOffTheArrowDoesNotStep()
{
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {},
                      InWindow(SpinEditTestAccess::upButtonRect(*spin).center()));
    QTest::mouseMove(window->windowHandle(), InWindow(QPoint(5, 5)));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, InWindow(QPoint(5, 5)));
    QCOMPARE(spin->Value(), 49);
    QCOMPARE(SpinEditTestAccess::pendingRepeatDelay(*spin), -1);
}

void SpinEditTest::heldArrowRepeatsAfter400ThenEvery100()
{
    QCOMPARE(TSpinEdit::repeatDelay, 400);
    QCOMPARE(TSpinEdit::repeatInterval, 100);
    // Each step is timed as it is written, from inside the change of the field's text, and not
    // when the test's polling notices it: on a busy machine the polling may come late for one step
    // and early for the next.
    QElapsedTimer clock;
    QList<qint64> steps;
    QObject timing;  // the connection ends with this function
    connect(spin->editor(), &QLineEdit::textChanged, &timing, [&] { steps.append(clock.elapsed()); });
    clock.start();
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {},
                      InWindow(SpinEditTestAccess::upButtonRect(*spin).center()));
    QCOMPARE(SpinEditTestAccess::pendingRepeatDelay(*spin), 400);
    QCOMPARE(spin->Value(), 49);  // the press alone does not step

    QTRY_COMPARE_WITH_TIMEOUT(spin->Value(), 50, 10000);
    QCOMPARE(SpinEditTestAccess::pendingRepeatDelay(*spin), 100);
    QTRY_COMPARE_WITH_TIMEOUT(spin->Value(), 51, 10000);
    QCOMPARE(steps.size(), 2);
    const qint64 firstRepeat = steps[0];
    const qint64 secondRepeat = steps[1] - steps[0];
    qInfo("first repeat after %lld ms, the next %lld ms later", firstRepeat, secondRepeat);
    QVERIFY2(firstRepeat >= 390, qPrintable(QString::number(firstRepeat)));
    QVERIFY2(secondRepeat >= 90, qPrintable(QString::number(secondRepeat)));

    const int beforeRelease = spin->Value();
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                        InWindow(SpinEditTestAccess::upButtonRect(*spin).center()));
    QCOMPARE(spin->Value(), beforeRelease + 1);  // the release over the arrow adds one last step
    QCOMPARE(SpinEditTestAccess::pendingRepeatDelay(*spin), -1);
}

void SpinEditTest::heldArrowStopsRepeatingOffTheArrow()
{
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {},
                      InWindow(SpinEditTestAccess::downButtonRect(*spin).center()));
    QTest::mouseMove(window->windowHandle(), InWindow(SpinEditTestAccess::upButtonRect(*spin).center()));
    QCOMPARE(SpinEditTestAccess::pendingRepeatDelay(*spin),
             -1);  // off its arrow (over the other one) nothing repeats
    QTest::mouseMove(window->windowHandle(), InWindow(SpinEditTestAccess::downButtonRect(*spin).center()));
    QCOMPARE(SpinEditTestAccess::pendingRepeatDelay(*spin), 100);
    QTRY_COMPARE_WITH_TIMEOUT(spin->Value(), 48, 10000);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                        InWindow(SpinEditTestAccess::downButtonRect(*spin).center()));
    QCOMPARE(spin->Value(), 47);
}

void SpinEditTest::arrowsAre15PixelsWideUpAboveDown()
{
    QCOMPARE(SpinEditTestAccess::upButtonRect(*spin), QRect(35, 0, 15, 18));
    QCOMPARE(SpinEditTestAccess::downButtonRect(*spin), QRect(35, 18, 15, 18));
    QCOMPARE(spin->editor()->geometry(), QRect(0, 0, 35, 36));
}

void SpinEditTest::digitsAreWhiteOnTheEditorsColour()
{
    spin->SetValue(49);
    const QImage image = spin->grab().toImage();
    int navy = 0, white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < spin->editor()->width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            navy += c == clNavy;
            white += c == clWhite;
        }
    QVERIFY2(navy > image.height() * 10, "the field's ground is navy");
    QVERIFY2(white > 20, "the digits are white");
    QCOMPARE(spin->editor()->font().pixelSize(), 24);
    QVERIFY(spin->editor()->font().bold());
}

void SpinEditTest::handCursorShowsOverTheField()
{
    spin->setCursor(Qt::PointingHandCursor);
    QCOMPARE(spin->editor()->cursor().shape(), Qt::PointingHandCursor);
    spin->unsetCursor();
    QCOMPARE(spin->editor()->cursor().shape(), Qt::IBeamCursor);
}

QTEST_MAIN(SpinEditTest)
#include "tst_spinedit.moc"
