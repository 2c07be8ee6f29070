#include "platform/Accessibility.h"

#include "platform/CheckBox.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/qt/RichEditAccessible.h"
#include "platform/qt/SpinEditAccessible.h"
#include "platform/qt/PaintedControlAccessible.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <QtMath>
#include <algorithm>

QString accessibleHint(const QWidget* control)
{
    return effectiveHint(control);
}

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The notification a control's announcements go out through. A plain object of the control's, not
// a widget: nothing of it is drawn, it takes no place on the screen and no part in the focus, and
// it goes with the control.
class Notice : public QObject {
public:
    explicit Notice(QObject* owner) : QObject(owner) {}
    QString message;  // the last one, its name
};

// It belongs to its control, which does not list it among its children: a screen reader walking
// the tree or reviewing the window meets no copy of what it has heard, only the control's own
// text.
class NoticeAccessible : public QAccessibleObject {
public:
    explicit NoticeAccessible(Notice* notice) : QAccessibleObject(notice) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Notice*>(object())->message : QString();
    }
    QAccessible::State state() const override { return {}; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* noticeOf(QWidget* source)
{
    Notice* notice = nullptr;
    for (QObject* kid : source->children()) {
        if ((notice = dynamic_cast<Notice*>(kid)))
            break;
    }
    if (!notice)
        notice = new Notice(source);
    // Qt knows no description of a plain object; this one is Qt's to keep from here on, and goes
    // when the notice does.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(notice);
    if (!iface) {
        iface = new NoticeAccessible(notice);
        QAccessible::registerAccessibleInterface(iface);
    }
    return iface;
}
#endif

}  // namespace

void announce(QWidget* source, const QString& message)
{
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Polite: it waits for what the screen reader is saying, as a new line should.
    QAccessibleAnnouncementEvent event(source, message);
    QAccessible::updateAccessibility(&event);
#else
    // Orca speaks a notification that is shown ("notification" and its name) without moving the
    // focus or its review; a changed name, a status bar's text or an alert it passes over in
    // silence.
    QAccessibleInterface* notice = noticeOf(source);
    static_cast<Notice*>(notice->object())->message = message;
    QAccessibleEvent event(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
}

namespace {

// The window's top-left corner in the screen's pixels, and the ratio of those to the window's.
struct ScreenScale {
    QPoint windowOrigin;
    qreal factor = 1;
};

ScreenScale screenScale(const QWidget* widget)
{
    const QWidget* top = widget->window();
    const QPoint logical = top->mapToGlobal(QPoint(0, 0));
    const QWindow* window = top->windowHandle();
    if (!window)
        return {logical, 1};
    // Qt places a window by scaling its distance from its screen's top-left corner, which is the
    // same point in both kinds of pixels (QPoint * qreal rounds as Qt's own placing does).
    const QPoint corner = window->screen() ? window->screen()->geometry().topLeft() : QPoint();
    const qreal factor = window->devicePixelRatio();
    return {corner + (logical - corner) * factor, factor};
}

}  // namespace

QRect screenPixels(const QWidget* widget, const QRect& local)
{
    const auto [origin, factor] = screenScale(widget);
    const QRect inWindow(widget->mapTo(widget->window(), local.topLeft()), local.size());
    // Each edge where the window's painter, scaled by factor, puts it; so neighbours share no pixel
    // and leave none out.
    const auto edge = [factor = factor](int at) { return qRound(at * factor); };
    const QPoint topLeft(edge(inWindow.left()), edge(inWindow.top()));
    const QPoint bottomRight(edge(inWindow.left() + inWindow.width()),
                             edge(inWindow.top() + inWindow.height()));
    return QRect(topLeft, bottomRight - QPoint(1, 1)).translated(origin);
}

QPoint fromScreenPixels(const QWidget* widget, const QPoint& screenPoint)
{
    const auto [origin, factor] = screenScale(widget);
    const QPointF inWindow = QPointF(screenPoint - origin) / factor;
    return widget->mapFrom(widget->window(), QPoint(qFloor(inWindow.x()), qFloor(inWindow.y())));
}

namespace {

AccessibleWidget* ownInterface(QWidget* control)
{
    return dynamic_cast<AccessibleWidget*>(QAccessible::queryAccessibleInterface(control));
}

// Counts the changes that may leave a kept list of tree children out of date: it moves on each
// time the event loop wakes up, so a screen reader's next query (and any input or timer before it,
// which may change a name or a hint) builds the lists afresh, and whenever a control whose list
// is kept gains or loses a child.
quint64 treeGeneration = 1;

class TreeWatcher : public QObject {
public:
    TreeWatcher()
    {
        if (auto* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::awake, this, [] { ++treeGeneration; });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
            ++treeGeneration;
        return QObject::eventFilter(watched, event);
    }
};

TreeWatcher& treeWatcher()
{
    static TreeWatcher watcher;
    return watcher;
}

}  // namespace

QString AccessibleWidget::text(QAccessible::Text t) const
{
    // A name or description that someone set on purpose wins over the derived ones. The derived
    // ones come from captions and hints, whose blanks at either end only space the text on
    // screen ("Maximum number " ends where the editor begins): a screen reader that joins a
    // caption to the next text would say them as a pause, so they are left out.
    if (t == QAccessible::Name) {
        QString set = describedControl()->accessibleName();
        if (set.isEmpty())
            return derivedName().trimmed();
        return set;
    }
    if (t == QAccessible::Description) {
        QString set = describedControl()->accessibleDescription();
        if (!set.isEmpty())
            return set;
        // The hint says what the control does; once it is the name it need not be said twice.
        QString hint = accessibleHint(describedControl()).trimmed();
        if (hint == text(QAccessible::Name))
            return {};
        return hint;
    }
    if (t == QAccessible::Value) {
        QString value = derivedValue();
        if (!value.isNull())
            return value;
    }
    return QAccessibleWidget::text(t);
}

QRect AccessibleWidget::rect() const
{
    const QWidget* control = widget();
    if (!control->isVisible())
        return {};
    return screenPixels(control, control->rect());
}

QList<QWidget*> AccessibleWidget::treeWidgets() const
{
    return widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AccessibleWidget::relations(QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    if (!(match & QAccessible::Label))
        return found;
    // A caption and the control it is for are siblings or cousins in one window; the window is
    // small, so asking each of its labels costs nothing worth keeping track of.
    const QList<TLabel*> labels = widget()->window()->findChildren<TLabel*>();
    for (TLabel* label : labels) {
        if (label->FocusControl() == describedControl() && captionNames(label, this))
            found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
    }
    return found;
}

bool AccessibleWidget::captionNames(const TLabel* label, const QAccessibleInterface* control)
{
    // A screen reader says a labelled control's label and then its name, unless the two are the
    // same: a caption that only shortens the name ("Maximum number" over the field named
    // "Maximum number to choose") would have the control's purpose said twice. So a caption
    // labels its control only when it says what the control's name says; otherwise it is text of
    // its own, and the name alone says what the control is for.
    return control && label->Caption().trimmed() == control->text(QAccessible::Name);
}

bool AccessibleWidget::passedOver() const
{
    QWidget* parentWidget = widget()->parentWidget();
    if (widget()->isWindow() || !parentWidget || !ownInterface(parentWidget))
        return false;
    if (!spokenForByChild()
        && (!text(QAccessible::Name).isEmpty() || !text(QAccessible::Description).isEmpty()
            || !actionNames().isEmpty()))
        return false;
    const QList<QWidget*> kids = treeWidgets();
    return std::all_of(kids.begin(), kids.end(),
                       [this](QWidget* kid) { return kid->isWindow() || isPart(kid) || ownInterface(kid); });
}

QAccessibleInterface* AccessibleWidget::inTree(QWidget* control)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    auto* own = dynamic_cast<AccessibleWidget*>(iface);
    if (own && own->spokenForByChild() && own->passedOver() && own->treeChildren().size() == 1)
        return own->treeChildren().front();
    return iface;
}

const QList<QAccessibleInterface*>& AccessibleWidget::treeChildren() const
{
    // A screen reader asks for the count and then for each child in turn, each a call of its own.
    TreeWatcher& watcher = treeWatcher();
    const quint64 now = treeGeneration;
    if (cachedGeneration == now)
        return cachedChildren;
    widget()->installEventFilter(&watcher);  // once: Qt drops an earlier install of the same filter
    QList<QAccessibleInterface*> found;
    for (QWidget* kid : treeWidgets()) {
        if (kid->isWindow() || isPart(kid))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(kid);
        auto* own = dynamic_cast<AccessibleWidget*>(iface);
        if (own && own->passedOver())
            found += own->treeChildren();
        else if (iface)
            found.append(iface);
    }
    cachedChildren = std::move(found);
    cachedGeneration = now;
    return cachedChildren;
}

QAccessibleInterface* AccessibleWidget::parent() const
{
    if (widget()->isWindow())
        return QAccessibleWidget::parent();
    QWidget* up = widget()->parentWidget();
    while (up) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(up);
        auto* own = dynamic_cast<AccessibleWidget*>(iface);
        if (!own || !own->passedOver())
            return iface;
        up = up->parentWidget();
    }
    return QAccessibleWidget::parent();
}

int AccessibleWidget::childCount() const
{
    return int(treeChildren().size());
}

QAccessibleInterface* AccessibleWidget::child(int index) const
{
    return treeChildren().value(index);
}

int AccessibleWidget::indexOfChild(const QAccessibleInterface* child) const
{
    return int(treeChildren().indexOf(child));
}

namespace {

// The window is a frame (Qt's default for a plain widget is a filler, which a screen reader does
// not announce as a window). Qt's accessibility has no state for "minimized", so while it is
// minimized it is at least not reported as shown. No notice goes out when that changes: Qt's
// AT-SPI bridge passes on state changes of the tick, activity and enabling only, so a screen
// reader learns it when it asks.
class FormAccessible : public Accessible<TForm> {
public:
    explicit FormAccessible(TForm* form) : Accessible(form, QAccessible::Window) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = Accessible::state();
        s.offscreen = control()->isMinimized();
        return s;
    }

protected:
    QString derivedName() const override { return control()->windowTitle(); }
};

// A panel is a pane. One that carries a single label, as the banner carries its title, is named
// by that label's caption; a panel with several labels has no one title, so it falls back to its
// hint like any other.
class PanelAccessible : public ClickableAccessible<TPanel> {
public:
    explicit PanelAccessible(TPanel* panel) : ClickableAccessible(panel, QAccessible::Pane) {}

protected:
    QString derivedName() const override
    {
        const QList<TLabel*> labels = control()->findChildren<TLabel*>(Qt::FindDirectChildrenOnly);
        if (labels.size() == 1 && !labels.front()->Caption().isEmpty())
            return labels.front()->Caption();
        return accessibleHint(control());
    }
};

class LabelAccessible : public ClickableAccessible<TLabel> {
public:
    explicit LabelAccessible(TLabel* label) : ClickableAccessible(label, QAccessible::StaticText) {}

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = ClickableAccessible::relations(match);
        if ((match & QAccessible::Labelled) && control()->FocusControl()) {
            QAccessibleInterface* labelled = inTree(control()->FocusControl());
            if (captionNames(control(), labelled))
                found.append({labelled, QAccessible::Labelled});
        }
        return found;
    }

protected:
    QString derivedName() const override { return control()->Caption(); }
};

// Qt's own check box would take its description from a tooltip; ours says it with its hint
// ("Natural order"), as every control here does.
class CheckBoxAccessible : public Accessible<TCheckBox> {
public:
    explicit CheckBoxAccessible(TCheckBox* box) : Accessible(box, QAccessible::CheckBox) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = Accessible::state();
        s.checkable = true;
        s.checked = control()->Checked();
        s.pressed = control()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = Accessible::actionNames();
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
            Accessible::doAction(name);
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
    installSpinEditAccessibility();
    installRichEditAccessibility();
    installAccessible<CheckBoxAccessible>();
    installPaintedControlAccessibility();
}
