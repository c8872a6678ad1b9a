// Renders the program's SVG icon into the PNG sizes a desktop asks for:
//   tafelix-iconrender ICON.svg SIZE OUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Draws an SVG file into a square, transparent PNG of the given side for desktop icons. It forces
// Qt's offscreen platform so no display is needed. A size that is not a number reads as 0. The
// program refuses such a size, any size above 4096, or an unreadable SVG with exit code 1. It also
// returns 1 when saving fails.
int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "Aufruf: tafelix-iconrender ICON.svg GROESSE AUS.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    const int size = QByteArray(argv[2]).toInt();
    if (!svg.isValid() || size <= 0 || size > 4096) {
        std::fprintf(stderr, "Das Symbol kann nicht gezeichnet werden.\n");
        return 1;
    }
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.end();
    return img.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
