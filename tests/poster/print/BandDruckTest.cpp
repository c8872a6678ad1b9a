#include "PrintTestSupport.h"
#include "TestJpeg.h"
#include "platform/Printers.h"
#include "poster/mBild.h"
#include "poster/printerset.h"
#include "tests/common/TestDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A JPEG not held whole prints band by band: each row of sheets is decoded
// on its own and every sheet keeps only its compressed part.
namespace {

// 16 sheets (4 x 4): four bands, each several strips of rows high.
constexpr int kFormat16 = 6;

class BandDruck : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TestDialogs dialoge;
    TestProgress progress;
    platform::TPrinter drucker;

    // A poster of the file as the command line has it: checked, no pixels held.
    std::unique_ptr<TPoster> geprueft(const QString &datei, int format, bool quer = false)
    {
        auto p = std::make_unique<TPoster>(TPoster::TDruckerSpaeter{});
        p->PrSet = std::make_unique<TPrinterSettings>(&drucker);
        p->OhneVorschauen = true;
        p->Bildpruefen(datei, nullptr);
        p->Aufteilen(format, quer, nullptr);
        EXPECT_TRUE(p->aufgeteilt);
        EXPECT_TRUE(p->Bild().Voll().isNull());
        return p;
    }
    TDruckErgebnis alsPdf(TPoster &p, const QString &ziel, TDruckEinstellungen e = {})
    {
        e.Drucker = drucker.PdfIndex();
        e.PdfDatei = ziel;
        return Gezeigt(p.Drucken(e, progress));
    }
};

// Every page of a against the same page of b, rendered at dpi.
void seitenGleich(const QString &a, const QString &b, double dpi, double grenze)
{
    const int n = PdfSeiten(a);
    ASSERT_EQ(n, PdfSeiten(b));
    for (int s = 1; s <= n; ++s) {
        const QImage x = PdfSeiteRendern(a, s, dpi).convertToFormat(QImage::Format_RGB32);
        const QImage y = PdfSeiteRendern(b, s, dpi).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(x.isNull());
        ASSERT_EQ(x.size(), y.size()) << "page " << s;
        const auto d = MittlereAbweichung(x, y);
        EXPECT_LT(std::max({d[0], d[1], d[2]}), grenze) << "page " << s;
    }
}

// The pictures of a PDF's pages, decoded (pdfimages), in page order; grey
// ones as colour.
std::vector<QImage> bilderDerSeiten(const QString &pdf)
{
    QTemporaryDir aus;
    Werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, aus.filePath(QStringLiteral("b"))});
    std::vector<QImage> r;
    for (int i = 0;; ++i) {
        const QImage b(aus.filePath(QStringLiteral("b-%1.png").arg(i, 3, 10, QLatin1Char('0'))));
        if (b.isNull()) break;
        r.push_back(b.convertToFormat(QImage::Format_RGB32));
    }
    return r;
}

TEST_F(BandDruck, SixteenSheetPrinterJobShowsWhatThePdfOfTheFileShows)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || CupsOrdner().isEmpty())
        GTEST_SKIP() << "CUPS_SERVER is not set: no test print server (scripts/test starts one)";
    const QString datei = dir.filePath(QStringLiteral("gross.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(2400, 3394, 1), TestJpegArt::Rgb, 0));
    auto poster = geprueft(datei, kFormat16);
    ASSERT_EQ(poster->Einzelbilder.size(), 16u);

    TDruckEinstellungen e;
    e.Drucker = drucker.IndexOf(QStringLiteral("TafelixVoll"));
    ASSERT_GE(e.Drucker, 0);
    e.Schnittlinien = true;
    ASSERT_EQ(Gezeigt(poster->Drucken(e, progress)), TDruckErgebnis::Gedruckt);
    EXPECT_TRUE(dialoge.texts().isEmpty());
    const QString auftrag = WarteAufAuftrag(QStringLiteral("TafelixVoll"), drucker.LastJobId());
    ASSERT_FALSE(auftrag.isEmpty()) << "the job did not arrive";
    // Each sheet carries its own part, not the picture.
    std::vector<QSize> teile;
    for (const TEinzelbild &t : poster->Einzelbilder) teile.emplace_back(t.Ausschnitt.Width(), t.Ausschnitt.Height());
    EXPECT_EQ(PdfBilder(auftrag), teile);

    // The PDF file of the same poster carries the file's own data.
    const QString pdf = dir.filePath(QStringLiteral("poster.pdf"));
    ASSERT_EQ(alsPdf(*poster, pdf, e), TDruckErgebnis::Gedruckt);
    ASSERT_EQ(PdfBilder(pdf).front(), QSize(2400, 3394));
    // Within JPEG's tolerance at about the sheets' own resolution.
    seitenGleich(auftrag, pdf, 150, 2.0);

    // The window holds the picture's pixels; its job has the same sheets.
    TPoster fenster(TPoster::TDruckerSpaeter{});
    fenster.PrSet = std::make_unique<TPrinterSettings>(&drucker);
    fenster.Bildladen(datei, nullptr);
    fenster.Aufteilen(kFormat16, false, nullptr);
    ASSERT_FALSE(fenster.Bild().Voll().isNull());
    ASSERT_EQ(Gezeigt(fenster.Drucken(e, progress)), TDruckErgebnis::Gedruckt);
    const QString auftrag2 = WarteAufAuftrag(QStringLiteral("TafelixVoll"), drucker.LastJobId());
    ASSERT_FALSE(auftrag2.isEmpty()) << "the job did not arrive";
    const std::vector<QImage> a = bilderDerSeiten(auftrag), b = bilderDerSeiten(auftrag2);
    ASSERT_EQ(a.size(), 16u);
    EXPECT_TRUE(a == b);
}

TEST_F(BandDruck, TurnedPicturesPrintTheSameSheetsBandByBandAsWhole)
{
    // The EXIF tag, the user's quarter turns and a landscape poster: as it
    // stands the picture is always 900 x 1273, cut into 4 x 4 sheets. Grey
    // and CMYK pictures, with and without a profile (one of Ghostscript's),
    // come in the colours the load gives them.
    struct Fall {
        int exif;
        int drehungen;
        bool quer;
        TestJpegArt art = TestJpegArt::Rgb;
        const char *profil = nullptr;
    };
    const Fall faelle[] = {{1, 0, false}, {3, 0, false}, {6, 0, false}, {8, 0, false}, {5, 0, false},
                           {1, 1, false}, {6, 3, false}, {1, 0, true},  {6, 2, true},
                           {1, 0, false, TestJpegArt::Progressiv}, {8, 1, false, TestJpegArt::Progressiv},
                           {1, 0, false, TestJpegArt::Grau}, {6, 1, false, TestJpegArt::Grau, "sgray"},
                           {3, 0, false, TestJpegArt::AdobeCmyk},
                           {1, 0, false, TestJpegArt::AdobeCmyk, "default_cmyk"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "EXIF " << f.exif << ", " << f.drehungen << " turns"
                                        << (f.quer ? ", landscape" : "") << ", kind " << int(f.art)
                                        << ", profile " << (f.profil ? f.profil : "none"));
        const bool liegend = (f.exif >= 5) != (f.drehungen % 2 == 1);
        const QImage motiv = TestMotiv(liegend ? 1273 : 900, liegend ? 900 : 1273, f.exif + f.drehungen);
        const QString datei = dir.filePath(QStringLiteral("bild%1%2%3%4%5.jpg")
                                               .arg(f.exif)
                                               .arg(f.drehungen)
                                               .arg(f.quer)
                                               .arg(int(f.art))
                                               .arg(QLatin1String(f.profil ? f.profil : "")));
        ASSERT_TRUE(TestJpegSchreiben(datei, motiv, f.art, f.exif));
        if (f.profil) {
            const QByteArray profil = IccProfilLesen(f.profil);
            ASSERT_FALSE(profil.isEmpty());
            QFile mit(datei);
            ASSERT_TRUE(mit.open(QIODevice::ReadWrite));
            const QByteArray daten = JpegMitIcc(mit.readAll(), profil);
            ASSERT_TRUE(mit.seek(0) && mit.write(daten) == daten.size());
        }

        // Band by band: no pixels held, the file's data not passed on.
        auto band = geprueft(datei, kFormat16, f.quer);
        for (int i = 0; i < f.drehungen; ++i) band->Bilddrehen90();
        band->Aufteilen(kFormat16, f.quer, nullptr);
        ASSERT_TRUE(band->Bild().Voll().isNull());
        ASSERT_EQ(band->Bildgroesse(), QSize(900, 1273));
        band->QuelleVerwerfen();
        const QString a = dir.filePath(QStringLiteral("band.pdf"));
        ASSERT_EQ(alsPdf(*band, a), TDruckErgebnis::Gedruckt);
        EXPECT_TRUE(band->Bild().Voll().isNull()) << "the picture was decoded whole";

        // Whole: the picture as its load decodes it, turned in memory and
        // drawn by the painter (it comes from no file then).
        QImage geladen;
        {
            TPoster laden(TPoster::TDruckerSpaeter{});
            laden.OhneVorschauen = true;
            laden.Bildladen(datei, nullptr);
            geladen = laden.Bild().Voll();
        }
        TPoster ganz(TPoster::TDruckerSpaeter{});
        ganz.PrSet = std::make_unique<TPrinterSettings>(&drucker);
        ganz.OhneVorschauen = true;
        ganz.BildSetzen(geladen);
        for (int i = 0; i < f.drehungen; ++i) ganz.Bilddrehen90();
        ganz.Aufteilen(kFormat16, f.quer, nullptr);
        ASSERT_FALSE(ganz.Bild().Voll().isNull());
        const QString b = dir.filePath(QStringLiteral("ganz.pdf"));
        ASSERT_EQ(alsPdf(ganz, b), TDruckErgebnis::Gedruckt);

        // The same sheets, each its own part: the band's as JPEG, the whole
        // picture's (from no file, so without loss) exact.
        const std::vector<QImage> x = bilderDerSeiten(a), y = bilderDerSeiten(b);
        ASSERT_GE(x.size(), 4u);
        ASSERT_EQ(x.size(), y.size());
        // A CMYK file's four full-size channels carry fine colour noise that
        // the sheet's JPEG, its colour at half resolution, smooths a little
        // more; wrong inks or a profile left out differ by tens of levels.
        const double grenze = f.art == TestJpegArt::AdobeCmyk ? 3.0 : 2.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            ASSERT_EQ(x[i].size(), y[i].size()) << "sheet " << i;
            const auto d = MittlereAbweichung(x[i], y[i]);
            EXPECT_LT(std::max({d[0], d[1], d[2]}), grenze) << "sheet " << i;
        }
        // And on the sideways pages, with the cut lines and strips, in the same places.
        if (f.quer) seitenGleich(a, b, 40, 2.0);
    }
}

} // namespace
