#include "ui/AppIcon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QSize>
#include <QString>
#include <QtEndian>

namespace {

// A size as the build left it: width, height, bytes per line and QImage::Format as
// little-endian 32-bit numbers, then the rows as Qt held them after reading the PNG. Taken as they
// lie, because reading the PNG itself would make Qt's image reader load every image format plugin
// installed (GIF, ICO, JPEG and its library) into a program that reads no other picture.
QImage bareIcon(int size)
{
    const QResource resource(QStringLiteral(":/icons/tremalux-%1.pixels").arg(size));
    const QByteArray bytes = resource.uncompressedData();
    constexpr qsizetype header = 16;
    if (bytes.size() < header)
        return {};
    const auto word = [&](qsizetype i) { return qFromLittleEndian<quint32>(bytes.constData() + 4 * i); };
    const int width = int(word(0));
    const int height = int(word(1));
    const qsizetype bytesPerLine = qsizetype(word(2));
    const auto format = QImage::Format(word(3));
    if (width != size || height != size || format <= QImage::Format_Invalid || format >= QImage::NImageFormats
        || bytes.size() != header + bytesPerLine * height)
        return {};
    const QImage view(reinterpret_cast<const uchar*>(bytes.constData() + header), width, height, bytesPerLine,
                      format);
    return view.copy();  // the bytes may be a copy that ends with this call
}

}  // namespace

ProgramIcon appIcon()
{
    // The rendered sizes are resources of a library of their own; linked statically, their
    // registration is kept only when something asks for it by name.
    Q_INIT_RESOURCE(appiconpixels);
    // The 32 x 32 picture is the XPM's, taken to pixels by the build: reading the XPM itself would
    // parse its text at every start.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        const QImage picture = bareIcon(size);
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}
