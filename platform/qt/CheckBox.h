#pragma once
// A two-state check box with its caption at the right, on a ground of its own colour. Toggled by a
// click on box or caption, or by Space while it has the focus; never greyed; runs no handler.
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/CheckBox.h"
#include "platform/Fonts.h"

#include <QCheckBox>

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr);

    using Settings = TCheckBoxSettings;
    void applySettings(const TCheckBoxSettings& settings);

    bool Checked() const;
    void SetChecked(bool checked);
    void SetCaption(const QString& caption);
    void SetColor(const TColor& color);
    void setFontSpec(const FontSpec& spec);

protected:
    void paintEvent(QPaintEvent* event) override;
};
