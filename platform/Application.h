#pragma once
// The application object: start-up hook, title, main form, message loop, minimize, and the one
// place where clicks reach handlers. An error escaping a handler is caught there and shown by the
// default error report, so Qt never sees an exception. It also times hints itself, since Qt's
// tooltip delays differ from the ones the window wants.
#include "platform/Controls.h"
#include "platform/Form.h"

#include <QByteArrayList>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QApplication;
class HintController;

class TApplication : public QObject {
    Q_OBJECT
public:
    // Creates the QApplication unless one exists already (tests make their own), with the
    // process's start-up of Startup.h: it takes only the program's name from argv (asking for X11
    // on a Wayland desktop when the user chose no platform), loads neither the desktop's theme
    // plugin, unless the user names a theme, nor an input method (session/Environment.h), and
    // turns the toolkit's abort on a platform that cannot start into a one-line message and exit
    // code 1.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();
    QString Title() const;
    void SetTitle(const QString& title);

    // Creates the form; the first form created becomes the main form. The application owns the
    // forms it creates and destroys those still there when it ends.
    template <class T>
    void CreateForm(T*& Reference)
    {
        Reference = new T(nullptr);
        registerForm(Reference);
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

    // What the QApplication is made with: it keeps referring to them, so they outlive it.
    int qtArgc = 0;
    QByteArrayList qtArguments;
    std::vector<char*> qtArgv;
    std::unique_ptr<QApplication> ownApp;
    QList<QPointer<TForm>> forms;
    QPointer<TForm> mainForm;
    QString title;
    ErrorReporter reporter;
    std::unique_ptr<HintController> hints;
};

// The one application object, set while a TApplication exists.
extern TApplication* Application;

// Runs handler(Sender), the one way a click reaches its handler: an exception escaping it goes to
// Application->ShowException, or with no application object to the error stream in the same
// words. Every control's OnClick goes through here. An empty handler does nothing.
void dispatchClick(const TNotifyEvent& handler, TObject* Sender) noexcept;
