#pragma once
// Times (HintTiming, platform/HintController.h) and shows the hints of the whole application in
// one place. Qt's own tooltip events are
// swallowed and the hint has a window of its own, since Qt's tooltip hides itself whenever any
// widget is left (a hint would vanish when the pointer crosses from a spin editor's field to its
// arrows). Pointer movement alone starts the single-shot timers, so nothing runs while the pointer
// rests after a hint has come and gone.
#include "platform/HintController.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

class QLabel;

class HintController : public QObject {
    Q_OBJECT
public:
    HintController(int hintPause, int hintShortPause, int hintHidePause, QObject* parent = nullptr);
    ~HintController() override;

    int pendingDelay() const { return showTimer.isActive() ? showTimer.interval() : -1; }
    int pendingHideDelay() const { return hideTimer.isActive() ? hideTimer.interval() : -1; }
    QWidget* shownControl() const { return timing.showing() ? control.data() : nullptr; }
    QString shownText() const { return timing.showing() ? text : QString(); }
    // The window the hints are drawn in (none before the first hint); only this controller shows
    // and hides it.
    QWidget* window() const;

    // The control whose hint settings apply at a widget: the widget itself or the nearest parent
    // that carries hint settings (inner parts such as an editor's field belong to their control).
    static QWidget* hintOwner(QWidget* widget);

    // An event of the application on its way to watched, as the application's input watcher
    // passes it on (platform/InputWatcher.h). True when the hints swallow it.
    bool inputEvent(QObject* watched, QEvent* event);

private:
    void pointerMoved(QWidget* widget, const QPoint& globalPos);
    void cancel();
    void showHint();
    void hideHint();
    void placeHint();
    void perform(const HintTiming::Action& action);
    QLabel& label();

    HintTiming timing;
    QTimer showTimer;
    QTimer hideTimer;
    QPointer<QWidget> control;
    QPoint pointer;
    QString text;  // the hint that shows
    std::unique_ptr<QLabel> hintLabel;
};
