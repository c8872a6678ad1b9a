// Photos carry their sensor's pixels and an orientation tag; the engine works
// with the picture as it is meant to be seen.
#include "poster/PictureLoader.h"
#include "poster/mBild.h"
#include "tests/common/TestDialogs.h"
#include "tests/poster/print/PrintTestSupport.h"
#include "wizard/CommandLine.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// 40 x 20 stored pixels, blue, with a red 8 x 6 block in the stored top-left corner.
QImage gespeichert()
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 255));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) img.setPixelColor(x, y, QColor(255, 0, 0));
    return img;
}

// An EXIF block (APP1 for JPEG, the chunk for WebP) with the orientation only.
QByteArray exifTiff(int tag)
{
    QByteArray t("II*\0\x08\0\0\0", 8);          // little-endian TIFF, IFD0 at 8
    char ifd[2 + 12 + 4] = {};
    qToLittleEndian<quint16>(1, ifd);             // one entry
    qToLittleEndian<quint16>(0x0112, ifd + 2);    // Orientation
    qToLittleEndian<quint16>(3, ifd + 4);         // SHORT
    qToLittleEndian<quint32>(1, ifd + 6);         // one value
    qToLittleEndian<quint16>(quint16(tag), ifd + 10);
    t.append(ifd, sizeof ifd);
    return t;
}

// A JPEG picture with an APP1 block holding only the orientation tag.
QByteArray jpegMitTag(const QImage &bild, int tag)
{
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "jpeg");
    w.setQuality(100);
    EXPECT_TRUE(w.write(bild));
    const QByteArray exif = QByteArray("Exif\0\0", 6) + exifTiff(tag);
    QByteArray app1("\xFF\xE1", 2);
    char len[2];
    qToBigEndian<quint16>(quint16(exif.size() + 2), len);
    app1.append(len, 2).append(exif);
    return jpeg.left(2) + app1 + jpeg.mid(2);   // right after the start marker
}

QByteArray webpMitTag(int tag)
{
    QByteArray webp;
    QBuffer buf(&webp);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "webp");
    w.setQuality(100);
    EXPECT_TRUE(w.write(gespeichert()));
    // Simple (VP8/VP8L) file: RIFF, size, WEBP, one image chunk. The extended
    // form puts a VP8X chunk with the EXIF flag first and the EXIF chunk last.
    const QByteArray bild = webp.mid(12);
    const QImage g = gespeichert();
    QByteArray vp8x("VP8X", 4);
    char kopf[4 + 10] = {};
    qToLittleEndian<quint32>(10, kopf);
    kopf[4] = 0x08;                                // EXIF present
    const quint32 b = quint32(g.width() - 1), h = quint32(g.height() - 1);
    kopf[8] = char(b & 0xFF), kopf[9] = char((b >> 8) & 0xFF), kopf[10] = char((b >> 16) & 0xFF);
    kopf[11] = char(h & 0xFF), kopf[12] = char((h >> 8) & 0xFF), kopf[13] = char((h >> 16) & 0xFF);
    vp8x.append(kopf, sizeof kopf);
    QByteArray exif("EXIF", 4);
    const QByteArray tiff = exifTiff(tag);
    char len[4];
    qToLittleEndian<quint32>(quint32(tiff.size()), len);
    exif.append(len, 4).append(tiff);
    if (tiff.size() % 2) exif.append('\0');
    const QByteArray rumpf = QByteArray("WEBP", 4) + vp8x + bild + exif;
    QByteArray riff("RIFF", 4);
    qToLittleEndian<quint32>(quint32(rumpf.size()), len);
    return riff.append(len, 4).append(rumpf);
}

// TIFF keeps the orientation in its own directory; Qt's writer sets it.
QByteArray tiffMitTag(int tag)
{
    using T = QImageIOHandler;
    const QImageIOHandler::Transformations qt[9] = {
        T::TransformationNone, T::TransformationNone, T::TransformationMirror, T::TransformationRotate180,
        T::TransformationFlip, T::TransformationFlipAndRotate90, T::TransformationRotate90,
        T::TransformationMirrorAndRotate90, T::TransformationRotate270};
    QByteArray tiff;
    QBuffer buf(&tiff);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "tiff");
    w.setTransformation(qt[tag]);
    EXPECT_TRUE(w.write(gespeichert()));
    return tiff;
}

struct Fall {
    int tag;
    int breite, hoehe;   // as seen
    int ecke;            // where the red block lands: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
};

// The eight tags: 1 as stored, 2 mirrored, 3 half turn, 4 flipped, 5 transposed,
// 6 quarter turn clockwise, 7 transverse, 8 quarter turn anticlockwise.
const Fall kFaelle[] = {
    {1, 40, 20, 0}, {2, 40, 20, 1}, {3, 40, 20, 2}, {4, 40, 20, 3},
    {5, 20, 40, 0}, {6, 20, 40, 1}, {7, 20, 40, 2}, {8, 20, 40, 3},
};

QColor ecke(const QImage &img, int e)
{
    const int x = (e == 1 || e == 2) ? img.width() - 2 : 1;
    const int y = (e == 2 || e == 3) ? img.height() - 2 : 1;
    return img.pixelColor(x, y);
}

class ExifOrientation : public ::testing::TestWithParam<const char *> {
protected:
    QTemporaryDir dir;
};

TEST_P(ExifOrientation, LoadedAsSeen)
{
    const QString format = QString::fromLatin1(GetParam());
    for (const Fall &f : kFaelle) {
        SCOPED_TRACE(testing::Message() << format.toStdString() << " tag " << f.tag);
        const QString pfad = dir.filePath(QStringLiteral("t%1.%2").arg(f.tag).arg(format));
        QFile out(pfad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(format == u"jpg" ? jpegMitTag(gespeichert(), f.tag) : format == u"tif" ? tiffMitTag(f.tag) : webpMitTag(f.tag));
        out.close();
        TPoster p;
        p.Bildladen(pfad, nullptr);
        EXPECT_EQ(p.BildFormatX(), f.breite);
        EXPECT_EQ(p.BildFormatY(), f.hoehe);
        for (int e = 0; e < 4; ++e) {
            const QColor c = ecke(p.Bild().Voll(), e);
            if (e == f.ecke) EXPECT_GT(c.red(), 200) << "corner " << e;
            else EXPECT_LT(c.red(), 60) << "corner " << e;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formate, ExifOrientation, ::testing::Values("jpg", "tif", "webp"));

// A portrait phone photo: landscape pixels with tag 6 print upright, the
// seen top-left corner at the sheet's top-left.
TEST(ExifOrientationPrint, PhonePhotoPrintsUpright)
{
    QTemporaryDir dir;
    TestDialogs dialogs;
    // Stored 300 x 200; the stored bottom-left corner is the seen top-left.
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 255));
    for (int y = 150; y < 200; ++y)
        for (int x = 0; x < 60; ++x) img.setPixelColor(x, y, QColor(0, 200, 0));
    const QString foto = dir.filePath(QStringLiteral("hoch.jpg"));
    QFile f(foto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpegMitTag(img, 6));
    f.close();

    const QString pdf = dir.filePath(QStringLiteral("hoch.pdf"));
    ASSERT_EQ(wizard::runCommandLineArgs({QStringLiteral("--print"), foto, QStringLiteral("--format"), QStringLiteral("0"),
                                          QStringLiteral("--pdf"), pdf, QStringLiteral("--no-glue")}),
              0);
    const auto seiten = PdfSeitenGroessen(pdf);
    ASSERT_EQ(seiten.size(), 1u);
    EXPECT_LT(seiten[0].width(), seiten[0].height());   // upright sheet
    // 200 x 300 seen pixels fill the sheet's width: the green block is the
    // top-left fifth of the width and sixth of the height.
    const QImage seite = PdfSeiteRendern(pdf, 1, 36);
    ASSERT_FALSE(seite.isNull());
    const QColor obenLinks = seite.pixelColor(seite.width() / 20, seite.height() / 30);
    const QColor obenRechts = seite.pixelColor(seite.width() * 19 / 20, seite.height() / 30);
    EXPECT_GT(obenLinks.green(), 150) << obenLinks.name().toStdString();
    EXPECT_LT(obenLinks.blue(), 90);
    EXPECT_GT(obenRechts.blue(), 150) << obenRechts.name().toStdString();
}

} // namespace
