/*
 * Drives the poster print path end to end into a PDF target, then checks the written file with the
 * poppler-based helpers: page sizes, embedded image sizes and their pages, word boxes and rendered
 * pixels. The fixture owns a temporary directory, a dialog recorder, a recording progress sink and
 * a printer with settings bound to it. drucken() points the printer at the PDF path and passes the
 * outcome through Gezeigt, so messages reach the dialog recorder and only the result enum comes
 * back. The tests cover copies, tile selection, cancelling, failures before and during the job,
 * over-wide margins and the PDF entry in the printer list.
 */
#include "PrintTestSupport.h"
#include "platform/Printers.h"
#include "poster/TileLayout.h"
#include "poster/printerset.h"
#include "tests/common/TestDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Expected as the only dialog text when the printer throws while pages are being drawn.
const QString kDruckFehler = QStringLiteral(
    "Fehler beim Druckvorgang: Der Drucker ist evtl. nicht bereit. Bitte versuchen Sie es erneut.");
// Expected as the only dialog text after the progress sink reports a cancel.
const QString kAbgebrochen = QStringLiteral("Der Druck wurde abgebrochen. Es wurde nichts gedruckt.");

// Prints into a PDF file: A4 pages without unprintable margin.
class PdfDruck : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TestDialogs dialoge;
    TestProgress progress;
    platform::TPrinter drucker;
    // ps keeps a pointer to drucker, so drucker must be declared above it: members are constructed
    // in declaration order.
    TPrinterSettings ps{&drucker};
    // Built from dir, which is declared earlier, so the temporary directory exists when this
    // initializer runs.
    QString pdf = dir.filePath(QStringLiteral("poster.pdf"));

    // A2 of a 1000 x 1300 picture: tiles 500x707, 500x707, 500x593, 500x593.
    QImage bild = TestBild(1000, 1300);
    // Format number 4, the A2 case from the comment above, cut by the poster model into the four
    // tiles listed there.
    TEinzelbildListe kacheln = TestKacheln(1000, 1300, 4, false);
    // No extra margins by default; tests that need margins overwrite raender before calling
    // drucken().
    TRect raender{0, 0, 0, 0};
    // Glue strips of width 10, switched on, with the tile grid of format 4.
    Record_Kleberand kleb = TestKleberand(10, true, 4);

    // Defaults: one copy, format 4, upright, margins ignored, cut lines drawn, grey colour.
    TDruckErgebnis drucken(int copies = 1, int format = 4, bool quer = false, bool rand = false, bool zeichnen = true)
    {
        // Set on every call, so a test that changes pdf first prints to the new path.
        drucker.SetPdfFileName(pdf);
        return Gezeigt(TestDrucken(ps, drucker.PdfIndex(), copies, kacheln, bild, raender, rand, zeichnen, quer, format,
                                   QColor(0xC0, 0xC0, 0xC0), kleb, progress));
    }
    // Holds after every outcome, whether printed, cancelled, failed or thrown: the cancel button
    // was on when the window appeared, it is off afterwards, the window is hidden and Close ran at
    // least once.
    void dialogGeschlossen()
    {
        EXPECT_TRUE(progress.knopfBeimZeigen);
        EXPECT_FALSE(progress.knopf);
        EXPECT_FALSE(progress.Visible());
        EXPECT_GE(progress.geschlossen, 1);
    }
};

TEST_F(PdfDruck, OnePagePerSheetAtThePicturesResolution)
{
    ASSERT_EQ(drucken(), TDruckErgebnis::Gedruckt);
    EXPECT_TRUE(dialoge.texts().isEmpty());
    EXPECT_EQ(progress.caption, QStringLiteral("Bereite Druckdaten auf..."));
    EXPECT_EQ(progress.max, 100);
    // MainMax is 100 and each of the four tiles moves the bar on by 25.
    EXPECT_EQ(progress.positionen, (std::vector<std::int64_t>{25, 50, 75, 100}));
    dialogGeschlossen();

    const auto seiten = PdfSeitenGroessen(pdf);
    // One page per tile, since one copy is printed.
    ASSERT_EQ(seiten.size(), 4u);
    for (const QSizeF &s : seiten) {
        // 595.3 x 841.9 points is 210 x 297 mm at 72/25.4 points per millimetre.
        EXPECT_NEAR(s.width(), 595.3, 1.0); // A4 upright
        EXPECT_NEAR(s.height(), 841.9, 1.0);
    }
    // The embedded images keep the tile pixel sizes, so tiles go into the PDF at the picture's own
    // resolution.
    EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{500, 707}, {500, 707}, {500, 593}, {500, 593}}));
    EXPECT_EQ(PdfBildSeiten(pdf), (std::vector<int>{1, 2, 3, 4}));

    // Labels: sheet 1 has strips below and right, 2 below, 3 right, 4 none.
    std::map<int, int> labels;
    for (const auto &w : PdfWoerter(pdf))
        if (w.text == QLatin1String("Kleberand")) ++labels[w.seite];
    // Page 4 has no entry at all because it has no label.
    EXPECT_EQ(labels, (std::map<int, int>{{1, 2}, {2, 1}, {3, 1}}));

    // Sheet 1 on paper: the picture starts at (0.1 mm, 0.1 mm) (no margins,
    // glue room below and right, inset 1), the strip below is labelled in its middle.
    const TDruckRaender R = DruckRaenderBerechnen(raender, false, true, false, 4, kleb, 2100, 2970);
    const auto seite = SeiteAnlegen(0, kacheln, R, DruckMassstab(kacheln.front(), R), true, false, false, kleb);
    // Klebestreifen[0] is taken as the strip below the picture, as the comment above states.
    const TRect unten = seite.Klebestreifen[0];
    bool gefunden = false;
    for (const auto &w : PdfWoerter(pdf)) {
        // A box taller than wide is the turned label of the right-hand strip; only the horizontal
        // label below is checked.
        if (w.seite != 1 || w.text != QLatin1String("Kleberand") || w.box.width() < w.box.height()) continue;
        gefunden = true;
        // Tenths of a millimetre become points by 72/254; for example 1000 tenths give about 283.5
        // points. Up to 3 points of deviation are allowed.
        EXPECT_NEAR(w.box.center().x(), (unten.Left + unten.Right) / 2.0 * kPunkteJeZehntelMm, 3.0);
        EXPECT_GT(w.box.top(), unten.Top * kPunkteJeZehntelMm);
        EXPECT_LT(w.box.bottom(), unten.Bottom * kPunkteJeZehntelMm);
    }
    EXPECT_TRUE(gefunden);

    // Rendered at 254 dpi (1 pixel = 0.1 mm): picture inside, white beyond the strip.
    const QImage gerendert = PdfSeiteRendern(pdf, 1, 254);
    ASSERT_FALSE(gerendert.isNull());
    const QColor innen = gerendert.pixelColor(seite.Bild.Left + 20, seite.Bild.Top + 20);
    // Red above 180 with green below 80 separates the default picture colour (220, 30, 30) from
    // white paper.
    EXPECT_GT(innen.red(), 180);
    EXPECT_LT(innen.green(), 80);
    // Inside the glue strips (away from their labels) the paper stays white.
    EXPECT_EQ(gerendert.pixelColor(seite.Bild.Right + 50, seite.Bild.Top + 20), QColor(Qt::white));
    EXPECT_EQ(gerendert.pixelColor(seite.Bild.Left + 20, seite.Bild.Bottom + 50), QColor(Qt::white));
}

TEST_F(PdfDruck, SidewaysSheetsAndMarginsOnTheLandscapePage)
{
    // A3 (odd format) upright: sheets sideways; extra margins 10/20/30/40 mm.
    bild = TestBild(1000, 1414);
    // With format 3 and this picture the sheets come out sideways on landscape A4, two pages of
    // 841.9 x 595.3 points.
    kacheln = TestKacheln(1000, 1414, 3, false);
    kleb = TestKleberand(10, false, 3);
    raender = {10, 20, 30, 40};
    // Margins are taken into account (rand true) and cut lines are off, so only the picture edge
    // marks the margin.
    ASSERT_EQ(drucken(1, 3, false, true, false), TDruckErgebnis::Gedruckt);
    const auto seiten = PdfSeitenGroessen(pdf);
    ASSERT_EQ(seiten.size(), 2u);
    for (const QSizeF &s : seiten) {
        EXPECT_NEAR(s.width(), 841.9, 1.0);
        EXPECT_NEAR(s.height(), 595.3, 1.0);
    }
    EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{1000, 707}, {1000, 707}}));
    // On the sideways sheet the left margin is the top one (20 mm), the top the left one (10 mm).
    const QImage g = PdfSeiteRendern(pdf, 1, 254);
    ASSERT_FALSE(g.isNull());
    // At 254 dpi 20 mm is 200 pixels: x 195 lies in the left margin, x 205 in the picture.
    EXPECT_EQ(g.pixelColor(195, 105), QColor(Qt::white));
    EXPECT_GT(g.pixelColor(205, 105).red(), 180);
    EXPECT_LT(g.pixelColor(205, 105).green(), 80);
    // 10 mm is 100 pixels, so y 95 lies in the top margin above the picture.
    EXPECT_EQ(g.pixelColor(205, 95), QColor(Qt::white));
}

TEST_F(PdfDruck, CopiesRepeatEachPageAndOnlySelectedSheetsPrint)
{
    // The second tile is deselected, so only tiles 1, 3 and 4 are printed.
    kacheln[1].Gewaehlt = false;
    ASSERT_EQ(drucken(3), TDruckErgebnis::Gedruckt);
    // What a printer makes of 3 copies: each sheet three times, one after the other.
    EXPECT_EQ(PdfSeiten(pdf), 9);
    EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{500, 707}, {500, 707}, {500, 707}, {500, 593}, {500, 593},
                                                  {500, 593}, {500, 593}, {500, 593}, {500, 593}}));
    // The progress counts unselected tiles too.
    EXPECT_EQ(progress.positionen, (std::vector<std::int64_t>{25, 50, 75, 100}));
}

TEST_F(PdfDruck, CancelLeavesNoFileAndKeepsAnOldOne)
{
    // MainPosition sets the cancel flag once a position of at least 50 arrives, i.e. after the
    // second of four steps of 25.
    progress.abbrechenBei = 50; // the user cancels after the second sheet
    ASSERT_EQ(drucken(), TDruckErgebnis::Abgebrochen);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(dir.path() + QStringLiteral("/poster.pdf"), pdf);
    // The directory holds no files at all, hidden ones included, so no partial or temporary output
    // remains.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(dialoge.texts(), QStringList{kAbgebrochen});
    // Only positions 25 and 50 arrive; the job stops before the third sheet.
    EXPECT_EQ(progress.positionen.size(), 2u);
    dialogGeschlossen();

    // An existing file at the target path must survive a later cancelled print unchanged.
    QFile alt(pdf);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    // This time the cancel comes right after the first sheet.
    progress.abbrechenBei = 25;
    ASSERT_EQ(drucken(), TDruckErgebnis::Abgebrochen);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("alt"));
}

TEST_F(PdfDruck, FailuresBeforeTheJobReachTheCaller)
{
    // The subfolder does not exist in the temporary directory, so the file cannot be created; this
    // failure is thrown, not returned as a message.
    pdf = dir.filePath(QStringLiteral("fehlt/poster.pdf"));
    EXPECT_THROW(drucken(), platform::EPrintError);
    dialogGeschlossen();
    EXPECT_FALSE(QFile::exists(pdf));

    // Reset so the second dialogGeschlossen checks that this attempt also closed the window.
    progress.geschlossen = 0;
    // The PDF entry is the last in the list, so one past it is an invalid printer index.
    EXPECT_THROW(TestDrucken(ps, drucker.PdfIndex() + 1, 1, kacheln, bild, raender, false, false, false, 4, Qt::gray,
                             kleb, progress),
                 platform::EPrintError);
    dialogGeschlossen();
}

TEST_F(PdfDruck, MarginsWiderThanThePagePrintNothing)
{
    raender = {150, 0, 100, 0};
    // Over-wide margins give the result Fehler with one error dialog instead of an exception, and
    // no file is written.
    EXPECT_EQ(drucken(1, 4, false, true, false), TDruckErgebnis::Fehler);
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_EQ(dialoge.texts().size(), 1);
    EXPECT_TRUE(dialoge.texts().first().startsWith(QStringLiteral("Die Ränder sind zu breit")));
    EXPECT_EQ(dialoge.shown().front().icon, platform::MsgIcon::Error);
    dialogGeschlossen();
}

TEST_F(PdfDruck, EmptyListOrNoSelectedSheetSendsNoPage)
{
    // An empty tile list ends as Abgebrochen with no message and no dialog.
    TEinzelbildListe leer;
    drucker.SetPdfFileName(pdf);
    EXPECT_EQ(Gezeigt(TestDrucken(ps, drucker.PdfIndex(), 1, leer, bild, raender, false, false, false, 4, Qt::gray,
                                  kleb, progress)),
              TDruckErgebnis::Abgebrochen);
    // Deselecting every tile leads to the same result and leaves no file behind.
    for (auto &k : kacheln) k.Gewaehlt = false;
    EXPECT_EQ(drucken(), TDruckErgebnis::Abgebrochen);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialoge.texts().isEmpty());
    dialogGeschlossen();
}

// A printer that fails when the third page is started.
class StoerDrucker : public platform::TPrinter {
public:
    void NewPage() override
    {
        // Throws when asked to start the third page, after two pages have already been drawn.
        if (PageNumber() == 2) throw platform::EPrintError(QStringLiteral("Papierstau"));
        TPrinter::NewPage();
    }
};

TEST_F(PdfDruck, FailureWhileDrawingEndsTheJobWithThePagesBefore)
{
    StoerDrucker stoer;
    // Settings bound to the failing printer; the fixture's ps is not used in this test.
    TPrinterSettings ps2(&stoer);
    stoer.SetPdfFileName(pdf);
    EXPECT_EQ(Gezeigt(TestDrucken(ps2, stoer.PdfIndex(), 1, kacheln, bild, raender, false, true, false, 4, Qt::gray,
                                  kleb, progress)),
              TDruckErgebnis::Fehler);
    EXPECT_EQ(dialoge.texts(), QStringList{kDruckFehler});
    EXPECT_EQ(dialoge.shown().front().icon, platform::MsgIcon::Error);
    // The two pages drawn before the throw are kept in a finished file.
    EXPECT_EQ(PdfSeiten(pdf), 2);
    dialogGeschlossen();
}

TEST(PdfZiel, HasNoUnprintableMarginAndIsTheLastEntry)
{
    platform::TPrinter drucker;
    TPrinterSettings ps(&drucker);
    const QStringList liste = drucker.Printers();
    ASSERT_FALSE(liste.isEmpty());
    EXPECT_EQ(liste.last(), QStringLiteral("PDF-Datei"));
    // The PDF entry's index equals its position in the list.
    EXPECT_EQ(drucker.PdfIndex(), liste.size() - 1);
    ps.DruckerSetzen(drucker.PdfIndex());
    EXPECT_TRUE(drucker.IsPdf());
    for (auto o : {platform::TPrinterOrientation::poPortrait, platform::TPrinterOrientation::poLandscape}) {
        drucker.SetOrientation(o);
        // All four unprintable margins are zero in both orientations.
        EXPECT_EQ(ps.DrRand1mm(), 0);
        EXPECT_EQ(ps.DrRand2mm(), 0);
        EXPECT_EQ(ps.DrRand3mm(), 0);
        EXPECT_EQ(ps.DrRand4mm(), 0);
        const auto caps = drucker.Caps();
        // Caps swap width and height with the orientation.
        EXPECT_EQ(caps.HorzSizeMm, o == platform::TPrinterOrientation::poPortrait ? 210 : 297);
        EXPECT_EQ(caps.VertSizeMm, o == platform::TPrinterOrientation::poPortrait ? 297 : 210);
    }
    // size() is one past the last valid index; -2 is rejected as well.
    EXPECT_THROW(ps.DruckerSetzen(liste.size()), platform::EPrintError);
    EXPECT_THROW(ps.DruckerSetzen(-2), platform::EPrintError);
}

} // namespace
