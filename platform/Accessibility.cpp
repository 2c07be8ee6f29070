#include "platform/Accessibility.h"

#include "platform/CheckBox.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/SpinEdit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

QString accessibleHint(const QWidget* control)
{
    return effectiveHint(control);
}

namespace {

TAccessibleWidget* ownInterface(QWidget* control)
{
    return dynamic_cast<TAccessibleWidget*>(QAccessible::queryAccessibleInterface(control));
}

}  // namespace

QString TAccessibleWidget::text(QAccessible::Text t) const
{
    // A name or description that someone set on purpose wins over the derived ones.
    if (t == QAccessible::Name) {
        const QString set = widget()->accessibleName();
        return set.isEmpty() ? derivedName() : set;
    }
    if (t == QAccessible::Description) {
        QString set = widget()->accessibleDescription();
        if (!set.isEmpty())
            return set;
        // The hint says what the control does; once it is the name it need not be said twice.
        const QString hint = accessibleHint(widget());
        return hint == text(QAccessible::Name) ? QString() : hint;
    }
    if (t == QAccessible::Value) {
        QString value = derivedValue();
        if (!value.isNull())
            return value;
    }
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
TAccessibleWidget::relations(QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    if (!(match & QAccessible::Label))
        return found;
    // A caption and the control it is for are siblings or cousins in one window; the window is
    // small, so asking each of its labels costs nothing worth keeping track of.
    const QList<TLabel*> labels = widget()->window()->findChildren<TLabel*>();
    for (TLabel* label : labels) {
        if (label->FocusControl() == widget())
            found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
    }
    return found;
}

bool TAccessibleWidget::passedOver() const
{
    QWidget* parentWidget = widget()->parentWidget();
    if (widget()->isWindow() || !parentWidget || !ownInterface(parentWidget))
        return false;
    if (!text(QAccessible::Name).isEmpty() || !text(QAccessible::Description).isEmpty()
        || !actionNames().isEmpty())
        return false;
    const QList<QWidget*> kids = widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::all_of(kids.begin(), kids.end(),
                       [](QWidget* kid) { return kid->isWindow() || ownInterface(kid); });
}

QList<QAccessibleInterface*> TAccessibleWidget::treeChildren() const
{
    QList<QAccessibleInterface*> found;
    for (QObject* object : widget()->children()) {
        auto* kid = qobject_cast<QWidget*>(object);
        if (!kid || kid->isWindow() || isPart(kid))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(kid);
        auto* own = dynamic_cast<TAccessibleWidget*>(iface);
        if (own && own->passedOver())
            found += own->treeChildren();
        else if (iface)
            found.append(iface);
    }
    return found;
}

QAccessibleInterface* TAccessibleWidget::parent() const
{
    if (widget()->isWindow())
        return QAccessibleWidget::parent();
    QWidget* up = widget()->parentWidget();
    while (up) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(up);
        auto* own = dynamic_cast<TAccessibleWidget*>(iface);
        if (!own || !own->passedOver())
            return iface;
        up = up->parentWidget();
    }
    return QAccessibleWidget::parent();
}

int TAccessibleWidget::childCount() const
{
    return int(treeChildren().size());
}

QAccessibleInterface* TAccessibleWidget::child(int index) const
{
    return treeChildren().value(index);
}

int TAccessibleWidget::indexOfChild(const QAccessibleInterface* child) const
{
    return int(treeChildren().indexOf(child));
}

namespace {

// The window is a frame (Qt's default for a plain widget is a filler, which a screen reader does
// not announce as a window). Qt's accessibility has no state for "minimized", so while it is
// minimized it is at least not reported as shown. No notice goes out when that changes: Qt's
// AT-SPI bridge passes on state changes of the tick, activity and enabling only, so a screen
// reader learns it when it asks.
class FormAccessible : public TAccessible<TForm> {
public:
    explicit FormAccessible(TForm* form) : TAccessible(form, QAccessible::Window) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = TAccessible::state();
        s.offscreen = control()->isMinimized();
        return s;
    }

protected:
    QString derivedName() const override { return control()->windowTitle(); }
};

// A panel is a pane. One that carries a single label, as the banner carries its title, is named
// by that label's caption; a panel with several labels has no one title, so it falls back to its
// hint like any other.
class PanelAccessible : public TClickableAccessible<TPanel> {
public:
    explicit PanelAccessible(TPanel* panel) : TClickableAccessible(panel, QAccessible::Pane) {}

protected:
    QString derivedName() const override
    {
        const QList<TLabel*> labels = control()->findChildren<TLabel*>(Qt::FindDirectChildrenOnly);
        if (labels.size() == 1 && !labels.front()->Caption().isEmpty())
            return labels.front()->Caption();
        return accessibleHint(control());
    }
};

class LabelAccessible : public TClickableAccessible<TLabel> {
public:
    explicit LabelAccessible(TLabel* label) : TClickableAccessible(label, QAccessible::StaticText) {}

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = TClickableAccessible::relations(match);
        if ((match & QAccessible::Labelled) && control()->FocusControl())
            found.append(
                {QAccessible::queryAccessibleInterface(control()->FocusControl()), QAccessible::Labelled});
        return found;
    }

protected:
    QString derivedName() const override { return control()->Caption(); }
};

// The editor has no caption: what it holds is said by its hint ("Maximum number to choose"). The
// arrows are drawn parts of it, reached through the increase and decrease actions.
class SpinEditAccessible : public TAccessible<TSpinEdit>, public QAccessibleValueInterface {
public:
    explicit SpinEditAccessible(TSpinEdit* spin) : TAccessible(spin, QAccessible::SpinBox)
    {
        // Tell a listening screen reader when the value changes, whatever changed it.
        QObject::connect(spin->editor(), &QLineEdit::textChanged, spin, [spin] {
            if (!QAccessible::isActive())
                return;
            QAccessibleValueChangeEvent event(spin, spin->Value());
            QAccessible::updateAccessibility(&event);
        });
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                : TAccessible::interface_cast(t);
    }

    QVariant currentValue() const override { return control()->Value(); }
    void setCurrentValue(const QVariant& value) override
    {
        bool ok = false;
        const int v = value.toInt(&ok);
        if (ok)
            control()->SetValue(v);  // clamped like a step
    }
    QVariant maximumValue() const override { return control()->MaxValue(); }
    QVariant minimumValue() const override { return control()->MinValue(); }
    QVariant minimumStepSize() const override { return control()->Increment(); }

    QStringList actionNames() const override
    {
        return QStringList{increaseAction(), decreaseAction()} + TAccessible::actionNames();
    }

    void doAction(const QString& name) override
    {
        // The same as one click on an arrow: read, step, write back clamped.
        if (name == increaseAction())
            control()->SetValue(control()->Value() + control()->Increment());
        else if (name == decreaseAction())
            control()->SetValue(control()->Value() - control()->Increment());
        else
            TAccessible::doAction(name);
    }

protected:
    QString derivedName() const override { return accessibleHint(control()); }
    // The text as it stands, which is what a sighted user sees, even before the focus leaves and
    // clamps it.
    QString derivedValue() const override { return control()->Text(); }
    bool isPart(const QWidget* kid) const override { return kid != control()->editor(); }
};

// The editing field inside the editor, where the keyboard focus sits, so a screen reader that
// follows the focus announces it: by the editor's hint, with its text, and editable only when the
// editor lets one type (Qt's own line edit would call it editable whatever the editor allows).
// The field is a plain QLineEdit to Qt, so this answers to that class name, for fields inside an
// editor only; it is installed after Qt's own factories, and Qt asks the latest first.
class SpinFieldAccessible : public TAccessible<QLineEdit>, public QAccessibleTextInterface {
public:
    explicit SpinFieldAccessible(QLineEdit* field) : TAccessible(field, QAccessible::EditableText)
    {
        // The value-change notice lives with the editor's description: make sure it exists.
        QAccessible::queryAccessibleInterface(spin());
    }

    static bool describes(QLineEdit* field)
    {
        auto* spin = qobject_cast<TSpinEdit*>(field->parentWidget());
        return spin && spin->editor() == field;
    }

    TSpinEdit* spin() const { return static_cast<TSpinEdit*>(control()->parentWidget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                               : TAccessible::interface_cast(t);
    }
    using TAccessible::text;

    QAccessible::State state() const override
    {
        QAccessible::State s = TAccessible::state();
        s.editable = spin()->EditorEnabled();
        s.readOnly = !s.editable;
        s.selectableText = true;
        return s;
    }

    // The text interface, over the field's own text, caret and selection.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && control()->hasSelectedText()) {
            *start = control()->selectionStart();
            *end = control()->selectionEnd();
        }
    }
    int selectionCount() const override { return control()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            control()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            control()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return control()->cursorPosition(); }
    void setCursorPosition(int position) override { control()->setCursorPosition(position); }
    QString text(int start, int end) const override { return control()->text().mid(start, end - start); }
    int characterCount() const override { return int(control()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // The number is a digit or two at the left of a field that never scrolls: the text starts
        // after the field's margins (Qt keeps two pixels more on each side) and is centred upright.
        const QString content = control()->text();
        if (offset < 0 || offset >= content.size())
            return {};
        const QFontMetrics metrics(control()->font());
        const QMargins margins = control()->textMargins();
        const int x = margins.left() + 2 + metrics.horizontalAdvance(content.left(offset));
        const int y = (control()->height() - metrics.height()) / 2;
        const QRect local(x, y, metrics.horizontalAdvance(content.at(offset)), metrics.height());
        return local.translated(control()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return control()->cursorPositionAt(control()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

protected:
    QString derivedName() const override { return accessibleHint(spin()); }
    QString derivedValue() const override { return control()->text(); }
};

// Qt's own check box would take its description from a tooltip; ours says it with its hint
// ("Natural order"), as every control here does.
class CheckBoxAccessible : public TAccessible<TCheckBox> {
public:
    explicit CheckBoxAccessible(TCheckBox* box) : TAccessible(box, QAccessible::CheckBox) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = TAccessible::state();
        s.checkable = true;
        s.checked = control()->Checked();
        s.pressed = control()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = TAccessible::actionNames();
        if (control()->isEnabled())
            names.prepend(toggleAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        // A click, as with the mouse or Space: the tick changes and Qt tells listeners so.
        if (name == toggleAction())
            control()->click();
        else
            TAccessible::doAction(name);
    }

protected:
    QString derivedName() const override { return control()->text(); }
};

}  // namespace

void installAccessibility()
{
    installAccessible<FormAccessible>();
    installAccessible<PanelAccessible>();
    installAccessible<LabelAccessible>();
    installAccessible<SpinEditAccessible>();
    installAccessible<SpinFieldAccessible>();
    installAccessible<CheckBoxAccessible>();
}
