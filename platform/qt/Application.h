#pragma once
// The application object: start-up hook, title, main form, message loop, minimize, and the one
// place where clicks reach handlers. An error escaping a handler is caught there and shown by the
// default error report, so Qt never sees an exception. It also times hints itself, since Qt's
// tooltip delays differ from the ones the window wants. The application's input goes through one
// watcher, which it makes before any control (platform/InputWatcher.h): the hints and every
// control that needs to see events that are not its own watch the input there.
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Form.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QApplication;
class HintController;
class X11ConnectionWatch;

class TApplication : public QObject {
    Q_OBJECT
public:
    // Takes over the QApplication that the program has made (ui/Program.h makes it with
    // session/QtApplication.h). Where there is none yet it makes a plain one from argc and argv:
    // that serves the tests alone, which build controls without the program's start-up.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();
    QString Title() const;
    void SetTitle(const QString& title);

    // Creates the form; the first form created becomes the main form. The application owns the
    // forms it creates and destroys those still there when it ends.
    template <class T>
    void CreateForm(T*& reference)
    {
        reference = new T(nullptr);
        registerForm(reference);
    }
    TForm* MainForm() const { return mainForm; }

    // Shows the main form and runs the message loop until the main form closes. Returns 0.
    int Run();
    // Minimizes the whole application; nothing when it is minimized already.
    void Minimize();
    void Terminate();

    void ShowException(const std::exception& error) noexcept;
    // The report's text: the message, with a full stop added when its last character sorts after ".".
    static QString errorReportText(const QString& message);
    // The default report is a modal message box titled with Title(), error icon, OK. Tests replace it.
    using ErrorReporter = std::function<void(const QString& title, const QString& text)>;
    void setErrorReporter(ErrorReporter reporter);

    // Hint timing, in milliseconds.
    static constexpr int HintPause = 500;
    static constexpr int HintShortPause = 50;
    static constexpr int HintHidePause = 2500;

private:
    // Tests read the hint timing's state through it (tests/support/ApplicationTestAccess.h).
    friend struct ApplicationTestAccess;

    void registerForm(TForm* form);

    std::unique_ptr<QApplication> ownApp;  // the plain one made here, if any
    QList<QPointer<TForm>> forms;
    QPointer<TForm> mainForm;
    QString title;
    ErrorReporter reporter;
    std::unique_ptr<HintController> hints;
    std::unique_ptr<X11ConnectionWatch> connectionWatch;
};
