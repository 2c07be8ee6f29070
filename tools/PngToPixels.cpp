// Turns a drawn size of the application icon into its bare pixels, so that the window can take
// the picture without decoding it: Qt reads any image through its plugin loader, which loads
// every image format plugin installed (and their libraries) into the program that reads one.
//
//   tremalux_png_to_pixels IN.png OUT.pixels
//
// OUT is four little-endian 32-bit numbers (width, height, bytes per line, QImage::Format), then
// the rows exactly as Qt holds them after reading IN, so the picture the window shows is the very
// one reading the PNG gives.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.png OUT.pixels\n", argv[0]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "png");
    const QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s as PNG: %s\n", argv[0], argv[1],
                     qPrintable(reader.errorString()));
        return 1;
    }
    QByteArray out;
    for (const qint64 n : {qint64(picture.width()), qint64(picture.height()), qint64(picture.bytesPerLine()),
                           qint64(picture.format())}) {
        char word[4];
        qToLittleEndian(quint32(n), word);
        out.append(word, 4);
    }
    out.append(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
