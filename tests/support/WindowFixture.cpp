#include "tests/support/WindowFixture.h"

#include "ui/Program.h"
#include "ui/Unit1Layout.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

WindowFixture::WindowFixture()
{
    // Used only where no QApplication exists yet; a test's main usually makes one first.
    static int argc = 1;
    static char name[] = "tremalux-test";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<TApplication>(argc, argv);
    createTremaluxWindow();
    const auto keepReport = [this](const QString& title, const QString& text) {
        reports.push_back({title, text});
    };
    Application->setErrorReporter(keepReport);
    setShellExecuteSpy(
        [this](HWND hwnd, const char* op, const char* file, const char* params, const char* dir, int show) {
            shellCalls.push_back(
                {hwnd, op == nullptr, file ? file : "", params == nullptr, dir == nullptr, show});
            return true;  // never start a browser
        });
}

WindowFixture::~WindowFixture()
{
    setShellExecuteSpy(nullptr);
    delete Form1;
    Form1 = nullptr;
    app.reset();
}

bool WindowFixture::show() const
{
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return false;
    Form1->activateWindow();
    return QTest::qWaitForWindowActive(Form1);
}

QWindow* WindowFixture::window() const
{
    return Form1->windowHandle();
}

void WindowFixture::clickAt(QPoint point) const
{
    QTest::mouseClick(window(), Qt::LeftButton, {}, point);
}

void WindowFixture::moveTo(QPoint point) const
{
    QTest::mouseMove(window(), point);
}

QWidget* WindowFixture::controlAt(QPoint point)
{
    for (QWidget* w = Form1->childAt(point); w; w = w->parentWidget())
        if (layoutControls().contains(w->objectName()))
            return w;
    return Form1;
}

QWidget* WindowFixture::control(const QString& name)
{
    return name == QLatin1String("Form1") ? Form1 : Form1->findChild<QWidget*>(name);
}

QPoint WindowFixture::probePoint(const QString& name)
{
    QWidget* target = control(name);
    QPoint local = target->rect().center();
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
    return target->mapTo(Form1, local);
}

QStringList WindowFixture::lines()
{
    QStringList lines;
    for (int i = 0; i < Form1->RichEdit1->Lines.Count(); ++i)
        lines.append(Form1->RichEdit1->Lines[i]);
    return lines;
}

void WindowTestBase::init()
{
    f = std::make_unique<WindowFixture>();
    QVERIFY(f->show());
    prepareWindow();
}

void WindowTestBase::cleanup()
{
    f.reset();
}

const QStringList& layoutControls()
{
    static const QStringList names = [] {
        QStringList all;
        for (const auto& row : form1Layout())
            all.append(QString::fromLatin1(row.Name));
        return all;
    }();
    return names;
}
