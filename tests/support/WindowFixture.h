#pragma once
// The window as start-up makes it (an application object, then createTremaluxWindow), on the
// offscreen platform, with the error report and the shell captured: no message box waits for a
// click and no browser starts, and a test can read what each was given. clickAt and moveTo go
// through the window, so Qt finds the control under the pointer itself and the stacking of the
// controls takes part.
#include "platform/Shell.h"
#include "ui/Unit1.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

class QWindow;

struct ShellCall {
    HWND hwnd;
    bool operationIsNull;
    std::string file;
    bool parametersAreNull;
    bool directoryIsNull;
    int showCommand;
};

struct ErrorReport {
    QString title;
    QString text;
};

class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    // Shows the window and waits until it is on the screen and active.
    bool show() const;

    QWindow* window() const;

    // A left click at a point of the window, in window coordinates, and a move of the pointer there.
    void clickAt(QPoint point) const;
    void moveTo(QPoint point) const;

    // The control of the layout that the widget at a window point belongs to (Form1 where none is).
    static QWidget* controlAt(QPoint point);
    // The control of that name, or Form1 for "Form1".
    static QWidget* control(const QString& name);
    // A point of the window where the control can be reached by the pointer: its centre, or for
    // the controls mostly covered by others a spot that they alone occupy.
    static QPoint probePoint(const QString& name);
    // The lines of the text area.
    static QStringList lines();

    std::unique_ptr<TApplication> app;
    std::vector<ErrorReport> reports;
    std::vector<ShellCall> shellCalls;
};

// The base of a Qt Test class that works on the window: before each test function the window is
// made and shown (a failure there fails that test function), and after it the window goes.
class WindowTestBase : public QObject {
    Q_OBJECT

protected:
    // What a test class prepares on the shown window before each of its test functions; a failed
    // check in it fails that test function.
    virtual void prepareWindow() {}

    std::unique_ptr<WindowFixture> f;

private slots:
    void init();
    void cleanup();
};

// The names of the window's controls, read from its stored layout, in the order it creates them.
const QStringList& layoutControls();
