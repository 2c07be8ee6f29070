// What a screen reader finds in the real window, read through Qt's accessibility interfaces: the
// role and name of every control a person uses, the spin editors' values, the tick, the lines of
// the text area, the captions related to their editors, the window's state while minimized, and
// the press action that runs a command the way a click does.
#include "tests/support/Latin1.h"
#include "tests/support/TicketLine.h"
#include "tests/support/WindowFixture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface* Interface(const QString& name)
{
    QWidget* control = WindowFixture::control(name);
    return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
}

// The whole text behind a text interface, with Qt's paragraph separators as line breaks.
QString AllText(QAccessibleTextInterface* text)
{
    QString all = text->text(0, text->characterCount());
    all.replace(QChar::ParagraphSeparator, u'\n');
    return all;
}

// Every interface below root, depth first, as "role:name" for the ones that have a name.
void Collect(QAccessibleInterface* root, QStringList& found, int depth = 0)
{
    QVERIFY2(depth < 32, "the accessible tree does not end");
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        QVERIFY(child);
        QCOMPARE(child->parent(), root);  // a screen reader walks both ways
        const QString name = child->text(QAccessible::Name);
        if (!name.isEmpty())
            found.append(u"%1:%2"_s.arg(int(child->role())).arg(name));
        Collect(child, found, depth + 1);
    }
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        QVERIFY(f->show());
    }
    void cleanup() { f.reset(); }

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
            << u"Color95Button1"_s << publisherHost().toLower() << u"LINK TO "_s + publisherHost().toUpper();
        QTest::newRow("red button, without a caption, by its hint")
            << u"Color95Button2"_s << u"MINIMIZE"_s << QString();
    }
    void buttonsArePushButtonsNamedByTheirCaptions()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QAccessibleInterface* button = Interface(control);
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
        QAccessibleInterface* banner = Interface(u"Panel1"_s);
        QVERIFY(banner);
        QCOMPARE(banner->role(), QAccessible::Pane);
        QCOMPARE(banner->text(QAccessible::Name), u"TREMALUX"_s);
        QCOMPARE(banner->text(QAccessible::Description), u"MINIMIZE"_s);
        QVERIFY(banner->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

        QAccessibleInterface* title = Interface(u"Label3"_s);
        QCOMPARE(title->role(), QAccessible::StaticText);
        QCOMPARE(title->text(QAccessible::Name), u"TREMALUX"_s);
        QCOMPARE(title->parent(), banner);
    }

    void panelWithSeveralLabelsIsNotNamedAfterOneOfThem()
    {
        // The main panel holds both editor captions; neither is its title.
        QAccessibleInterface* main = Interface(u"Panel2"_s);
        QCOMPARE(main->role(), QAccessible::Pane);
        QCOMPARE(main->text(QAccessible::Name), QString());
        QCOMPARE(Interface(u"Label2"_s)->text(QAccessible::Name), u"Maximum number "_s);
        QCOMPARE(Interface(u"Label1"_s)->text(QAccessible::Name), u"Numbers to choose"_s);
        QVERIFY(!main->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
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
        QAccessibleInterface* background = Interface(control);
        QCOMPARE(background->role(), QAccessible::Graphic);
        QCOMPARE(background->text(QAccessible::Name), name);
        QCOMPARE(background->text(QAccessible::Description), QString());
        QCOMPARE(
            background->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
            pressable);
    }

    void spinEditorsAreSpinBoxesNamedByTheirHintsWithTheirValues_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("caption");
        QTest::newRow("highest number")
            << u"SpinEdit1"_s << u"Maximum number to choose"_s << 49 << u"Label2"_s;
        QTest::newRow("numbers per ticket") << u"SpinEdit2"_s << u"Numbers to choose"_s << 6 << u"Label1"_s;
    }
    void spinEditorsAreSpinBoxesNamedByTheirHintsWithTheirValues()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, value);
        QFETCH(QString, caption);
        QAccessibleInterface* spin = Interface(control);
        QVERIFY(spin);
        QCOMPARE(spin->role(), QAccessible::SpinBox);
        QCOMPARE(spin->text(QAccessible::Name), name);
        QCOMPARE(spin->text(QAccessible::Value), QString::number(value));
        QAccessibleValueInterface* v = spin->valueInterface();
        QVERIFY(v);
        QCOMPARE(v->currentValue().toInt(), value);
        QCOMPARE(v->minimumValue().toInt(), 3);
        QCOMPARE(v->maximumValue().toInt(), 99);
        QCOMPARE(v->minimumStepSize().toInt(), 1);
        QVERIFY(spin->state().focusable);

        // The keyboard focus lands in the field inside; it is announced by the same name.
        auto* field = static_cast<TSpinEdit*>(WindowFixture::control(control))->editor();
        QAccessibleInterface* fieldInterface = QAccessible::queryAccessibleInterface(field);
        QCOMPARE(fieldInterface->text(QAccessible::Name), name);
        QCOMPARE(fieldInterface->parent(), spin);
        // Typing is refused, so the field is read-only text, read through its text interface.
        QCOMPARE(fieldInterface->role(), QAccessible::EditableText);
        QVERIFY(!fieldInterface->state().editable);
        QVERIFY(fieldInterface->state().readOnly);
        QVERIFY(fieldInterface->state().focusable);
        QVERIFY(fieldInterface->textInterface());
        QCOMPARE(fieldInterface->textInterface()->text(0, 2), QString::number(value));
        QVERIFY(!fieldInterface->editableTextInterface());
        // The arrows are drawn parts of the editor, reached through its actions: the field is its
        // one child.
        QCOMPARE(spin->childCount(), 1);
        QCOMPARE(spin->child(0), fieldInterface);

        // The caption under the editor labels it, and the editor is labelled by it.
        QAccessibleInterface* label = Interface(caption);
        const auto labelledBy = spin->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy.front().first, label);
        const auto labelFor = label->relations(QAccessible::Labelled);
        QCOMPARE(labelFor.size(), 1);
        QCOMPARE(labelFor.front().first, spin);
    }

    void captionsWithoutAControlLabelNothing()
    {
        QVERIFY(Interface(u"Label3"_s)->relations(QAccessible::Labelled).isEmpty());
        QVERIFY(Interface(u"Panel1"_s)->relations(QAccessible::Label).isEmpty());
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
        QAccessibleInterface* box = Interface(u"CheckBox1"_s);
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
        QAccessibleActionInterface* actions = Interface(u"CheckBox1"_s)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!Form1->CheckBox1->Checked());
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(Form1->CheckBox1->Checked());
    }

    void textAreaShowsItsLines()
    {
        QAccessibleInterface* area = Interface(u"RichEdit1"_s);
        QVERIFY(area);
        QCOMPARE(area->role(), QAccessible::EditableText);
        QCOMPARE(area->text(QAccessible::Name), u"Tickets"_s);
        QVERIFY(area->state().readOnly);
        QAccessibleTextInterface* text = area->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 0);
        Form1->RichEdit1->Lines.Add(" 5-17-23-31-40-45");
        Form1->RichEdit1->Lines.Add(" 1- 2- 3- 4- 5- 6");
        QCOMPARE(AllText(text), u" 5-17-23-31-40-45\n 1- 2- 3- 4- 5- 6"_s);
        Form1->RichEdit1->Clear();
        QCOMPARE(text->characterCount(), 0);
    }

    void pressOnChooseAppendsATicket()
    {
        QAccessibleInterface* choose = Interface(u"ShadowButton1"_s);
        QAccessibleTextInterface* text = Interface(u"RichEdit1"_s)->textInterface();
        choose->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        choose->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Form1->RichEdit1->Lines.Count(), 2);
        // Six distinct numbers from 1 to 49, in ascending order since "order" is ticked.
        const QStringList lines = AllText(text).split(u'\n');
        QCOMPARE(lines.size(), 2);
        for (const QString& line : lines) {
            const QString problem = ticketProblem(line, {49, 6, true});
            QVERIFY2(problem.isEmpty(), qPrintable(u"'%1': %2"_s.arg(line, problem)));
        }
        QVERIFY(f->reports.empty());
    }

    void pressRunsTheCommandThroughTheClickDispatch()
    {
        // An error escaping the handler ends at the application's error report, as after a
        // click, instead of flying out of the accessibility call.
        Form1->RichEdit1->setCapacity(5);
        Interface(u"ShadowButton1"_s)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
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
        Interface(control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f->shellCalls.size(), size_t(1));
        QCOMPARE(fromLatin1(f->shellCalls.front().file), u"http://"_s + publisherHost() + u"/index.htm"_s);
    }

    void pressOnTheRedButtonMinimizes()
    {
        QVERIFY(!Form1->isMinimized());
        Interface(u"Color95Button2"_s)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(Form1->isMinimized());
    }

    void panelsAndPicturesWithNothingToSayArePassedOver()
    {
        // The button column's panel has no name and no action: its buttons are the main panel's
        // children, as far as a screen reader is concerned, and the main area's bare gradient is
        // not there at all.
        QAccessibleInterface* main = Interface(u"Panel2"_s);
        for (const QString& button : {u"ShadowButton1"_s, u"ShadowButton2"_s, u"ShadowButton3"_s,
                                      u"ShadowButton4"_s, u"ShadowButton5"_s}) {
            QAccessibleInterface* child = Interface(button);
            QCOMPARE(child->parent(), main);
            const int index = main->indexOfChild(child);
            QVERIFY2(index >= 0, qPrintable(button));
            QCOMPARE(main->child(index), child);
        }
        QCOMPARE(main->indexOfChild(Interface(u"Panel3"_s)), -1);
        QCOMPARE(main->indexOfChild(Interface(u"Background2"_s)), -1);
        // The main panel stays: the text area among its children is Qt's own, which knows its
        // parent only as its parent widget.
        QCOMPARE(QAccessible::queryAccessibleInterface(Form1)->indexOfChild(main), 1);
        QCOMPARE(Interface(u"RichEdit1"_s)->parent(), main);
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
        Collect(window, found);
        if (QTest::currentTestFailed())
            return;
        const QStringList wanted{
            u"%1:TREMALUX"_s.arg(int(QAccessible::Pane)),
            u"%1:CHOOSE"_s.arg(int(QAccessible::Button)),
            u"%1:CLEAR"_s.arg(int(QAccessible::Button)),
            u"%1:WEB"_s.arg(int(QAccessible::Button)),
            u"%1:CREDITS"_s.arg(int(QAccessible::Button)),
            u"%1:EXIT"_s.arg(int(QAccessible::Button)),
            u"%1:%2"_s.arg(int(QAccessible::Button)).arg(publisherHost().toLower()),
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
