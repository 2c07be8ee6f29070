// The stock-widget window: TREMALUX's window as a Qt developer would build it from Qt's own
// widgets, the reference that the harness takes every ratio against. Frameless and always on
// top, 522 x 241 at 164, 149; a read-only QPlainTextEdit, two QSpinBox editors over 3..99 at 49
// and 6, a QCheckBox "order" ticked, the captions as QLabels, all in the faces and pixel sizes
// that TREMALUX's fonts map to on Debian. What Qt has no widget for is a small QWidget subclass
// with a paintEvent: the striped panels of the banner and the main area, and the buttons (five
// yellow ellipses, the purple link and the small red dot). What TREMALUX costs beyond this
// window is what its own controls cost.
//
// The banner's stripes start navy, so the start-up probe times this window's first frame by the
// same pixel test as TREMALUX's banner.
#include "ui/Publisher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWidget>
#include <qdrawutil.h>

#include <initializer_list>
#include <vector>

namespace {

QFont face(const char* family, int pixels, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// A sunken panel filled with horizontal stripes three rows tall, blending from one key colour to
// the next.
class StripedPanel : public QFrame {
public:
    StripedPanel(QWidget* parent, std::initializer_list<QColor> colors) : QFrame(parent), keys(colors)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QRect area = contentsRect();
        QPainter painter(this);
        const int segments = int(keys.size()) - 1;
        const int stripe = 3;
        for (int y = 0; y < area.height(); y += stripe) {
            // Where this stripe lies in the blend, from 0 (first key) to segments (last key).
            const double at = double(y) * segments / area.height();
            const int from = qMin(int(at), segments - 1);
            const double t = at - from;
            const QColor& a = keys[std::size_t(from)];
            const QColor& b = keys[std::size_t(from + 1)];
            const QColor color(int(a.red() + (b.red() - a.red()) * t),
                               int(a.green() + (b.green() - a.green()) * t),
                               int(a.blue() + (b.blue() - a.blue()) * t));
            painter.fillRect(area.left(), area.top() + y, area.width(), qMin(stripe, area.height() - y),
                             color);
        }
        painter.end();
        QFrame::paintEvent(event);
    }

private:
    std::vector<QColor> keys;
};

// A button drawn in one colour with its caption: an ellipse with a shadow, or a raised rectangle.
class PaintedButton : public QAbstractButton {
public:
    enum Shape { Ellipse, Rectangle };

    PaintedButton(QWidget* parent, Shape form, const QColor& ground, const QString& caption)
        : QAbstractButton(parent), shape(form), color(ground)
    {
        setText(caption);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QRect bounds = rect();
        if (shape == Ellipse) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(64, 64, 64));
            painter.drawEllipse(bounds.adjusted(2, 2, 0, 0));
            painter.setBrush(color);
            painter.setPen(QColor(192, 192, 192));
            bounds.adjust(0, 0, -2, -2);
            if (isDown())
                bounds.translate(1, 1);
            painter.drawEllipse(bounds);
        } else {
            qDrawShadePanel(&painter, bounds, palette(), isDown(), 2, nullptr);
            painter.fillRect(bounds.adjusted(2, 2, -2, -2), color);
        }
        if (!text().isEmpty()) {
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(bounds, Qt::AlignCenter, text());
        }
    }

private:
    Shape shape;
    QColor color;
};

void place(QWidget* widget, int x, int y, int w, int h, const QFont& font, const QColor& text,
           const QString& tip)
{
    widget->setGeometry(x, y, w, h);
    widget->setFont(font);
    setColor(widget, QPalette::WindowText, text);
    setColor(widget, QPalette::ButtonText, text);
    setColor(widget, QPalette::Text, text);
    if (!tip.isEmpty())
        widget->setToolTip(tip);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QStringLiteral("TREMALUX stock widgets"));
    window.setGeometry(164, 149, 522, 241);
    window.setFixedSize(522, 241);

    const QString host = QString::fromStdString(PublisherHost);
    const QColor navy(0, 0, 128), blue(0, 0, 255), aqua(0, 255, 255), red(255, 0, 0), white(255, 255, 255);
    const QColor silver(192, 192, 192), grey(128, 128, 128), maroon(128, 0, 0), yellow(255, 255, 0);

    // The banner: navy to aqua and back, the title on it.
    auto* banner = new StripedPanel(&window, {navy, blue, aqua, blue, navy});
    banner->setGeometry(0, 0, 522, 50);
    banner->setCursor(Qt::PointingHandCursor);
    banner->setToolTip(QStringLiteral("MINIMIZE"));
    auto* title = new QLabel(QStringLiteral("TREMALUX"), banner);
    place(title, 74, 5, 375, 38, face("Comic Neue", 27, true), red, {});

    // The main area: greys, with everything else on it.
    auto* area = new StripedPanel(&window, {grey, white, silver, white, Qt::black});
    area->setGeometry(0, 50, 522, 191);

    auto* tickets = new QPlainTextEdit(area);
    tickets->setReadOnly(true);
    tickets->setAccessibleName(QStringLiteral("Tickets"));
    place(tickets, 9, 10, 425, 100, face("DejaVu Sans", 15, true), maroon, {});
    setColor(tickets, QPalette::Base, white);

    const QFont spinFont = face("Liberation Serif", 24, true);
    const auto spinBox = [&](int value, int left, const QString& hint, const QColor& ground) {
        auto* spin = new QSpinBox(area);
        spin->setRange(3, 99);
        spin->setValue(value);
        place(spin, left, 122, 50, 36, spinFont, white, hint);
        setColor(spin, QPalette::Base, ground);
        setColor(spin, QPalette::ButtonText, Qt::black);
        setColor(spin, QPalette::WindowText, Qt::black);
        return spin;
    };
    QSpinBox* maximum = spinBox(49, 69, QStringLiteral("Maximum number to choose"), navy);
    QSpinBox* count = spinBox(6, 337, QStringLiteral("Numbers to choose"), red);

    const QFont captionFont = face("DejaVu Sans", 11, false);
    auto* maximumCaption = new QLabel(QStringLiteral("Maximum number "), area);
    place(maximumCaption, 39, 166, 107, 13, captionFont, blue, {});
    maximumCaption->setBuddy(maximum);
    auto* countCaption = new QLabel(QStringLiteral("Numbers to choose"), area);
    place(countCaption, 307, 166, 110, 13, captionFont, blue, {});
    countCaption->setBuddy(count);

    auto* link = new PaintedButton(area, PaintedButton::Rectangle, QColor(128, 0, 128), host.toLower());
    place(link, 140, 122, 177, 35, face("DejaVu Sans", 12, true), white, "LINK TO " + host.toUpper());
    auto* dot = new PaintedButton(area, PaintedButton::Ellipse, red, {});
    place(dot, 25, 132, 15, 15, captionFont, Qt::black, QStringLiteral("MINIMIZE"));

    // The command column on its silver panel, top to bottom.
    auto* column = new QFrame(area);
    column->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    column->setGeometry(439, 10, 75, 174);
    setColor(column, QPalette::Window, silver);
    column->setAutoFillBackground(true);
    const QFont buttonFont = face("DejaVu Sans", 11, true);
    const char* const commands[][2] = {{"CHOOSE", "CHOOSE NUMBERS"},
                                       {"CLEAR", "CLEAR SCREEN"},
                                       {"WEB", "Home Page"},
                                       {"CREDITS", "Credits"},
                                       {"EXIT", "EXIT"}};
    int top = 6;
    PaintedButton* exitButton = nullptr;
    for (const auto& command : commands) {
        auto* button =
            new PaintedButton(column, PaintedButton::Ellipse, yellow, QString::fromLatin1(command[0]));
        place(button, 5, top, 65, 25, buttonFont, blue, QString::fromLatin1(command[1]));
        top += 30;
        exitButton = button;
    }

    auto* order = new QCheckBox(QStringLiteral("order"), area);
    order->setChecked(true);
    order->setCursor(Qt::PointingHandCursor);
    place(order, 457, 163, 45, 17, face("Liberation Sans Narrow", 11, false), navy,
          QStringLiteral("Natural order"));
    setColor(order, QPalette::Window, silver);
    order->setAutoFillBackground(true);

    QObject::connect(dot, &QAbstractButton::clicked, &window, &QWidget::showMinimized);
    QObject::connect(exitButton, &QAbstractButton::clicked, &app, &QApplication::quit);

    window.show();
    return app.exec();
}
