#include "PrintTestSupport.h"
#include "TestJpeg.h"
#include "platform/Printers.h"
#include "poster/JpegKopf.h"
#include "poster/PngKopf.h"
#include "poster/TileLayout.h"
#include "poster/mBild.h"
#include "poster/printerset.h"
#include "tests/common/TestDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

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
        return poster.Drucken(e, &progress);
    }
};

// The page of sheet Kachel rendered at the picture's own resolution (no
// margins, no glue strips: the sheet's part starts at the page's corner)
// against the same part of Erwartet.
void seiteWieBild(const QString &pdf, const TPoster &poster, int format, bool quer, int kachel, const QImage &erwartet)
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
    for (double k : d) EXPECT_LT(k, 1.0) << d[0] << " " << d[1] << " " << d[2];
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
        ASSERT_TRUE(poster.Quelle.has_value());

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
        ASSERT_EQ(erwartet.size(), poster.Bild.size());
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
        ASSERT_TRUE(poster.Quelle.has_value());
        EXPECT_EQ(PdfBildDaten(pdf, 1), DateiInhalt(datei));
        EXPECT_EQ(poster.Bild.size(), quer ? QSize(848, 600) : QSize(600, 848));
        seiteWieBild(pdf, poster, 4, quer, 0, poster.Bild);
        seiteWieBild(pdf, poster, 4, quer, 3, poster.Bild);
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
        ASSERT_EQ(poster.Quelle.has_value(), f.durch);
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
        seiteWieBild(pdf, poster, 4, false, 3, poster.Bild);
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
        poster.Quelle.reset();
        e.Drucker = poster.PrSet->Pr->PdfIndex();
        e.PdfDatei = pdf;
        ASSERT_EQ(poster.Drucken(e, &progress), TDruckErgebnis::Gedruckt);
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

TEST_F(JpegDruck, DataThatCannotPassPrintsDecoded)
{
    // Arithmetic coding; a file changed after loading.
    const QString arith = dir.filePath(QStringLiteral("arith.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(arith, TestMotiv(600, 848), TestJpegArt::Arithmetisch, 0));
    TPoster poster;
    ASSERT_EQ(drucken(poster, arith, 4, false), TDruckErgebnis::Gedruckt);
    EXPECT_FALSE(poster.Quelle.has_value());
    EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{300, 424}, {300, 424}, {300, 424}, {300, 424}}));

    const QString datei = dir.filePath(QStringLiteral("bild.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(600, 848), TestJpegArt::Rgb, 0));
    TPoster p2;
    p2.Bildladen(datei, nullptr);
    p2.Aufteilen(4, false, nullptr);
    ASSERT_TRUE(p2.Quelle.has_value());
    ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(600, 848, 1), TestJpegArt::Progressiv, 0));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(p2.Quelle->Geaendert.addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    TDruckEinstellungen e;
    e.Drucker = p2.PrSet->Pr->PdfIndex();
    e.PdfDatei = pdf;
    ASSERT_EQ(p2.Drucken(e, &progress), TDruckErgebnis::Gedruckt);
    EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{300, 424}, {300, 424}, {300, 424}, {300, 424}}));
    EXPECT_TRUE(dialoge.texts().isEmpty());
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

} // namespace
