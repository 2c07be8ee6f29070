#pragma once
// The one watcher of the application's input: every event of the application passes it before it
// reaches its receiver, and what the controls need to know of events that are not their own comes
// from here. Four things watch that way:
//
// - the count of left presses (leftPresses), asked by the shadow buttons, which tell their own
//   double click from a quick click just after a click beside them;
// - the pointer's moves over a top-level window (pointerMovedInWindow), to which the colour
//   buttons subscribe, which follow the pointer while the press that Qt's grab serves was
//   elsewhere;
// - the desktop's font (followDesktopFont), which the program takes itself at a theme change once
//   it has set the application's font;
// - the hints (setHints), which time themselves from the pointer and swallow Qt's own tooltip
//   event.
//
// An event reaches them in that order, and none of them keeps it from another: the first three
// read events sent to a window (a QWindow, which gets a press, a move or a theme change before
// any widget in it), the hints those sent to a widget, and the hints alone swallow an event, so
// they come last.
#include <QObject>
#include <QPoint>
#include <QPointer>

class HintController;
class QWidget;

class InputWatcher : public QObject {
    Q_OBJECT
public:
    // The watcher of the running QApplication, made on the first call (the application object
    // makes it before any control; a test that makes controls without one gets it from the first
    // control that asks) and gone with the QApplication. Null without a QApplication.
    static InputWatcher* instance();

    // How many left presses have reached a top-level window so far.
    long long leftPresses() const { return presses; }

    // From now on, at every theme change, the application's font becomes the desktop's general
    // font, as Qt makes it for a program that has never set the application's font.
    void followDesktopFont() { followingDesktopFont = true; }

    // The hints that watch the input from now on (none: no hints).
    void setHints(HintController* controller);

signals:
    // A mouse move reached the top-level window, before any control in it. under is the control
    // the pointer is over as Qt would send it enter and leave events without a grab: the topmost
    // visible child at the pointer, or null over the window itself. Sent only while something
    // listens.
    void pointerMovedInWindow(QWidget* window, QWidget* under);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit InputWatcher(QObject* application);
    void windowPointerMoved(QObject* window, const QPoint& position);

    long long presses = 0;
    bool followingDesktopFont = false;
    QPointer<HintController> hints;
};
