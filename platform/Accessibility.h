#pragma once
// What a screen reader learns of our own controls, which Qt's widget accessibility knows only as
// anonymous widgets: the window is a frame, the spin editor a spin button with its value, a panel
// a pane named by the title it carries, a label static text related to the control it captions.
//
// The controls know nothing of this: the descriptions are installed with Qt before a window's
// first control exists (installAccessibility, which the decorations' installer calls before adding
// their own), and Qt asks for one the first time a screen reader looks at a control. Each
// description is a class with a Control type; installAccessible<> turns it into a factory of Qt's
// that answers for that class alone.
//
// AccessibleWidget is the common ground of every description here (and the decorations'): the
// name set on a control wins over the derived one, the hint is the description, a label whose
// FocusControl is the control labels it when its caption says the control's name, and a child
// with nothing to say or do, such as a panel that only lays out buttons, is passed over: its
// children take its place in the tree. So is a control that a child of its own speaks for: the
// spin editor, whose field, where the keyboard focus sits, is the spin button a screen reader
// meets.
// ClickableAccessible adds the press action of a control with an OnClick; the press goes through
// the same dispatch as a mouse click, so an error in the handler is reported the same way, and a
// press that repeats a click just made is known there as the same activation.
#if defined(_WIN32)
// On Windows a screen reader learns the window from the system's controls and from oleacc; the
// Windows backend has nothing to install with a toolkit.
inline void installAccessibility()
{
}
#else
#include "platform/Application.h"
#include "platform/Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>

class TLabel;

// Installs the platform controls' descriptions with Qt; later calls do nothing.
void installAccessibility();

// Tells a listening screen reader message on behalf of source: once, at once, wherever the focus
// is, and without moving it. From Qt 6.8 on this is Qt's announcement, polite. Qt before 6.8 has
// none; there source has a notification, an object that is never drawn and stands nowhere in the
// tree, and the message goes out as that notification shown with the message as its name, which
// screen readers speak the moment it comes, as they speak the desktop's notifications.
void announce(QWidget* source, const QString& message);

// The hint a control shows, its own or its parent's: the only text some controls have.
QString accessibleHint(const QWidget* control);

// Where a screen reader finds a control. Widgets measure in device-independent pixels, and so do
// Qt's own descriptions (QAccessibleWidget::rect maps the widget to global coordinates); a screen
// reader on X11 gives and takes positions in the screen's own pixels, and Qt's AT-SPI bridge
// hands every rectangle on as it is. Wherever Qt scales (an Xft.dpi other than 96, or
// QT_SCALE_FACTOR) what the screen reader was told lay beside the control, by the window's
// distance from the screen's corner. screenPixels gives a rectangle of widget, in its own
// coordinates, as the screen's pixels it is drawn on; fromScreenPixels takes such a point back
// into widget's own coordinates.
QRect screenPixels(const QWidget* widget, const QRect& local);
QPoint fromScreenPixels(const QWidget* widget, const QPoint& screenPoint);

class AccessibleWidget : public QAccessibleWidget {
public:
    AccessibleWidget(QWidget* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    QString text(QAccessible::Text t) const override;
    // In the screen's pixels (screenPixels), as every rectangle of these descriptions is.
    QRect rect() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // Left out of the tree: nothing to say and nothing to do (no name, no description, no
    // action), or a child that speaks for it. Only when every interface around it is one of ours,
    // since only ours can report the parent and children that leaving it out gives.
    bool passedOver() const;

    // The interface that stands for control in the tree: its own, or the one child that speaks
    // for it when it is passed over.
    static QAccessibleInterface* inTree(QWidget* control);

    // Whether label's caption names control, so that the one labels the other.
    static bool captionNames(const TLabel* label, const QAccessibleInterface* control);

protected:
    // The name when none was set on the control, and the value of a control that holds one.
    virtual QString derivedName() const { return {}; }
    virtual QString derivedValue() const { return {}; }
    // A child widget that is a drawn part of this control, not a control of its own.
    virtual bool isPart(const QWidget*) const { return false; }
    // The widgets that stand below this control in the tree, unless they are parts or windows:
    // its child widgets, or others for a control whose children only hold them.
    virtual QList<QWidget*> treeWidgets() const;
    // A child of this control speaks for it, and this is passed over.
    virtual bool spokenForByChild() const { return false; }
    // The control whose set name, hint and captions this reports: the widget itself, or the
    // control it speaks for.
    virtual QWidget* describedControl() const { return widget(); }

private:
    // The children a screen reader sees, built once for all the questions of one query: kept
    // until the event loop takes its next events, or until a child comes or goes.
    const QList<QAccessibleInterface*>& treeChildren() const;
    mutable QList<QAccessibleInterface*> cachedChildren;
    mutable quint64 cachedGeneration = 0;
};

template <class ControlType>
class Accessible : public AccessibleWidget {
public:
    using Control = ControlType;
    Accessible(Control* control, QAccessible::Role role) : AccessibleWidget(control, role) {}

    Control* control() const { return static_cast<Control*>(widget()); }
};

// The click handler of a control, or none; a control whose OnClick lives elsewhere (a painted
// control's peer) has an overload of its own.
template <class Control>
const NotifyEvent* clickHandlerOf(Control* control)
{
    return &control->OnClick;
}

template <class Control>
class ClickableAccessible : public Accessible<Control> {
public:
    using Accessible<Control>::Accessible;
    using Accessible<Control>::control;

    QStringList actionNames() const override
    {
        QStringList names = Accessible<Control>::actionNames();
        if (const NotifyEvent* handler = clickHandlerOf(control()); handler && *handler)
            names.prepend(QAccessibleActionInterface::pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        if (name == QAccessibleActionInterface::pressAction()) {
            // A copy: the handler may replace OnClick or close the window the control lives in.
            const NotifyEvent* own = clickHandlerOf(control());
            const NotifyEvent handler = own ? *own : NotifyEvent();
            if (handler)
                dispatchClick(handler, control(), ClickOrigin::PressAction);
            return;
        }
        Accessible<Control>::doAction(name);
    }
};

// Qt asks every factory with each class name of an object's class chain, most derived first;
// answering only to the description's own class name leaves every other widget to Qt. While a
// widget is being destroyed its chain already reads QWidget, so it is never matched then. A
// description with a static describes(control) answers only for the controls it accepts.
template <class Interface>
QAccessibleInterface* accessibleFactory(const QString& key, QObject* object)
{
    using Control = typename Interface::Control;
    if (key != QLatin1String(Control::staticMetaObject.className()))
        return nullptr;
    auto* control = qobject_cast<Control*>(object);
    if (!control)
        return nullptr;
    if constexpr (requires { Interface::describes(control); })
        if (!Interface::describes(control))
            return nullptr;
    return new Interface(control);
}

template <class Interface>
void installAccessible()
{
    static const bool installed = (QAccessible::installFactory(&accessibleFactory<Interface>), true);
    Q_UNUSED(installed);
}
#endif
