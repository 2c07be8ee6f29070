#pragma once
// A transparent text label: only its caption is drawn, over whatever lies beneath. It sizes
// itself to its caption in its font, keeping its left and top. FocusControl names the control
// the caption is for; nothing here acts on it, a screen reader learns from it what the caption
// labels.
#include "Controls.h"
#include "Fonts.h"

#include <QPointer>
#include <QWidget>

class TLabel : public QWidget {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return caption; }
    void SetFontSpec(const TFontSpec& spec);
    // Resizes to the caption's extent in the current font.
    void AdjustBounds();

    void SetFocusControl(QWidget* control);
    QWidget* FocusControl() const;

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption;
    TClickTracker clicks;
    QPointer<QWidget> focusControl;
};
