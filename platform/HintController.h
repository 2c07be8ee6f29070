#pragma once
// Times and shows the hints of the whole application in one place. Qt's own tooltip events are
// swallowed and the hint has a window of its own, since Qt's tooltip hides itself whenever any
// widget is left (a hint would vanish when the pointer crosses from a spin editor's field to its
// arrows). Pointer movement alone starts the single-shot timers, so nothing runs while the pointer
// rests after a hint has come and gone.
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
    HintController(int pause, int shortPause, int hidePause, QObject* parent = nullptr);
    ~HintController() override;

    int PendingDelay() const { return showTimer.isActive() ? showTimer.interval() : -1; }
    int PendingHideDelay() const { return hideTimer.isActive() ? hideTimer.interval() : -1; }
    QWidget* ShownControl() const { return state == Showing ? control.data() : nullptr; }
    QString ShownText() const { return state == Showing ? shownText : QString(); }
    // The window the hints are drawn in (none before the first hint); only this controller shows
    // and hides it.
    QWidget* Window() const;

    // The control whose hint settings apply at a widget: the widget itself or the nearest parent
    // that carries hint settings (inner parts such as an editor's field belong to their control).
    static QWidget* HintOwner(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum State { Idle, Waiting, Showing, Done };
    void PointerMoved(QWidget* widget, const QPoint& globalPos);
    void Cancel();
    void Show();
    void Hide();
    QLabel& HintWindow();

    const int pause;
    const int shortPause;
    QTimer showTimer;
    QTimer hideTimer;
    QPointer<QWidget> control;
    QPoint pointer;
    QString shownText;
    State state = Idle;
    std::unique_ptr<QLabel> window;
};
