/*
 * Tests of the command-line print path. Each case runs wizard::runCommandLineArgs with a picture,
 * a format number and a PDF file or printer, then checks the exit code. Exit 0 means printed, 2
 * means the arguments were refused, and 1 means loading or printing failed; the error tests also
 * check that no PDF is left behind. Page sizes, embedded image sizes and the words on the pages
 * show which sheets, orientations and labels came out. Tests that need a printer run only when
 * CUPS_SERVER names a test print server.
 */
#include "PrintTestSupport.h"
#include "TestJpeg.h"
#include "platform/Printers.h"
#include "wizard/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so dir exists before pdf takes its path from it; every
// run within one test writes to the same pdf path.
class DruckAufruf : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("poster.pdf"));

    // A bitmap prints from its decoded pixels: each page holds its own
    // sheet's part, so the images' sizes tell which sheets were printed.
    QString bild(int w, int h, const QString &name = QStringLiteral("bild.bmp"))
    {
        const QString pfad = dir.filePath(name);
        EXPECT_TRUE(TestBild(w, h).save(pfad));
        return pfad;
    }
    // Tests list only the options after --print; the result is the exit code, compared with 0, 1
    // or 2.
    int run(const QStringList &args) { return wizard::runCommandLineArgs(QStringList{QStringLiteral("--print")} + args); }
};

TEST_F(DruckAufruf, PrintsThePosterIntoAPdfFile)
{
    // A 1000x1300 picture on format 2 gives two rows of two sheets: 500+500 columns and 707+593
    // rows, as the image sizes below show.
    ASSERT_EQ(run({bild(1000, 1300), QStringLiteral("--format"), QStringLiteral("2"), QStringLiteral("--pdf"), pdf,
                   QStringLiteral("--cut-lines")}),
              0);
    const auto seiten = PdfSeitenGroessen(pdf);
    ASSERT_EQ(seiten.size(), 4u);
    // An upright picture prints on an upright page.
    EXPECT_LT(seiten[0].width(), seiten[0].height());
    EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{500, 707}, {500, 707}, {500, 593}, {500, 593}}));
    // Glue strips are on by default: sheet 1 carries two labels.
    int labels = 0;
    // A bool adds 0 or 1, so this counts the "Kleberand" words on page 1 only.
    for (const auto &w : PdfWoerter(pdf)) labels += w.seite == 1 && w.text == QLatin1String("Kleberand");
    EXPECT_EQ(labels, 2);

    // Sheets as numbered in the page list, each twice.
    ASSERT_EQ(run({bild(1000, 1300), QStringLiteral("--format"), QStringLiteral("2"), QStringLiteral("--pdf"), pdf,
                   QStringLiteral("--sheets"), QStringLiteral("1,3-4"), QStringLiteral("--copies"), QStringLiteral("2"),
                   QStringLiteral("--no-glue")}),
              0);
    // The copies of each sheet come together: sheet 1's two upper parts, then sheets 3 and 4 from
    // the lower row, twice each.
    EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{500, 707}, {500, 707}, {500, 593}, {500, 593}, {500, 593}, {500, 593}}));
    // With --no-glue and no --cut-lines the pages carry no text at all.
    EXPECT_TRUE(PdfWoerter(pdf).empty());
}

TEST_F(DruckAufruf, OrientationFollowsThePictureUnlessGiven)
{
    struct Fall {
        int w, h;
        QStringList extra;
        bool querSeite; // sheet printed sideways
    };
    // Format 0 gives a single sheet, so the one page's shape shows the orientation chosen.
    const Fall faelle[] = {
        {1000, 1300, {}, false},                               // upright picture, A4 poster: upright sheet
        {1300, 1000, {}, true},                                // wide picture: landscape poster, sideways sheet
        {1000, 1000, {}, true},                                // square counts as landscape
        {1300, 1000, {QStringLiteral("--portrait")}, false},
        {1000, 1300, {QStringLiteral("--landscape")}, true},
    };
    for (const Fall &f : faelle) {
        // The case's extra flags come after the common ones.
        ASSERT_EQ(run(QStringList{bild(f.w, f.h), QStringLiteral("--format"), QStringLiteral("0"), QStringLiteral("--pdf"), pdf} + f.extra), 0);
        const auto seiten = PdfSeitenGroessen(pdf);
        ASSERT_EQ(seiten.size(), 1u);
        // The streamed text names the failing case.
        EXPECT_EQ(seiten[0].width() > seiten[0].height(), f.querSeite) << f.w << "x" << f.h << " " << f.extra.join(' ').toStdString();
    }
}

TEST_F(DruckAufruf, GivenMarginsAreUsed)
{
    ASSERT_EQ(run({bild(1000, 1414), QStringLiteral("--format"), QStringLiteral("0"), QStringLiteral("--pdf"), pdf,
                   QStringLiteral("--margins"), QStringLiteral("10,20,30,40"), QStringLiteral("--no-glue")}),
              0);
    const QImage g = PdfSeiteRendern(pdf, 1, 254); // 1 pixel = 0.1 mm; picture from (10.1 mm, 20 mm)
    ASSERT_FALSE(g.isNull());
    // Pixel (106, 205) lies just inside the picture's top-left corner, where the test expects
    // strong red; (95, 205) lies left of that corner and (106, 195) above it, both in white
    // margin.
    EXPECT_GT(g.pixelColor(106, 205).red(), 180);
    EXPECT_LT(g.pixelColor(106, 205).green(), 80);
    EXPECT_EQ(g.pixelColor(95, 205), QColor(Qt::white));
    EXPECT_EQ(g.pixelColor(106, 195), QColor(Qt::white));
}

TEST_F(DruckAufruf, UsageErrorsExitWithTwo)
{
    const QString b = bild(1000, 1300);
    const QString F = QStringLiteral("--format"), P = QStringLiteral("--pdf");
    // Each list breaks one rule: a missing or out-of-range format, no output target, a bad value
    // or count for an option, options that exclude each other, an unknown option, or sheets
    // outside the poster.
    const QList<QStringList> faelle = {
        {b, P, pdf},
        {b, F, QStringLiteral("8"), P, pdf},
        {b, F, QStringLiteral("2")},
        {b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--printer"), QStringLiteral("TafelixVoll")},
        {b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--copies"), QStringLiteral("0")},
        {b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--margins"), QStringLiteral("1,2,3")},
        {b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--color"), QStringLiteral("C0C0CG")},
        {b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--glue"), QStringLiteral("5"), QStringLiteral("--no-glue")},
        {b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--glue"), QStringLiteral("100")},
        {b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--margins"), QStringLiteral("100,0,0,0")},
        {b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--landscape"), QStringLiteral("--portrait")},
        {b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--farbig")},
        {b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--sheets"), QStringLiteral("0")},
        {b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--sheets"), QStringLiteral("2-5")},
        {b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--sheets"), QStringLiteral("1,x")},
        {b, F, QStringLiteral("2"), P},
    };
    // The streamed arguments name the case that did not exit with 2.
    for (const QStringList &args : faelle) EXPECT_EQ(run(args), 2) << args.join(' ').toStdString();
    // An empty sheet cannot be chosen: a wide picture on A1 leaves the lower rows blank.
    EXPECT_EQ(run({bild(2000, 1000), F, QStringLiteral("3"), P, pdf, QStringLiteral("--portrait"),
                   QStringLiteral("--sheets"), QStringLiteral("7")}),
              2);
    // None of the refused runs, the one above included, may have created the PDF.
    EXPECT_FALSE(QFile::exists(pdf));
}

// --sheets of a four-sheet poster: the numbers chosen, or the start of the message.
TEST(SheetsOption, ReadsNumbersAndRangesAndNamesTheMistake)
{
    struct Fall {
        const char *text;
        QList<int> seiten;
        const char *meldung;
    };
    // Results come sorted with duplicates dropped ("4,3-4,1" gives 1, 3, 4). A number too large
    // for int and an overlong range are syntax errors; a reversed range or a sheet outside 1..4 is
    // a range error.
    const Fall faelle[] = {
        {"1,3-4", {1, 3, 4}, nullptr},
        {"4,3-4,1", {1, 3, 4}, nullptr},
        {" 2 , 1", {1, 2}, nullptr},
        {"1-4", {1, 2, 3, 4}, nullptr},
        {"", {}, "--sheets erwartet Seitennummern wie 1,3-5."},
        {"1,", {}, "--sheets erwartet Seitennummern wie 1,3-5, nicht „1,“."},
        {"1,,2", {}, "--sheets erwartet Seitennummern wie 1,3-5, nicht „1,,2“."},
        {"-1", {}, "--sheets erwartet Seitennummern wie 1,3-5, nicht „-1“."},
        {"1-2-3", {}, "--sheets erwartet Seitennummern wie 1,3-5, nicht „1-2-3“."},
        {"x", {}, "--sheets erwartet Seitennummern wie 1,3-5, nicht „x“."},
        {"99999999999", {}, "--sheets erwartet Seitennummern wie 1,3-5, nicht „99999999999“."},
        {"1-2147483647", {}, "--sheets erwartet Seitennummern wie 1,3-5, nicht „1-2147483647“."},
        {"0", {}, "--sheets: „0“ liegt nicht zwischen 1 und 4."},
        {"1,5", {}, "--sheets: „5“ liegt nicht zwischen 1 und 4."},
        {"2-5", {}, "--sheets: „2-5“ liegt nicht zwischen 1 und 4."},
        {"4-2", {}, "--sheets: „4-2“ liegt nicht zwischen 1 und 4."},
    };
    for (const Fall &f : faelle) {
        // The trace labels each failure with the input text.
        SCOPED_TRACE(f.text);
        try {
            // The 4 is the poster's sheet count, the upper limit for the numbers.
            const QList<int> seiten = wizard::parseSheets(QString::fromUtf8(f.text), 4);
            // Reaching this line means the parse succeeded, which is right only for cases without
            // a message.
            EXPECT_EQ(f.meldung, nullptr);
            EXPECT_EQ(seiten, f.seiten);
        } catch (const wizard::EAufrufFehler &e) {
            // A valid case that threw stops the test here and shows the message it got.
            ASSERT_NE(f.meldung, nullptr) << e.text.toStdString();
            EXPECT_EQ(e.text, QString::fromUtf8(f.meldung));
        }
    }
}

TEST_F(DruckAufruf, ErrorsExitWithOneAndLeaveNoFile)
{
    const QString F = QStringLiteral("--format"), P = QStringLiteral("--pdf");
    // A picture file that does not exist.
    EXPECT_EQ(run({dir.filePath(QStringLiteral("fehlt.png")), F, QStringLiteral("2"), P, pdf}), 1);
    QFile kaputt(dir.filePath(QStringLiteral("kaputt.png")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    // Bytes that are no image, saved under a .png name.
    kaputt.write("kein Bild");
    kaputt.close();
    EXPECT_EQ(run({kaputt.fileName(), F, QStringLiteral("2"), P, pdf}), 1);
    EXPECT_FALSE(QFile::exists(pdf));
    const QString b = bild(1000, 1300);
    // The target's directory does not exist, so the PDF cannot be written.
    EXPECT_EQ(run({b, F, QStringLiteral("2"), P, dir.filePath(QStringLiteral("fehlt/poster.pdf"))}), 1);
    // An unknown printer is a runtime failure (exit 1), not a usage error.
    EXPECT_EQ(run({b, F, QStringLiteral("2"), QStringLiteral("--printer"), QStringLiteral("Gibtesnicht")}), 1);
    // Margins that leave no room print nothing.
    EXPECT_EQ(run({b, F, QStringLiteral("2"), P, pdf, QStringLiteral("--margins"), QStringLiteral("99,99,99,99"),
                   QStringLiteral("--glue"), QStringLiteral("50")}),
              1);
    // None of the failed runs left a PDF.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(DruckAufruf, PrintsOnAnInstalledPrinter)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        GTEST_SKIP() << "CUPS_SERVER is not set: no test print server (scripts/test starts one)";
    ASSERT_EQ(run({bild(1000, 1300), QStringLiteral("--format"), QStringLiteral("2"), QStringLiteral("--printer"),
                   QStringLiteral("TafelixRand"), QStringLiteral("--copies"), QStringLiteral("3"), QStringLiteral("--sheets"),
                   QStringLiteral("2")}),
              0);
    // The job is looked for after the last job id known; its result is read as a PDF file, and an
    // empty one fails the test.
    const QString job = WarteAufAuftrag(QStringLiteral("TafelixRand"), platform::Printer().LastJobId());
    ASSERT_FALSE(job.isEmpty());
    // Three copies of sheet 2, the upper right sheet, 500x707 each.
    EXPECT_EQ(PdfBilder(job), (std::vector<QSize>{{500, 707}, {500, 707}, {500, 707}}));
    // A second printer that must make the run fail with exit 1.
    EXPECT_EQ(run({bild(1000, 1300), QStringLiteral("--format"), QStringLiteral("2"), QStringLiteral("--printer"),
                   QStringLiteral("TafelixGesperrt")}),
              1);
}

// The JPEG is checked beside the print; a file that fails the check sends
// nothing, also when the job would carry its bytes as they are.
TEST_F(DruckAufruf, TruncatedJpegSendsNothing)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        GTEST_SKIP() << "CUPS_SERVER is not set: no test print server (scripts/test starts one)";
    const QString ganz = dir.filePath(QStringLiteral("ganz.jpg"));
    ASSERT_TRUE(TestJpegSchreiben(ganz, TestMotiv(1200, 1697), TestJpegArt::Rgb, 1));
    const QByteArray daten = DateiInhalt(ganz);
    QFile kurz(dir.filePath(QStringLiteral("kurz.jpg")));
    ASSERT_TRUE(kurz.open(QIODevice::WriteOnly));
    // Keeps the first three quarters of the bytes, e.g. 40000 of 40000*4/3, so the file ends
    // inside its data.
    kurz.write(daten.left(daten.size() * 3 / 4));
    kurz.close();

    // The last job id before the run; an unchanged id afterwards means no job was sent.
    const int vorher = platform::Printer().LastJobId();
    // One sheet: the printer would get the JPEG data itself.
    EXPECT_EQ(run({kurz.fileName(), QStringLiteral("--format"), QStringLiteral("2"), QStringLiteral("--sheets"),
                   QStringLiteral("1"), QStringLiteral("--printer"), QStringLiteral("TafelixRand")}),
              1);
    EXPECT_EQ(platform::Printer().LastJobId(), vorher);
    // The whole file prints on the same printer, so the check above can tell a sent job from none.
    EXPECT_EQ(run({ganz, QStringLiteral("--format"), QStringLiteral("2"), QStringLiteral("--sheets"),
                   QStringLiteral("1"), QStringLiteral("--printer"), QStringLiteral("TafelixRand")}),
              0);
    EXPECT_NE(platform::Printer().LastJobId(), vorher);
}

} // namespace
