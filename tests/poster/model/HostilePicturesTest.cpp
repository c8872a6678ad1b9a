// Pictures made against the loader, decoded in this process: SVGs that reach
// for the user's files or recurse, and pictures whose decoding needs more
// memory than their size suggests.
#include "PosterTestSupport.h"
#include "poster/DecodeBox.h"
#include "poster/JpegKopf.h"
#include "poster/JpegLeser.h"
#include "poster/PictureLoader.h"
#include "poster/mBild.h"
#include "tests/common/PictureBombs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(TAFELIX_POSTER_DATA);

QByteArray kodiert(const QImage &bild, const char *format)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    EXPECT_TRUE(bild.save(&b, format));
    return bytes;
}

QByteArray lies(const QString &datei)
{
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
    return f.readAll();
}

QImage einfarbig(int w, int h, QColor farbe)
{
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(farbe);
    return bild;
}

class HostilePictures : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void TearDown() override { TPictureLoader::SetzeSpeichergrenze(0); }

    QString schreibe(const QString &name, const QByteArray &bytes)
    {
        const QString p = dir.filePath(name);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }

    // The message of a refused load, or "" when it loaded.
    static QString meldung(const QString &datei)
    {
        try {
            TPictureLoader::Laden(datei);
            return QString();
        } catch (const EPosterError &e) {
            return e.message();
        }
    }
};

QByteArray svgMitBild(const QString &href)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"40\" height=\"30\"><image x=\"0\" y=\"0\" width=\"40\" height=\"30\" "
                          "xlink:href=\"%1\"/></svg>")
        .arg(href.toHtmlEscaped())
        .toUtf8();
}

// A picture someone sends must not copy a picture of the user's disk into
// the poster; pictures carried inside the document still show.
TEST_F(HostilePictures, SvgShowsNoPictureFromTheDisk)
{
    const QString geheim = schreibe(QStringLiteral("geheim/geheim.png"), kodiert(einfarbig(40, 30, Qt::green), "PNG"));
    const QByteArray gruenPng = kodiert(einfarbig(40, 30, Qt::green), "PNG");
    const QByteArray innenSvg = svgMitBild(geheim);
    struct Fall {
        QString href;
        QColor farbe; // at the middle of the picture
    };
    const Fall faelle[] = {
        {QStringLiteral("../geheim/geheim.png"), Qt::white},
        {geheim, Qt::white},
        {QUrl::fromLocalFile(geheim).toString(), Qt::white},
        // An embedded SVG would bring its own references: it is dropped.
        {QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(innenSvg.toBase64()), Qt::white},
        {QStringLiteral("data:image/png;base64,") + QString::fromLatin1(gruenPng.toBase64()), Qt::green},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.href.left(80).toStdString());
        const QString svg = schreibe(QStringLiteral("post/%1.svg").arg(n++), svgMitBild(f.href));
        TPictureLoader::TErgebnis e;
        ASSERT_NO_THROW(e = TPictureLoader::Laden(svg));
        ASSERT_EQ(e.Bild.size(), QSize(40, 30));
        EXPECT_TRUE(nahe(e.Bild.pixelColor(20, 15), f.farbe)) << e.Bild.pixelColor(20, 15).name().toStdString();
    }
}

// Documents that would send the renderer into endless or absurd recursion
// are refused before it sees them; ordinary references still draw.
TEST_F(HostilePictures, SvgThatRecursesIsRefused)
{
    const QString kopf = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                                        "width=\"40\" height=\"30\">");
    QString tief = kopf;
    for (int i = 0; i < 20000; ++i)
        tief += QStringLiteral("<g>");
    for (int i = 0; i < 20000; ++i)
        tief += QStringLiteral("</g>");
    tief += QStringLiteral("</svg>");
    // Ten levels of ten references each: 10^10 rectangles.
    QString faecher = kopf + QStringLiteral("<defs><rect id=\"l0\" width=\"1\" height=\"1\"/>");
    for (int l = 1; l <= 10; ++l) {
        faecher += QStringLiteral("<g id=\"l%1\">").arg(l);
        for (int i = 0; i < 10; ++i)
            faecher += QStringLiteral("<use xlink:href=\"#l%1\"/>").arg(l - 1);
        faecher += QStringLiteral("</g>");
    }
    faecher += QStringLiteral("</defs><use xlink:href=\"#l10\"/></svg>");

    struct Fall {
        const char *name;
        QString svg;
    };
    const Fall faelle[] = {
        {"use in itself", kopf + "<g id=\"a\"><rect width=\"4\" height=\"3\"/><use xlink:href=\"#a\"/></g></svg>"},
        {"use in a circle", kopf + "<g id=\"a\"><use xlink:href=\"#b\"/></g><g id=\"b\"><use xlink:href=\"#a\"/></g></svg>"},
        {"gradient from itself", kopf + "<linearGradient id=\"g\" xlink:href=\"#g\"/><rect width=\"4\" height=\"3\" fill=\"url(#g)\"/></svg>"},
        {"20000 nested groups", tief},
        {"10^10 expanded", faecher},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(meldung(schreibe(QStringLiteral("r.svg"), f.svg.toUtf8())),
                  QStringLiteral("Die Datei ist beschädigt oder kein gültiges Bild im Format SVG."));
    }

    const QString gut = schreibe(QStringLiteral("gut.svg"),
                                 (kopf + "<defs><rect id=\"r\" width=\"20\" height=\"30\" fill=\"#0000ff\"/></defs>"
                                         "<use xlink:href=\"#r\" x=\"20\"/></svg>").toUtf8());
    const TPictureLoader::TErgebnis e = TPictureLoader::Laden(gut);
    EXPECT_TRUE(nahe(e.Bild.pixelColor(30, 15), Qt::blue));
    EXPECT_TRUE(nahe(e.Bild.pixelColor(5, 15), Qt::white));
}

// The guard counts what the decoder really holds a pixel: its own bitmap in
// the file's depth plus the 32-bit picture the poster keeps (JPEG keeps its
// own depth).
TEST_F(HostilePictures, GuardCountsTheDecodersRealBytesPerPixel)
{
    QImage rgba64(100, 80, QImage::Format_RGBA64);
    rgba64.fill(QColor(10, 20, 30, 200));
    QImage grau(100, 80, QImage::Format_Grayscale8);
    grau.fill(100);
    struct Fall {
        const char *name;
        QByteArray bytes;
        const char *endung;
        qint64 bytesJePunkt;
    };
    const Fall faelle[] = {
        {"RGB PNG", kodiert(einfarbig(100, 80, Qt::red), "PNG"), "png", 4},
        {"grey PNG", kodiert(grau, "PNG"), "png", 1 + 4},
        {"16-bit RGBA PNG", kodiert(rgba64, "PNG"), "png", 8 + 4},
        {"grey TIFF", kodiert(grau, "TIFF"), "tif", 1 + 4},
        {"grey JPEG", kodiert(grau, "JPEG"), "jpg", 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = schreibe(QStringLiteral("b.") + f.endung, f.bytes);
        TPictureLoader::SetzeSpeichergrenze(100 * 80 * f.bytesJePunkt - 1);
        EXPECT_EQ(meldung(datei), QStringLiteral("Das Bild ist mit 100 × 80 Bildpunkten zu groß für den "
                                                 "verfügbaren Arbeitsspeicher."));
        TPictureLoader::SetzeSpeichergrenze(100 * 80 * f.bytesJePunkt);
        EXPECT_EQ(meldung(datei), QString());
    }
}

// An icon's directory may say 16 x 16 while its entry holds a far larger
// PNG: the guard measures the picture the decoder will make.
TEST_F(HostilePictures, GuardMeasuresThePictureInsideAnIcon)
{
    QImage rauschen(1000, 1000, QImage::Format_Mono);
    quint32 x = 7;
    for (int y = 0; y < rauschen.height(); ++y) {
        uchar *zeile = rauschen.scanLine(y);
        for (int i = 0; i < rauschen.bytesPerLine(); ++i)
            zeile[i] = uchar((x = x * 1103515245u + 12345u) >> 24);
    }
    const QByteArray png = kodiert(rauschen, "PNG");
    QByteArray ico = QByteArray::fromHex("000001000100") + QByteArray::fromHex("1010000001000100") + QByteArray(8, '\0');
    qToLittleEndian<quint32>(quint32(png.size()), ico.data() + 14);
    qToLittleEndian<quint32>(22, ico.data() + 18);
    const QString datei = schreibe(QStringLiteral("gross.ico"), ico + png);
    TPictureLoader::SetzeSpeichergrenze(1 << 20);
    EXPECT_EQ(meldung(datei), QStringLiteral("Das Bild ist mit 1000 × 1000 Bildpunkten zu groß für den "
                                             "verfügbaren Arbeitsspeicher."));
}

// Qt's own 128 MB cap on a decoded picture does not apply to the drawing of
// a large metafile read back.
TEST_F(HostilePictures, LargeMetafileLoadsInThisProcess)
{
    const TPictureLoader::TErgebnis e = TPictureLoader::Laden(kData + "/large6000.wmf");
    ASSERT_EQ(e.Bild.size(), QSize(6000, 6000));
    EXPECT_TRUE(nahe(e.Bild.pixelColor(1000, 3000), Qt::red));
    EXPECT_TRUE(nahe(e.Bild.pixelColor(5000, 3000), Qt::blue));
}

// Thousands of repeated refinement scans in a small file: refused before
// any decoder spends minutes on them, in every way a JPEG is read.
TEST_F(HostilePictures, JpegWithThousandsOfScansIsRefusedUnread)
{
    const QByteArray bombe = JpegScanBombe(2000, 4000);
    ASSERT_FALSE(bombe.isEmpty());
    ASSERT_LT(bombe.size(), 300 * 1024);
    const QString datei = schreibe(QStringLiteral("bombe.jpg"), bombe);
    const QString beschaedigt = QStringLiteral("Die Datei ist beschädigt oder kein gültiges Bild im Format JPEG.");
    EXPECT_EQ(meldung(datei), beschaedigt);
    for (auto [umfang, teiler] : {std::pair{TPictureLoader::TUmfang::Pruefen, 1}, {TPictureLoader::TUmfang::Verkleinert, 8}}) {
        try {
            TPictureLoader::Laden(datei, {}, umfang, teiler);
            ADD_FAILURE() << "loaded";
        } catch (const EPosterError &e) {
            EXPECT_EQ(e.message(), beschaedigt);
        }
    }
    try {
        TPictureLoader::JpegLesen(datei, 0, {});
        ADD_FAILURE() << "checked";
    } catch (const EPosterError &e) {
        EXPECT_EQ(e.message(), beschaedigt);
    }
    // libjpeg's own reading stops past the bound too, before its first line.
    QBuffer puffer;
    puffer.setData(bombe);
    ASSERT_TRUE(puffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(jpegleser::Lesen(puffer, 8, Q_INT64_C(1) << 30, {}).Fehler, jpegleser::TFehler::Beschaedigt);
}

TEST_F(HostilePictures, ScansAreCountedAsTheDecoderMeetsThem)
{
    QImage motiv(64, 48, QImage::Format_RGB32);
    motiv.fill(QColor(10, 200, 90));
    const QByteArray grundlinie = kodiert(motiv, "JPEG");
    QByteArray progressiv;
    {
        QBuffer b(&progressiv);
        b.open(QIODevice::WriteOnly);
        QImageWriter w(&b, "jpeg");
        w.setProgressiveScanWrite(true);
        ASSERT_TRUE(w.write(motiv));
    }
    // After the end marker nothing counts.
    const QByteArray danach = progressiv + JpegScanBombe(16, 300).mid(2);
    const auto zaehlen = [](QByteArray d, int grenze = JpegMaxScans) {
        QBuffer b(&d);
        b.open(QIODevice::ReadOnly);
        return JpegScansZaehlen(b, grenze);
    };
    EXPECT_EQ(zaehlen(grundlinie), 1);
    EXPECT_EQ(zaehlen(progressiv), 10); // libjpeg's standard script for three components
    EXPECT_EQ(zaehlen(danach), 10);
    EXPECT_EQ(zaehlen(JpegScanBombe(16, 300)), JpegMaxScans + 1);
    EXPECT_EQ(zaehlen(JpegScanBombe(16, 300), 5000), 310);
    EXPECT_EQ(zaehlen(QByteArray("no jpeg")), 0);
}

// A decode on a second thread stops as soon as it is told to, also when
// the whole file was read with the first piece and no read comes again.
TEST_F(HostilePictures, CancelReachesADecodeBetweenItsReads)
{
    const QByteArray jpeg = JpegScanBombe(3000, JpegMaxScans - 20);
    ASSERT_LT(jpeg.size(), 256 * 1024); // one read takes it all
    QBuffer puffer;
    puffer.setData(jpeg);
    ASSERT_TRUE(puffer.open(QIODevice::ReadOnly));
    std::atomic<bool> abbruch{false};
    const jpegleser::TErgebnis e =
        jpegleser::Lesen(puffer, 8, Q_INT64_C(1) << 30, [&](int) { abbruch = true; }, &abbruch);
    EXPECT_EQ(e.Fehler, jpegleser::TFehler::Abgebrochen);
}

// Files of a few kilobytes that declare pictures of gigabytes: refused
// with the memory message by the budget, whatever the machine has free.
TEST_F(HostilePictures, TinyFilesOfHugePicturesStayWithinTheBudget)
{
    TPictureLoader::SetzeSpeichergrenze(0);
    const QByteArray tiff = TiffG4Bombe(40000);
    const QByteArray png = PngBombe(20000);
    ASSERT_LT(tiff.size(), 6 * 1024);
    ASSERT_LT(png.size(), 100 * 1024);
    EXPECT_EQ(meldung(schreibe(QStringLiteral("g4.tif"), tiff)),
              QStringLiteral("Das Bild ist mit 40000 × 40000 Bildpunkten zu groß für den verfügbaren Arbeitsspeicher."));
    EXPECT_EQ(meldung(schreibe(QStringLiteral("null.png"), png)),
              QStringLiteral("Das Bild ist mit 20000 × 20000 Bildpunkten zu groß für den verfügbaren Arbeitsspeicher."));
    EXPECT_LE(TPictureLoader::Speichergrenze(), TPictureLoader::StandardBudget);

    // The budget is a setting: lowered, a picture of 4000² (16 MB in
    // 32-bit colour) no longer fits; by default it loads.
    const QString mittel = schreibe(QStringLiteral("mittel.tif"), TiffG4Bombe(4000));
    EXPECT_EQ(meldung(mittel), QString());
    qputenv("TAFELIX_PICTURE_MEMORY_MB", "40");
    EXPECT_EQ(TPictureLoader::Budget(), Q_INT64_C(40) << 20);
    EXPECT_EQ(meldung(mittel),
              QStringLiteral("Das Bild ist mit 4000 × 4000 Bildpunkten zu groß für den verfügbaren Arbeitsspeicher."));
    qputenv("TAFELIX_PICTURE_MEMORY_MB", "8192");
    EXPECT_EQ(TPictureLoader::Budget(), Q_INT64_C(8192) << 20);
    EXPECT_EQ(meldung(mittel), QString());
    qunsetenv("TAFELIX_PICTURE_MEMORY_MB");
    EXPECT_EQ(TPictureLoader::Budget(), TPictureLoader::StandardBudget);
}

// Bytes after a PNG's IEND or a GIF's trailer are no damage: other readers
// take such files, and so does the loader.
TEST_F(HostilePictures, BytesAfterTheEndMarkAreNoDamage)
{
    QImage bild(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) bild.setPixel(x, y, qRgb(x * 6, y * 8, 128));
    const QByteArray png = kodiert(bild, "PNG");
    const QByteArray gif = lies(kData + "/halves.gif");
    ASSERT_TRUE(gif.endsWith(';'));
    for (const auto &[name, bytes] : std::vector<std::pair<QString, QByteArray>>{
             {"eins.png", png + 'x'}, {"viele.png", png + QByteArray(5000, '\0')},
             {"eins.gif", gif + 'x'}, {"viele.gif", gif + QByteArray("GIF89a trailing text")}}) {
        SCOPED_TRACE(name.toStdString());
        const QString datei = schreibe(name, bytes);
        EXPECT_EQ(meldung(datei), QString());
    }
    // Cut short, they stay incomplete.
    EXPECT_EQ(meldung(schreibe(QStringLiteral("kurz.png"), png.chopped(1))),
              QStringLiteral("Die Bilddatei ist unvollständig (vorzeitiges Dateiende)."));
    EXPECT_EQ(meldung(schreibe(QStringLiteral("kurz.gif"), gif.chopped(1))),
              QStringLiteral("Die Bilddatei ist unvollständig (vorzeitiges Dateiende)."));
}

// A JPEG whose scan breaks off in the middle of the file is damaged, not
// cut short: the message says so, in the full load and in the check alike.
TEST_F(HostilePictures, DamageInsideAJpegScanIsNamedAsSuch)
{
    QImage bild(320, 240, QImage::Format_RGB32);
    quint32 z = 7;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) bild.setPixel(x, y, z = z * 1103515245u + 12345u);
    const QByteArray jpeg = kodiert(bild, "JPEG");
    const auto scans = JpegScanBereiche(jpeg);
    ASSERT_EQ(scans.size(), 1u);
    const qsizetype mitte = (scans[0].first + scans[0].second) / 2;
    const QString mittendrin = QStringLiteral("Die Bilddaten sind mitten im Bild beschädigt; das Bild lässt sich nicht "
                                              "vollständig lesen.");
    const QString kurz = QStringLiteral("Die Bilddatei ist unvollständig (vorzeitiges Dateiende).");
    QByteArray ende = jpeg;
    ende.replace(mitte, 2, QByteArray("\xFF\xD9", 2));
    QByteArray abgeschnitten = jpeg.left(mitte);
    struct Fall {
        const char *name;
        QByteArray bytes;
        QString meldung;
    };
    for (const Fall &f : {Fall{"ende-mittendrin.jpg", ende, mittendrin}, Fall{"abgeschnitten.jpg", abgeschnitten, kurz}}) {
        SCOPED_TRACE(f.name);
        const QString datei = schreibe(QString::fromLatin1(f.name), f.bytes);
        EXPECT_EQ(meldung(datei), f.meldung);
        try {
            TPictureLoader::Laden(datei, {}, TPictureLoader::TUmfang::Pruefen);
            ADD_FAILURE() << "checked";
        } catch (const EPosterError &e) {
            EXPECT_EQ(e.message(), f.meldung);
        }
    }
}

// The child's processor time follows the work a file may ask for: a few
// seconds for a small file, more for a large file or a large drawing.
TEST(DecodeBoxLimits, ProcessorTimeFollowsFileAndDrawing)
{
    struct Fall {
        qint64 bytes, punkte;
        int hoechstens, sekunden;
    };
    for (const Fall &f : {Fall{116, 0, 60, 5}, Fall{178, 36'000'000, 60, 14}, Fall{1 << 20, 0, 60, 21},
                          Fall{Q_INT64_C(100) << 20, 0, 60, 60}, Fall{116, 0, 2, 2}, Fall{0, Q_INT64_C(1) << 40, 60, 60}})
        EXPECT_EQ(TDecodeBox::CpuSekundenFuer(f.bytes, f.punkte, f.hoechstens), f.sekunden)
            << f.bytes << " " << f.punkte << " " << f.hoechstens;
}

// The progress dialog's "Abbrechen" during a load: offered while it runs,
// ends it with the cancel message, and the model keeps its old picture.
// The user presses it after a few updates of the dialog.
class AbbrechenderFortschritt : public RecordingProgress {
public:
    int abbrechenNach = 3;
    bool angeboten = false;
    bool angebotenBeimAbbruch = false;
    void SetCancelOffered(bool o) override { angeboten = o; }
    void MainPosition(std::int64_t p) override
    {
        RecordingProgress::MainPosition(p);
        if (--abbrechenNach <= 0 && !FCancel) {
            FCancel = true;
            angebotenBeimAbbruch = angeboten;
        }
    }
};

TEST_F(HostilePictures, ALoadCanBeCancelled)
{
    // A metafile that spins its drawer; a child process draws it.
    TDecodeBox::Installieren(QStringLiteral(TAFELIX_EXE));
    QImage rauschen(3000, 2000, QImage::Format_RGB32);
    quint32 z = 3;
    for (int y = 0; y < rauschen.height(); ++y)
        for (int x = 0; x < rauschen.width(); ++x) rauschen.setPixel(x, y, z = z * 1103515245u + 12345u);
    const QString png = schreibe(QStringLiteral("gross.png"), kodiert(rauschen, "PNG"));
    const QString jpg = schreibe(QStringLiteral("gross.jpg"), kodiert(rauschen, "JPEG"));
    const QString gut = kData + "/halves.gif";
    for (const QString &datei : {kData + "/hostile/pattern_spin.wmf", png, jpg}) {
        SCOPED_TRACE(datei.toStdString());
        TPoster p;
        p.Bildladen(gut, nullptr);
        AbbrechenderFortschritt fortschritt;
        try {
            p.Bildladen(datei, &fortschritt);
            ADD_FAILURE() << "loaded";
        } catch (const EPosterError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Das Lesen der Bilddatei wurde abgebrochen."));
        }
        EXPECT_TRUE(fortschritt.angebotenBeimAbbruch);
        EXPECT_FALSE(fortschritt.angeboten);
        EXPECT_FALSE(fortschritt.visible);
        EXPECT_EQ(p.Dateiname(), gut);
    }
    TPictureLoader::SetzeAuslagerung({});
}

} // namespace
