// The layout builder on a form of two controls, a label and a check box: a table it can build,
// and each table it must refuse with a std::logic_error that names the row, before the window
// would come up wrong. At compile time: a control takes only its own class's settings, a row gives
// a control no caption, colour or font its class does not apply, and a row type that lacks a
// member buildLayout reads is refused.
#include "platform/CheckBox.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/Panel.h"

#include <QtTest>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class TwoControlForm;
using TwoControlHandler = void (TwoControlForm::*)(Object* sender);

// A row of the form's layout; the type of its last member is open, so that a row whose
// FocusControl is missing or of another type can be held against LayoutRow.
template <class FocusName>
struct BasicRow {
    const char* Name = nullptr;
    ControlSlot<TwoControlForm, BasicRow> control;
    const char* Parent = "Form";
    int Left = 0, Top = 0, Width = 0, Height = 0;
    TAlign Align = alNone;
    int TabOrder = -1;
    TCursor Cursor = crDefault;
    String Hint{};
    bool ShowHint = false;
    bool ParentShowHint = true;
    TwoControlHandler OnClick = nullptr;
    String accessibleName{};
    FocusName FocusControl{};
};
using TwoControlRow = BasicRow<const char*>;

class TwoControlForm : public TForm {
public:
    TwoControlForm() { setObjectName(QStringLiteral("Form")); }

    TLabel* Label1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TPanel* Panel1 = nullptr;  // only for the compile-time checks below

    void clicked(Object*) { ++clicks; }
    int clicks = 0;
};

using Slot = ControlSlot<TwoControlForm, TwoControlRow>;
using Rows = std::vector<TwoControlRow>;

// A control's own settings are accepted, nothing when the kind has none, and another kind's are
// refused by the compiler.
template <class Control, class Settings>
constexpr bool slotTakes = std::is_constructible_v<Slot, Control * TwoControlForm::*, Settings>;
static_assert(std::is_constructible_v<Slot, TLabel * TwoControlForm::*>);
static_assert(slotTakes<TCheckBox, TCheckBoxSettings>);
static_assert(!slotTakes<TLabel, TCheckBoxSettings>);
static_assert(!slotTakes<TCheckBox, NoSettings>);
static_assert(!slotTakes<TCheckBox, TLabel*>);

// A row gives its control a caption, a colour or a font only where the control's class applies it,
// as the table writes them: {&Form::Label1, {.Caption = ...}}. A caption or a font on a panel row,
// or a colour on a label row, does not compile; nor does another class's look.
// clang-format off
template <class Control>
concept rowGivesCaption = requires(Control* TwoControlForm::*member) { Slot{member, {.Caption = String()}}; };
template <class Control>
concept rowGivesColor = requires(Control* TwoControlForm::*member) { Slot{member, {.Color = TColor()}}; };
template <class Control>
concept rowGivesFont = requires(Control* TwoControlForm::*member) { Slot{member, {.Font = FontSpec{}}}; };
// clang-format on
static_assert(rowGivesCaption<TLabel> && rowGivesFont<TLabel>);
static_assert(!rowGivesColor<TLabel>);
static_assert(rowGivesColor<TPanel>);
static_assert(!rowGivesCaption<TPanel> && !rowGivesFont<TPanel>);
static_assert(rowGivesCaption<TCheckBox> && rowGivesColor<TCheckBox> && rowGivesFont<TCheckBox>);
// After the class's own settings, too.
static_assert(std::is_constructible_v<Slot, TPanel * TwoControlForm::*, TPanelSettings, ControlLook<TPanel>>);
static_assert(!std::is_constructible_v<Slot, TLabel * TwoControlForm::*, ControlLook<TCheckBox>>);
static_assert(
    !std::is_constructible_v<Slot, TPanel * TwoControlForm::*, TPanelSettings, ControlLook<TCheckBox>>);

// The row is held to what buildLayout reads: the full row passes; one whose FocusControl is
// missing (a type that holds nothing) or is a number does not.
struct Nothing {};
static_assert(LayoutRow<TwoControlRow, TwoControlForm>);
static_assert(!LayoutRow<BasicRow<Nothing>, TwoControlForm>);
static_assert(!LayoutRow<BasicRow<int>, TwoControlForm>);

TwoControlRow label(const char* parent = "Form")
{
    return {.Name = "Label1",
            .control = {&TwoControlForm::Label1, {.Caption = "Tick"}},
            .Parent = parent,
            .Left = 4,
            .Top = 6,
            .OnClick = &TwoControlForm::clicked,
            .FocusControl = "CheckBox1"};
}

TwoControlRow checkBox(const char* parent = "Form")
{
    return {.Name = "CheckBox1",
            .control = {&TwoControlForm::CheckBox1, {.Checked = true}},
            .Parent = parent,
            .Left = 40,
            .Top = 4,
            .Width = 60,
            .Height = 17,
            .TabOrder = 0};
}

}  // namespace

Q_DECLARE_METATYPE(Rows)

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void goodTableBuildsAndWiresBothControls();
    void badTableIsRefusedNamingTheRow_data();
    void badTableIsRefusedNamingTheRow();
};

void LayoutTest::goodTableBuildsAndWiresBothControls()
{
    TwoControlForm form;
    buildLayout(form, Rows{label(), checkBox()});
    QVERIFY(form.Label1);
    QVERIFY(form.CheckBox1);
    QCOMPARE(form.Label1->parentWidget(), &form);
    QCOMPARE(form.Label1->FocusControl(), form.CheckBox1);
    QCOMPARE(form.Label1->Caption(), u"Tick"_s);
    QCOMPARE(BoundsRect(form.CheckBox1), QRect(40, 4, 60, 17));
    QVERIFY(form.CheckBox1->Checked());
    QVERIFY(form.Label1->OnClick);
    form.Label1->OnClick(form.Label1);
    QCOMPARE(form.clicks, 1);
}

void LayoutTest::badTableIsRefusedNamingTheRow_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("message");

    TwoControlRow unknownParent = checkBox("Panel9");
    QTest::newRow("a parent that no row names")
        << Rows{label(), unknownParent} << u"layout row CheckBox1: parent Panel9 comes later or not at all"_s;
    QTest::newRow("a parent that comes later")
        << Rows{checkBox("Label1"), label()}
        << u"layout row CheckBox1: parent Label1 comes later or not at all"_s;

    TwoControlRow captionsNothing = label();
    captionsNothing.FocusControl = "Edit1";
    QTest::newRow("a label that captions no control")
        << Rows{captionsNothing, checkBox()} << u"layout row Label1: no control Edit1 to caption"_s;

    TwoControlRow boxCaptions = checkBox();
    boxCaptions.FocusControl = "Label1";
    QTest::newRow("FocusControl on a check box")
        << Rows{label(), boxCaptions} << u"layout row CheckBox1: only a label captions a control"_s;

    TwoControlRow boxClicks = checkBox();
    boxClicks.OnClick = &TwoControlForm::clicked;
    QTest::newRow("OnClick on a check box, which has no click")
        << Rows{label(), boxClicks} << u"layout row CheckBox1: this kind has no click"_s;
}

void LayoutTest::badTableIsRefusedNamingTheRow()
{
    QFETCH(Rows, rows);
    QFETCH(QString, message);
    TwoControlForm form;
    try {
        buildLayout(form, rows);
        QFAIL("the table was built");
    } catch (const std::logic_error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
