#pragma once
// A one-line numeric field with up and down arrows, buttonWidth pixels wide at its right end.
// With EditorEnabled false nothing can be typed into it (printable keys, Backspace and Enter beep);
// Delete, undo and redo of what Delete did, and the caret keys still work. Value reads the text unclamped
// (MinValue when it is no number); a step and the loss of focus clamp to MinValue..MaxValue.
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"

#include <QWidget>

class QLineEdit;
class QTimer;

// A spin editor's own settings in a layout row; the defaults are a new editor's.
struct TSpinEditSettings {
    int MinValue = 0;
    int MaxValue = 100;
    int MaxLength = 0;  // 0: no limit
    bool EditorEnabled = true;
    int Increment = 1;
    int Value = 0;
};

class TSpinEdit : public QWidget {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);
    ~TSpinEdit() override;

    using Settings = TSpinEditSettings;
    void applySettings(const TSpinEditSettings& settings);

    static constexpr int buttonWidth = 15;
    static constexpr int repeatDelay = 400;  // first repeat of a held arrow, ms
    static constexpr int repeatInterval = 100;  // later repeats, ms

    int Value() const;
    void SetValue(int value);  // writes the value clamped to MinValue..MaxValue
    QString Text() const;

    void SetMinValue(int v);
    void SetMaxValue(int v);
    void SetIncrement(int v);
    void SetMaxLength(int v);
    void SetEditorEnabled(bool enabled);
    int MinValue() const { return minValue; }
    int MaxValue() const { return maxValue; }
    int Increment() const { return increment; }
    bool EditorEnabled() const { return editorEnabled; }

    void SetColor(const TColor& color);
    void setFontSpec(const TFontSpec& spec);

    // The editing field inside, where the keyboard focus sits.
    QLineEdit* editor() const { return field; }

private:
    friend struct SpinEditTestAccess;  // tests/support/SpinEditTestAccess.h
    QLineEdit* field = nullptr;
    int minValue = 0;
    int maxValue = 100;
    int increment = 1;
    bool editorEnabled = true;
    friend class SpinField;
    friend class SpinButtons;
    void step(int direction);  // +1 up, -1 down: read, add the increment, write back clamped
    void clampOnExit();
    int clamp(int value) const;
    void layOut();
    // Where the up (+1) or down (-1) arrow lies in the editor: the strip at the right end, split
    // in two, up above down.
    QRect arrowRect(int direction) const;
    bool event(QEvent* event) override;
    class SpinButtons* buttons = nullptr;
    TColor color = clWindow;
};
