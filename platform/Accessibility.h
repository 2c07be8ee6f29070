#pragma once
// What a screen reader learns of our own controls, which Qt's widget accessibility knows only as
// anonymous widgets: the spin editor is a spin box named by its hint, with its value; a panel is
// a pane named by the title it carries; a label is static text. Each control calls makeAccessible
// from its constructor, and the first call for a kind installs that kind's factory with Qt.
//
// TClickableAccessible is the common ground of every control with an OnClick (also the
// decorations'): it offers the press action while a handler is wired, and the press goes through
// the same dispatch as a mouse click, so an error in the handler is reported the same way.
#include "Application.h"
#include "Controls.h"

#include <QAccessibleWidget>

class TLabel;
class TPanel;
class TSpinEdit;

void makeAccessible(TSpinEdit* control);
void makeAccessible(TPanel* control);
void makeAccessible(TLabel* control);

// The hint a control shows, its own or its parent's: the only text some controls have.
QString accessibleHint(const QWidget* control);

template <class Control>
class TClickableAccessible : public QAccessibleWidget {
public:
    TClickableAccessible(Control* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    Control* control() const { return static_cast<Control*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // A name or description that someone set on purpose wins over the derived ones.
        if (t == QAccessible::Name) {
            const QString set = widget()->accessibleName();
            return set.isEmpty() ? Name() : set;
        }
        if (t == QAccessible::Description) {
            const QString set = widget()->accessibleDescription();
            if (!set.isEmpty())
                return set;
            // The hint says what the control does; once it is the name it need not be said twice.
            const QString hint = accessibleHint(widget());
            return hint == text(QAccessible::Name) ? QString() : hint;
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (control()->OnClick)
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction()) {
            // A copy: the handler may replace OnClick or close the window the control lives in.
            const TNotifyEvent handler = control()->OnClick;
            if (handler)
                dispatchClick(handler, control());
            return;
        }
        QAccessibleWidget::doAction(name);
    }

protected:
    // The name when none was set explicitly.
    virtual QString Name() const = 0;
};
