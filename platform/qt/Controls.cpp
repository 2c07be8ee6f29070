#include "platform/Controls.h"

#include "platform/ControlRules.h"
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <algorithm>
#include <climits>
#include <limits>

namespace {

// The record rides on the control as a child object, so that it lives exactly as long as the
// control and any Qt widget class can carry one.
class ControlRecord : public QObject {
public:
    explicit ControlRecord(QWidget* control) : QObject(control) { state.serial = nextSerial++; }
    ControlState state;

private:
    static inline quint64 nextSerial = 1;
};

ControlRecord* findRecord(const QWidget* control)
{
    for (QObject* child : control->children())
        if (auto* record = dynamic_cast<ControlRecord*>(child))
            return record;
    return nullptr;
}

// The child controls of parent (no top-level windows) in creation order. A widget that is no
// control keeps its place among its kind, after the controls.
QList<QWidget*> childControls(QWidget* parent)
{
    QList<QWidget*> result;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow())
            result.append(child);
    }
    auto serial = [](const QWidget* w) {
        const ControlState* state = findControlState(w);
        return state ? state->serial : std::numeric_limits<quint64>::max();
    };
    std::stable_sort(result.begin(), result.end(),
                     [&](QWidget* a, QWidget* b) { return serial(a) < serial(b); });
    return result;
}

bool isContainer(const QWidget* control)
{
    const ControlState* state = findControlState(control);
    return (state && state->container) || control->isWindow();
}

bool isTabStop(const QWidget* control)
{
    return TabOrder(control) >= 0 && !isContainer(control);
}

void collectTabStops(QWidget* parent, QList<QWidget*>& stops, QList<QWidget*>& others)
{
    QList<QWidget*> children = childControls(parent);
    sortByTabOrder(children, [](const QWidget* child) { return TabOrder(child); });
    for (QWidget* child : children) {
        if (isTabStop(child)) {
            // A tab stop's inner parts (an editor's field, a scroll bar) are its own business.
            stops.append(child);
        } else {
            others.append(child);
            collectTabStops(child, stops, others);
        }
    }
}

}  // namespace

ControlState& controlState(QWidget* control)
{
    ControlRecord* record = findRecord(control);
    if (!record)
        record = new ControlRecord(control);
    return record->state;
}

const ControlState* findControlState(const QWidget* control)
{
    const ControlRecord* record = findRecord(control);
    return record ? &record->state : nullptr;
}

QPoint ClientOrigin(const QWidget* control)
{
    const ControlState* state = findControlState(control);
    return state ? state->clientOrigin : QPoint(0, 0);
}

QRect alignRect(const QWidget* control)
{
    const QPoint origin = ClientOrigin(control);
    QRect client(0, 0, control->width() - 2 * origin.x(), control->height() - 2 * origin.y());
    if (const ControlState* state = findControlState(control)) {
        const int inset = state->alignInset;
        client.adjust(inset, inset, -inset, -inset);
    }
    if (client.width() < 0)
        client.setWidth(0);
    if (client.height() < 0)
        client.setHeight(0);
    return client;
}

void SetBounds(QWidget* control, int left, int top, int width, int height)
{
    QPoint origin;
    if (QWidget* parent = control->parentWidget(); parent && !control->isWindow())
        origin = ClientOrigin(parent);
    control->setGeometry(left + origin.x(), top + origin.y(), std::max(0, width), std::max(0, height));
}

QRect BoundsRect(const QWidget* control)
{
    QPoint origin;
    if (const QWidget* parent = control->parentWidget(); parent && !control->isWindow())
        origin = ClientOrigin(parent);
    return control->geometry().translated(-origin);
}

void SetAlign(QWidget* control, TAlign align)
{
    controlState(control).align = align;
    if (QWidget* parent = control->parentWidget(); parent && !control->isWindow())
        AlignControls(parent);
}

TAlign Align(const QWidget* control)
{
    const ControlState* state = findControlState(control);
    return state ? state->align : alNone;
}

void AlignControls(QWidget* parent)
{
    const QRect area = alignRect(parent);
    alignChildren(
        Rect::sized(area.left(), area.top(), area.width(), area.height()), childControls(parent),
        [](const QWidget* child) { return Align(child); },
        [](const QWidget* child) { return BoundsRect(child).height(); },
        [](QWidget* child, const Rect& box) {
            SetBounds(child, box.left, box.top, box.width(), box.height());
        });
}

void SetTabOrder(QWidget* control, int order)
{
    controlState(control).tabOrder = order;
    control->setFocusPolicy(isTabStop(control) ? Qt::StrongFocus : Qt::NoFocus);
}

int TabOrder(const QWidget* control)
{
    const ControlState* state = findControlState(control);
    return state ? state->tabOrder : -1;
}

QList<QWidget*> buildTabChain(QWidget* window)
{
    QList<QWidget*> stops;
    QList<QWidget*> others;
    collectTabStops(window, stops, others);
    for (QWidget* other : others)
        other->setFocusPolicy(Qt::NoFocus);
    for (QWidget* stop : stops) {
        stop->setFocusPolicy(Qt::StrongFocus);
        if (QWidget* proxy = stop->focusProxy())
            proxy->setFocusPolicy(Qt::StrongFocus);
    }
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    return stops;
}

void markLightweight(QWidget* control)
{
    controlState(control).lightweight = true;
}

bool isLightweight(const QWidget* control)
{
    const ControlState* state = findControlState(control);
    return state && state->lightweight;
}

void arrangeZOrder(QWidget* parent)
{
    const QList<QWidget*> children = childControls(parent);
    // Raising in order leaves the last raised in front: first the light-weight group, then the
    // windowed one above it.
    for (QWidget* child : children)
        if (isLightweight(child))
            child->raise();
    for (QWidget* child : children)
        if (!isLightweight(child))
            child->raise();
}

void arrangeZOrderWithin(QWidget* window)
{
    // Only controls: the inner parts of a Qt widget (a text area's viewport and scroll bars) keep
    // the stacking that their widget gave them.
    QList<QWidget*> children;
    for (QWidget* child : childControls(window))
        if (findControlState(child))
            children.append(child);
    if (children.isEmpty())
        return;
    arrangeZOrder(window);
    for (QWidget* child : children)
        arrangeZOrderWithin(child);
}

void SetCursor(QWidget* control, TCursor cursor)
{
    switch (cursor) {
    case crDefault:
        control->unsetCursor();
        break;
    case crArrow:
        control->setCursor(Qt::ArrowCursor);
        break;
    case crHandPoint:
        control->setCursor(Qt::PointingHandCursor);
        break;
    case crIBeam:
        control->setCursor(Qt::IBeamCursor);
        break;
    }
}

void SetHint(QWidget* control, const QString& hint, bool showHint, bool parentShowHint)
{
    ControlState& state = controlState(control);
    state.hint = hint;
    state.showHint = showHint;
    state.parentShowHint = parentShowHint;
    state.hasHintSettings = true;
    QEvent changed(QEvent::ToolTipChange);
    QCoreApplication::sendEvent(control, &changed);
}

namespace {

// The parent whose hint settings a control follows; none above the window.
const QWidget* hintParent(const QWidget* control)
{
    return control->isWindow() ? nullptr : control->parentWidget();
}

}  // namespace

bool effectiveShowHint(const QWidget* control)
{
    return effectiveShowHintOf(
        control, hintParent,
        [](const QWidget* w) {
            const ControlState* state = findControlState(w);
            return !state || state->parentShowHint;
        },
        [](const QWidget* w) {
            const ControlState* state = findControlState(w);
            return state && state->showHint;
        });
}

bool hasHintSettings(const QWidget* control)
{
    const ControlState* state = findControlState(control);
    return state && state->hasHintSettings;
}

QString effectiveHint(const QWidget* control)
{
    const QWidget* holder = nearestWithHint(control, hintParent, [](const QWidget* w) {
        const ControlState* state = findControlState(w);
        return state && !state->hint.isEmpty();
    });
    return holder ? findControlState(holder)->hint : QString();
}
