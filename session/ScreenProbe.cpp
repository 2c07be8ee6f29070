#include "session/ScreenProbe.h"

#include <QBackingStore>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>

bool screenCanBePainted(QScreen* screen)
{
    QWindow probe(screen);
    probe.setFlag(Qt::FramelessWindowHint);
    probe.setGeometry(QRect(screen->geometry().topLeft(), QSize(1, 1)));
    probe.create();
    QBackingStore store(&probe);
    store.resize(QSize(1, 1));
    const QRegion pixel(0, 0, 1, 1);
    store.beginPaint(pixel);
    QPaintDevice* device = store.paintDevice();
    bool painted = false;
    if (device && device->paintEngine()) {
        QPainter painter;
        painted = painter.begin(device);
    }
    store.endPaint();
    return painted;
}
