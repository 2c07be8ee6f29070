#pragma once
// The Qt form: a top-level widget with the border style, stay-on-top style, stored place and fixed
// client size of its settings (platform/Form.h). Its aligned children are laid out whenever it is resized; at
// its first activation the focus goes to the first tab stop, unless a click has just put it elsewhere. A
// window manager that moves it, resizes it or makes it full screen or maximized sees it put itself back; one
// that takes a stay-on-top window out of the top layer sees it ask for that layer again.
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Form.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

class QIcon;
// The program's icon as the Qt form takes it.
using ProgramIcon = QIcon;
class X11LayerWatch;
class X11DestroyWatch;

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    void applySettings(const TFormSettings& settings);

    void SetCaption(const QString& caption);
    // The window's icon, and with it the application's (the one its taskbar entry shows), and the
    // icon's name, the short text a window manager shows for the window while it is iconified.
    void setIconAndName(const QIcon& icon, const String& iconName);
    // bsNone: a frameless pop-up window whose outer size is its client size.
    void SetBorderStyle(TBorderStyle style);
    void SetFormStyle(TFormStyle style);
    // The stored place, used as it is where the window fits in the available area of its screen,
    // and the client size, never resizable by the user. Where part of the window would lie outside
    // that area (a scaled screen, a smaller one), the window moves in just far enough to fit, its
    // size unchanged, and that is the place it keeps.
    void setPlacement(int left, int top, int clientWidth, int clientHeight);
    // The window puts itself back there when the window manager moves, resizes, maximizes or
    // makes it full screen, and with fsStayOnTop asks for the top layer again when the window
    // manager takes it out (on X11): at most this many times in one round, a round ending once
    // the window system has reported no change for this many milliseconds. A round that ends with
    // the window away from its place, size or layer gets one put-back more, and what the window
    // system reports within a round's length after that still belongs to the round, so a window
    // manager that undoes it keeps its way until its next change.
    static constexpr int maxPutBacksInARound = 5;
    static constexpr int putBackRoundMs = 1000;

    // Closing the main form ends the application.
    void Close();
    // The native window handle, passed to the shell as owner window.
    WId Handle();

    // The one step after every control exists: stacks the controls by the z-order rule and builds
    // the tab chain, both in creation order. A window that never calls it gets its tab chain at
    // its first show; either way the chain is built once.
    void arrangeControls();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    const QList<QWidget*>& tabChain();

    bool activatedOnce = false;
    bool tabChainBuilt = false;
    QList<QWidget*> tabStops;
    // The widget that held the focus when the window was first shown: a different one at the
    // first activation was given by the click that activated the window.
    QPointer<QWidget> focusAtShow;
    bool focusGivenSinceShow() const;

    // Holding the stored place and the top layer against the window manager.
    void notePlacementChange(const QEvent* event);
    void noteWindowSystemChange();
    void checkLayer();
    void putBack();
    void endRound();
    bool awayFromPlacement() const;
    void restorePlacement();
    static QRect fittedToScreen(const QRect& place);
    QRect placement;  // empty until setPlacement
    bool putBackPending = false;
    int putBacksInRound = 0;
    QElapsedTimer lastReport;  // since the window system last reported a change
    QTimer roundEnd;  // runs out when the window system has been quiet for a round's length
    bool lastWordGiven = false;  // the put-back at the end of this round is done
    QElapsedTimer lastWord;  // since then

    // The window manager's reports of the window's layer, on X11.
    std::unique_ptr<X11LayerWatch> layerWatch;
    // Another client destroying the window closes it (on X11).
    std::unique_ptr<X11DestroyWatch> destroyWatch;
    bool layerCheckPending = false;
    bool outOfTopLayer = false;  // as last reported: a stay-on-top window below the top layer
};
