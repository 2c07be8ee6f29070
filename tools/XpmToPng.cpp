// Turns the window's XPM icon into the PNG that the hicolor icon theme wants, so the XPM stays
// the one drawing of the icon and the installed PNG can never drift from it.
//
//   tremalux_xpm_to_png IN.xpm OUT.png
//
// The hicolor folder the PNG goes into is named 32x32, so anything else is refused rather than
// installed under a size it does not have.
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.xpm OUT.png\n", argv[0]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "xpm");
    const QImage icon = reader.read();
    if (icon.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s as XPM: %s\n", argv[0], argv[1],
                     qPrintable(reader.errorString()));
        return 1;
    }
    if (icon.size() != QSize(32, 32)) {
        std::fprintf(stderr, "%s: %s is %dx%d, the icon must be 32x32\n", argv[0], argv[1], icon.width(),
                     icon.height());
        return 1;
    }
    // ARGB keeps the XPM's "None" colour as real transparency in the PNG.
    if (!icon.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
