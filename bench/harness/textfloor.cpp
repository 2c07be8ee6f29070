// The same-text floor: the least a Qt Widgets program does to put up TREMALUX's window with its
// text. One frameless, always-on-top 522 x 241 window at 164, 149, filled navy (so the start-up
// probe times its first frame by the same pixel test as the banner), and every string that
// TREMALUX shows at start-up as a plain QLabel at about its place, in the same faces and pixel
// sizes that TREMALUX's fonts map to on Debian. No gradients, no shaped buttons, no spin editor,
// no text area: what this costs beyond the bare reference window is the text stack alone
// (fontconfig, FreeType, HarfBuzz, the glyph caches), which no Qt program that shows this text
// can avoid.
#include "ui/Publisher.h"
#include "bench/harness/ReferenceWindow.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace {

struct Text {
    const char* family;
    int pixels;
    bool bold;
    int x, y;
    QColor color;
};

void addLabel(QWidget* window, const QString& text, const Text& t)
{
    auto* label = new QLabel(text, window);
    QFont font(QString::fromLatin1(t.family));
    font.setPixelSize(t.pixels);
    font.setBold(t.bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, t.color);
    label->setPalette(palette);
    label->move(t.x, t.y);
    label->adjustSize();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    setUpReferenceWindow(window, QStringLiteral("TREMALUX same-text floor"));

    // TREMALUX's start-up strings with the faces its fonts map to: Comic Neue Bold for the banner,
    // DejaVu Sans for the captions, DejaVu Sans Bold for the buttons, the link and the text area,
    // Liberation Serif Bold for the spin values, Liberation Sans Narrow for the check box.
    const QColor blue(0, 0, 255), red(255, 0, 0), white(255, 255, 255), navy(0, 0, 128);
    addLabel(&window, QStringLiteral("TREMALUX"), {"Comic Neue", 27, true, 75, 6, red});
    addLabel(&window, QStringLiteral("Maximum number "), {"DejaVu Sans", 11, false, 40, 217, blue});
    addLabel(&window, QStringLiteral("Numbers to choose"), {"DejaVu Sans", 11, false, 308, 217, blue});
    addLabel(&window, QString::fromStdString(PublisherHost).toLower(),
             {"DejaVu Sans", 12, true, 150, 180, white});
    addLabel(&window, QStringLiteral("49"), {"Liberation Serif", 24, true, 70, 175, white});
    addLabel(&window, QStringLiteral("6"), {"Liberation Serif", 24, true, 338, 175, white});
    const char* const buttons[] = {"CHOOSE", "CLEAR", "WEB", "CREDITS", "EXIT"};
    const int buttonTops[] = {64, 93, 123, 153, 183};
    for (int i = 0; i < 5; ++i)
        addLabel(&window, QString::fromLatin1(buttons[i]),
                 {"DejaVu Sans", 11, true, 450, buttonTops[i], blue});
    addLabel(&window, QStringLiteral("order"), {"Liberation Sans Narrow", 11, false, 475, 213, navy});
    // The text area is empty at start, but its font is set up all the same; a label with a blank
    // loads that face and size without showing anything.
    addLabel(&window, QStringLiteral(" "), {"DejaVu Sans", 15, true, 12, 62, navy});

    window.show();
    return app.exec();
}
