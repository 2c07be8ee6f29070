#include "Accessibility.h"

#include "Label.h"
#include "Panel.h"
#include "SpinEdit.h"

#include <QEvent>
#include <QLineEdit>

QString accessibleHint(const QWidget* control)
{
    return effectiveHint(control);
}

namespace {

// Qt asks every factory with each class name of the object's class chain, most derived first;
// answering only to our own class name leaves every other widget to Qt. While a widget is being
// destroyed its class chain already reads QWidget, so no factory here is asked about it then.
template <class Control>
Control* Match(const QString& key, QObject* object, const char* name)
{
    return key == QLatin1String(name) ? qobject_cast<Control*>(object) : nullptr;
}

// The editor has no caption: what it holds is said by its hint ("Maximum number to choose").
class SpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinEditAccessible(TSpinEdit* control) : QAccessibleWidget(control, QAccessible::SpinBox) {}

    TSpinEdit* spin() const { return static_cast<TSpinEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString set = widget()->accessibleName();
            return set.isEmpty() ? accessibleHint(widget()) : set;
        }
        case QAccessible::Value:
            // The text as it stands, which is what a sighted user sees, even before the focus
            // leaves and clamps it.
            return spin()->Text();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QVariant currentValue() const override { return spin()->Value(); }
    void setCurrentValue(const QVariant& value) override
    {
        bool ok = false;
        const int v = value.toInt(&ok);
        if (ok)
            spin()->SetValue(v);  // clamped like a step
    }
    QVariant maximumValue() const override { return spin()->MaxValue(); }
    QVariant minimumValue() const override { return spin()->MinValue(); }
    QVariant minimumStepSize() const override { return spin()->Increment(); }

    QStringList actionNames() const override
    {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        // The same as one click on an arrow: read, step, write back clamped.
        if (name == increaseAction())
            spin()->SetValue(spin()->Value() + spin()->Increment());
        else if (name == decreaseAction())
            spin()->SetValue(spin()->Value() - spin()->Increment());
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* SpinEditFactory(const QString& key, QObject* object)
{
    if (auto* spin = Match<TSpinEdit>(key, object, "TSpinEdit"))
        return new SpinEditAccessible(spin);
    return nullptr;
}

// The keyboard focus sits in the editing field inside the editor, so a screen reader following
// the focus announces the field: it carries the editor's hint as its name, kept up to date as the
// hint is set (SetHint sends the editor a tooltip change).
class SpinFieldNamer : public QObject {
public:
    explicit SpinFieldNamer(TSpinEdit* spin) : QObject(spin), spin(spin) { spin->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == spin && event->type() == QEvent::ToolTipChange)
            spin->editor()->setAccessibleName(accessibleHint(spin));
        return false;
    }

private:
    TSpinEdit* spin;
};

// A panel is a pane. One that carries a single label, as the banner carries its title, is named
// by that label's caption; a panel with several labels has no one title, so it falls back to its
// hint like any other.
class PanelAccessible : public TClickableAccessible<TPanel> {
public:
    explicit PanelAccessible(TPanel* panel) : TClickableAccessible(panel, QAccessible::Pane) {}

protected:
    QString Name() const override
    {
        const QList<TLabel*> labels = control()->findChildren<TLabel*>(Qt::FindDirectChildrenOnly);
        if (labels.size() == 1 && !labels.front()->Caption().isEmpty())
            return labels.front()->Caption();
        return accessibleHint(control());
    }
};

QAccessibleInterface* PanelFactory(const QString& key, QObject* object)
{
    if (auto* panel = Match<TPanel>(key, object, "TPanel"))
        return new PanelAccessible(panel);
    return nullptr;
}

class LabelAccessible : public TClickableAccessible<TLabel> {
public:
    explicit LabelAccessible(TLabel* label) : TClickableAccessible(label, QAccessible::StaticText) {}

protected:
    QString Name() const override { return control()->Caption(); }
};

QAccessibleInterface* LabelFactory(const QString& key, QObject* object)
{
    if (auto* label = Match<TLabel>(key, object, "TLabel"))
        return new LabelAccessible(label);
    return nullptr;
}

}  // namespace

void makeAccessible(TSpinEdit* control)
{
    static const bool installed = (QAccessible::installFactory(&SpinEditFactory), true);
    Q_UNUSED(installed);
    new SpinFieldNamer(control);
    // Tell a listening screen reader when the value changes, whatever changed it.
    QObject::connect(control->editor(), &QLineEdit::textChanged, control, [control] {
        if (!QAccessible::isActive())
            return;
        QAccessibleValueChangeEvent event(control, control->Value());
        QAccessible::updateAccessibility(&event);
    });
}

void makeAccessible(TPanel*)
{
    static const bool installed = (QAccessible::installFactory(&PanelFactory), true);
    Q_UNUSED(installed);
}

void makeAccessible(TLabel*)
{
    static const bool installed = (QAccessible::installFactory(&LabelFactory), true);
    Q_UNUSED(installed);
}
