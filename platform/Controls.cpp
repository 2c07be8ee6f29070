#include "Controls.h"

#include "Panel.h"

#include <QCursor>
#include <QVariant>
#include <algorithm>
#include <climits>

// The shared settings live in dynamic properties so that any Qt widget can carry them.
namespace {

constexpr const char* AlignProperty = "tremaluxAlign";
constexpr const char* TabOrderProperty = "tremaluxTabOrder";
constexpr const char* LightweightProperty = "tremaluxLightweight";
constexpr const char* SerialProperty = "tremaluxSerial";
constexpr const char* HintProperty = "tremaluxHint";
constexpr const char* ShowHintProperty = "tremaluxShowHint";
constexpr const char* ParentShowHintProperty = "tremaluxParentShowHint";

// Qt reorders QObject::children() whenever a widget is raised or lowered, so the creation order
// cannot be read back from it once the z-order has been arranged. Each child gets a serial number
// the first time we look at its parent, while children() still holds the creation order; later
// children get later serials.
quint64 nextSerial = 1;

quint64 serial(QWidget* child)
{
    QVariant v = child->property(SerialProperty);
    if (!v.isValid()) {
        v = QVariant::fromValue<quint64>(nextSerial++);
        child->setProperty(SerialProperty, v);
    }
    return v.value<quint64>();
}

// The child controls of parent (no top-level windows) in creation order.
QList<QWidget*> childControls(QWidget* parent)
{
    QList<QWidget*> result;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow()) {
            serial(child);
            result.append(child);
        }
    }
    std::stable_sort(result.begin(), result.end(),
                     [](QWidget* a, QWidget* b) { return serial(a) < serial(b); });
    return result;
}

// A panel orders the tab traversal of its children but never takes the focus itself.
bool isContainer(const QWidget* control)
{
    return qobject_cast<const TPanel*>(control) != nullptr || control->isWindow();
}

bool isTabStop(const QWidget* control)
{
    return TabOrder(control) >= 0 && !isContainer(control);
}

void collectTabStops(QWidget* parent, QList<QWidget*>& stops, QList<QWidget*>& others)
{
    QList<QWidget*> children = childControls(parent);
    std::stable_sort(children.begin(), children.end(), [](QWidget* a, QWidget* b) {
        const int ta = TabOrder(a) < 0 ? INT_MAX : TabOrder(a);
        const int tb = TabOrder(b) < 0 ? INT_MAX : TabOrder(b);
        return ta < tb;
    });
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

QPoint ClientOrigin(const QWidget* control)
{
    if (const auto* panel = qobject_cast<const TPanel*>(control); panel && panel->BorderStyle() == bsSingle)
        return {2, 2};
    return {0, 0};
}

QRect alignRect(const QWidget* control)
{
    const QPoint origin = ClientOrigin(control);
    QRect client(0, 0, control->width() - 2 * origin.x(), control->height() - 2 * origin.y());
    if (const auto* panel = qobject_cast<const TPanel*>(control)) {
        const int inset = panel->bevelAndBorder();
        client.adjust(inset, inset, -inset, -inset);
    }
    if (client.width() < 0)
        client.setWidth(0);
    if (client.height() < 0)
        client.setHeight(0);
    return client;
}

void SetBounds(QWidget* control, int Left, int Top, int Width, int Height)
{
    QPoint origin;
    if (QWidget* parent = control->parentWidget(); parent && !control->isWindow())
        origin = ClientOrigin(parent);
    control->setGeometry(Left + origin.x(), Top + origin.y(), std::max(0, Width), std::max(0, Height));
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
    control->setProperty(AlignProperty, int(align));
    if (QWidget* parent = control->parentWidget(); parent && !control->isWindow())
        AlignControls(parent);
}

TAlign Align(const QWidget* control)
{
    const QVariant v = control->property(AlignProperty);
    return v.isValid() ? TAlign(v.toInt()) : alNone;
}

void AlignControls(QWidget* parent)
{
    QRect rest = alignRect(parent);
    const QList<QWidget*> children = childControls(parent);
    // Top-aligned controls take their height off the top of what is left, then the client-aligned
    // ones share the remainder.
    for (QWidget* child : children) {
        if (Align(child) != alTop)
            continue;
        const int height = std::min(BoundsRect(child).height(), rest.height());
        SetBounds(child, rest.left(), rest.top(), rest.width(), height);
        rest.setTop(rest.top() + height);
    }
    for (QWidget* child : children) {
        if (Align(child) == alClient)
            SetBounds(child, rest.left(), rest.top(), rest.width(), rest.height());
    }
}

void SetTabOrder(QWidget* control, int order)
{
    control->setProperty(TabOrderProperty, order);
    control->setFocusPolicy(isTabStop(control) ? Qt::StrongFocus : Qt::NoFocus);
}

int TabOrder(const QWidget* control)
{
    const QVariant v = control->property(TabOrderProperty);
    return v.isValid() ? v.toInt() : -1;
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
    control->setProperty(LightweightProperty, true);
}

bool isLightweight(const QWidget* control)
{
    return control->property(LightweightProperty).toBool();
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

void SetHint(QWidget* control, const QString& Hint, bool ShowHint, bool ParentShowHint)
{
    control->setProperty(HintProperty, Hint);
    control->setProperty(ShowHintProperty, ShowHint);
    control->setProperty(ParentShowHintProperty, ParentShowHint);
}

bool effectiveShowHint(const QWidget* control)
{
    // Following the parent is the default; the window itself shows no hint unless told to.
    for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant follows = w->property(ParentShowHintProperty);
        const bool followsParent = follows.isValid() ? follows.toBool() : true;
        if (!followsParent || w->isWindow() || !w->parentWidget())
            return w->property(ShowHintProperty).toBool();
    }
    return false;
}

bool hasHintSettings(const QWidget* control)
{
    return control->property(ShowHintProperty).isValid();
}

QString effectiveHint(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QString hint = w->property(HintProperty).toString();
        if (!hint.isEmpty())
            return hint;
    }
    return {};
}
