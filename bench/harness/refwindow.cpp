// The toolkit's floor: the least a Qt Widgets program can do to put up a window like TREMALUX's.
// One empty, frameless, always-on-top top-level window of 522 x 241 at 164, 149, filled with
// navy so that the start-up probe times its first frame by the same pixel test as the banner.
// The harness measures start-up, memory and idle cost of this against the real program.
#include "bench/harness/ReferenceWindow.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    setUpReferenceWindow(window, QStringLiteral("TREMALUX reference"));
    window.show();
    return app.exec();
}
