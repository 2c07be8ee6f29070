#include "platform/InputWatcher.h"

#include "platform/HintController.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

InputWatcher::InputWatcher(QObject* application) : QObject(application)
{
    application->installEventFilter(this);
}

InputWatcher* InputWatcher::instance()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    // One for each QApplication, kept as its child: it lives exactly as long as the events it
    // watches, and tests that make one application object after another keep one count.
    if (auto* watcher = application->findChild<InputWatcher*>(QString(), Qt::FindDirectChildrenOnly))
        return watcher;
    return new InputWatcher(application);
}

void InputWatcher::setHints(HintController* controller)
{
    hints = controller;
}

bool InputWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Qt makes a press a double click by time and distance alone, whatever was under the
        // pointer the first time. Each press reaches its top-level window exactly once, before any
        // widget sees it, so counting there tells a control whether the press before its own was
        // its own too.
        if (watched->isWindowType() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            ++presses;
        break;
    case QEvent::MouseMove:
        if (watched->isWindowType())
            windowPointerMoved(watched, static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::ThemeChange:
        // Qt takes the desktop's font again at a theme change (a desktop changing its font) only
        // while the program has never set the application's font; once it has, even to the same
        // font, Qt keeps that font for good. The change reaches every window.
        if (followingDesktopFont && watched->isWindowType()) {
            const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
            if (QGuiApplication::font() != desktop)
                QGuiApplication::setFont(desktop);
        }
        break;
    default:
        break;
    }
    return hints && hints->inputEvent(watched, event);
}

// While the left button is held, Qt's grab sends every move to the control that took the press
// and holds back the enter and leave events of all others. Every move reaches its top-level window
// once, before any control sees it, wherever the grab sends it on: there the window's controls
// can hear where the pointer is now.
void InputWatcher::windowPointerMoved(QObject* window, const QPoint& position)
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&InputWatcher::pointerMovedInWindow);
    if (!isSignalConnected(signal))
        return;
    // The widget whose native window this is.
    QWidget* top = QWidget::find(static_cast<QWindow*>(window)->winId());
    if (!top)
        return;
    emit pointerMovedInWindow(top, top->childAt(position));
}
