#include "PrintTestSupport.h"
#include "TestJpeg.h"
#include "platform/Printers.h"
#include "poster/JpegKopf.h"
#include "poster/PngKopf.h"
#include "poster/TileLayout.h"
#include "poster/mBild.h"
#include "poster/printerset.h"
#include "tests/common/TestDialogs.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <zlib.h>

namespace {

// A JPEG poster printed into a PDF file carries the file's own bytes; every
// page shows its sheet of the picture at the same place as the decoded path.
class JpegDruck : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TestDialogs dialoge;
    TestProgress progress;
    QString pdf = dir.filePath(QStringLiteral("poster.pdf"));

    // Loads, cuts and prints like the window's "Drucken" into the PDF file.
    TDruckErgebnis drucken(TPoster &poster, const QString &bild, int format, bool quer, TDruckEinstellungen e = {})
    {
        poster.Bildladen(bild, nullptr);
        poster.Aufteilen(format, quer, nullptr);
        EXPECT_TRUE(poster.aufgeteilt);
        platform::TPrinter &pr = *poster.PrSet->Pr;
        e.Drucker = pr.PdfIndex();
        e.PdfDatei = pdf;
        return Gezeigt(poster.Drucken(e, progress));
    }
};

// The print always reports its progress somewhere: a missing sink is a
// compile error, not a crash in the middle of the job.
template <class Poster>
concept DrucktOhneFortschritt = requires(Poster &p, const TDruckEinstellungen &e) { p.Drucken(e, nullptr); };
static_assert(!DrucktOhneFortschritt<TPoster>);

// The scale of the sheets without margins or glue strips (0.1 mm a pixel).
double massstab(const TPoster &poster, int format, bool quer)
{
    const bool seitlich = BlattSeitlich(format, quer);
    const TDruckRaender R = DruckRaenderBerechnen({}, false, false, seitlich, format, {}, seitlich ? 2970 : 2100,
                                                  seitlich ? 2100 : 2970);
    return DruckMassstab(poster.Einzelbilder.front(), R);
}

// The part of the picture sheet Kachel shows.
QRect sheetTeil(const TPoster &poster, int /*format*/, bool /*quer*/, int kachel)
{
    const TRect q = poster.Einzelbilder[static_cast<std::size_t>(kachel)].Ausschnitt;
    return QRect(q.Left, q.Top, q.Width(), q.Height());
}

// The page of sheet Kachel rendered at the picture's own resolution (no
// margins, no glue strips: the sheet's part starts at the page's corner)
// against the same part of Erwartet.
void seiteWieBild(const QString &pdf, const TPoster &poster, int format, bool quer, int kachel, const QImage &erwartet,
                  double grenze = 1.0)
{
    const bool seitlich = BlattSeitlich(format, quer);
    const TDruckRaender R = DruckRaenderBerechnen({}, false, false, seitlich, format, {}, seitlich ? 2970 : 2100,
                                                  seitlich ? 2100 : 2970);
    const double s = DruckMassstab(poster.Einzelbilder.front(), R);
    const TRect q = poster.Einzelbilder[static_cast<std::size_t>(kachel)].Ausschnitt;
    int seite = 0;
    for (int i = 0; i <= kachel; ++i) seite += poster.Einzelbilder[static_cast<std::size_t>(i)].Gewaehlt;
    const QImage gerendert = PdfSeiteRendern(pdf, seite, 254.0 / s);
    ASSERT_FALSE(gerendert.isNull());
    const QRect teil(q.Left, q.Top, q.Width(), q.Height());
    const auto d = MittlereAbweichung(gerendert.copy(QRect(QPoint(0, 0), teil.size())).convertToFormat(QImage::Format_RGB32),
                                      erwartet.copy(teil).convertToFormat(QImage::Format_RGB32), 2);
    for (double k : d) EXPECT_LT(k, grenze) << d[0] << " " << d[1] << " " << d[2];
}

void dateiSchreiben(const QString &datei, const QByteArray &bytes)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray pngChunk(const char *typ, const QByteArray &daten)
{
    QByteArray c(4, '\0');
    qToBigEndian<quint32>(quint32(daten.size()), c.data());
    const QByteArray rumpf = QByteArray(typ, 4) + daten;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(::crc32(0, reinterpret_cast<const Bytef *>(rumpf.constData()), uInt(rumpf.size()))),
                          crc.data());
    return c + rumpf + crc;
}

// A palette PNG written byte by byte: Index(x, y) is stored as it is, also
// past the end of the palette (which no image writer does on purpose).
QByteArray palettePng(int w, int h, int bits, const QVector<QRgb> &palette, const std::function<int(int, int)> &index)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(quint32(w), ihdr.data());
    qToBigEndian<quint32>(quint32(h), ihdr.data() + 4);
    ihdr[8] = char(bits);
    ihdr[9] = 3;
    QByteArray plte;
    for (QRgb c : palette) {
        plte += char(qRed(c));
        plte += char(qGreen(c));
        plte += char(qBlue(c));
    }
    QByteArray roh;
    const int bytes = (w * bits + 7) / 8;
    QByteArray vorige(bytes, '\0');
    for (int y = 0; y < h; ++y) {
        QByteArray zeile(bytes + 1, '\0');
        zeile[0] = char(y % 5); // every filter, so that the check must undo them
        QByteArray werte(bytes, '\0');
        for (int x = 0; x < w; ++x) {
            const int bit = x * bits;
            werte[bit / 8] = char(uchar(werte[bit / 8]) | (index(x, y) << (8 - bits - bit % 8)));
        }
        // Filter the row as its filter byte says, against the row before.
        for (int i = 0; i < bytes; ++i) {
            const int a = i > 0 ? uchar(werte[i - 1]) : 0, b = uchar(vorige[i]), c = i > 0 ? uchar(vorige[i - 1]) : 0;
            int p = 0;
            switch (y % 5) {
            case 1: p = a; break;
            case 2: p = b; break;
            case 3: p = (a + b) / 2; break;
            case 4: {
                const int q = a + b - c, pa = std::abs(q - a), pb = std::abs(q - b), pc = std::abs(q - c);
                p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default: break;
            }
            zeile[i + 1] = char(uchar(werte[i]) - p);
        }
        vorige = werte;
        roh += zeile;
    }
    uLongf n = compressBound(uLong(roh.size()));
    QByteArray z(int(n), '\0');
    compress2(reinterpret_cast<Bytef *>(z.data()), &n, reinterpret_cast<const Bytef *>(roh.constData()), uLong(roh.size()), 9);
    z.resize(int(n));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("PLTE", plte) + pngChunk("IDAT", z)
           + pngChunk("IEND", {});
}

// Inserts an Adobe APP14 block with the given transform right after the
// JFIF block (or after SOI when there is none).
QByteArray mitAdobe(QByteArray jpeg, int transform)
{
    qsizetype nach = 2;
    if (uchar(jpeg[2]) == 0xFF && uchar(jpeg[3]) == 0xE0) nach = 4 + qFromBigEndian<quint16>(jpeg.constData() + 4);
    QByteArray app14 = QByteArray::fromHex("ffee000e") + QByteArray("Adobe") + QByteArray::fromHex("006400000000");
    app14 += char(transform);
    return jpeg.insert(nach, app14);
}

QByteArray ohneJfif(QByteArray jpeg)
{
    if (uchar(jpeg[2]) == 0xFF && uchar(jpeg[3]) == 0xE0) jpeg.remove(2, 2 + qFromBigEndian<quint16>(jpeg.constData() + 4));
    return jpeg;
}

TEST_F(JpegDruck, PagesShowTheFilesOwnPixels)
{
    struct Fall {
        const char *name;
        TestJpegArt art;
        int exif;      // orientation tag, 0: none
        int w, h;      // stored pixels
        int format;
        bool quer;
        int kachel;    // the sheet compared
    };
    const Fall faelle[] = {
        {"rgb-a2", TestJpegArt::Rgb, 0, 600, 848, 4, false, 3},
        {"seitlich-a3", TestJpegArt::Rgb, 0, 600, 848, 3, false, 1},
        {"quer-a2", TestJpegArt::Rgb, 0, 848, 600, 4, true, 2},
        {"grau", TestJpegArt::Grau, 0, 600, 848, 4, false, 1},
        {"progressiv", TestJpegArt::Progressiv, 0, 600, 848, 5, false, 4},
        {"exif-6", TestJpegArt::Rgb, 6, 848, 600, 4, false, 3},
        {"exif-8", TestJpegArt::Rgb, 8, 848, 600, 3, false, 1},
        {"exif-2", TestJpegArt::Rgb, 2, 600, 848, 4, false, 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = dir.filePath(QString::fromLatin1(f.name) + QStringLiteral(".jpg"));
        ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(f.w, f.h), f.art, f.exif));
        TPoster poster;
        TDruckEinstellungen ohneKleber;
        ohneKleber.Kleberaender = false;
        ASSERT_EQ(drucken(poster, datei, f.format, f.quer, ohneKleber), TDruckErgebnis::Gedruckt);
        ASSERT_TRUE(poster.Bild().Quelle().has_value());

        // One image, the file's bytes, on every page.
        const int seiten = PdfSeiten(pdf);
        EXPECT_EQ(PdfBilder(pdf), std::vector<QSize>(static_cast<std::size_t>(seiten), QSize(f.w, f.h)));
        EXPECT_EQ(PdfBildDaten(pdf, 1), DateiInhalt(datei));

        // The page against djpeg's decode, turned by hand as each
        // orientation tag means it.
        QImage erwartet = DjpegDekodieren(datei);
        ASSERT_FALSE(erwartet.isNull());
        if (f.exif == 6) erwartet = erwartet.transformed(QTransform().rotate(90));
        if (f.exif == 8) erwartet = erwartet.transformed(QTransform().rotate(270));
        if (f.exif == 2) erwartet = erwartet.mirrored(true, false);
        ASSERT_EQ(erwartet.size(), poster.Bild().Voll().size());
        seiteWieBild(pdf, poster, f.format, f.quer, f.kachel, erwartet);
    }
}

// Every orientation tag: the page that carries the file's bytes shows what
// the loader shows, on the first and the last sheet.
TEST_F(JpegDruck, EveryOrientationTagPrintsAsTheLoaderTurnsIt)
{
    for (int tag = 1; tag <= 8; ++tag) {
        SCOPED_TRACE(tag);
        const QString datei = dir.filePath(QStringLiteral("tag%1.jpg").arg(tag));
        ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(600, 848), TestJpegArt::Rgb, tag));
        TPoster poster;
        TDruckEinstellungen ohneKleber;
        ohneKleber.Kleberaender = false;
        // Tags 5 to 8 turn the upright pixels sideways: a landscape poster.
        const bool quer = tag >= 5;
        ASSERT_EQ(drucken(poster, datei, 4, quer, ohneKleber), TDruckErgebnis::Gedruckt);
        ASSERT_TRUE(poster.Bild().Quelle().has_value());
        EXPECT_EQ(PdfBildDaten(pdf, 1), DateiInhalt(datei));
        EXPECT_EQ(poster.Bild().Voll().size(), quer ? QSize(848, 600) : QSize(600, 848));
        seiteWieBild(pdf, poster, 4, quer, 0, poster.Bild().Voll());
        seiteWieBild(pdf, poster, 4, quer, 3, poster.Bild().Voll());
    }
}

// PNG data go in as they are, where a PDF reader draws them as the loader does.
TEST_F(JpegDruck, PngDataPassAsTheyAre)
{
    QImage farbig = TestMotiv(600, 848);
    QImage grau = farbig.convertToFormat(QImage::Format_Grayscale8);
    QVector<QRgb> sechzehn;
    for (int i = 0; i < 16; ++i) sechzehn << qRgb(i * 16, 255 - i * 12, (i * 77) % 256);
    QImage palette = farbig.convertToFormat(QImage::Format_Indexed8, sechzehn, Qt::ThresholdDither);
    QImage zweifarbig = farbig.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    QImage durchsichtig = farbig.convertToFormat(QImage::Format_ARGB32);
    durchsichtig.setPixel(5, 5, qRgba(0, 0, 0, 0));
    struct Fall {
        const char *name;
        QImage bild;
        bool durch; // passes as it is
    };
    for (const Fall &f : {Fall{"rgb", farbig, true}, Fall{"grau", grau, true}, Fall{"palette", palette, true},
                          Fall{"mono", zweifarbig, true}, Fall{"alpha", durchsichtig, false}}) {
        SCOPED_TRACE(f.name);
        const QString datei = dir.filePath(QString::fromLatin1(f.name) + QStringLiteral(".png"));
        ASSERT_TRUE(f.bild.save(datei, "PNG"));
        TPoster poster;
        TDruckEinstellungen ohneKleber;
        ohneKleber.Kleberaender = false;
        ASSERT_EQ(drucken(poster, datei, 4, false, ohneKleber), TDruckErgebnis::Gedruckt);
        ASSERT_EQ(poster.Bild().Quelle().has_value(), f.durch);
        if (!f.durch) {
            EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{300, 424}, {300, 424}, {300, 424}, {300, 424}}));
            continue;
        }
        // The zlib stream of the file's IDAT chunks, unchanged, in the one image of every page.
        QFile png(datei);
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        const std::optional<TPngKopf> k = PngKopfLesen(png);
        ASSERT_TRUE(k && k->Durchreichbar());
        QByteArray idat;
        for (const auto &[ab, laenge] : k->Daten) {
            png.seek(ab);
            idat += png.read(laenge);
        }
        EXPECT_GE(DateiInhalt(pdf).indexOf(idat), 0);
        EXPECT_EQ(PdfBilder(pdf), std::vector<QSize>(4, QSize(600, 848)));
        seiteWieBild(pdf, poster, 4, false, 3, poster.Bild().Voll());
    }
}

TEST_F(JpegDruck, AdobeCmykKeepsItsInksWithTheInvertedDecodeArray)
{
    // White, red, blue and black quarters.
    QImage motiv(400, 566, QImage::Format_RGB32);
    motiv.fill(Qt::white);
    for (int y = 0; y < 566; ++y)
        for (int x = 0; x < 400; ++x) {
            if (x >= 200 && y < 283) motiv.setPixel(x, y, qRgb(255, 0, 0));
            if (x < 200 && y >= 283) motiv.setPixel(x, y, qRgb(0, 0, 255));
            if (x >= 200 && y >= 283) motiv.setPixel(x, y, qRgb(0, 0, 0));
        }
    const QString datei = dir.filePath(QStringLiteral("cmyk.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(datei, motiv, TestJpegArt::AdobeCmyk, 0));
    TPoster poster;
    TDruckEinstellungen e;
    e.Kleberaender = false;
    ASSERT_EQ(drucken(poster, datei, 2, false, e), TDruckErgebnis::Gedruckt);
    EXPECT_EQ(PdfBildDaten(pdf, 1), DateiInhalt(datei));
    EXPECT_TRUE(Werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).contains(QStringLiteral("cmyk")));

    const double s = DruckMassstab(poster.Einzelbilder.front(),
                                   DruckRaenderBerechnen({}, false, false, false, 2, {}, 2100, 2970));
    const QImage g = PdfSeiteRendern(pdf, 1, 254.0 / s);
    ASSERT_FALSE(g.isNull());
    const QColor weiss = g.pixelColor(100, 140), rot = g.pixelColor(300, 140), blau = g.pixelColor(100, 420),
                 schwarz = g.pixelColor(300, 420);
    EXPECT_EQ(weiss, QColor(Qt::white));
    EXPECT_GT(rot.red(), 180);
    EXPECT_LT(rot.green(), 80);
    EXPECT_GT(blau.blue(), rot.blue());
    EXPECT_LT(blau.red(), 100);
    EXPECT_LT(schwarz.lightness(), 60);

    // With a CMYK profile of its own: four components, the inks still inverted.
    QFile profilDatei(QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc"));
    ASSERT_TRUE(profilDatei.open(QIODevice::ReadOnly));
    const QByteArray profil = profilDatei.readAll();
    // Larger than one marker segment holds: in pieces of 60000 bytes.
    const int stuecke = int((profil.size() + 59999) / 60000);
    QByteArray segmente;
    for (int i = 0; i < stuecke; ++i) {
        const QByteArray app2 = QByteArray("ICC_PROFILE\0", 12) + char(i + 1) + char(stuecke) + profil.mid(i * 60000, 60000);
        segmente += QByteArray("\xFF\xE2", 2) + char((app2.size() + 2) >> 8) + char((app2.size() + 2) & 0xFF) + app2;
    }
    QByteArray mitProfil = DateiInhalt(datei);
    mitProfil.insert(2, segmente);
    const QString profiliert = dir.filePath(QStringLiteral("cmyk-icc.jpg"));
    dateiSchreiben(profiliert, mitProfil);
    TPoster zweites;
    ASSERT_EQ(drucken(zweites, profiliert, 2, false, e), TDruckErgebnis::Gedruckt);
    const QByteArray inhalt = DateiInhalt(pdf);
    EXPECT_TRUE(inhalt.contains("<< /N 4 /Length " + QByteArray::number(profil.size()) + " >>\nstream\n" + profil));
    EXPECT_TRUE(inhalt.contains(" 0 R] /Decode [1 0 1 0 1 0 1 0]"));
    EXPECT_TRUE(Werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).contains(QStringLiteral(" icc ")));
    const QImage mitIcc = PdfSeiteRendern(pdf, 1, 254.0 / s);
    ASSERT_FALSE(mitIcc.isNull());
    EXPECT_GT(mitIcc.pixelColor(100, 140).lightness(), 220);
    EXPECT_GT(mitIcc.pixelColor(300, 140).red(), mitIcc.pixelColor(300, 140).green() + 80);
    EXPECT_LT(mitIcc.pixelColor(300, 420).lightness(), 80);
}

TEST_F(JpegDruck, LabelsAndLinesWhereTheDecodedPathDrawsThem)
{
    const QString datei = dir.filePath(QStringLiteral("bild.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(600, 848), TestJpegArt::Rgb, 0));
    TDruckEinstellungen e;
    e.Schnittlinien = true;
    e.Randberuecksichtigen = true;
    e.Raender = {10, 5, 0, 15};
    const QString direkt = dir.filePath(QStringLiteral("direkt.pdf"));
    for (int format : {4, 3}) {
        SCOPED_TRACE(format);
        TPoster poster;
        ASSERT_EQ(drucken(poster, datei, format, false, e), TDruckErgebnis::Gedruckt);
        ASSERT_TRUE(QFile::rename(pdf, direkt));
        // The same poster through the painter.
        poster.QuelleVerwerfen();
        e.Drucker = poster.PrSet->Pr->PdfIndex();
        e.PdfDatei = pdf;
        ASSERT_EQ(Gezeigt(poster.Drucken(e, progress)), TDruckErgebnis::Gedruckt);
        EXPECT_EQ(PdfBilder(direkt).size(), PdfBilder(pdf).size());
        EXPECT_NE(PdfBilder(direkt), PdfBilder(pdf)); // whole picture against sheet parts

        EXPECT_EQ(PdfSeitenGroessen(direkt), PdfSeitenGroessen(pdf));
        const auto a = PdfWoerter(direkt), b = PdfWoerter(pdf);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.empty());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].seite, b[i].seite);
            EXPECT_EQ(a[i].text, b[i].text);
            // Within 1 pt: across the text the boxes come from each font's
            // ascent and descent (Helvetica against the embedded Arial).
            EXPECT_NEAR(a[i].box.center().x(), b[i].box.center().x(), 1.0) << i;
            EXPECT_NEAR(a[i].box.center().y(), b[i].box.center().y(), 1.0) << i;
        }
        // Rendered at 1 pixel = 0.1 mm the pages agree: picture, cut line and
        // strips in the same places (the decoded path compresses anew).
        const int seiten = PdfSeiten(pdf);
        for (int seite = 1; seite <= seiten; ++seite) {
            const QImage x = PdfSeiteRendern(direkt, seite, 254).convertToFormat(QImage::Format_RGB32);
            const QImage y = PdfSeiteRendern(pdf, seite, 254).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(x.size(), y.size());
            for (double k : MittlereAbweichung(x, y, 2)) EXPECT_LT(k, 1.5) << "page " << seite;
        }
        QFile::remove(direkt);
        QFile::remove(pdf);
    }
}

// A quarter turn leaves the file's data behind: they show the picture
// unturned. A square one fits the turned size, so only the turn tells.
TEST_F(JpegDruck, ATurnedPicturePrintsTurned)
{
    const QString datei = dir.filePath(QStringLiteral("quadrat.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(700, 700), TestJpegArt::Rgb, 0));
    TPoster poster;
    poster.Bildladen(datei, nullptr);
    ASSERT_TRUE(poster.Bild().Quelle().has_value());
    poster.Bilddrehen90();
    EXPECT_TRUE(poster.Bild().Gedreht());
    EXPECT_FALSE(poster.Bild().Quelle().has_value());

    poster.Aufteilen(4, false, nullptr);
    ASSERT_TRUE(poster.aufgeteilt);
    TDruckEinstellungen e;
    e.Kleberaender = false;
    e.Drucker = poster.PrSet->Pr->PdfIndex();
    e.PdfDatei = pdf;
    ASSERT_EQ(Gezeigt(poster.Drucken(e, progress)), TDruckErgebnis::Gedruckt);
    EXPECT_NE(PdfBildDaten(pdf, 1), DateiInhalt(datei));
    const QImage gedreht = DjpegDekodieren(datei).transformed(QTransform().rotate(90));
    seiteWieBild(pdf, poster, 4, false, 0, gedreht);
    seiteWieBild(pdf, poster, 4, false, 1, gedreht);
}

TEST_F(JpegDruck, DataThatCannotPassPrintsDecoded)
{
    // Arithmetic coding; a file changed after loading.
    const QString arith = dir.filePath(QStringLiteral("arith.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(arith, TestMotiv(600, 848), TestJpegArt::Arithmetisch, 0));
    TPoster poster;
    ASSERT_EQ(drucken(poster, arith, 4, false), TDruckErgebnis::Gedruckt);
    EXPECT_FALSE(poster.Bild().Quelle().has_value());
    EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{300, 424}, {300, 424}, {300, 424}, {300, 424}}));

    const QString datei = dir.filePath(QStringLiteral("bild.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(600, 848), TestJpegArt::Rgb, 0));
    TPoster p2;
    p2.Bildladen(datei, nullptr);
    p2.Aufteilen(4, false, nullptr);
    ASSERT_TRUE(p2.Bild().Quelle().has_value());
    ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(600, 848, 1), TestJpegArt::Progressiv, 0));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(p2.Bild().Quelle()->Geaendert.addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    TDruckEinstellungen e;
    e.Drucker = p2.PrSet->Pr->PdfIndex();
    e.PdfDatei = pdf;
    ASSERT_EQ(Gezeigt(p2.Drucken(e, progress)), TDruckErgebnis::Gedruckt);
    EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{300, 424}, {300, 424}, {300, 424}, {300, 424}}));
    EXPECT_TRUE(dialoge.texts().isEmpty());
}

// A JPEG that lacks only its end marker loads (its scan is complete); its
// bytes pass on with the marker added, so that the PDF shows the whole picture.
TEST_F(JpegDruck, AMissingEndMarkerIsAddedToThePassedData)
{
    for (TestJpegArt art : {TestJpegArt::Rgb, TestJpegArt::Progressiv}) {
        SCOPED_TRACE(int(art));
        const QString ganz = dir.filePath(QStringLiteral("ganz.jpg"));
        ASSERT_TRUE(TestJpegSchreiben(ganz, TestMotiv(600, 848), art, 0));
        const QByteArray bytes = DateiInhalt(ganz);
        ASSERT_TRUE(bytes.endsWith("\xff\xd9"));
        const QString ohneEnde = dir.filePath(QStringLiteral("ohne-ende.jpg"));
        dateiSchreiben(ohneEnde, bytes.chopped(2));

        TPoster poster;
        TDruckEinstellungen ohneKleber;
        ohneKleber.Kleberaender = false;
        ASSERT_EQ(drucken(poster, ohneEnde, 4, false, ohneKleber), TDruckErgebnis::Gedruckt);
        ASSERT_TRUE(poster.Bild().Quelle().has_value());
        EXPECT_EQ(PdfBildDaten(pdf, 1), bytes);
        const QImage erwartet = DjpegDekodieren(ganz);
        // The bottom-right sheet: the rows a reader loses first.
        seiteWieBild(pdf, poster, 4, false, 3, erwartet);
        seiteWieBild(pdf, poster, 4, false, 0, erwartet);
    }
}

// A JFIF block makes the decoder read three components as YCbCr whatever
// an Adobe block says; a PDF reader follows the Adobe block. Such a file
// prints from the decoded picture, in the colours the window shows.
TEST_F(JpegDruck, JfifAndAdobeTransformZeroPrintTheDecodedColours)
{
    const QString jfif = dir.filePath(QStringLiteral("jfif.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(jfif, TestMotiv(600, 848), TestJpegArt::Rgb, 0));
    const QByteArray original = DateiInhalt(jfif);
    ASSERT_EQ(original.mid(6, 5), QByteArray("JFIF\0", 5));
    struct Fall {
        const char *name;
        QByteArray bytes;
        bool durch;
    };
    const Fall faelle[] = {
        {"jfif-adobe0", mitAdobe(original, 0), false},
        {"jfif-adobe1", mitAdobe(original, 1), true},
        {"adobe0", ohneJfif(mitAdobe(original, 0)), true}, // RGB to both
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = dir.filePath(QString::fromLatin1(f.name) + QStringLiteral(".jpg"));
        dateiSchreiben(datei, f.bytes);
        TPoster poster;
        TDruckEinstellungen ohneKleber;
        ohneKleber.Kleberaender = false;
        ASSERT_EQ(drucken(poster, datei, 4, false, ohneKleber), TDruckErgebnis::Gedruckt);
        EXPECT_EQ(poster.Bild().Quelle().has_value(), f.durch);
        // djpeg decodes as libjpeg does, independently of the program.
        const QImage erwartet = DjpegDekodieren(datei);
        ASSERT_EQ(erwartet.size(), poster.Bild().Voll().size());
        seiteWieBild(pdf, poster, 4, false, 3, erwartet, 2.0);
        seiteWieBild(pdf, poster, 4, false, 0, erwartet, 2.0);
    }
}

// Palette indices past the palette's end: a PDF reader and the loader
// disagree about their colour, so such data print from the decoded picture;
// a short palette whose indices all stay inside it still passes.
TEST_F(JpegDruck, PaletteIndicesBeyondThePalettePrintWhatTheLoaderShows)
{
    const QVector<QRgb> palette{qRgb(250, 240, 20), qRgb(20, 40, 220), qRgb(200, 30, 30)};
    struct Fall {
        const char *name;
        int bits;
        int index; // the index of the lower half; the upper half uses 0..2
        bool durch;
    };
    const Fall faelle[] = {
        {"acht-innen", 8, 2, true},   {"acht-aussen", 8, 200, false}, {"vier-aussen", 4, 9, false},
        {"zwei-aussen", 2, 3, false}, {"eins-aussen", 1, 1, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const int stufen = std::min(3, 1 << f.bits);
        const QVector<QRgb> pal = f.bits == 1 ? QVector<QRgb>{palette[0]} : palette;
        const QString datei = dir.filePath(QString::fromLatin1(f.name) + QStringLiteral(".png"));
        dateiSchreiben(datei, palettePng(600, 848, f.bits, pal, [&](int x, int y) {
                           return y < 424 ? (f.bits == 1 ? 0 : (x / 50 + y / 50) % stufen) : f.index;
                       }));
        TPoster poster;
        TDruckEinstellungen ohneKleber;
        ohneKleber.Kleberaender = false;
        ASSERT_EQ(drucken(poster, datei, 4, false, ohneKleber), TDruckErgebnis::Gedruckt);
        EXPECT_EQ(poster.Bild().Quelle().has_value(), f.durch);
        // The decoded path's image softens the squares' edges a little; a
        // wrong colour for the lower half differs by a hundred levels.
        const double grenze = f.durch ? 1.0 : 8.0;
        seiteWieBild(pdf, poster, 4, false, 3, poster.Bild().Voll(), grenze);
        seiteWieBild(pdf, poster, 4, false, 0, poster.Bild().Voll(), grenze);
    }
}

TEST_F(JpegDruck, CancelLeavesNothing)
{
    const QString datei = dir.filePath(QStringLiteral("bild.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(600, 848), TestJpegArt::Rgb, 0));
    progress.abbrechenBei = 50;
    TPoster poster;
    ASSERT_EQ(drucken(poster, datei, 4, false), TDruckErgebnis::Abgebrochen);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bild.jpg")});
    EXPECT_EQ(dialoge.texts(), QStringList{QStringLiteral("Der Druck wurde abgebrochen. Es wurde nichts gedruckt.")});
    EXPECT_FALSE(progress.Visible());
}

// Flat blocks of strong colours: where a profile moves them, it shows.
QImage farbflaechen(int w, int h)
{
    QImage bild(w, h, QImage::Format_RGB32);
    const QRgb farben[] = {qRgb(40, 200, 60), qRgb(200, 40, 60), qRgb(60, 80, 220), qRgb(230, 200, 40)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bild.setPixel(x, y, farben[(x * 2 / w) + 2 * (y * 2 / h)]);
    return bild;
}

// Profiles as phones and image editors embed them, made with lcms2: Display
// P3 (P3 primaries, D65, sRGB's curve) and grey with gamma 1.8.
QByteArray profilBytes(cmsHPROFILE h)
{
    cmsUInt32Number n = 0;
    QByteArray b;
    if (h && cmsSaveProfileToMem(h, nullptr, &n)) {
        b.resize(qsizetype(n));
        if (!cmsSaveProfileToMem(h, b.data(), &n)) b.clear();
    }
    if (h) cmsCloseProfile(h);
    return b;
}

QByteArray displayP3()
{
    const cmsFloat64Number srgb[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    cmsToneCurve *k = cmsBuildParametricToneCurve(nullptr, 4, srgb);
    cmsToneCurve *kurven[3] = {k, k, k};
    cmsCIExyY weiss;
    cmsWhitePointFromTemp(&weiss, 6504);
    const cmsCIExyYTRIPLE p3 = {{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}};
    const QByteArray b = profilBytes(cmsCreateRGBProfile(&weiss, &p3, kurven));
    cmsFreeToneCurve(k);
    return b;
}

QByteArray grauGamma18()
{
    cmsToneCurve *k = cmsBuildGamma(nullptr, 1.8);
    const QByteArray b = profilBytes(cmsCreateGrayProfile(cmsD50_xyY(), k));
    cmsFreeToneCurve(k);
    return b;
}

// Mean CIE76 colour difference of two sRGB pictures of the same size,
// through lcms2's Lab (D50).
double mittleresDeltaE(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull()) return 1e9;
    cmsHPROFILE srgb = cmsCreate_sRGBProfile(), lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_BGRA_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    std::vector<cmsCIELab> la(std::size_t(a.width())), lb(std::size_t(a.width()));
    double summe = 0;
    for (int z = 0; z < a.height(); ++z) {
        cmsDoTransform(t, x.constScanLine(z), la.data(), cmsUInt32Number(a.width()));
        cmsDoTransform(t, y.constScanLine(z), lb.data(), cmsUInt32Number(a.width()));
        for (int i = 0; i < a.width(); ++i) summe += cmsDeltaE(&la[std::size_t(i)], &lb[std::size_t(i)]);
    }
    cmsDeleteTransform(t);
    cmsCloseProfile(srgb);
    cmsCloseProfile(lab);
    return summe / (double(a.width()) * a.height());
}

// ImageMagick's conversion of a picture with its profile to sRGB, at the
// intent PDF readers use (relative colorimetric, black point compensation).
QImage imageMagickSrgb(const QString &datei, const QString &ziel)
{
    int rc = -1;
    Werkzeug(QStringLiteral("convert"),
             {datei, QStringLiteral("-intent"), QStringLiteral("Relative"), QStringLiteral("-black-point-compensation"),
              QStringLiteral("-profile"), QStringLiteral("/usr/share/color/icc/ghostscript/srgb.icc"),
              QStringLiteral("-background"), QStringLiteral("white"), QStringLiteral("-flatten"),
              QStringLiteral("-type"), QStringLiteral("TrueColor"), QStringLiteral("PNG24:") + ziel},
             &rc);
    return rc == 0 ? QImage(ziel).convertToFormat(QImage::Format_RGB32) : QImage();
}

// A picture with an embedded profile prints in the colours the profile
// means: the PDF of its own data carries the profile, a decoded picture is
// converted to sRGB for the window, the drawn sheets and printer jobs.
// ImageMagick's conversion of the file is the second opinion; read as sRGB
// the picture differs visibly. A profile lcms2 refuses prints as before.
TEST_F(JpegDruck, ColourProfilesTravelIntoThePdf)
{
    enum class Art { Rgb, RgbAlpha, Cmyk, Grau };
    struct Fall {
        const char *name;
        QByteArray profil;
        const char *endung;
        Art art;
        bool durch; // the file's own data pass into the PDF
    };
    const QByteArray a98 = IccProfilLesen("a98"), cmyk = IccProfilLesen("default_cmyk");
    QByteArray kaputt = a98;
    qToBigEndian<quint32>(0, kaputt.data() + 128); // no tags left
    QByteArray cmykKaputt = cmyk;
    qToBigEndian<quint32>(0, cmykKaputt.data() + 128);
    const Fall faelle[] = {
        {"adobe-rgb", a98, "jpg", Art::Rgb, true},
        {"display-p3", displayP3(), "png", Art::Rgb, true},
        {"cmyk", cmyk, "jpg", Art::Cmyk, true},
        {"grau", grauGamma18(), "jpg", Art::Grau, true},
        // Decoded: the sheets carry the colours converted to sRGB, without loss.
        {"tiff", a98, "tif", Art::Rgb, false},
        {"webp-verlustfrei", IccProfilLesen("rommrgb"), "webp", Art::Rgb, false},
        {"p3-mit-alpha", displayP3(), "png", Art::RgbAlpha, false},
        // Refused by lcms2: as without a profile.
        {"rgb-kaputt", kaputt, "jpg", Art::Rgb, true},
        {"cmyk-kaputt", cmykKaputt, "jpg", Art::Cmyk, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_GT(f.profil.size(), 128);
        const bool gilt = f.profil != kaputt && f.profil != cmykKaputt;
        const QString datei = dir.filePath(QString::fromLatin1(f.name) + u'.' + QLatin1String(f.endung));
        // The picture read as sRGB, its profile ignored.
        QImage ohneProfil = farbflaechen(600, 848);
        if (f.art == Art::Grau) {
            ohneProfil = QImage(600, 848, QImage::Format_Grayscale8);
            for (int y = 0; y < 848; ++y)
                for (int x = 0; x < 600; ++x) ohneProfil.scanLine(y)[x] = uchar(30 + (x * 4 / 600) * 40 + (y * 2 / 848) * 20);
        }
        const QString roh = dir.filePath(QStringLiteral("roh.jpg"));
        if (f.art == Art::Cmyk || f.art == Art::Grau) {
            ASSERT_TRUE(TestJpegSchreiben(roh, ohneProfil, f.art == Art::Cmyk ? TestJpegArt::AdobeCmyk : TestJpegArt::Grau, 0));
            dateiSchreiben(datei, JpegMitIcc(DateiInhalt(roh), f.profil));
        } else if (f.art == Art::Rgb && qstrcmp(f.endung, "jpg") == 0) {
            ASSERT_TRUE(ohneProfil.save(roh, nullptr, 95));
            dateiSchreiben(datei, JpegMitIcc(DateiInhalt(roh), f.profil));
        } else {
            QImage bild = ohneProfil;
            if (f.art == Art::RgbAlpha) {
                bild = bild.convertToFormat(QImage::Format_ARGB32);
                bild.setPixel(3, 3, qRgba(0, 0, 0, 0));
            }
            bild.setColorSpace(QColorSpace::fromIccProfile(f.profil));
            // Qt's WebP writer codes quality 100 without loss.
            ASSERT_TRUE(bild.save(datei, nullptr, qstrcmp(f.endung, "webp") == 0 ? 100 : 95));
        }

        TPoster poster;
        TDruckEinstellungen ohneKleber;
        ohneKleber.Kleberaender = false;
        ASSERT_EQ(drucken(poster, datei, 4, false, ohneKleber), TDruckErgebnis::Gedruckt);
        ASSERT_EQ(poster.Bild().Quelle().has_value(), f.durch);
        const QString liste = Werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        const QByteArray inhalt = DateiInhalt(pdf);
        if (f.durch && gilt) {
            // The profile's own bytes as the image's colour space.
            EXPECT_TRUE(inhalt.contains("<< /N " + QByteArray::number(f.art == Art::Cmyk ? 4 : f.art == Art::Grau ? 1 : 3)
                                        + " /Length " + QByteArray::number(f.profil.size()) + " >>\nstream\n" + f.profil
                                        + "\nendstream"));
            EXPECT_TRUE(inhalt.contains("/ColorSpace [/ICCBased "));
            EXPECT_TRUE(liste.contains(QStringLiteral(" icc "))) << liste.toStdString();
        } else {
            EXPECT_FALSE(inhalt.contains("/ICCBased"));
        }
        if (!f.durch) {
            EXPECT_FALSE(liste.contains(QStringLiteral("jpeg"))) << liste.toStdString();
        }

        // What the profile means, by ImageMagick; a refused one means
        // nothing: the file without it, as Qt's reader decodes it.
        const QImage erwartet = gilt ? imageMagickSrgb(datei, dir.filePath(QStringLiteral("srgb.png")))
                                     : QImage(roh).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(erwartet.size(), QSize(600, 848));
        if (gilt) {
            EXPECT_GT(mittleresDeltaE(erwartet, ohneProfil), 5.0);
        }
        EXPECT_LT(mittleresDeltaE(poster.Bild().Voll(), erwartet), 2.0);
        // The page of the file's own data (or of the decoded sheets), then
        // the same sheets drawn from the decoded picture, as a printer job's.
        for (bool gezeichnet : {false, true}) {
            SCOPED_TRACE(gezeichnet ? "gezeichnet" : "erster Druck");
            if (gezeichnet) {
                if (!f.durch) break;
                poster.QuelleVerwerfen();
                ohneKleber.Drucker = poster.PrSet->Pr->PdfIndex();
                ohneKleber.PdfDatei = pdf;
                ASSERT_EQ(Gezeigt(poster.Drucken(ohneKleber, progress)), TDruckErgebnis::Gedruckt);
                EXPECT_FALSE(DateiInhalt(pdf).contains("/ICCBased"));
            }
            // Device CMYK's colours are each reader's own.
            if (!gezeichnet && !gilt && f.art == Art::Cmyk) continue;
            const QRect teil = sheetTeil(poster, 4, false, 3);
            const QImage seite = PdfSeiteRendern(pdf, 4, 254.0 / massstab(poster, 4, false));
            ASSERT_FALSE(seite.isNull());
            EXPECT_LT(mittleresDeltaE(seite.copy(QRect(QPoint(0, 0), teil.size())), erwartet.copy(teil)), 2.0);
        }
    }
}

// 16-bit PNGs with alpha (which cannot pass as they are): the sheets go
// into the PDF without loss, not as JPEG, and with PNG predictors where
// they make the image smaller: a smooth gradient, not noise.
TEST_F(JpegDruck, LosslessPicturesStayLossless)
{
    enum class Praediktor { Ja, Nein, Egal };
    struct Fall {
        const char *name;
        std::function<QColor(int, int)> punkt;
        Praediktor praediktor;
    };
    const Fall faelle[] = {
        {"linien", [](int x, int y) { return x % 7 == 0 || y % 5 == 0 || (x + y) % 11 == 0 ? QColor(0, 0, 0) : QColor(255, 255, 255); },
         Praediktor::Egal},
        {"verlauf", [](int x, int y) { return QColor(x * 255 / 599, y * 255 / 847, (x + y) * 255 / 1446); }, Praediktor::Ja},
        {"rauschen", [zufall = std::make_shared<std::mt19937>(7)](int, int) {
             const quint32 h = (*zufall)();
             return QColor(int(h >> 24), int((h >> 16) & 255), int((h >> 8) & 255));
         },
         Praediktor::Nein},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QImage bild(600, 848, QImage::Format_RGBA64);
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) bild.setPixelColor(x, y, f.punkt(x, y));
        bild.setPixelColor(3, 3, QColor(0, 0, 0, 0));
        const QString datei = dir.filePath(QString::fromLatin1(f.name) + QStringLiteral(".png"));
        ASSERT_TRUE(bild.save(datei, "PNG"));

        TPoster poster;
        TDruckEinstellungen ohneKleber;
        ohneKleber.Kleberaender = false;
        ASSERT_EQ(drucken(poster, datei, 4, false, ohneKleber), TDruckErgebnis::Gedruckt);
        ASSERT_FALSE(poster.Bild().Quelle().has_value());
        const QString liste = Werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        EXPECT_FALSE(liste.contains(QStringLiteral("jpeg"))) << liste.toStdString();
        EXPECT_EQ(PdfBilder(pdf).size(), 4u);
        if (f.praediktor != Praediktor::Egal) {
            EXPECT_EQ(DateiInhalt(pdf).count("/Predictor 15"), f.praediktor == Praediktor::Ja ? 4 : 0);
        }
        // Every pixel of a sheet as the picture has it.
        for (int kachel : {0, 3}) seiteWieBild(pdf, poster, 4, false, kachel, poster.Bild().Voll(), 0.05);
    }
}

TEST(JpegKopf, WhatCanPassAndHowItStands)
{
    QTemporaryDir dir;
    struct Fall {
        const char *name;
        TestJpegArt art;
        int exif;
        bool durchreichbar;
        QSize ausgerichtet;
    };
    const Fall faelle[] = {
        {"rgb", TestJpegArt::Rgb, 0, true, {64, 48}},
        {"grau", TestJpegArt::Grau, 0, true, {64, 48}},
        {"progressiv", TestJpegArt::Progressiv, 0, true, {64, 48}},
        {"cmyk", TestJpegArt::AdobeCmyk, 0, true, {64, 48}},
        {"exif-6", TestJpegArt::Rgb, 6, true, {48, 64}},
        {"exif-3", TestJpegArt::Rgb, 3, true, {64, 48}},
        {"arithmetisch", TestJpegArt::Arithmetisch, 0, false, {64, 48}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = dir.filePath(QString::fromLatin1(f.name));
        ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(64, 48), f.art, f.exif));
        QFile d(datei);
        ASSERT_TRUE(d.open(QIODevice::ReadOnly));
        const auto k = JpegKopfLesen(d);
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(k->Durchreichbar(), f.durchreichbar);
        EXPECT_EQ(k->Ausgerichtet(), f.ausgerichtet);
    }
    // Not a JPEG, or cut off inside its header.
    const QString png = dir.filePath(QStringLiteral("bild.png"));
    ASSERT_TRUE(TestMotiv(8, 8).save(png));
    const QString kurz = dir.filePath(QStringLiteral("kurz.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(kurz, TestMotiv(64, 48), TestJpegArt::Rgb, 0));
    QFile k(kurz);
    ASSERT_TRUE(k.resize(30));
    for (const QString &p : {png, kurz}) {
        QFile d(p);
        ASSERT_TRUE(d.open(QIODevice::ReadOnly));
        EXPECT_FALSE(JpegKopfLesen(d).has_value()) << p.toStdString();
    }
}


// An ICC profile in APP2 pieces: joined by their numbers, whatever their
// order in the file; a missing or doubled piece, or a profile for other
// components than the picture has, gives none.
TEST(JpegKopf, ProfilePiecesJoinByTheirNumbers)
{
    const QByteArray rgb = IccProfilLesen("a98"), grau = IccProfilLesen("sgray");
    ASSERT_GT(rgb.size(), 300);
    ASSERT_GT(grau.size(), 128);
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        ASSERT_TRUE(TestMotiv(32, 24).save(&b, "JPEG"));
    }
    const auto stueck = [](const QByteArray &profil, int nr, int anzahl, qsizetype ab, qsizetype n) {
        const QByteArray d = QByteArray("ICC_PROFILE\0", 12) + char(nr) + char(anzahl) + profil.mid(ab, n);
        QByteArray m("\xFF\xE2", 2);
        m += char((d.size() + 2) >> 8);
        m += char((d.size() + 2) & 0xFF);
        return m + d;
    };
    const QByteArray a = stueck(rgb, 1, 2, 0, 200), b = stueck(rgb, 2, 2, 200, -1);
    struct Fall {
        const char *name;
        QByteArray segmente;
        QByteArray erwartet;
    };
    const Fall faelle[] = {
        {"ganz", stueck(rgb, 1, 1, 0, -1), rgb},
        {"der-reihe-nach", a + b, rgb},
        {"vertauscht", b + a, rgb},
        {"luecke", a, {}},
        {"doppelt", a + a + b, {}},
        {"grau-fuer-rgb", stueck(grau, 1, 1, 0, -1), {}},
        {"abgeschnitten", stueck(rgb, 1, 1, 0, rgb.size() - 4), {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QByteArray datei = jpeg.left(2) + f.segmente + jpeg.mid(2);
        QBuffer d(&datei);
        ASSERT_TRUE(d.open(QIODevice::ReadOnly));
        const auto k = JpegKopfLesen(d);
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(k->Icc, f.erwartet);
        EXPECT_TRUE(k->Durchreichbar());
    }
}


// A PNG's iCCP profile: unpacked when it is whole and fits the colour type;
// a damaged or unfitting one is left out, and the picture still passes.
TEST(PngKopf, TheProfileIsTakenOnlyWhenItFits)
{
    const QByteArray rgb = IccProfilLesen("rommrgb"), grau = IccProfilLesen("sgray");
    ASSERT_GT(rgb.size(), 128);
    ASSERT_GT(grau.size(), 128);
    QByteArray png;
    {
        QBuffer b(&png);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        ASSERT_TRUE(TestMotiv(32, 24).save(&b, "PNG"));
    }
    const auto iccp = [](const QByteArray &profil) {
        const QByteArray gepackt = qCompress(profil).mid(4); // Qt's 4-byte length first, then zlib
        return pngChunk("iCCP", QByteArray("Profil\0\0", 8) + gepackt);
    };
    QByteArray kaputt = iccp(rgb);
    kaputt[40] = char(kaputt[40] ^ 0x5A);
    struct Fall {
        const char *name;
        QByteArray chunks;
        QByteArray erwartet;
    };
    const Fall faelle[] = {
        {"rgb", iccp(rgb), rgb},
        {"grau-fuer-rgb", iccp(grau), {}},
        {"verdorben", kaputt, {}},
        {"ohne-namen", pngChunk("iCCP", QByteArray("\0\0", 2) + qCompress(rgb).mid(4)), {}},
        {"abgeschnitten", pngChunk("iCCP", QByteArray("P\0\0", 3) + qCompress(rgb).mid(4).chopped(20)), {}},
        {"zweites-zaehlt-nicht", iccp(rgb) + iccp(grau), rgb},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QByteArray datei = png.left(33) + f.chunks + png.mid(33); // after IHDR
        QBuffer d(&datei);
        ASSERT_TRUE(d.open(QIODevice::ReadOnly));
        const auto k = PngKopfLesen(d);
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(k->Icc, f.erwartet);
        EXPECT_TRUE(k->Durchreichbar());
    }
}

} // namespace
