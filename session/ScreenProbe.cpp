#include "session/ScreenProbe.h"

#include "session/ScaleFactor.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>

namespace {

// Whether painting into an image of the format works: an image format Qt has no paint engine
// for, or none at all, cannot be the window's.
bool formatPaintable(QImage::Format format)
{
    if (format == QImage::Format_Invalid)
        return false;
    QImage image(1, 1, format);
    QPainter painter;
    return painter.begin(&image);
}

}  // namespace

QString screenPaintProblem(QScreen* screen)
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
    // The store's image, when it is one, tells the format the screen's windows are painted in.
    QImage::Format format = QImage::Format_Invalid;
    if (const auto* image = dynamic_cast<const QImage*>(device))
        format = image->format();
    if (device && device->paintEngine()) {
        QPainter painter;
        painted = painter.begin(device);
    }
    store.endPaint();
    if (painted)
        return {};
    const double scale = screen->devicePixelRatio();
    if (!scaleFactorUsable(scale))
        return QStringLiteral("Qt cannot paint on this screen at scale %1").arg(scale);
    if (!formatPaintable(format))
        return QStringLiteral(
                   "Qt cannot paint on this screen's pixel format (%1 bits per pixel); use a screen "
                   "of 16 bits or more")
            .arg(screen->depth());
    return QStringLiteral("Qt cannot paint on this screen");
}
