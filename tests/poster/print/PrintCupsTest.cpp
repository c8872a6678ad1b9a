#include "PrintTestSupport.h"
#include "TestJpeg.h"
#include "poster/mBild.h"
#include "platform/Printers.h"
#include "poster/TileLayout.h"
#include "poster/printerset.h"
#include "tests/common/TestDialogs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Real print jobs on the private print server of tests/cups (scripts/test
// starts it). Its backend stores what reaches the printer as a PDF file.
class CupsDruck : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            GTEST_SKIP() << "CUPS_SERVER is not set: no test print server (scripts/test starts one)";
        ASSERT_FALSE(CupsOrdner().isEmpty()) << "TAFELIX_CUPS_DIR must name the print server's folder";
    }
    int index(const QString &name)
    {
        const int i = drucker.IndexOf(name);
        EXPECT_GE(i, 0) << name.toStdString();
        return i;
    }
    TDruckErgebnis drucken(const QString &queue, int copies, int format = 4)
    {
        return Gezeigt(TestDrucken(ps, index(queue), copies, kacheln, bild, raender, false, true, false, format,
                                   QColor(0xC0, 0xC0, 0xC0), kleb, progress));
    }

    TestDialogs dialoge;
    TestProgress progress;
    platform::TPrinter drucker;
    TPrinterSettings ps{&drucker};
    QImage bild = TestBild(1000, 1300);
    TEinzelbildListe kacheln = TestKacheln(1000, 1300, 4, false);
    TRect raender{0, 0, 0, 0};
    Record_Kleberand kleb = TestKleberand(10, true, 4);
};

TEST_F(CupsDruck, PrinterListAndUnprintableMarginsFromThePpd)
{
    const QStringList liste = drucker.Printers();
    EXPECT_TRUE(liste.contains(QStringLiteral("TafelixRand")));
    EXPECT_TRUE(liste.contains(QStringLiteral("TafelixVoll")));
    EXPECT_EQ(liste.last(), QStringLiteral("PDF-Datei"));
    // The default printer is chosen at the start and by -1.
    EXPECT_EQ(drucker.PrinterName(), QStringLiteral("TafelixVoll"));
    ps.DruckerSetzen(index(QStringLiteral("TafelixRand")));
    ps.DruckerSetzen(-1);
    EXPECT_EQ(drucker.PrinterName(), QStringLiteral("TafelixVoll"));

    // PPD: left 12 pt, top 24 pt, right 18 pt, bottom 36 pt.
    struct Fall {
        const char *queue;
        platform::TPrinterOrientation o;
        int l, t, r, b;
    };
    const Fall faelle[] = {
        {"TafelixRand", platform::TPrinterOrientation::poPortrait, 4, 8, 6, 13},
        // Landscape pages turn counter-clockwise onto the paper.
        {"TafelixRand", platform::TPrinterOrientation::poLandscape, 13, 4, 8, 6},
        {"TafelixVoll", platform::TPrinterOrientation::poPortrait, 0, 0, 0, 0},
    };
    for (const Fall &f : faelle) {
        ps.DruckerSetzen(index(QString::fromLatin1(f.queue)));
        drucker.SetOrientation(f.o);
        EXPECT_EQ((std::vector<int>{ps.DrRand1mm(), ps.DrRand2mm(), ps.DrRand3mm(), ps.DrRand4mm()}),
                  (std::vector<int>{f.l, f.t, f.r, f.b}))
            << f.queue << " " << int(f.o);
    }
}

TEST_F(CupsDruck, JobReachesThePrinterWithCopiesAndMargins)
{
    ASSERT_EQ(drucken(QStringLiteral("TafelixRand"), 2), TDruckErgebnis::Gedruckt);
    EXPECT_TRUE(dialoge.texts().isEmpty());
    const int job = drucker.LastJobId();
    ASSERT_GT(job, 0);
    const QString pdf = WarteAufAuftrag(QStringLiteral("TafelixRand"), job);
    ASSERT_FALSE(pdf.isEmpty()) << "the job did not arrive";

    QFile opts(pdf.chopped(4) + QStringLiteral(".opts"));
    ASSERT_TRUE(opts.open(QIODevice::ReadOnly));
    const QString o = QString::fromUtf8(opts.readAll());
    EXPECT_TRUE(o.contains(QStringLiteral("copies=2"))) << o.toStdString();
    EXPECT_TRUE(o.contains(QStringLiteral("title=") + platform::programTitle())) << o.toStdString();

    // The printer makes the copies: each sheet twice, one after the other.
    const auto seiten = PdfSeitenGroessen(pdf);
    ASSERT_EQ(seiten.size(), 8u);
    for (const QSizeF &s : seiten) {
        EXPECT_NEAR(s.width(), 595.3, 1.0);
        EXPECT_NEAR(s.height(), 841.9, 1.0);
    }
    EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{500, 707}, {500, 707}, {500, 707}, {500, 707}, {500, 593},
                                                  {500, 593}, {500, 593}, {500, 593}}));

    // The picture starts inside the printable area: 12 pt and 24 pt from the paper's edge (+0.1 mm inset).
    const QImage g = PdfSeiteRendern(pdf, 1, 254);
    ASSERT_FALSE(g.isNull());
    const int x0 = static_cast<int>(12 / 72.0 * 254), y0 = static_cast<int>(24 / 72.0 * 254);
    EXPECT_EQ(g.pixelColor(x0 - 5, y0 + 20), QColor(Qt::white));
    EXPECT_EQ(g.pixelColor(x0 + 20, y0 - 5), QColor(Qt::white));
    EXPECT_GT(g.pixelColor(x0 + 20, y0 + 20).red(), 180);
    EXPECT_LT(g.pixelColor(x0 + 20, y0 + 20).green(), 80);

    // The same job as a PDF file has the same sheets, shifted by the margins.
    std::map<int, int> labels;
    for (const auto &w : PdfWoerter(pdf))
        if (w.text == QLatin1String("Kleberand")) ++labels[w.seite];
    EXPECT_EQ(labels, (std::map<int, int>{{1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
}

TEST_F(CupsDruck, SidewaysSheetsAreTurnedOntoThePaper)
{
    // A3 upright: sideways sheets. A blue mark at the picture's top-left corner.
    bild = TestBild(1000, 1414);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) bild.setPixelColor(x, y, QColor(20, 20, 220));
    kacheln = TestKacheln(1000, 1414, 3, false);
    kleb = TestKleberand(10, false, 3);
    ASSERT_EQ(drucken(QStringLiteral("TafelixRand"), 1, 3), TDruckErgebnis::Gedruckt);
    const QString pdf = WarteAufAuftrag(QStringLiteral("TafelixRand"), drucker.LastJobId());
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{1000, 707}, {1000, 707}}));
    // The print system puts the landscape page on upright paper, turned
    // counter-clockwise: the picture's top-left corner lies bottom-left, at
    // the printable area's edges (paper left 12 pt, paper bottom 36 pt).
    const auto seiten = PdfSeitenGroessen(pdf);
    ASSERT_EQ(seiten.size(), 2u);
    EXPECT_LT(seiten[0].width(), seiten[0].height());
    const QImage g = PdfSeiteRendern(pdf, 1, 254); // 1 pixel = 0.1 mm
    ASSERT_FALSE(g.isNull());
    const int links = static_cast<int>(12 / 72.0 * 254), unten = g.height() - static_cast<int>(36 / 72.0 * 254);
    auto blau = [](QColor c) { return c.blue() > 180 && c.red() < 80; };
    EXPECT_TRUE(blau(g.pixelColor(links + 5, unten - 5)));
    EXPECT_EQ(g.pixelColor(links - 5, unten - 5), QColor(Qt::white));
    EXPECT_EQ(g.pixelColor(links + 5, unten + 5), QColor(Qt::white));
    EXPECT_FALSE(blau(g.pixelColor(g.width() - links - 30, 200)));
}

TEST_F(CupsDruck, JpegReachesThePrinterAsItsOwnDataOnlyOnASingleSheet)
{
    // The printer's filters decode the whole picture for each page that
    // refers to it: a poster of several sheets gets each sheet's own part.
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(600, 848), TestJpegArt::Rgb, 0));
    struct Fall {
        int format;
        std::vector<QSize> bilder;
        std::map<int, int> labels;
    };
    const Fall faelle[] = {
        {2, {{600, 848}}, {}},
        {4, {{300, 424}, {300, 424}, {300, 424}, {300, 424}}, {{1, 2}, {2, 1}, {3, 1}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.format);
        TPoster poster;
        poster.PrSet = std::make_unique<TPrinterSettings>(&drucker);
        poster.Bildladen(datei, nullptr);
        poster.Aufteilen(f.format, false, nullptr);
        ASSERT_TRUE(poster.Bild().Quelle().has_value());
        TDruckEinstellungen e;
        e.Drucker = index(QStringLiteral("TafelixRand"));
        ASSERT_EQ(Gezeigt(poster.Drucken(e, progress)), TDruckErgebnis::Gedruckt);
        const QString pdf = WarteAufAuftrag(QStringLiteral("TafelixRand"), drucker.LastJobId());
        ASSERT_FALSE(pdf.isEmpty()) << "the job did not arrive";

        EXPECT_EQ(PdfBilder(pdf), f.bilder);
        if (f.bilder.size() == 1) {
            EXPECT_EQ(PdfBildDaten(pdf, 1), DateiInhalt(datei));
        }
        std::map<int, int> labels;
        for (const auto &w : PdfWoerter(pdf))
            if (w.text == QLatin1String("Kleberand")) ++labels[w.seite];
        EXPECT_EQ(labels, f.labels);

        // Sheet 1 starts at the printable area (12 pt, 24 pt from the paper's
        // edge) with the picture's yellow top-left corner.
        const QImage g = PdfSeiteRendern(pdf, 1, 254);
        ASSERT_FALSE(g.isNull());
        const int x0 = static_cast<int>(12 / 72.0 * 254), y0 = static_cast<int>(24 / 72.0 * 254);
        EXPECT_EQ(g.pixelColor(x0 - 5, y0 + 20), QColor(Qt::white));
        EXPECT_EQ(g.pixelColor(x0 + 20, y0 - 5), QColor(Qt::white));
        const QColor ecke = g.pixelColor(x0 + 20, y0 + 20);
        EXPECT_GT(ecke.red(), 200);
        EXPECT_GT(ecke.green(), 200);
        EXPECT_LT(ecke.blue(), 100);
    }
}

// A lossless picture's sheets reach the printer as they reach the PDF
// file: Flate with PNG predictors where these make them smaller.
TEST_F(CupsDruck, LosslessSheetsReachThePrinterWithPredictors)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("verlauf.png"));
    QImage verlauf(600, 848, QImage::Format_RGBA64);
    for (int y = 0; y < verlauf.height(); ++y)
        for (int x = 0; x < verlauf.width(); ++x) verlauf.setPixelColor(x, y, QColor(x * 255 / 599, y * 255 / 847, 128));
    verlauf.setPixelColor(3, 3, QColor(0, 0, 0, 0)); // alpha: decoded, not passed on
    ASSERT_TRUE(verlauf.save(datei, "PNG"));
    TPoster poster;
    poster.PrSet = std::make_unique<TPrinterSettings>(&drucker);
    poster.Bildladen(datei, nullptr);
    poster.Aufteilen(4, false, nullptr);
    TDruckEinstellungen e;
    e.Drucker = index(QStringLiteral("TafelixRand"));
    ASSERT_EQ(Gezeigt(poster.Drucken(e, progress)), TDruckErgebnis::Gedruckt);
    const QString pdf = WarteAufAuftrag(QStringLiteral("TafelixRand"), drucker.LastJobId());
    ASSERT_FALSE(pdf.isEmpty()) << "the job did not arrive";
    EXPECT_EQ(DateiInhalt(pdf).count("/Predictor 15"), 4);
    EXPECT_FALSE(Werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).contains(QStringLiteral("jpeg")));
}

TEST_F(CupsDruck, CancelSendsNothing)
{
    // A title of its own, to look for it among the jobs the server got.
    const QString alt = platform::programTitle();
    const QString titel = QStringLiteral("Abbruchprobe-%1").arg(QCoreApplication::applicationPid());
    platform::setProgramTitle(titel);
    progress.abbrechenBei = 50;
    EXPECT_EQ(drucken(QStringLiteral("TafelixVoll"), 1), TDruckErgebnis::Abgebrochen);
    platform::setProgramTitle(alt);
    EXPECT_EQ(drucker.LastJobId(), 0);
    EXPECT_EQ(dialoge.texts(), QStringList{QStringLiteral("Der Druck wurde abgebrochen. Es wurde nichts gedruckt.")});

    // A job after it arrives; none of the server's jobs carries the cancelled title.
    progress.abbrechenBei = -1;
    ASSERT_EQ(drucken(QStringLiteral("TafelixVoll"), 1), TDruckErgebnis::Gedruckt);
    ASSERT_FALSE(WarteAufAuftrag(QStringLiteral("TafelixVoll"), drucker.LastJobId()).isEmpty());
    const QString jobs = Werkzeug(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"),
                                                             QStringLiteral("-l"), QStringLiteral("-o")});
    EXPECT_FALSE(jobs.contains(titel));
    QDir out(QDir(CupsOrdner()).filePath(QStringLiteral("out")));
    for (const QString &f : out.entryList({QStringLiteral("*.opts")})) {
        QFile o(out.filePath(f));
        ASSERT_TRUE(o.open(QIODevice::ReadOnly));
        EXPECT_FALSE(o.readAll().contains(titel.toUtf8())) << f.toStdString();
    }
}

TEST_F(CupsDruck, RejectedJobIsReportedNotPassedAsPrinted)
{
    EXPECT_EQ(drucken(QStringLiteral("TafelixGesperrt"), 1), TDruckErgebnis::Fehler);
    ASSERT_EQ(dialoge.texts().size(), 1);
    EXPECT_TRUE(dialoge.texts().first().startsWith(
        QStringLiteral("Der Druckauftrag konnte nicht an den Drucker „TafelixGesperrt“ übergeben werden: "
                       "Der Drucker nimmt zurzeit keine Aufträge an. (Meldung des Drucksystems: ")))
        << dialoge.texts().first().toStdString();
    // The print system's English comes only as the detail at the end.
    EXPECT_TRUE(dialoge.texts().first().endsWith(QStringLiteral("is not accepting jobs.)")))
        << dialoge.texts().first().toStdString();
    EXPECT_FALSE(progress.Visible());
    EXPECT_FALSE(progress.knopf);
}

// The common refusals of the print system (IPP status codes of RFC 8011 and
// CUPS) in German, the original words kept as a detail.
TEST(DruckSystemGrund, CommonRefusalsInGerman)
{
    const struct {
        int status;
        const char *meldung;
        const char *grund;
    } faelle[] = {
        {0x0506, "Destination \"X\" is not accepting jobs.", "Der Drucker nimmt zurzeit keine Aufträge an."},
        {0x0502, "Printer \"X\" is stopped.", "Der Drucker ist angehalten."},
        {0x050A, "", "Der Drucker ist angehalten."},
        {0x0406, "The printer or class does not exist.", "Das Drucksystem kennt diesen Drucker nicht (mehr)."},
        {0x0407, "", "Das Drucksystem kennt diesen Drucker nicht (mehr)."},
        {0x0401, "Forbidden", "Das Drucksystem erlaubt diesen Auftrag nicht (fehlende Berechtigung oder Anmeldung)."},
        {0x0402, "Unauthorized", "Das Drucksystem erlaubt diesen Auftrag nicht (fehlende Berechtigung oder Anmeldung)."},
        {0x0403, "", "Das Drucksystem erlaubt diesen Auftrag nicht (fehlende Berechtigung oder Anmeldung)."},
        {0x1000, "", "Das Drucksystem erlaubt diesen Auftrag nicht (fehlende Berechtigung oder Anmeldung)."},
        {0x0502, "Connection refused", "Keine Verbindung zum Drucksystem. Läuft der Druckdienst (CUPS)?"},
        {0x0507, "", "Der Drucker ist beschäftigt. Bitte versuchen Sie es später noch einmal."},
        {0x0500, "Internal Server Error", "Das Drucksystem hat den Auftrag abgelehnt."},
    };
    for (const auto &f : faelle) {
        const QString text = platform::DruckSystemGrund(f.status, QString::fromUtf8(f.meldung));
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(f.grund))) << text.toStdString();
        if (*f.meldung)
            EXPECT_TRUE(text.endsWith(QStringLiteral(" (Meldung des Drucksystems: %1)").arg(QString::fromUtf8(f.meldung))))
                << text.toStdString();
        else
            EXPECT_EQ(text, QString::fromUtf8(f.grund));
    }
}

} // namespace
