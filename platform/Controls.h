#pragma once
// What every control of the window shares, whatever Qt class carries it: the click event type,
// its place in its parent's client area, alignment, tab order, cursor and hint settings.
// They are free functions over QWidget, kept in dynamic properties, because the controls derive
// from different Qt classes (QWidget, QPlainTextEdit, QCheckBox).
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TAlign { alNone, alTop, alClient };
enum TBorderStyle { bsNone, bsSingle };
enum TCursor { crDefault, crArrow, crHandPoint, crIBeam };

// The origin of a control's client area in its own widget coordinates: (2, 2) for a panel with a
// single border, (0, 0) for everything else. Children are placed relative to it.
QPoint ClientOrigin(const QWidget* control);
// The rectangle that aligned children share, in the control's client coordinates: the client area
// less a panel's bevels and border ring.
QRect alignRect(const QWidget* control);

// Place and read a control in its parent's client coordinates (Left, Top, Width, Height).
void SetBounds(QWidget* control, int Left, int Top, int Width, int Height);
QRect BoundsRect(const QWidget* control);

// Alignment: an aligned control is laid out by its parent whenever the parent is laid out.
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

// crDefault shows the parent's cursor.
void SetCursor(QWidget* control, TCursor cursor);

// Hints. A control with ParentShowHint follows its parent's ShowHint; a control without hint text
// shows the text of the nearest parent that has one.
void SetHint(QWidget* control, const QString& Hint, bool ShowHint, bool ParentShowHint);
bool effectiveShowHint(const QWidget* control);
// Whether SetHint was called on this control (the hint timing treats such a control as one whole).
bool hasHintSettings(const QWidget* control);
QString effectiveHint(const QWidget* control);
