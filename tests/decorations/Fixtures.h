#pragma once
// The decorations as the window sets them up, and small helpers to drive the mouse through the
// real window (so Qt's grab, double-click and enter/leave handling take part) and to read pixels.
#include "decorations/Backgnd.h"
#include "decorations/ColorBtns.h"
#include "platform/Panel.h"
#include "decorations/ShadowButton.h"
#include "platform/qt/QtCanvas.h"
#include "tests/support/PaintedControls.h"

#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace fixtures {

inline const TColor unpainted{0, 255, 0};  // a colour none of the faces uses

inline void setupBanner(TBackground* b)
{
    b->BackObj.SetBackStyle(bgGradient);
    b->BackObj.SetColor(clBlack);
    TGradient& g = b->BackObj.Gradient;
    g.SetGradientStyle(gsLine);
    g.SetLineDirection(diHorizonal);
    g.SetLineSize(3);
    g.SetColorCount(4);
    const TColor keys[] = {clNavy, clBlue, clAqua, clBlue, clNavy};
    for (int i = 0; i < 5; ++i)
        g.SetColor(i + 1, keys[i]);
}

inline void setupMainArea(TBackground* b)
{
    b->BackObj.SetBackStyle(bgGradient);
    b->BackObj.SetColor(clBlack);
    TGradient& g = b->BackObj.Gradient;
    g.SetLineSize(3);
    g.SetColorCount(3);
    const TColor keys[] = {clGray, clWhite, clSilver, clWhite, clBlack};
    for (int i = 0; i < 5; ++i)
        g.SetColor(i + 1, keys[i]);
}

inline void setupShadowButton(TShadowButton* b, const String& caption = "CHOOSE")
{
    peerWidget(b)->setGeometry(5, 6, 65, 25);
    b->SetColor(clYellow);
    b->SetShadow(true);
    b->SetShape(stEllipse);
    b->SetBorder(true);
    b->SetBorderColor(clSilver);
    b->SetDeepth(5);
    b->setFontSpec({"Verdana", -11, true, clBlue});
    b->SetCaption(caption);
}

inline void setupLinkButton(TColor95Button* b)
{
    peerWidget(b)->setGeometry(10, 10, 177, 35);
    b->SetStyle(bsGradient);
    b->SetColor(clPurple);
    b->SetOptions(boShowMouseFocus | boDitherPattern | boAutoBlackWhiteText);
    b->SetCaption("www.tremalux.example");
    b->setFontSpec({"Verdana", -12, true, clAqua});
}

inline void setupRedButton(TColor95Button* b)
{
    peerWidget(b)->setGeometry(10, 60, 15, 15);
    b->SetStyle(bsEllipse);
    b->SetColor(clRed);
    b->SetOptions(boShowMouseFocus | boDitherPattern | boAutoBlackWhiteText);
}

// What grab() shows where a light-weight control paints nothing.
inline void markUnpainted(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, unpainted);
    w->setPalette(p);
}

inline QImage grab(QWidget* w)
{
    return w->grab().toImage();
}

// What the screen shows of the widget right now, as opposed to grab(), which paints afresh.
inline QImage onScreen(QWidget* w)
{
    QWidget* top = w->window();
    const QPoint at = w->mapTo(top, QPoint(0, 0));
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height()).toImage();
}

// One logical pixel; on a high-DPI image every device pixel it covers must agree.
inline QColor pixel(const QImage& image, int x, int y)
{
    const qreal ratio = image.devicePixelRatio();
    const int x0 = int(x * ratio), y0 = int(y * ratio);
    const int x1 = std::max(x0 + 1, int((x + 1) * ratio)), y1 = std::max(y0 + 1, int((y + 1) * ratio));
    const QColor first = image.pixelColor(x0, y0);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            if (image.pixelColor(xx, yy) != first)
                return QColor();  // not one colour: the logical pixel is split
    return first.toRgb();
}

inline QString describe(const QColor& c)
{
    if (!c.isValid())
        return QStringLiteral("(mixed)");
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Mouse input through the top-level window, at a point of the control.
inline QWindow* windowOf(QWidget* w)
{
    return w->window()->windowHandle();
}
inline QPoint windowPoint(QWidget* w, QPoint p)
{
    return w->mapTo(w->window(), p);
}
inline void press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mousePress(windowOf(w), b, {}, windowPoint(w, p));
}
inline void release(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mouseRelease(windowOf(w), b, {}, windowPoint(w, p));
}
inline void click(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mouseClick(windowOf(w), b, {}, windowPoint(w, p));
}
// Press, release, press, release in quick succession: Qt turns the second press into a double
// click, which reaches the control as press, release, double click, release.
inline void doubleClick(QWidget* w, QPoint p)
{
    QTest::mouseDClick(windowOf(w), Qt::LeftButton, {}, windowPoint(w, p));
}
inline void move(QWidget* w, QPoint p)
{
    QTest::mouseMove(windowOf(w), windowPoint(w, p));
}

// The same for a painted control, through its widget.
inline void markUnpainted(const PaintedControl* c)
{
    markUnpainted(peerWidget(c));
}
inline QImage grab(const PaintedControl* c)
{
    return grab(peerWidget(c));
}
inline QImage onScreen(const PaintedControl* c)
{
    return onScreen(peerWidget(c));
}
inline void press(const PaintedControl* c, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    press(peerWidget(c), p, b);
}
inline void release(const PaintedControl* c, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    release(peerWidget(c), p, b);
}
inline void click(const PaintedControl* c, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    click(peerWidget(c), p, b);
}
inline void doubleClick(const PaintedControl* c, QPoint p)
{
    doubleClick(peerWidget(c), p);
}
inline void move(const PaintedControl* c, QPoint p)
{
    move(peerWidget(c), p);
}

}  // namespace fixtures
