#pragma once
// The real window as start-up makes it (an application object, then CreateForm into Form1),
// shown on the offscreen platform, with the error report and the shell captured: no message box
// waits for a click and no browser starts, and a test can read what each was given.
#include "Shell.h"
#include "Unit1.h"

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

class DesktopFixture {
public:
    DesktopFixture()
    {
        static int argc = 1;
        static char name[] = "tst_desktop";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<TApplication>(argc, argv);
        Application->Initialize();
        Application->SetTitle("TREMALUX");
        Application->CreateForm(Form1);
        Application->setErrorReporter(
            [this](const QString&, const QString& text) { reports.push_back(text); });
        SetShellExecuteSpy([this](HWND, const char*, const char* file, const char*, const char*, int) {
            opened.push_back(file ? file : "");
            return true;
        });
    }

    ~DesktopFixture()
    {
        SetShellExecuteSpy(nullptr);
        delete Form1;
        Form1 = nullptr;
        app.reset();
    }

    DesktopFixture(const DesktopFixture&) = delete;
    DesktopFixture& operator=(const DesktopFixture&) = delete;

    bool Show() const
    {
        Form1->show();
        return QTest::qWaitForWindowExposed(Form1);
    }

    static QWidget* Control(const QString& name) { return Form1->findChild<QWidget*>(name); }

    std::unique_ptr<TApplication> app;
    std::vector<QString> reports;
    std::vector<std::string> opened;
};
