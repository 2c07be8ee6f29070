#pragma once
// What every control of the window shares, whatever Qt class carries it: the click event type,
// its place in its parent's client area, alignment, tab order, cursor and hint settings.
// The controls derive from different Qt classes (QWidget, QPlainTextEdit, QCheckBox), so these are
// free functions over QWidget, and the settings are a typed record (ControlState) that each
// control carries from the moment it is created.
#include "platform/ControlTypes.h"
#include "platform/Events.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>

// What a drawn control's setters share: a value it holds already changes nothing, a new one is
// stored and the control is painted again. Returns whether the value changed, for a setter that
// has more to do then.
template <class T>
bool assignAndUpdate(QWidget* control, T& field, const std::type_identity_t<T>& value)
{
    if (field == value)
        return false;
    field = value;
    control->update();
    return true;
}

// The settings that every control carries.
struct ControlState {
    TAlign align = alNone;
    int tabOrder = -1;  // -1: no tab stop
    QString hint;
    bool showHint = false;
    bool parentShowHint = true;
    bool hasHintSettings = false;  // SetHint was called
    bool lightweight = false;
    // A control that holds others (a panel) orders the tab traversal of its children but never
    // takes the focus itself. It keeps the origin of its client area (in its own widget
    // coordinates) and the pixels between that area's edge and its aligned children up to date.
    bool container = false;
    QPoint clientOrigin;
    int alignInset = 0;
    // The creation order: Qt reorders QObject::children() whenever a widget is raised or lowered,
    // so it cannot be read back from there once the stacking has been arranged.
    quint64 serial = 0;
};

// The control's record, made on first use. Each control class asks for it in its constructor, so
// that its serial is its creation order; a plain widget gets one when a setting is first written.
ControlState& controlState(QWidget* control);
// Called by each control class's constructor, so that the record and its serial exist from the
// control's creation on.
inline void registerControl(QWidget* control)
{
    controlState(control);
}
// The record, or none for a widget that was never made a control (a control's inner parts).
const ControlState* findControlState(const QWidget* control);

// The origin of a control's client area in its own widget coordinates: (2, 2) for a panel with a
// single border, (0, 0) for everything else. Children are placed relative to it.
QPoint ClientOrigin(const QWidget* control);
// The rectangle that aligned children share, in the control's client coordinates: the client area
// less a panel's bevels and border ring.
QRect alignRect(const QWidget* control);

// Place and read a control in its parent's client coordinates (Left, Top, Width, Height).
void SetBounds(QWidget* control, int left, int top, int width, int height);
QRect BoundsRect(const QWidget* control);

// Alignment is a live rule: an aligned control is placed by its parent when it is given its
// alignment and again whenever the parent is resized.
void SetAlign(QWidget* control, TAlign align);
TAlign Align(const QWidget* control);
// Lays out the aligned children of parent inside alignRect(parent), in creation order.
void AlignControls(QWidget* parent);

// Tab order among siblings; a control without one is no tab stop and never takes the focus.
void SetTabOrder(QWidget* control, int order);
int TabOrder(const QWidget* control);  // -1 when it has none
// Builds Qt's focus chain for the whole window from the tab orders (depth first, parents'
// order first) and returns the tab stops in that order.
QList<QWidget*> buildTabChain(QWidget* window);

// Light-weight controls (labels, backgrounds, colour buttons) are drawn on their parent's surface;
// windowed controls (panels, editors, check box, shadow buttons) lie in front of them. Each
// control class marks itself; arrangeZOrder stacks a parent's children by that rule, each group in
// creation order, later ones in front.
void markLightweight(QWidget* control);
bool isLightweight(const QWidget* control);
void arrangeZOrder(QWidget* parent);
// arrangeZOrder for window and every control inside it, parents first.
void arrangeZOrderWithin(QWidget* window);

// crDefault shows the parent's cursor.
void SetCursor(QWidget* control, TCursor cursor);

// Hints. A control with ParentShowHint follows its parent's ShowHint; a control without hint text
// shows the text of the nearest parent that has one. Setting them sends the control a
// QEvent::ToolTipChange, since the hint is what the window shows as the control's tooltip.
void SetHint(QWidget* control, const QString& hint, bool showHint, bool parentShowHint);
bool effectiveShowHint(const QWidget* control);
// Whether SetHint was called on this control (the hint timing treats such a control as one whole).
bool hasHintSettings(const QWidget* control);
QString effectiveHint(const QWidget* control);
