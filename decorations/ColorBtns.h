#pragma once
// A windowless push button painted onto its parent, normal, hovered or pressed, with a gradient
// (bsGradient) or elliptical (bsEllipse) face. OnClick runs after the face is repainted, once for
// every release inside that ends a press, so a double click runs it twice. Its sounds are silent.
#include "platform/Clickable.h"
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"

#include <QWidget>

class QPainter;

enum TButtonStyle95 { bsGradient, bsEllipse };
enum TButtonOption95 {
    boShowMouseFocus = 1,
    boDitherPattern = 2,
    boAutoBlackWhiteText = 4,
};
enum TButtonState95 { bs95Normal, bs95Hovered, bs95Pressed };

// A colour button's own settings in a layout row; the defaults are a new button's.
struct TColorButtonSettings {
    TButtonStyle95 Style = bsGradient;
    int Options = 0;  // a set of TButtonOption95
};

// The face follows the press and the pointer, so the button handles the mouse itself and ends a
// click with click().
class TColor95Button : public TClickSource<QWidget> {
    Q_OBJECT
public:
    explicit TColor95Button(QWidget* parent = nullptr);

    using Settings = TColorButtonSettings;
    void applySettings(const TColorButtonSettings& settings);

    void SetStyle(TButtonStyle95 value);
    void SetColor(const TColor& value);
    void SetOptions(int value);  // a set of TButtonOption95
    void SetCaption(const QString& value);
    void setFontSpec(const TFontSpec& spec);

    TButtonStyle95 Style() const { return style; }
    TColor Color() const { return color; }
    int Options() const { return options; }
    QString Caption() const { return caption; }
    TButtonState95 state() const;
    // The inner area of the current state: (2, 2)-(W - 2, H - 2), (3, 3)-(W - 3, H - 3) pressed.
    QRect innerRect() const;
    // The caption's colour: the font colour, or black or white by the face colour's luminance
    // with boAutoBlackWhiteText.
    TColor captionColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintGradientFace(QPainter& painter, bool down) const;
    void paintEllipseFace(QPainter& painter, bool down) const;
    void paintHoverFill(QPainter& painter) const;
    void paintCaption(QPainter& painter) const;
    void press();
    // The pointer is over the button or not: hover, and while the button is held, pressed or not.
    void pointerOver(bool over);
    // A move of the pointer over a top-level window, as the application's input watcher reports
    // it, under the control that the pointer is over there.
    void windowPointerMoved(QWidget* window, QWidget* under);

    TButtonStyle95 style = bsGradient;
    TColor color = clBtnFace;
    int options = 0;
    QString caption;
    bool hovered = false;
    bool held = false;  // left button went down on it and is still down
    bool inside = false;  // pointer inside while held
};
