/*
 * Builds JPEG inputs for the print tests and compares the results. TestMotiv draws a picture,
 * TestJpegSchreiben encodes it with libjpeg in one of the TestJpegArt kinds with an optional EXIF
 * orientation, and JpegMitIcc splices an ICC profile into finished JPEG bytes. The djpeg and
 * pdfimages tools, run through Werkzeug, write their output into temporary directories that are
 * read back before they are removed. MittlereAbweichung then measures how far two decoded pictures
 * differ.
 */
#include "TestJpeg.h"

#include "PrintTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// Red ramps across the width and shifts by 40 levels per Variante (mod 256), green ramps down, and
// blue follows x + y. std::max(1, …) keeps a one-pixel side from dividing by zero: with W = 1, red
// is just 40 * Variante % 256.
QImage TestMotiv(int W, int H, int Variante)
{
    QImage bild(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            bild.setPixel(x, y, qRgb((x * 255 / std::max(1, W - 1) + 40 * Variante) % 256, y * 255 / std::max(1, H - 1),
                                     (x + y) * 128 / std::max(1, W + H)));
    QPainter p(&bild);
    p.fillRect(QRect(0, 0, W / 6, H / 8), QColor(250, 250, 40));
    for (int i = 0; i < 6; ++i) p.fillRect(QRect(W / 10 + i * W / 7, H / 3 + i * H / 11, W / 14, H / 9), QColor(20 + 40 * i, 30, 200 - 30 * i));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(0, H - 1, W - 1, 0);
    return bild;
}

namespace {

QByteArray exifBlock(int tag)
{
    // Big-endian TIFF structure with one entry in IFD0: the orientation.
    QByteArray b("Exif\0\0MM\0*\0\0\0\x08\0\x01", 16);
    const char eintrag[] = {0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, char(tag), 0x00, 0x00};
    b.append(eintrag, sizeof eintrag);
    b.append(QByteArray(4, '\0'));
    return b;
}

} // namespace

// Returns false only when the file cannot be opened or closed; libjpeg's standard error manager
// ends the process on encoder errors instead of returning.
bool TestJpegSchreiben(const QString &Datei, const QImage &Bild, TestJpegArt Art, int Exif)
{
    FILE *f = std::fopen(QFile::encodeName(Datei).constData(), "wb");
    if (!f) return false;
    jpeg_compress_struct c{};
    jpeg_error_mgr fehler{};
    c.err = jpeg_std_error(&fehler);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(Bild.width());
    c.image_height = static_cast<JDIMENSION>(Bild.height());
    const bool grau = Art == TestJpegArt::Grau;
    const bool cmyk = Art == TestJpegArt::AdobeCmyk;
    // Components and colour space must be set before jpeg_set_defaults, because it picks the
    // stored colour space from in_color_space; for JCS_CMYK that includes the Adobe marker.
    c.input_components = grau ? 1 : cmyk ? 4 : 3;
    c.in_color_space = grau ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 92, TRUE);
    // Progression and arithmetic coding come after jpeg_set_defaults, which would otherwise reset
    // them.
    if (Art == TestJpegArt::Progressiv) jpeg_simple_progression(&c);
    if (Art == TestJpegArt::Arithmetisch) c.arith_code = TRUE;
    jpeg_start_compress(&c, TRUE);
    // Markers can only be written between jpeg_start_compress and the first scanline.
    if (Exif >= 1 && Exif <= 8) {
        const QByteArray b = exifBlock(Exif);
        jpeg_write_marker(&c, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(b.constData()),
                          static_cast<unsigned>(b.size()));
    }
    // One row buffer of width × components samples, reused for every scanline.
    std::vector<JSAMPLE> zeile(static_cast<std::size_t>(Bild.width() * c.input_components));
    while (c.next_scanline < c.image_height) {
        const QRgb *q = reinterpret_cast<const QRgb *>(Bild.constScanLine(static_cast<int>(c.next_scanline)));
        JSAMPLE *z = zeile.data();
        for (int x = 0; x < Bild.width(); ++x) {
            const QRgb p = q[x];
            if (grau) {
                *z++ = static_cast<JSAMPLE>(qGray(p));
            } else if (cmyk) {
                // Stored inverted: 255 - ink, and the ink is 255 - the RGB value.
                *z++ = static_cast<JSAMPLE>(qRed(p));
                *z++ = static_cast<JSAMPLE>(qGreen(p));
                *z++ = static_cast<JSAMPLE>(qBlue(p));
                *z++ = 255;
            } else {
                *z++ = static_cast<JSAMPLE>(qRed(p));
                *z++ = static_cast<JSAMPLE>(qGreen(p));
                *z++ = static_cast<JSAMPLE>(qBlue(p));
            }
        }
        JSAMPROW row = zeile.data();
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

// The picture is read before the temporary directory is deleted; if djpeg fails, the file is
// missing and the QImage is null.
QImage DjpegDekodieren(const QString &Datei, int Teiler)
{
    QTemporaryDir dir;
    const QString pnm = dir.filePath(QStringLiteral("d.pnm"));
    Werkzeug(QStringLiteral("djpeg"), {QStringLiteral("-pnm"), QStringLiteral("-scale"), QStringLiteral("1/%1").arg(Teiler),
                                       QStringLiteral("-outfile"), pnm, Datei});
    return QImage(pnm);
}

// Extracts the images of page n only. Returns the first file by name, or an empty array when there
// is none.
QByteArray PdfBildDaten(const QString &pdf, int n)
{
    QTemporaryDir dir;
    Werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-all"), QStringLiteral("-f"), QString::number(n),
                                           QStringLiteral("-l"), QString::number(n), pdf, dir.filePath(QStringLiteral("b"))});
    const QStringList dateien = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    return dateien.isEmpty() ? QByteArray() : DateiInhalt(dir.filePath(dateien.first()));
}

// Loop bounds come from a, so b must be at least as large. Example: 10×10 with Rand 2 averages
// over 6×6 = 36 pixels; with no pixels, n stays 0 and the sums are divided by 1.
std::array<double, 3> MittlereAbweichung(const QImage &a, const QImage &b, int Rand)
{
    std::array<double, 3> summe{0, 0, 0};
    long n = 0;
    for (int y = Rand; y < a.height() - Rand; ++y)
        for (int x = Rand; x < a.width() - Rand; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            summe[0] += std::abs(qRed(p) - qRed(q));
            summe[1] += std::abs(qGreen(p) - qGreen(q));
            summe[2] += std::abs(qBlue(p) - qBlue(q));
            ++n;
        }
    for (double &s : summe) s /= std::max(1L, n);
    return summe;
}

QByteArray DateiInhalt(const QString &Datei)
{
    QFile f(Datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray IccProfilLesen(const char *Name)
{
    QFile f(QStringLiteral("/usr/share/color/icc/ghostscript/%1.icc").arg(QLatin1String(Name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A 130000-byte profile gives 3 chunks of 60000, 60000 and 10000 bytes. The first segment's length
// field is 12 + 2 + 60000 + 2 = 60016, counting itself but not the marker. Sequence numbers start
// at 1. The segments go in at offset 2, right after the start-of-image marker. An empty profile
// leaves the bytes unchanged.
QByteArray JpegMitIcc(const QByteArray &Jpeg, const QByteArray &Profil)
{
    const int stuecke = int((Profil.size() + 59999) / 60000);
    QByteArray segmente;
    for (int i = 0; i < stuecke; ++i) {
        const QByteArray app2 = QByteArray("ICC_PROFILE\0", 12) + char(i + 1) + char(stuecke) + Profil.mid(i * 60000, 60000);
        segmente += QByteArray("\xFF\xE2", 2) + char((app2.size() + 2) >> 8) + char((app2.size() + 2) & 0xFF) + app2;
    }
    QByteArray d = Jpeg;
    d.insert(2, segmente);
    return d;
}
