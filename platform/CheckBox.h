#pragma once
// A two-state check box with its caption at the right, on a ground of its own colour. Toggled by a
// click on box or caption, or by Space while it has the focus; never greyed; runs no handler.
#include "Colors.h"
#include "Controls.h"
#include "Fonts.h"

#include <QCheckBox>

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr);

    bool Checked() const;
    void SetChecked(bool checked);
    void SetCaption(const QString& caption);
    void SetColor(const TColor& color);
    void setFontSpec(const TFontSpec& spec);

protected:
    void paintEvent(QPaintEvent* event) override;
};
