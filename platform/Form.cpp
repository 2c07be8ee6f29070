#include "Form.h"

#include "Application.h"

#include <QCloseEvent>
#include <QCoreApplication>

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
}

void TForm::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    // A frameless top-level window, not a tool window or pop-up: it keeps its taskbar entry.
    setWindowFlag(Qt::FramelessWindowHint, style == bsNone);
}

void TForm::SetFormStyle(TFormStyle style)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, style == fsStayOnTop);
}

void TForm::SetPlacement(int Left, int Top, int ClientWidth, int ClientHeight)
{
    move(Left, Top);
    setFixedSize(ClientWidth, ClientHeight);
}

void TForm::Close()
{
    close();
}

WId TForm::Handle()
{
    return winId();
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignControls(this);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!activatedOnce) {
        // Focus policies and the chain must be right before the first key or click arrives; the
        // focus widget set here takes the focus when the window is activated.
        const QList<QWidget*> chain = BuildTabChain(this);
        if (!chain.isEmpty() && !focusWidget())
            chain.first()->setFocus(Qt::OtherFocusReason);
    }
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !activatedOnce) {
        activatedOnce = true;
        const QList<QWidget*> chain = BuildTabChain(this);
        if (!chain.isEmpty())
            chain.first()->setFocus(Qt::ActiveWindowFocusReason);
    }
    const bool handled = QWidget::event(event);
    // Closing the main form ends the application rather than only hiding the window.
    if (event->type() == QEvent::Close && event->isAccepted() && Application
        && Application->MainForm() == this)
        Application->Terminate();
    return handled;
}
