// What a screen reader finds in the real window, read through Qt's accessibility interfaces: the
// role and name of every control a person uses, the spin editors' values, the tick, the lines of
// the text area, the captions related to their editors, the window's state while minimized, and
// the press action that runs a command the way a click does.
#include "platform/Accessibility.h"
#include "tests/support/PaintedControls.h"
#include "tests/support/SpinEditTestAccess.h"
#include "tests/support/TicketLine.h"
#include "tests/support/WindowFixture.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface* interfaceOf(const QString& name)
{
    QWidget* control = WindowFixture::control(name);
    return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
}

// The whole text behind a text interface, with Qt's paragraph separators as line breaks.
QString allText(QAccessibleTextInterface* text)
{
    QString all = text->text(0, text->characterCount());
    all.replace(QChar::ParagraphSeparator, u'\n');
    return all;
}

// Every interface below root, depth first, as "role:name" for the ones that have a name.
void collect(QAccessibleInterface* root, QStringList& found, int depth = 0)
{
    QVERIFY2(depth < 32, "the accessible tree does not end");
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        QVERIFY(child);
        QCOMPARE(child->parent(), root);  // a screen reader walks both ways
        const QString name = child->text(QAccessible::Name);
        if (!name.isEmpty())
            found.append(u"%1:%2"_s.arg(int(child->role())).arg(name));
        collect(child, found, depth + 1);
    }
}

// The spin button a screen reader meets for an editor: the interface of its field.
QAccessibleInterface* spinButtonOf(const QString& editor)
{
    return QAccessible::queryAccessibleInterface(
        static_cast<TSpinEdit*>(WindowFixture::control(editor))->editor());
}

// The field's white digits on its ground, in the field's own coordinates.
QRect inkOf(QLineEdit* field, int left, int right)
{
    const QImage image = field->grab().toImage();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = std::max(left, 0); x <= std::min(right, image.width() - 1); ++x) {
            if (qGray(image.pixel(x, y)) > 160)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

}  // namespace

class AccessibilityTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void buttonsArePushButtonsNamedByTheirCaptions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("CHOOSE") << u"ShadowButton1"_s << u"CHOOSE"_s << u"CHOOSE NUMBERS"_s;
        QTest::newRow("CLEAR") << u"ShadowButton2"_s << u"CLEAR"_s << u"CLEAR SCREEN"_s;
        QTest::newRow("WEB") << u"ShadowButton3"_s << u"WEB"_s << u"Home Page"_s;
        QTest::newRow("CREDITS") << u"ShadowButton5"_s << u"CREDITS"_s << u"Credits"_s;
        QTest::newRow("EXIT, whose hint says the same, has no description")
            << u"ShadowButton4"_s << u"EXIT"_s << QString();
        QTest::newRow("link button by its host")
            << u"Color95Button1"_s << u"www.tremalux.example"_s << u"LINK TO WWW.TREMALUX.EXAMPLE"_s;
        QTest::newRow("red button, without a caption, by its hint")
            << u"Color95Button2"_s << u"MINIMIZE"_s << QString();
    }
    void buttonsArePushButtonsNamedByTheirCaptions()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QAccessibleInterface* button = interfaceOf(control);
        QVERIFY(button);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), name);
        QCOMPARE(button->text(QAccessible::Description), description);
        QVERIFY(button->actionInterface());
        QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(!button->state().invisible);
        QVERIFY(!button->state().focusable);  // the commands are for the mouse only
    }

    void bannerIsNamedByItsTitle()
    {
        QAccessibleInterface* banner = interfaceOf(u"Panel1"_s);
        QVERIFY(banner);
        QCOMPARE(banner->role(), QAccessible::Pane);
        QCOMPARE(banner->text(QAccessible::Name), u"TREMALUX"_s);
        QCOMPARE(banner->text(QAccessible::Description), u"MINIMIZE"_s);
        QVERIFY(banner->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

        QAccessibleInterface* title = interfaceOf(u"Label3"_s);
        QCOMPARE(title->role(), QAccessible::StaticText);
        QCOMPARE(title->text(QAccessible::Name), u"TREMALUX"_s);
        QCOMPARE(title->parent(), banner);
    }

    void panelWithSeveralLabelsIsNotNamedAfterOneOfThem()
    {
        // The main panel holds both editor captions; neither is its title.
        QAccessibleInterface* main = interfaceOf(u"Panel2"_s);
        QCOMPARE(main->role(), QAccessible::Pane);
        QCOMPARE(main->text(QAccessible::Name), QString());
        QCOMPARE(interfaceOf(u"Label2"_s)->text(QAccessible::Name), u"Maximum number"_s);
        QCOMPARE(interfaceOf(u"Label1"_s)->text(QAccessible::Name), u"Numbers to choose"_s);
        QVERIFY(!main->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    void namesKeepNoBlanksThatOnlySpaceTheCaption()
    {
        // On screen the caption keeps its trailing blank; a screen reader that joins the label
        // to the editor it labels would say "Maximum number  Maximum number to choose".
        QCOMPARE(Form1->Label2->Caption(), u"Maximum number "_s);
        QCOMPARE(interfaceOf(u"Label2"_s)->text(QAccessible::Name), u"Maximum number"_s);
        // No name or description in the whole tree begins or ends with a blank.
        QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(Form1)};
        bool seenLabel2 = false;
        while (!pending.isEmpty()) {
            QAccessibleInterface* node = pending.takeFirst();
            for (const QAccessible::Text what : {QAccessible::Name, QAccessible::Description}) {
                const QString text = node->text(what);
                QVERIFY2(text == text.trimmed(), qPrintable(u"'%1'"_s.arg(text)));
            }
            for (int i = 0; i < node->childCount(); ++i)
                pending.append(node->child(i));
            seenLabel2 = seenLabel2 || node == interfaceOf(u"Label2"_s);
        }
        QVERIFY(seenLabel2);
    }

    void backgroundsAreGraphicsNamedByTheHintTheyShow_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pressable");
        QTest::newRow("banner gradient shows the banner's hint and minimizes")
            << u"Background1"_s << u"MINIMIZE"_s << true;
        QTest::newRow("main gradient has nothing to say") << u"Background2"_s << QString() << false;
    }
    void backgroundsAreGraphicsNamedByTheHintTheyShow()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(bool, pressable);
        QAccessibleInterface* background = interfaceOf(control);
        QCOMPARE(background->role(), QAccessible::Graphic);
        QCOMPARE(background->text(QAccessible::Name), name);
        QCOMPARE(background->text(QAccessible::Description), QString());
        QCOMPARE(
            background->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
            pressable);
    }

    void spinEditorsAreSpinButtonsNamedByTheirHintsWithTheirValues_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("caption");
        // The caption labels the field when it says the field's name; one that only shortens it
        // relates to nothing, or a screen reader would say the field's purpose twice.
        QTest::addColumn<bool>("labels");
        QTest::newRow("highest number")
            << u"SpinEdit1"_s << u"Maximum number to choose"_s << 49 << u"Label2"_s << false;
        QTest::newRow("numbers per ticket")
            << u"SpinEdit2"_s << u"Numbers to choose"_s << 6 << u"Label1"_s << true;
    }
    void spinEditorsAreSpinButtonsNamedByTheirHintsWithTheirValues()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, value);
        QFETCH(QString, caption);
        QFETCH(bool, labels);
        auto* editor = static_cast<TSpinEdit*>(WindowFixture::control(control));
        // The field, where the keyboard focus lands, is the spin button.
        QAccessibleInterface* spin = spinButtonOf(control);
        QVERIFY(spin);
        QCOMPARE(spin->role(), QAccessible::SpinBox);
        QCOMPARE(spin->text(QAccessible::Name), name);
        QCOMPARE(spin->text(QAccessible::Description), QString());  // the hint is the name already
        QCOMPARE(spin->text(QAccessible::Value), QString::number(value));
        QAccessibleValueInterface* v = spin->valueInterface();
        QVERIFY(v);
        QCOMPARE(v->currentValue().toInt(), value);
        QCOMPARE(v->minimumValue().toInt(), 3);
        QCOMPARE(v->maximumValue().toInt(), 99);
        QCOMPARE(v->minimumStepSize().toInt(), 1);
        QVERIFY(spin->state().focusable);
        QVERIFY(
            spin->actionInterface()->actionNames().contains(QAccessibleActionInterface::increaseAction()));
        QVERIFY(
            spin->actionInterface()->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
        // Typing is refused: not editable, no editable text; the digits read through its text
        // interface. Its value changes, so it is not read-only either.
        QVERIFY(!spin->state().editable);
        QVERIFY(!spin->state().readOnly);
        QVERIFY(!spin->editableTextInterface());
        QVERIFY(spin->textInterface());
        QCOMPARE(spin->textInterface()->text(0, 2), QString::number(value));

        // It takes the editor's place in the tree and covers the whole editor, arrows included;
        // the arrows are drawn parts, reached through the actions. The editor's place is the
        // window's: the main panel around it has nothing to say and is passed over.
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(Form1);
        QCOMPARE(spin->parent(), panel);
        const int index = panel->indexOfChild(spin);
        QVERIFY(index >= 0);
        QCOMPARE(panel->child(index), spin);
        QCOMPARE(panel->indexOfChild(interfaceOf(control)), -1);
        QCOMPARE(spin->childCount(), 0);
        QCOMPARE(spin->rect(), QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size()));
        const QPoint upArrow = editor->mapToGlobal(SpinEditTestAccess::upButtonRect(*editor).center());
        QCOMPARE(panel->childAt(upArrow.x(), upArrow.y()), spin);

        // The editor's own description, for whoever asks Qt for it, says the same.
        QAccessibleInterface* own = interfaceOf(control);
        QCOMPARE(own->role(), QAccessible::SpinBox);
        QCOMPARE(own->text(QAccessible::Name), name);
        QCOMPARE(own->valueInterface()->currentValue().toInt(), value);

        // The caption under the editor labels the spin button, and the spin button is labelled by
        // it, when the caption is what the name says. Either way the purpose is said once: each
        // label's text, the name and the description are the same text or nothing.
        QAccessibleInterface* label = interfaceOf(caption);
        const auto labelledBy = spin->relations(QAccessible::Label);
        const auto labelFor = label->relations(QAccessible::Labelled);
        QSet<QString> said{name};
        for (const auto& [by, relation] : labelledBy)
            said << by->text(QAccessible::Name);
        QCOMPARE(said, QSet<QString>{name});
        if (!labels) {
            QVERIFY(labelledBy.isEmpty());
            QVERIFY(labelFor.isEmpty());
            return;
        }
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy.front().first, label);
        QCOMPARE(labelFor.size(), 1);
        QCOMPARE(labelFor.front().first, spin);
    }

    // Qt's offscreen platform has no accessibility bridge, so the notices themselves are checked
    // over AT-SPI (tests/e2e/atspi_client.py); here, what they name: the focus notice names the
    // focused widget, and the window reports the focus through focusChild().
    void focusLandsOnTheSpinButton_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("control");
        QTest::newRow("a click on the field") << u"click field"_s << u"SpinEdit1"_s;
        QTest::newRow("a click on an arrow") << u"click arrow"_s << u"SpinEdit1"_s;
        QTest::newRow("Tab from the text area") << u"tab"_s << u"SpinEdit2"_s;
    }
    void focusLandsOnTheSpinButton()
    {
        QFETCH(QString, how);
        QFETCH(QString, control);
        auto* editor = static_cast<TSpinEdit*>(WindowFixture::control(control));
        Form1->RichEdit1->setFocus();
        QTRY_VERIFY(Form1->RichEdit1->hasFocus());
        if (how == u"click field"_s)
            QTest::mouseClick(editor->editor(), Qt::LeftButton, {}, QPoint(5, editor->height() / 2));
        else if (how == u"click arrow"_s)
            QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {},
                              editor->mapTo(Form1, SpinEditTestAccess::upButtonRect(*editor).center()));
        else
            QTest::keyClick(Form1->RichEdit1, Qt::Key_Tab);
        QTRY_VERIFY(editor->editor()->hasFocus());
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        QCOMPARE(focused, spinButtonOf(control));
        QCOMPARE(focused->role(), QAccessible::SpinBox);
        QVERIFY(focused->state().focused);
        QCOMPARE(QAccessible::queryAccessibleInterface(Form1)->focusChild(), focused);
        // The editor it speaks for is out of the tree, so nothing else is found focused there.
        QStringList found;
        collect(QAccessible::queryAccessibleInterface(Form1), found);
        QCOMPARE(found.count(u"%1:%2"_s.arg(int(QAccessible::SpinBox)).arg(focused->text(QAccessible::Name))),
                 1);
    }

    void spinButtonHoldsTheValueAfterEveryChange_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("value");
        QTest::newRow("Up key") << u"up"_s << 50;
        QTest::newRow("Down key") << u"down"_s << 48;
        QTest::newRow("a click on the up arrow") << u"up arrow"_s << 50;
        QTest::newRow("a click on the down arrow") << u"down arrow"_s << 48;
        QTest::newRow("Delete turning 49 into 4") << u"delete"_s << 4;
        QTest::newRow("Ctrl+Z undoing that Delete") << u"undo"_s << 49;
        QTest::newRow("the increase action") << u"increase"_s << 50;
    }
    void spinButtonHoldsTheValueAfterEveryChange()
    {
        QFETCH(QString, how);
        QFETCH(int, value);
        TSpinEdit* editor = Form1->SpinEdit1;
        QLineEdit* field = editor->editor();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->setCursorPosition(1);
        QAccessibleInterface* spin = spinButtonOf(u"SpinEdit1"_s);
        if (how == u"up"_s || how == u"down"_s) {
            QTest::keyClick(field, how == u"up"_s ? Qt::Key_Up : Qt::Key_Down);
        } else if (how.endsWith(u" arrow"_s)) {
            const QRect arrow = how == u"up arrow"_s ? SpinEditTestAccess::upButtonRect(*editor)
                                                     : SpinEditTestAccess::downButtonRect(*editor);
            QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {},
                              editor->mapTo(Form1, arrow.center()));
        } else if (how == u"delete"_s) {
            QTest::keyClick(field, Qt::Key_Delete);
        } else if (how == u"undo"_s) {
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        } else {
            spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        }
        QCOMPARE(editor->Value(), value);
        QCOMPARE(spin->valueInterface()->currentValue().toInt(), value);
        QCOMPARE(spin->text(QAccessible::Value), QString::number(value));
        QVERIFY(spin->state().focused);
    }

    void spinButtonTextInterfaceFollowsTheDrawnDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("49, caret at the end") << u"49"_s << 2;
        QTest::newRow("49, caret at the start") << u"49"_s << 0;
        QTest::newRow("49, caret between the digits") << u"49"_s << 1;
        QTest::newRow("6, one digit") << u"6"_s << 1;
    }
    void spinButtonTextInterfaceFollowsTheDrawnDigits()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QLineEdit* field = Form1->SpinEdit1->editor();
        field->setText(text);
        field->setCursorPosition(caret);
        QAccessibleTextInterface* spin = spinButtonOf(u"SpinEdit1"_s)->textInterface();
        QCOMPARE(spin->characterCount(), int(text.size()));
        QCOMPARE(spin->text(0, spin->characterCount()), text);
        QCOMPARE(spin->cursorPosition(), caret);
        QCOMPARE(spin->characterRect(-1), QRect());
        QCOMPARE(spin->characterRect(int(text.size())), QRect());

        // Each character's rectangle holds the ink the field drew for it, starting where the
        // glyph's own left side bearing puts it, one character's advance after the other.
        const QFontMetrics metrics(field->font());
        const QPoint origin = field->mapToGlobal(QPoint(0, 0));
        int right = -1;
        QRect cells;
        for (int offset = 0; offset < int(text.size()); ++offset) {
            const QRect cell = spin->characterRect(offset).translated(-origin);
            QCOMPARE(cell.width(), metrics.horizontalAdvance(text.at(offset)));
            QCOMPARE(cell.height(), metrics.height());
            if (right >= 0)
                QCOMPARE(cell.left(), right + 1);
            right = cell.right();
            cells |= cell;
            const QRect ink = inkOf(field, cell.left(), cell.right());
            QVERIFY2(cell.contains(ink), qPrintable(u"cell %1,%2 %3x%4, ink %5,%6 %7x%8"_s.arg(cell.x())
                                                        .arg(cell.y())
                                                        .arg(cell.width())
                                                        .arg(cell.height())
                                                        .arg(ink.x())
                                                        .arg(ink.y())
                                                        .arg(ink.width())
                                                        .arg(ink.height())));
            QVERIFY(qAbs(ink.left() - (cell.left() + metrics.leftBearing(text.at(offset)))) <= 1);
            // The character under the middle of its rectangle is that character.
            QCOMPARE(spin->offsetAtPoint(spin->characterRect(offset).center()), offset);
        }
        const QRect ink = inkOf(field, 0, field->width() - 1);
        QVERIFY2(cells.contains(ink), "every drawn digit lies in a character's rectangle");
        // Beside the digits and over the arrows there is no character.
        const TSpinEdit* editor = Form1->SpinEdit1;
        QCOMPARE(spin->offsetAtPoint(editor->mapToGlobal(SpinEditTestAccess::upButtonRect(*editor).center())),
                 -1);
        QCOMPARE(spin->offsetAtPoint(origin + QPoint(right + 2, field->height() / 2)), -1);
    }

    void spinButtonSelectionAndCaretAreTheFields()
    {
        QLineEdit* field = Form1->SpinEdit1->editor();
        field->setFocus();
        QAccessibleTextInterface* spin = spinButtonOf(u"SpinEdit1"_s)->textInterface();
        int start = -1, end = -1;
        field->deselect();
        QCOMPARE(spin->selectionCount(), 0);
        spin->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 0));

        field->selectAll();
        QCOMPARE(spin->selectionCount(), 1);
        spin->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 2));

        spin->setSelection(0, 1, 2);
        QCOMPARE(field->selectedText(), u"9"_s);
        spin->removeSelection(0);
        QVERIFY(!field->hasSelectedText());
        spin->addSelection(0, 1);
        QCOMPARE(field->selectedText(), u"4"_s);
        spin->setSelection(1, 0, 2);  // there is one selection only
        QCOMPARE(field->selectedText(), u"4"_s);

        spin->setCursorPosition(1);
        QCOMPARE(field->cursorPosition(), 1);
        QCOMPARE(spin->cursorPosition(), 1);
        field->setCursorPosition(0);
        QCOMPARE(spin->cursorPosition(), 0);
        QCOMPARE(Form1->SpinEdit1->Text(), u"49"_s);  // none of it wrote anything
    }

    void treeFollowsAControlComingAndGoing()
    {
        // The children are kept for the questions of one query; a control that comes or goes
        // within the same turn of the event loop shows at once.
        QAccessibleInterface* panel = interfaceOf(u"Panel2"_s);
        const int before = panel->childCount();
        auto* extra = new TSpinEdit(Form1->Panel2);
        QCOMPARE(panel->childCount(), before + 1);
        QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(extra->editor());
        QVERIFY(panel->indexOfChild(spin) >= 0);
        delete extra;
        QCOMPARE(panel->childCount(), before);
        QCOMPARE(panel->child(before), nullptr);
    }

    void captionsWithoutAControlLabelNothing()
    {
        QVERIFY(interfaceOf(u"Label3"_s)->relations(QAccessible::Labelled).isEmpty());
        QVERIFY(interfaceOf(u"Panel1"_s)->relations(QAccessible::Label).isEmpty());
    }

    void spinValueFollowsEveryWayOfChangingIt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::newRow("Up key") << u"key up"_s << 49 << 50;
        QTest::newRow("Down key") << u"key down"_s << 49 << 48;
        QTest::newRow("increase action") << u"increase"_s << 49 << 50;
        QTest::newRow("decrease action") << u"decrease"_s << 49 << 48;
        QTest::newRow("increase action at 99 stays") << u"increase"_s << 99 << 99;
        QTest::newRow("decrease action at 3 stays") << u"decrease"_s << 3 << 3;
        QTest::newRow("value set above the range is clamped") << u"set 120"_s << 49 << 99;
        QTest::newRow("value set below the range is clamped") << u"set -5"_s << 49 << 3;
        QTest::newRow("value that is no number changes nothing") << u"set text"_s << 49 << 49;
    }
    void spinValueFollowsEveryWayOfChangingIt()
    {
        QFETCH(QString, how);
        QFETCH(int, start);
        QFETCH(int, expected);
        TSpinEdit* editor = Form1->SpinEdit1;
        editor->SetValue(start);
        QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(editor);
        if (how == u"key up"_s)
            QTest::keyClick(editor->editor(), Qt::Key_Up);
        else if (how == u"key down"_s)
            QTest::keyClick(editor->editor(), Qt::Key_Down);
        else if (how == u"increase"_s)
            spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        else if (how == u"decrease"_s)
            spin->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        else if (how == u"set text"_s)
            spin->valueInterface()->setCurrentValue(u"many"_s);
        else
            spin->valueInterface()->setCurrentValue(how.mid(4).toInt());
        QCOMPARE(editor->Value(), expected);
        QCOMPARE(spin->valueInterface()->currentValue().toInt(), expected);
        QCOMPARE(spin->text(QAccessible::Value), QString::number(expected));
    }

    void checkBoxIsNamedOrderAndShowsItsTick()
    {
        QAccessibleInterface* box = interfaceOf(u"CheckBox1"_s);
        QVERIFY(box);
        QCOMPARE(box->role(), QAccessible::CheckBox);
        QCOMPARE(box->text(QAccessible::Name), u"order"_s);
        QCOMPARE(box->text(QAccessible::Description), u"Natural order"_s);
        QVERIFY(box->state().checkable);
        QVERIFY(box->state().checked);
        QVERIFY(box->state().focusable);
        QTest::mouseClick(Form1->CheckBox1, Qt::LeftButton);
        QVERIFY(!Form1->CheckBox1->Checked());
        QVERIFY(!box->state().checked);
    }

    void checkBoxToggleActionTicksAndUnticks()
    {
        QAccessibleActionInterface* actions = interfaceOf(u"CheckBox1"_s)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!Form1->CheckBox1->Checked());
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(Form1->CheckBox1->Checked());
    }

    void textAreaShowsItsLines()
    {
        QAccessibleInterface* area = interfaceOf(u"RichEdit1"_s);
        QVERIFY(area);
        QCOMPARE(area->role(), QAccessible::EditableText);
        QCOMPARE(area->text(QAccessible::Name), u"Tickets"_s);
        QVERIFY(area->state().readOnly);
        QAccessibleTextInterface* text = area->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 0);
        Form1->RichEdit1->Lines.Add(" 5-17-23-31-40-45");
        Form1->RichEdit1->Lines.Add(" 1- 2- 3- 4- 5- 6");
        QCOMPARE(allText(text), u" 5-17-23-31-40-45\n 1- 2- 3- 4- 5- 6"_s);
        Form1->RichEdit1->Clear();
        QCOMPARE(text->characterCount(), 0);
    }

    void textAreaReadsAsQtsOwnTextEditDoes()
    {
        // The area's description is ours, so that its rectangles are in the screen's pixels; what it
        // reads is what Qt's own description of a plain text edit with the same lines reads, line,
        // paragraph, sentence, word and character alike, at every offset.
        TRichEdit* area = Form1->RichEdit1;
        area->Lines.Add(" 5-17-23-31-40-45");
        area->Lines.Add(std::string());
        area->Lines.Add("TREMALUX by the TREMALUX team is freeware. Truly.");
        auto* stock = new QPlainTextEdit(Form1);
        stock->setLineWrapMode(QPlainTextEdit::NoWrap);
        stock->setReadOnly(true);
        stock->setFont(area->font());
        stock->setPlainText(area->toPlainText());
        stock->setGeometry(area->geometry());
        stock->show();
        QAccessibleTextInterface* ours = interfaceOf(u"RichEdit1"_s)->textInterface();
        QAccessibleTextInterface* qts = QAccessible::queryAccessibleInterface(stock)->textInterface();
        QVERIFY(ours != qts);
        const int count = qts->characterCount();
        QCOMPARE(ours->characterCount(), count);
        QCOMPARE(ours->text(0, count), qts->text(0, count));
        using Read =
            QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
        // Qt 6.11's own text edit reads the units before and after an offset otherwise than 6.4
        // and 6.8 do (after offset 0 it skips a character, and before the end it finds nothing),
        // so there only the unit at an offset is held against it.
        const std::pair<const char*, Read> reads[] = {
            {"at", &QAccessibleTextInterface::textAtOffset},
#if QT_VERSION < QT_VERSION_CHECK(6, 11, 0)
            {"before", &QAccessibleTextInterface::textBeforeOffset},
            {"after", &QAccessibleTextInterface::textAfterOffset},
#endif
        };
        QStringList differences;
        // Qt's own warns of each position it tries before the start; that is its matter, not the test's.
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (!message.startsWith(u"QTextCursor::setPosition"_s))
                    previous(type, context, message);
            });
        const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });
        for (const auto& [what, read] : reads)
            for (const QAccessible::TextBoundaryType type :
                 {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                  QAccessible::ParagraphBoundary, QAccessible::LineBoundary})
                for (int offset = 0; offset <= count; ++offset) {
                    int ourStart = 0, ourEnd = 0, qtStart = 0, qtEnd = 0, atStart = 0, atEnd = 0;
                    const QString our = (ours->*read)(offset, type, &ourStart, &ourEnd);
                    QString qt = (qts->*read)(offset, type, &qtStart, &qtEnd);
                    // Before the first unit and after the last there is nothing, and ours says
                    // so; Qt's own answers there with the unit at the offset (before the first
                    // one, after a warning on the error stream) or with an empty one at the end.
                    qts->textAtOffset(offset, type, &atStart, &atEnd);
                    const bool sameUnit = qtStart == atStart && qtEnd == atEnd;
                    const bool nothingBefore =
                        read == &QAccessibleTextInterface::textBeforeOffset && atStart == 0 && sameUnit;
                    const bool nothingAfter = read == &QAccessibleTextInterface::textAfterOffset
                                              && atEnd == count && (sameUnit || qtStart == count);
                    if (nothingBefore || nothingAfter) {
                        qt.clear();
                        qtStart = qtEnd = -1;
                    }
                    if (our != qt || ourStart != qtStart || ourEnd != qtEnd)
                        differences << u"%1 %2 %3: ours '%4' %5-%6, Qt's '%7' %8-%9"_s
                                           .arg(QLatin1String(what))
                                           .arg(int(type))
                                           .arg(offset)
                                           .arg(our)
                                           .arg(ourStart)
                                           .arg(ourEnd)
                                           .arg(qt)
                                           .arg(qtStart)
                                           .arg(qtEnd);
                }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));

        // Every offset has its box on the screen, the end of the text (where the caret stands
        // after an append) too: each lies on the screen in the band of the area's lines, from
        // the lines' left edge on (the long line runs on past the right one), with the width and,
        // within the pixel Qt's own rounding takes, the left edge that Qt's own gives the
        // character; a line's boxes follow one another, and past the end there is none.
        const QRect lines = screenPixels(area->viewport(), area->viewport()->rect());
        for (int offset = 0; offset <= count; ++offset) {
            const QRect box = ours->characterRect(offset);
            const QRect qtBox = qts->characterRect(offset).translated(area->mapToGlobal(QPoint(0, 0))
                                                                      - stock->mapToGlobal(QPoint(0, 0)));
            const bool inBand =
                box.top() >= lines.top() && box.bottom() <= lines.bottom() && box.left() >= lines.left();
            QVERIFY2(!box.isEmpty() && inBand && area->screen()->geometry().contains(box),
                     qPrintable(u"offset %1: %2,%3 %4x%5"_s.arg(offset)
                                    .arg(box.x())
                                    .arg(box.y())
                                    .arg(box.width())
                                    .arg(box.height())));
            if (!qtBox.isEmpty()) {
                QVERIFY2(std::abs(box.left() - qtBox.left()) <= 1, qPrintable(u"offset %1"_s.arg(offset)));
                QCOMPARE(box.width(), qtBox.width());
            }
            const QRect next = ours->characterRect(offset + 1);
            // Each character is as wide as it is alone; kerned in the line, the next one may begin a
            // pixel or two before it ends, but always after it begins.
            if (offset < count && next.top() == box.top())
                QVERIFY2(next.left() > box.left() && next.left() <= box.right() + 2,
                         qPrintable(u"offset %1: %2-%3, the next begins at %4"_s.arg(offset)
                                        .arg(box.left())
                                        .arg(box.right())
                                        .arg(next.left())));
        }
        QTextCursor end(area->document());
        end.movePosition(QTextCursor::End);
        const QRect caret = area->cursorRect(end);
        QCOMPARE(ours->characterRect(count).topLeft(), screenPixels(area->viewport(), caret).topLeft());
        QCOMPARE(ours->characterRect(count + 1), QRect());
        QCOMPARE(ours->characterRect(-1), QRect());

        // The caret and the selection are the area's own, set and read the same way.
        for (QAccessibleTextInterface* text : {ours, qts}) {
            text->setSelection(0, 3, 23);
            text->setCursorPosition(text->cursorPosition());
        }
        int ourStart = 0, ourEnd = 0, qtStart = 0, qtEnd = 0;
        ours->selection(0, &ourStart, &ourEnd);
        qts->selection(0, &qtStart, &qtEnd);
        QCOMPARE(std::pair(ourStart, ourEnd), std::pair(qtStart, qtEnd));
        QCOMPARE(ours->selectionCount(), qts->selectionCount());
        QCOMPARE(area->textCursor().selectedText(), stock->textCursor().selectedText());
        QCOMPARE(ours->cursorPosition(), qts->cursorPosition());
        ours->removeSelection(0);
        QCOMPARE(ours->selectionCount(), 0);
        ours->setCursorPosition(40);
        QCOMPARE(area->textCursor().position(), 40);
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 3);  // none of it wrote anything
    }

    void pressOnChooseAppendsATicket()
    {
        QAccessibleInterface* choose = interfaceOf(u"ShadowButton1"_s);
        QAccessibleTextInterface* text = interfaceOf(u"RichEdit1"_s)->textInterface();
        choose->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        choose->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 2);
        // Six distinct numbers from 1 to 49, in ascending order since "order" is ticked.
        const QStringList lines = allText(text).split(u'\n');
        QCOMPARE(lines.size(), 2);
        for (const QString& line : lines) {
            const QString problem = ticketProblem(line, {49, 6, true});
            QVERIFY2(problem.isEmpty(), qPrintable(u"'%1': %2"_s.arg(line, problem)));
        }
        QVERIFY(f->reports.empty());
    }

    void pressJustAfterAClickIsTheSameActivation_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("a click, then the press action") << false;
        QTest::newRow("a double click, then the press action") << true;
    }
    void pressJustAfterAClickIsTheSameActivation()
    {
        // A screen reader that clicks a button and then, unsure, calls its press action too.
        QFETCH(bool, doubleClick);
        QStyleHints* hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
        QAccessibleActionInterface* choose = interfaceOf(u"ShadowButton1"_s)->actionInterface();
        // Through the window, as the pointer's clicks come, so that Qt makes the double click.
        QWidget* button = peerWidget(Form1->ShadowButton1);
        const QPoint middle = button->mapTo(Form1, button->rect().center());
        if (doubleClick)
            QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, {}, middle);
        else
            QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, middle);
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 1);
        // The rule reads the interval as the press comes: a long one, which a loaded machine
        // keeps click and press within, then a short one, which is over by the next press.
        hints->setMouseDoubleClickInterval(5000);
        choose->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 1);
        // Once the moment is over, a press is a command of its own.
        hints->setMouseDoubleClickInterval(50);
        QTest::qWait(100);
        choose->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 2);
    }

    void pressRunsTheCommandThroughTheClickDispatch()
    {
        // An error escaping the handler ends at the application's error report, as after a
        // click, instead of flying out of the accessibility call.
        Form1->RichEdit1->setCapacity(5);
        interfaceOf(u"ShadowButton1"_s)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f->reports.size(), size_t(1));
        QCOMPARE(f->reports.front().text, u"RichEdit line insertion error."_s);
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 0);
    }

    void pressOnWebOpensTheHomePage_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("WEB") << u"ShadowButton3"_s;
        QTest::newRow("link button") << u"Color95Button1"_s;
    }
    void pressOnWebOpensTheHomePage()
    {
        QFETCH(QString, control);
        interfaceOf(control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f->shellCalls.size(), size_t(1));
        QCOMPARE(f->shellCalls.front().file, std::string("http://Www.Tremalux.Example/index.htm"));
    }

    void pressOnTheRedButtonMinimizes()
    {
        QVERIFY(!Form1->isMinimized());
        interfaceOf(u"Color95Button2"_s)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(Form1->isMinimized());
    }

    void panelsAndPicturesWithNothingToSayArePassedOver()
    {
        // The button column's panel and the main panel have no name and no action: the buttons
        // and everything else on the main panel are the window's children, as far as a screen
        // reader is concerned, and the main area's bare gradient is not there at all. (Every
        // control on the main panel is described here, the text area too, so each can tell its
        // place in the tree past the panels.)
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form1);
        for (const QString& control :
             {u"ShadowButton1"_s, u"ShadowButton2"_s, u"ShadowButton3"_s, u"ShadowButton4"_s,
              u"ShadowButton5"_s, u"RichEdit1"_s, u"Label2"_s, u"Color95Button1"_s, u"CheckBox1"_s}) {
            QAccessibleInterface* child = interfaceOf(control);
            QCOMPARE(child->parent(), window);
            const int index = window->indexOfChild(child);
            QVERIFY2(index >= 0, qPrintable(control));
            QCOMPARE(window->child(index), child);
        }
        for (const QString& panel : {u"Panel2"_s, u"Panel3"_s, u"Background2"_s})
            QCOMPARE(window->indexOfChild(interfaceOf(panel)), -1);
        // The banner, which has its title and its action, stays.
        QCOMPARE(window->indexOfChild(interfaceOf(u"Panel1"_s)), 0);
    }

    void windowIsAFrameNotShownWhileMinimized()
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form1);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), u"TREMALUX"_s);
        QVERIFY(!window->state().offscreen);

        Application->Minimize();
        QTRY_VERIFY(Form1->isMinimized());
        QVERIFY(window->state().offscreen);
        QCOMPARE(window->text(QAccessible::Name), u"TREMALUX"_s);
        Form1->showNormal();
        QTRY_VERIFY(!Form1->isMinimized());
        QVERIFY(!window->state().offscreen);
    }

    void everyControlAPersonUsesIsReachableFromTheWindow()
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form1);
        QVERIFY(window);
        QCOMPARE(window->text(QAccessible::Name), u"TREMALUX"_s);
        QStringList found;
        collect(window, found);
        if (QTest::currentTestFailed())
            return;
        const QStringList wanted{
            u"%1:TREMALUX"_s.arg(int(QAccessible::Pane)),
            u"%1:CHOOSE"_s.arg(int(QAccessible::Button)),
            u"%1:CLEAR"_s.arg(int(QAccessible::Button)),
            u"%1:WEB"_s.arg(int(QAccessible::Button)),
            u"%1:CREDITS"_s.arg(int(QAccessible::Button)),
            u"%1:EXIT"_s.arg(int(QAccessible::Button)),
            u"%1:www.tremalux.example"_s.arg(int(QAccessible::Button)),
            u"%1:MINIMIZE"_s.arg(int(QAccessible::Button)),
            u"%1:Maximum number to choose"_s.arg(int(QAccessible::SpinBox)),
            u"%1:Numbers to choose"_s.arg(int(QAccessible::SpinBox)),
            u"%1:order"_s.arg(int(QAccessible::CheckBox)),
        };
        for (const QString& entry : wanted)
            QVERIFY2(found.contains(entry), qPrintable(entry + u" not among "_s + found.join(u", "_s)));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
