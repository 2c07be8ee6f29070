#pragma once
// A top-level window: its border style, stay-on-top style, stored place and fixed client size.
// Its aligned children are laid out whenever it is resized; at its first activation the focus
// goes to the first tab stop.
#include "Controls.h"
#include "Fonts.h"

#include <QWidget>

enum TFormStyle { fsNormal, fsStayOnTop };

// A window's own settings in its stored layout. Its own colour is never stored: the window's
// panels cover it.
struct TFormSettings {
    const char* Name = nullptr;
    QString Caption{};
    TBorderStyle BorderStyle = bsSingle;
    TFormStyle FormStyle = fsNormal;
    int Left = 0, Top = 0, ClientWidth = 0, ClientHeight = 0;
    TFontSpec Font = windowFont();
};

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    void applySettings(const TFormSettings& settings);

    void SetCaption(const QString& caption);
    // bsNone: a frameless pop-up window whose outer size is its client size.
    void SetBorderStyle(TBorderStyle style);
    void SetFormStyle(TFormStyle style);
    // The stored place, used as it is, and the client size, never resizable by the user.
    void setPlacement(int Left, int Top, int ClientWidth, int ClientHeight);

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
};
