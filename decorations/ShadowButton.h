#pragma once
// A push button with a shaped face and a drop shadow. Its window is erased in its parent's colour;
// the face sinks Deepth pixels right and down, without shadow, from press to release wherever the
// pointer is. OnClick runs on a left release inside its rectangle, before the raised face is
// painted again; the second click of a double click runs nothing. No hover look, focus or keys.
#include "platform/Clickable.h"
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"

#include <QWidget>

class QPainter;

enum TShadowShape { stEllipse, stRectangle };

// A shadow button's own settings in a layout row; the defaults are a new button's.
struct TShadowButtonSettings {
    bool Shadow = true;
    TShadowShape Shape = stEllipse;
    bool Border = true;
    TColor BorderColor = clBlack;
    int Deepth = 5;
};

// The face follows the press, so the button handles the mouse itself and ends a click with click().
class TShadowButton : public TClickSource<QWidget> {
    Q_OBJECT
public:
    explicit TShadowButton(QWidget* parent = nullptr);

    using Settings = TShadowButtonSettings;
    void applySettings(const TShadowButtonSettings& settings);

    void SetCaption(const QString& value);
    void SetColor(const TColor& value);
    void SetShadow(bool value);
    void SetShape(TShadowShape value);
    void SetBorder(bool value);
    void SetBorderColor(const TColor& value);
    void SetDeepth(int value);  // 0 to 12; other values are ignored
    void setFontSpec(const TFontSpec& spec);

    QString Caption() const { return caption; }
    TColor Color() const { return color; }
    bool Shadow() const { return shadow; }
    TShadowShape Shape() const { return shape; }
    bool Border() const { return border; }
    TColor BorderColor() const { return borderColor; }
    int Deepth() const { return deepth; }
    bool isPressed() const { return pressed; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TColor groundColor() const;
    void paintShadow(QPainter& painter) const;
    void paintFace(QPainter& painter, int offset) const;
    void paintCaption(QPainter& painter, int offset) const;
    // Records a left press of this button in the application's count of presses.
    void notePress();

    QString caption;
    TColor color = clBtnFace;
    bool shadow = true;
    TShadowShape shape = stEllipse;
    bool border = true;
    TColor borderColor = clBlack;
    int deepth = 5;
    bool pressed = false;
    // The press that began this one will run OnClick on its release; the second press of a
    // double click sinks the face without arming it.
    bool armed = false;
    // Which of the application's left presses were this button's latest two (-1: none yet), and
    // whether the press of the gesture under way has been seen; they tell a double click on this
    // button from a quick click on it just after a click beside it, which Qt reports alike.
    long long pressSerial = -1;
    long long previousPressSerial = -1;
    bool pressSeen = false;
};
