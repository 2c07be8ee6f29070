#pragma once
// A windowless background that fills its parent's client area and paints a picture made from its
// settings. The picture is kept as its stripes, rebuilt when a setting or its height changes; a
// change of width only lengthens the rows. OnClick runs on a left release
// inside after a left press on it.
#include "Controls.h"
#include "Gradient.h"

#include <QWidget>

enum TBackStyle { bgColor, bgGradient };

class TBackground;

class TBackObj {
public:
    TBackStyle BackStyle() const { return backStyle; }
    TColor Color() const { return color; }
    void SetBackStyle(TBackStyle style);
    void SetColor(const TColor& c);
    TGradient Gradient;

private:
    friend class TBackground;
    std::function<void()> changed;
    TBackStyle backStyle = bgGradient;
    TColor color = clBlack;
};

class TBackground : public QWidget {
    Q_OBJECT
public:
    explicit TBackground(QWidget* parent = nullptr);

    TBackObj BackObj;
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Invalidate();
    // The stripes depend on the settings and the height only, so a change of width keeps them and
    // merely fills longer or shorter rows.
    std::vector<TStripe> stripes;
    bool stripesValid = false;
    TClickTracker clicks;
};
