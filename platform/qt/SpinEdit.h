#pragma once
// The spin editor over a QLineEdit, with the arrows drawn beside it. The rules it follows (value,
// keys, held arrows) are platform/SpinEdit.h's; this adds Qt's keys to them: undo and redo of what
// Delete did still work with EditorEnabled false.
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/SpinEdit.h"

#include <QWidget>

class QLineEdit;
class QTimer;

class TSpinEdit : public QWidget {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);
    ~TSpinEdit() override;

    using Settings = TSpinEditSettings;
    void applySettings(const TSpinEditSettings& settings);

    static constexpr int buttonWidth = spinArrowsWidth;
    static constexpr int repeatDelay = SpinRepeat::repeatDelay;
    static constexpr int repeatInterval = SpinRepeat::repeatInterval;

    int Value() const;
    void SetValue(int value);  // writes the value clamped to MinValue..MaxValue
    QString Text() const;

    void SetMinValue(int v);
    void SetMaxValue(int v);
    void SetIncrement(int v);
    void SetMaxLength(int v);
    void SetEditorEnabled(bool enabled);
    int MinValue() const { return range.MinValue; }
    int MaxValue() const { return range.MaxValue; }
    int Increment() const { return range.Increment; }
    bool EditorEnabled() const { return editorEnabled; }

    void SetColor(const TColor& color);
    void setFontSpec(const FontSpec& spec);

    // The editing field inside, where the keyboard focus sits.
    QLineEdit* editor() const { return field; }

private:
    friend struct SpinEditTestAccess;  // tests/support/SpinEditTestAccess.h
    QLineEdit* field = nullptr;
    SpinRange range;
    bool editorEnabled = true;
    friend class SpinField;
    friend class SpinButtons;
    void step(int direction);  // +1 up, -1 down: read, add the increment, write back clamped
    void clampOnExit();
    void layOut();
    // Where the up (+1) or down (-1) arrow lies in the editor: the strip at the right end, split
    // in two, up above down.
    QRect arrowRect(int direction) const;
    bool event(QEvent* event) override;
    class SpinButtons* buttons = nullptr;
    TColor color = clWindow;
};
