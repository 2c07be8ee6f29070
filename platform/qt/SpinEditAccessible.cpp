#include "platform/qt/SpinEditAccessible.h"

#include "platform/Accessibility.h"
#include "platform/SpinEdit.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace {

// The value of a spin editor with its bounds and step, and its arrows as the increase and decrease
// actions, which step as one click on an arrow does: what the editor and its field both answer.
class SpinValue : public QAccessibleValueInterface {
public:
    QVariant currentValue() const override { return spinEdit()->Value(); }
    void setCurrentValue(const QVariant& value) override
    {
        bool ok = false;
        const int v = value.toInt(&ok);
        if (ok)
            spinEdit()->SetValue(v);  // clamped like a step
    }
    QVariant maximumValue() const override { return spinEdit()->MaxValue(); }
    QVariant minimumValue() const override { return spinEdit()->MinValue(); }
    QVariant minimumStepSize() const override { return spinEdit()->Increment(); }

protected:
    virtual TSpinEdit* spinEdit() const = 0;

    static QStringList stepActions()
    {
        return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
    }
    // True when name was one of the step actions, now done.
    bool doStepAction(const QString& name)
    {
        TSpinEdit* spin = spinEdit();
        if (name == QAccessibleActionInterface::increaseAction())
            spin->SetValue(spin->Value() + spin->Increment());
        else if (name == QAccessibleActionInterface::decreaseAction())
            spin->SetValue(spin->Value() - spin->Increment());
        else
            return false;
        return true;
    }
};

// The editor has no caption: what it holds is said by its hint ("Maximum number to choose"). The
// arrows are drawn parts of it, reached through the increase and decrease actions. In the tree its
// field speaks for it (SpinFieldAccessible), since the keyboard focus sits there and a screen
// reader announces the focused object and the value changes of that object only.
class SpinEditAccessible : public Accessible<TSpinEdit>, public SpinValue {
public:
    explicit SpinEditAccessible(TSpinEdit* spin) : Accessible(spin, QAccessible::SpinBox)
    {
        // The field sends the value-change notices: make sure its description exists.
        QAccessible::queryAccessibleInterface(spin->editor());
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                : Accessible::interface_cast(t);
    }

    QStringList actionNames() const override { return stepActions() + Accessible::actionNames(); }
    void doAction(const QString& name) override
    {
        if (!doStepAction(name))
            Accessible::doAction(name);
    }

protected:
    TSpinEdit* spinEdit() const override { return control(); }
    QString derivedName() const override { return accessibleHint(control()); }
    // The text as it stands, which is what a sighted user sees, even before the focus leaves and
    // clamps it.
    QString derivedValue() const override { return control()->Text(); }
    bool isPart(const QWidget* kid) const override { return kid != control()->editor(); }
    bool spokenForByChild() const override { return true; }
};

// The editing field inside the editor is the spin button a screen reader meets: the keyboard focus
// sits in it, so the focus lands on this, and every change of the text, whatever made it (a step,
// Delete, undo), is told as a change of the value from this same object. It is named by the
// editor's hint and its captions, holds the editor's value with its bounds and actions, and covers
// the whole editor, arrows included. It is editable only when the editor lets one type, and it
// offers no editable text, so nothing can be typed through it either; its value still changes
// with the arrows and keys, so it is no read-only field. The field is a plain QLineEdit to Qt, so
// this answers to that class name, for fields inside an editor only; it is installed after Qt's
// own factories, and Qt asks the latest first.
class SpinFieldAccessible : public Accessible<QLineEdit>, public SpinValue, public QAccessibleTextInterface {
public:
    explicit SpinFieldAccessible(QLineEdit* field) : Accessible(field, QAccessible::SpinBox)
    {
        QObject::connect(field, &QLineEdit::textChanged, field, [field] {
            if (!QAccessible::isActive())
                return;
            QAccessibleValueChangeEvent event(field, static_cast<TSpinEdit*>(field->parentWidget())->Value());
            QAccessible::updateAccessibility(&event);
        });
    }

    static bool describes(QLineEdit* field)
    {
        auto* spin = qobject_cast<TSpinEdit*>(field->parentWidget());
        return spin && spin->editor() == field;
    }

    TSpinEdit* spin() const { return static_cast<TSpinEdit*>(control()->parentWidget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return Accessible::interface_cast(t);
    }
    using Accessible::text;

    QAccessible::State state() const override
    {
        QAccessible::State s = Accessible::state();
        s.editable = spin()->EditorEnabled();
        s.selectableText = true;
        return s;
    }

    QRect rect() const override
    {
        return spin()->isVisible() ? screenPixels(spin(), spin()->rect()) : QRect();
    }

    QStringList actionNames() const override { return stepActions() + Accessible::actionNames(); }
    void doAction(const QString& name) override
    {
        if (!doStepAction(name))
            Accessible::doAction(name);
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
        // The number is a digit or two in a field that never scrolls. Where the field draws it
        // follows from where the field says its caret is: the rectangle it gives input methods is
        // centred on the caret and as high as the line, and the text runs on either side of the
        // caret in the field's font.
        const QString content = control()->text();
        if (offset < 0 || offset >= content.size())
            return {};
        const QFontMetrics metrics(control()->font());
        const QRect caret = control()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretX = int(QRectF(caret).center().x());
        const int x = caretX + metrics.horizontalAdvance(content.left(offset))
                      - metrics.horizontalAdvance(content.left(control()->cursorPosition()));
        const QRect local(x, caret.top(), metrics.horizontalAdvance(content.at(offset)), metrics.height());
        return screenPixels(control(), local);
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The character under the point, -1 where there is none (beside the digits, over the arrows).
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

protected:
    TSpinEdit* spinEdit() const override { return spin(); }
    QWidget* describedControl() const override { return spin(); }
    QString derivedName() const override { return accessibleHint(spin()); }
    QString derivedValue() const override { return control()->text(); }
};

}  // namespace

void installSpinEditAccessibility()
{
    installAccessible<SpinEditAccessible>();
    installAccessible<SpinFieldAccessible>();
}
