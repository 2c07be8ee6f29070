#pragma once
// A transparent text label: only its caption is drawn, over whatever lies beneath. It sizes
// itself to its caption in its font, keeping its left and top.
#include "platform/qt/Clickable.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"

#include <QPointer>
#include <QWidget>

class TLabel : public Clickable<QWidget> {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return caption; }
    void setFontSpec(const FontSpec& spec);
    // Resizes to the caption's extent in the current font.
    void AdjustBounds();

    // The control that this label captions. Only the relation is kept, for a screen reader to
    // learn; the label behaves the same with or without one.
    void SetFocusControl(QWidget* control);
    QWidget* FocusControl() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption;
    QPointer<QWidget> focusControl;
};
