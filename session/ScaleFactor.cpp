#include "session/ScaleFactor.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QtGlobal>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <xcb/xcb.h>

namespace {

constexpr double smallestFactor = 0.5;
constexpr double largestFactor = 32767;

// The variable's text for the one line: what a terminal would act on (control characters) is
// shown as \xHH, so that the line stays one line and the terminal as it was.
QByteArray shown(const QByteArray& value)
{
    QByteArray text;
    for (const char c : value.trimmed()) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7f)
            text += "\\x" + QByteArray::number(code, 16).rightJustified(2, '0');
        else
            text += c;
    }
    return text;
}

// The screen's size in the X server's pixels: Qt gives a scaled screen's size only in scaled
// pixels, rounded, which at a large scale is off by up to half a scaled pixel, many real ones.
// The X screen holds every monitor; a monitor of its own is never larger than its rounded size
// allows.
QSize screenPixels(const QScreen* screen, double scale)
{
    const QSize rounded = screen->geometry().size();
    QSize pixels(int(std::floor((rounded.width() + 0.5) * scale)),
                 int(std::floor((rounded.height() + 0.5) * scale)));
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 && x11->connection()) {
        const xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(x11->connection()));
        if (roots.rem > 0) {
            // A screen's top left is given in the server's pixels.
            const QPoint origin = screen->geometry().topLeft();
            pixels = pixels.boundedTo(
                QSize(roots.data->width_in_pixels - origin.x(), roots.data->height_in_pixels - origin.y()));
        }
    }
    return pixels;
}

}  // namespace

bool scaleFactorUsable(double factor)
{
    return std::isfinite(factor) && factor >= smallestFactor && factor <= largestFactor;
}

QList<double> screenScaleFactors(const QByteArray& value)
{
    QList<double> factors;
    for (const QByteArray& entry : value.split(';')) {
        const qsizetype named = entry.lastIndexOf('=');
        bool number = false;
        const double factor = entry.mid(named + 1).toDouble(&number);
        if (number && factor > 0)
            factors.append(factor);
    }
    return factors;
}

void dropUnusableScaleFactor()
{
    double scale = 1;
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    if (!value.isEmpty()) {
        // Read as Qt reads it, so that what counts as a number here is what Qt would take.
        bool number = false;
        const double factor = value.toDouble(&number);
        if (number && !scaleFactorUsable(factor)) {
            qunsetenv("QT_SCALE_FACTOR");
            std::fprintf(stderr, "tremalux: QT_SCALE_FACTOR=%s cannot be used; starting at scale 1\n",
                         shown(value).constData());
        } else if (number) {
            scale = factor;
        }
    }
    const QByteArray screens = qgetenv("QT_SCREEN_SCALE_FACTORS");
    const QList<double> factors = screenScaleFactors(screens);
    if (std::all_of(factors.begin(), factors.end(),
                    [scale](double factor) { return scaleFactorUsable(scale * factor); }))
        return;
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    std::fprintf(stderr, "tremalux: QT_SCREEN_SCALE_FACTORS=%s cannot be used; starting without it\n",
                 shown(screens).constData());
}

std::optional<double> fittingScale(QSize windowSize, double scale, QSize screenSize)
{
    if (windowSize.isEmpty() || screenSize.isEmpty())
        return std::nullopt;
    const double fitting = std::min(double(screenSize.width()) / windowSize.width(),
                                    double(screenSize.height()) / windowSize.height());
    if (scale <= fitting || fitting < 1)
        return std::nullopt;
    return fitting;
}

bool boundScaleToScreen(QSize windowSize)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const double scale = screen->devicePixelRatio();
    const QSize pixels = screenPixels(screen, scale);
    const std::optional<double> fitting = fittingScale(windowSize, scale, pixels);
    if (!fitting)
        return false;
    // Qt multiplies QT_SCALE_FACTOR with what the screen's resolution and the screen's own factor
    // give: the new one takes the whole scale from where it is to the fitting one.
    bool number = false;
    double factor = qgetenv("QT_SCALE_FACTOR").toDouble(&number);
    if (!number)
        factor = 1;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor * *fitting / scale, 'g', 17));
    std::fprintf(stderr,
                 "tremalux: at scale %s the window is larger than the screen (%dx%d); starting at scale %s\n",
                 QByteArray::number(scale, 'g', 6).constData(), pixels.width(), pixels.height(),
                 QByteArray::number(*fitting, 'g', 3).constData());
    return true;
}
