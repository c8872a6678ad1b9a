// Jobs on the paper chosen: the printer's margins on that paper, the pages'
// size, the paper the print system is asked for and where the picture lands.
#include "PrintTestSupport.h"
#include "TestJpeg.h"
#include "platform/Printers.h"
#include "poster/mBild.h"
#include "poster/printerset.h"
#include "tests/common/TestDialogs.h"
#include "wizard/CommandLine.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The queue TafelixZoll of tests/cups: Letter unless told otherwise, and
// Legal, A4 and A3, each with its own imageable area (tafelix-zoll.ppd).
struct PpdPapier {
    TPapierart papier;
    double breitePt, hoehePt;            // PaperDimension
    double llx, lly, urx, ury;           // ImageableArea
};
const PpdPapier kZoll[] = {
    {TPapierart::Letter, 612, 792, 12, 30, 594, 768},
    {TPapierart::Legal, 612, 1008, 20, 40, 590, 990},
    {TPapierart::A4, 595, 842, 18, 36, 577, 824},
    {TPapierart::A3, 842, 1191, 24, 24, 818, 1167},
};

int mm(double pt) { return static_cast<int>(std::lrint(pt / 72.0 * 25.4)); }

QString optionen(const QString &pdf)
{
    QFile o(pdf.chopped(4) + QStringLiteral(".opts"));
    return o.open(QIODevice::ReadOnly) ? QString::fromUtf8(o.readAll()) : QString();
}

class PapierCups : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            GTEST_SKIP() << "CUPS_SERVER is not set: no test print server (scripts/test starts one)";
        ASSERT_FALSE(CupsOrdner().isEmpty()) << "TAFELIX_CUPS_DIR must name the print server's folder";
        ASSERT_GE(drucker.IndexOf(QStringLiteral("TafelixZoll")), 0);
    }
    TestDialogs dialoge;
    TestProgress progress;
    platform::TPrinter drucker;
    TPrinterSettings ps{&drucker};
};

TEST_F(PapierCups, EachPaperHasThePrintersOwnMarginsAndItsDefaultIsKnown)
{
    ps.DruckerSetzen(drucker.IndexOf(QStringLiteral("TafelixZoll")));
    for (const PpdPapier &p : kZoll) {
        SCOPED_TRACE(PapierVon(p.papier).Name);
        ps.PapierSetzen(PapierVon(p.papier));
        const int l = mm(p.llx), t = mm(p.hoehePt - p.ury), r = mm(p.breitePt - p.urx), b = mm(p.lly);
        drucker.SetOrientation(platform::TPrinterOrientation::poPortrait);
        EXPECT_EQ((std::vector<int>{ps.DrRand1mm(), ps.DrRand2mm(), ps.DrRand3mm(), ps.DrRand4mm()}),
                  (std::vector<int>{l, t, r, b}));
        // Landscape pages turn counter-clockwise onto the paper.
        drucker.SetOrientation(platform::TPrinterOrientation::poLandscape);
        EXPECT_EQ((std::vector<int>{ps.DrRand1mm(), ps.DrRand2mm(), ps.DrRand3mm(), ps.DrRand4mm()}),
                  (std::vector<int>{b, l, t, r}));
        // The printable area on this paper, whole mm, as the pages are laid out.
        const platform::TPrinterCaps c = drucker.Caps();
        EXPECT_EQ(c.HorzSizeMm, mm(p.ury - p.lly));
        EXPECT_EQ(c.VertSizeMm, mm(p.urx - p.llx));
    }
    drucker.SetOrientation(platform::TPrinterOrientation::poPortrait);

    EXPECT_EQ(platform::TPrinter::DefaultPaperOf(QStringLiteral("TafelixZoll")), TPapierart::Letter);
    EXPECT_EQ(platform::TPrinter::DefaultPaperOf(QStringLiteral("TafelixRand")), TPapierart::A4);
    EXPECT_EQ(platform::TPrinter::DefaultPaperOf(QStringLiteral("GibtEsNicht")), std::nullopt);
    EXPECT_EQ(drucker.DefaultPaper(), TPapierart::Letter);
    ps.DruckerSetzen(drucker.PdfIndex());
    EXPECT_EQ(drucker.DefaultPaper(), std::nullopt); // the PDF file takes the paper chosen
}

TEST_F(PapierCups, LetterPosterPrintsOnLetterWhereTheLetterGeometryPutsIt)
{
    // A 2 x 2 Letter poster (43.18 x 55.88 cm, height / width 1.2941) of a
    // picture 1000 x 1294: the sheets are 500 x 647 pixels.
    TPoster poster;
    poster.PrSet = std::make_unique<TPrinterSettings>(&drucker);
    poster.PapierSetzen(PapierVon(TPapierart::Letter));
    poster.BildSetzen(TestBild(1000, 1294));
    ASSERT_TRUE(poster.Aufteilen(4, false, nullptr).isEmpty());
    ASSERT_EQ(poster.Einzelbilder[0].Ausschnitt, (TRect{0, 0, 500, 647}));
    TDruckEinstellungen e; // glue strips of 10 mm, no extra margins, no cut lines
    e.Drucker = drucker.IndexOf(QStringLiteral("TafelixZoll"));
    e.Farbe = QColor(0xC0, 0xC0, 0xC0);
    ASSERT_EQ(Gezeigt(poster.Drucken(e, progress)), TDruckErgebnis::Gedruckt);
    EXPECT_TRUE(dialoge.texts().isEmpty());
    const QString pdf = WarteAufAuftrag(QStringLiteral("TafelixZoll"), drucker.LastJobId());
    ASSERT_FALSE(pdf.isEmpty()) << "the job did not arrive";

    // The job asks for Letter; nothing is fitted to another sheet.
    const QString o = optionen(pdf);
    EXPECT_TRUE(o.contains(QStringLiteral("media=Letter"))) << o.toStdString();
    EXPECT_FALSE(o.contains(QStringLiteral("fit-to-page"))) << o.toStdString();
    const auto seiten = PdfSeitenGroessen(pdf);
    ASSERT_EQ(seiten.size(), 4u);
    for (const QSizeF &s : seiten) {
        EXPECT_NEAR(s.width(), 612, 0.5);
        EXPECT_NEAR(s.height(), 792, 0.5);
    }
    // Glue strips and their labels as on A4: sheet 1 right and below,
    // sheet 2 below, sheet 3 right, sheet 4 none.
    std::map<int, int> labels;
    for (const auto &w : PdfWoerter(pdf))
        if (w.text == QLatin1String("Kleberand")) ++labels[w.seite];
    EXPECT_EQ(labels, (std::map<int, int>{{1, 2}, {2, 1}, {3, 1}}));

    // Worked out from the PPD: the printable area starts 12 pt from the left
    // and 24 pt from the top and is 582 x 738 pt, in whole mm 205 x 260. Less
    // 10 mm of glue room on the right and below, the picture starts 0.1 mm
    // inside and takes min(1950 / 500, 2500 / 647) tenths of a mm per pixel.
    const double links = 12 / 72.0 * 254, oben = 24 / 72.0 * 254; // 0.1 mm
    const double s = std::min(1950.0 / 500, 2500.0 / 647);
    const double x0 = links + 1, y0 = oben + 1, x1 = x0 + 500 * s, y1 = y0 + 647 * s;
    const QImage g = PdfSeiteRendern(pdf, 1, 254); // one pixel per 0.1 mm
    ASSERT_FALSE(g.isNull());
    ASSERT_EQ(g.size(), QSize(2159, 2794));
    auto rot = [&g](int x, int y) {
        const QColor c = g.pixelColor(x, y);
        return c.red() > 180 && c.green() < 100 && c.blue() < 100;
    };
    const int mitteY = static_cast<int>((y0 + y1) / 2), mitteX = static_cast<int>((x0 + x1) / 2);
    int erstesX = -1, letztesX = -1, erstesY = -1, letztesY = -1;
    for (int x = 0; x < g.width(); ++x)
        if (rot(x, mitteY)) (erstesX < 0 ? erstesX : letztesX) = x, letztesX = x;
    for (int y = 0; y < g.height(); ++y)
        if (rot(mitteX, y)) (erstesY < 0 ? erstesY : letztesY) = y, letztesY = y;
    // Within 0.3 mm.
    EXPECT_NEAR(erstesX, x0, 3);
    EXPECT_NEAR(letztesX + 1, x1, 3);
    EXPECT_NEAR(erstesY, y0, 3);
    EXPECT_NEAR(letztesY + 1, y1, 3);
}

TEST_F(PapierCups, CommandLineTakesThePrintersPaperUnlessTold)
{
    QTemporaryDir dir;
    const QString bild = dir.filePath(QStringLiteral("bild.bmp"));
    ASSERT_TRUE(TestBild(1000, 1300).save(bild));
    const struct {
        QStringList extra;
        const char *medium;
        QSizeF seitePt;
    } faelle[] = {
        {{}, "media=Letter", {612, 792}},
        {{QStringLiteral("--paper"), QStringLiteral("a3")}, "media=A3", {842, 1191}},
        {{QStringLiteral("--paper"), QStringLiteral("LEGAL")}, "media=Legal", {612, 1008}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.medium);
        ASSERT_EQ(wizard::runCommandLineArgs(QStringList{QStringLiteral("--print"), bild, QStringLiteral("--format"),
                                                         QStringLiteral("0"), QStringLiteral("--printer"),
                                                         QStringLiteral("TafelixZoll")}
                                             + f.extra),
                  0);
        const QString pdf = WarteAufAuftrag(QStringLiteral("TafelixZoll"), platform::Printer().LastJobId());
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_TRUE(optionen(pdf).contains(QString::fromLatin1(f.medium))) << optionen(pdf).toStdString();
        const auto seiten = PdfSeitenGroessen(pdf);
        ASSERT_EQ(seiten.size(), 1u);
        EXPECT_NEAR(seiten[0].width(), f.seitePt.width(), 0.5);
        EXPECT_NEAR(seiten[0].height(), f.seitePt.height(), 0.5);
    }
    // A printer whose own paper is A4 keeps A4.
    ASSERT_EQ(wizard::runCommandLineArgs({QStringLiteral("--print"), bild, QStringLiteral("--format"), QStringLiteral("0"),
                                          QStringLiteral("--printer"), QStringLiteral("TafelixRand")}),
              0);
    const QString a4 = WarteAufAuftrag(QStringLiteral("TafelixRand"), platform::Printer().LastJobId());
    ASSERT_FALSE(a4.isEmpty());
    EXPECT_TRUE(optionen(a4).contains(QStringLiteral("media=A4")));
}

// A PDF file has pages of the paper chosen, upright or sideways as the
// sheets lie, and no unprintable margin.
TEST(PapierPdf, PagesHaveThePapersSize)
{
    const struct {
        TPapierart papier;
        int format;
        QSizeF seitePt;
    } faelle[] = {
        {TPapierart::Letter, 4, {612, 792}},  {TPapierart::Letter, 3, {792, 612}},
        {TPapierart::Legal, 2, {612, 1008}},  {TPapierart::Legal, 5, {1008, 612}},
        {TPapierart::A3, 4, {842, 1191}},     {TPapierart::A3, 3, {1191, 842}},
        {TPapierart::A4, 4, {595.3, 841.9}},
    };
    QTemporaryDir dir;
    TestDialogs dialoge;
    TestProgress progress;
    platform::TPrinter drucker;
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << PapierVon(f.papier).Name << " format " << f.format);
        TPoster poster;
        poster.PrSet = std::make_unique<TPrinterSettings>(&drucker);
        poster.PapierSetzen(PapierVon(f.papier));
        poster.BildSetzen(TestBild(1000, 1300));
        ASSERT_TRUE(poster.Aufteilen(f.format, false, nullptr).isEmpty());
        TDruckEinstellungen e;
        e.Drucker = drucker.PdfIndex();
        e.PdfDatei = dir.filePath(QStringLiteral("poster.pdf"));
        e.Kleberaender = false;
        ASSERT_EQ(Gezeigt(poster.Drucken(e, progress)), TDruckErgebnis::Gedruckt);
        const auto seiten = PdfSeitenGroessen(e.PdfDatei);
        ASSERT_FALSE(seiten.empty());
        for (const QSizeF &s : seiten) {
            EXPECT_NEAR(s.width(), f.seitePt.width(), 0.5);
            EXPECT_NEAR(s.height(), f.seitePt.height(), 0.5);
        }
        // The picture reaches the page's edge: no margin on a PDF.
        const QImage g = PdfSeiteRendern(e.PdfDatei, 1, 72);
        ASSERT_FALSE(g.isNull());
        EXPECT_GT(g.pixelColor(1, 1).red(), 180);
        EXPECT_LT(g.pixelColor(1, 1).green(), 100);
    }
    EXPECT_TRUE(dialoge.texts().isEmpty());
}

// A JPEG's own data carried into a PDF on Letter: Letter pages, the picture
// once, each page's part where a drawn page has it.
TEST(PapierPdf, PassedOnJpegOnLetterPages)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(datei, TestMotiv(600, 777), TestJpegArt::Rgb, 0));
    TestDialogs dialoge;
    TestProgress progress;
    platform::TPrinter drucker;
    TPoster poster;
    poster.PrSet = std::make_unique<TPrinterSettings>(&drucker);
    poster.PapierSetzen(PapierVon(TPapierart::Letter));
    poster.Bildladen(datei, nullptr);
    ASSERT_TRUE(poster.Aufteilen(4, false, nullptr).isEmpty());
    ASSERT_TRUE(poster.Bild().Quelle().has_value());
    TDruckEinstellungen e;
    e.Drucker = drucker.PdfIndex();
    e.PdfDatei = dir.filePath(QStringLiteral("foto.pdf"));
    ASSERT_EQ(Gezeigt(poster.Drucken(e, progress)), TDruckErgebnis::Gedruckt);
    const auto seiten = PdfSeitenGroessen(e.PdfDatei);
    ASSERT_EQ(seiten.size(), 4u);
    for (const QSizeF &g : seiten) EXPECT_EQ(g.toSize(), QSize(612, 792));
    EXPECT_EQ(PdfBildDaten(e.PdfDatei, 1), DateiInhalt(datei));
    std::map<int, int> labels;
    for (const auto &w : PdfWoerter(e.PdfDatei))
        if (w.text == QLatin1String("Kleberand")) ++labels[w.seite];
    EXPECT_EQ(labels, (std::map<int, int>{{1, 2}, {2, 1}, {3, 1}}));
}

// What one sheet can show, for a poster made to measure: the printable
// area less the glue room. A PDF's Letter page is 216 x 279 whole mm, its A3
// page 297 x 420; glue strips of 10 mm take 10 mm right and below.
TEST(PapierPdf, UsableAreaOfOneSheet)
{
    platform::TPrinter drucker;
    TPrinterSettings ps{&drucker};
    TDruckEinstellungen e;
    e.Drucker = drucker.PdfIndex();
    const struct {
        TPapierart papier;
        int format;
        bool kleber;
        QSize flaeche; // 0.1 mm
    } faelle[] = {
        {TPapierart::Letter, 4, true, {2060, 2690}},
        {TPapierart::Letter, 3, true, {2690, 2060}}, // sideways sheets
        {TPapierart::Letter, 4, false, {2160, 2790}},
        {TPapierart::A3, 4, true, {2870, 4100}},
        {TPapierart::A4, 2, true, {2000, 2870}},     // one sheet: the glue room stays
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << PapierVon(f.papier).Name << " format " << f.format);
        e.Kleberaender = f.kleber;
        EXPECT_EQ(ps.Nutzflaeche(e, PapierVon(f.papier), f.format, false), f.flaeche);
    }
    // Extra margins wider than the sheet leave nothing.
    e.Randberuecksichtigen = true;
    e.Raender = TRect{99, 99, 99, 99};
    e.Kleberandbreite = 50;
    EXPECT_TRUE(ps.Nutzflaeche(e, PapierVon(TPapierart::Letter), 4, false).isEmpty());
}

} // namespace
