#pragma once
// The window as start-up makes it (an application object, then CreateForm into Form1), shown on
// the offscreen platform, with the error report and the shell captured so that a test can read
// what they were given. Clicks go through the window (QTEST_QPA_MOUSE_HANDLING), so Qt finds the
// control under the pointer itself and the stacking of the controls takes part.
#ifndef QTEST_QPA_MOUSE_HANDLING
#define QTEST_QPA_MOUSE_HANDLING
#endif

#include "Shell.h"
#include "Unit1.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    WindowFixture()
    {
        static int argc = 1;
        static char name[] = "tst_ui";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<TApplication>(argc, argv);
        Application->Initialize();
        Application->SetTitle("TREMALUX");
        Application->CreateForm(Form1);
        Application->setErrorReporter([this](const QString& title, const QString& text) {
            reports.push_back({title, text});
        });
        SetShellExecuteSpy([this](HWND hwnd, const char* op, const char* file, const char* params,
                                  const char* dir, int show) {
            shellCalls.push_back(
                {hwnd, op == nullptr, file ? file : "", params == nullptr, dir == nullptr, show});
            return true;  // never start a browser
        });
    }

    ~WindowFixture()
    {
        SetShellExecuteSpy(nullptr);
        delete Form1;
        Form1 = nullptr;
        app.reset();
    }

    // Shows the window and waits until it is on the screen and active.
    bool Show()
    {
        Form1->show();
        if (!QTest::qWaitForWindowExposed(Form1))
            return false;
        Form1->activateWindow();
        return QTest::qWaitForWindowActive(Form1);
    }

    QWindow* Window() const { return Form1->windowHandle(); }

    // A left click at a point of the window, in window coordinates.
    void ClickAt(QPoint point) const { QTest::mouseClick(Window(), Qt::LeftButton, {}, point); }
    void MoveTo(QPoint point) const { QTest::mouseMove(Window(), point); }

    // The control of the layout (a widget with a name) that the widget at a window point belongs to.
    static QWidget* ControlAt(QPoint point)
    {
        for (QWidget* w = Form1->childAt(point); w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w;
        return Form1;
    }

    static QWidget* Control(const QString& name)
    {
        return name == QLatin1String("Form1") ? Form1 : Form1->findChild<QWidget*>(name);
    }

    // A point of the window where each control can be reached by the pointer: its centre, or for
    // the controls mostly covered by others a spot that they alone occupy.
    static QPoint ProbePoint(const QString& name)
    {
        QWidget* control = Control(name);
        QPoint local = control->rect().center();
        if (name == QLatin1String("Panel1"))
            local = {1, 1};  // its 3-D edge
        else if (name == QLatin1String("Panel2"))
            local = {1, 100};
        else if (name == QLatin1String("Background1"))
            local = {20, 20};  // left of the title
        else if (name == QLatin1String("Background2"))
            local = {197, 109};  // between the text area and the row of editors
        else if (name == QLatin1String("Panel3"))
            local = {72, 33};  // right of the button column
        return control->mapTo(Form1, local);
    }

    static QStringList Lines()
    {
        QStringList lines;
        for (int i = 0; i < Form1->RichEdit1->Lines.Count(); ++i)
            lines.append(Form1->RichEdit1->Lines[i]);
        return lines;
    }

    std::unique_ptr<TApplication> app;
    std::vector<ErrorReport> reports;
    std::vector<ShellCall> shellCalls;
};

inline const QStringList& AllControls()
{
    static const QStringList names{"Panel1",         "Background1",   "Label3",        "Panel2",
                                   "Background2",    "Label2",        "Label1",        "Color95Button1",
                                   "Color95Button2", "SpinEdit1",     "SpinEdit2",     "RichEdit1",
                                   "Panel3",         "ShadowButton1", "ShadowButton2", "ShadowButton3",
                                   "ShadowButton4",  "ShadowButton5", "CheckBox1"};
    return names;
}
