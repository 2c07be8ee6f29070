#include "session/ScaleFactor.h"

#include <QtGlobal>
#include <cmath>
#include <cstdio>

namespace {

constexpr double smallestFactor = 0.5;
constexpr double largestFactor = 32767;

}  // namespace

bool scaleFactorUsable(double factor)
{
    return std::isfinite(factor) && factor >= smallestFactor && factor <= largestFactor;
}

void dropUnusableScaleFactor()
{
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    if (value.isEmpty())
        return;
    // Read as Qt reads it, so that what counts as a number here is what Qt would take.
    bool number = false;
    const double factor = value.toDouble(&number);
    if (!number || scaleFactorUsable(factor))
        return;
    qunsetenv("QT_SCALE_FACTOR");
    // A number's text holds nothing a terminal acts on once the blanks around it are gone.
    std::fprintf(stderr, "tremalux: QT_SCALE_FACTOR=%s cannot be used; starting at scale 1\n",
                 value.trimmed().constData());
}
