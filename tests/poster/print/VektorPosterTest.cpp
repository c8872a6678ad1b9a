// Drawings as posters: PDF pages, SVGs and metafiles are loaded in the
// child process that draws vectors, and printed as vectors: one form in the
// poster's PDF, a part of it on every sheet, text still text.
#include "PrintTestSupport.h"
#include "platform/Printers.h"
#include "poster/DecodeBox.h"
#include "poster/PictureLoader.h"
#include "poster/mBild.h"
#include "poster/printerset.h"
#include "wizard/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

const QString kBeschaedigt = QStringLiteral("Die Datei ist beschädigt oder kein gültiges Bild im Format PDF.");
constexpr double kMmJePunkt = 25.4 / 72.0;

void pdfSchreiben(const QString &pfad, const std::vector<QSizeF> &seitenPt,
                  const std::function<void(QPainter &, int seite, QSizeF pt)> &zeichnen)
{
    TestPdfSchreiben(pfad, seitenPt, zeichnen);
}

// A0 (841 x 1189 mm) with hairlines every 2 mm, a few filled shapes and
// words spread over the page, the way a conference poster has them.
const QStringList kWoerter = {QStringLiteral("Tafelix"), QStringLiteral("Vektorposter"), QStringLiteral("Messreihe"),
                              QStringLiteral("Ergebnis"), QStringLiteral("Kontakt")};

void a0Schreiben(const QString &pfad)
{
    const QSizeF a0 = QPageSize(QPageSize::A0).sizePoints();
    pdfSchreiben(pfad, {a0}, [&](QPainter &p, int, QSizeF pt) {
        const double mm = 1 / kMmJePunkt;
        p.setPen(QPen(Qt::black, 0.1 * mm));
        for (double x = 0; x < pt.width(); x += 2 * mm)
            p.drawLine(QPointF(x, 0), QPointF(x, pt.height()));
        for (double y = 0; y < pt.height(); y += 2 * mm)
            p.drawLine(QPointF(0, y), QPointF(pt.width(), y));
        p.setPen(QPen(Qt::darkBlue, 0.3 * mm));
        for (int i = 0; i < 40; ++i)
            p.drawLine(QPointF(i * 20 * mm, 0), QPointF(pt.width() - i * 20 * mm, pt.height()));
        p.fillRect(QRectF(100 * mm, 300 * mm, 250 * mm, 80 * mm), QColor(200, 40, 40));
        p.setBrush(QColor(30, 120, 30));
        p.drawEllipse(QPointF(600 * mm, 800 * mm), 120 * mm, 120 * mm);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(int(12 * mm));
        p.setFont(f);
        p.setPen(Qt::black);
        // Each word well inside one sheet of the 4 x 4 poster.
        const QPointF orte[] = {{30, 100}, {240, 390}, {450, 680}, {660, 970}, {240, 200}};
        for (int i = 0; i < kWoerter.size(); ++i)
            p.drawText(orte[i] * mm, kWoerter[i]);
    });
}

// A PDF of numbered objects (1 is the catalogue) with a correct xref table.
QByteArray pdfAusObjekten(const QList<QByteArray> &objekte, const QByteArray &anhang = {})
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objekte.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objekte[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objekte.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets) pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objekte.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n" + anhang;
    return pdf;
}

QByteArray strom(const QByteArray &dict, const QByteArray &daten)
{
    return "<< " + dict + " /Length " + QByteArray::number(daten.size()) + " >>\nstream\n" + daten + "\nendstream";
}

// n bytes of spaces, deflated: a few hundred kilobytes that unpack to n.
QByteArray luftGepackt(qint64 n)
{
    z_stream z{};
    deflateInit(&z, 9);
    QByteArray aus;
    QByteArray block(1 << 20, ' ');
    char puffer[1 << 16];
    for (qint64 rest = n; rest > 0 || z.avail_in > 0;) {
        if (z.avail_in == 0 && rest > 0) {
            const qint64 k = std::min<qint64>(rest, block.size());
            z.next_in = reinterpret_cast<Bytef *>(block.data());
            z.avail_in = uInt(k);
            rest -= k;
        }
        do {
            z.next_out = reinterpret_cast<Bytef *>(puffer);
            z.avail_out = sizeof puffer;
            deflate(&z, rest > 0 ? Z_NO_FLUSH : Z_FINISH);
            aus.append(puffer, qsizetype(sizeof puffer - z.avail_out));
        } while (z.avail_out == 0);
        if (rest == 0 && z.avail_in == 0)
            break;
    }
    deflateEnd(&z);
    return aus;
}

class Vektorposter : public ::testing::Test {
protected:
    QTemporaryDir dir;

    static void SetUpTestSuite() { TDecodeBox::Installieren(QStringLiteral(TAFELIX_EXE)); }
    static void TearDownTestSuite() { TPictureLoader::SetzeAuslagerung({}); }

    QString schreibe(const QString &name, const QByteArray &bytes)
    {
        const QString p = dir.filePath(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
    QByteArray lies(const QString &pfad)
    {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    int cli(const QStringList &args) { return wizard::runCommandLineArgs(args); }
};

// ---- loading ----------------------------------------------------------------

TEST_F(Vektorposter, APdfPageLoadsWithItsSizeOnPaper)
{
    const QString pdf = dir.filePath(QStringLiteral("drei.pdf"));
    const std::vector<QSizeF> seiten = {QPageSize(QPageSize::A4).sizePoints(),
                                        QPageSize(QPageSize::A3).sizePoints().transposed(),
                                        QSizeF(100 / kMmJePunkt, 50 / kMmJePunkt)};
    pdfSchreiben(pdf, seiten, [](QPainter &p, int seite, QSizeF pt) {
        p.fillRect(QRectF(QPointF(0, 0), pt / 2), Qt::black);
        p.drawText(QPointF(10, 20), QStringLiteral("Seite %1").arg(seite));
    });
    // Rotated by its /Rotate entry: 200 x 100 pt shown upright as 100 x 200.
    const QString gedreht = schreibe(
        QStringLiteral("gedreht.pdf"),
        pdfAusObjekten({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate 90 /Contents 4 0 R >>",
                        strom("", "0 0 100 50 re f")}));

    struct Fall {
        QString datei;
        int seite;
        QSizeF mm;
        int seitenImFile;
    };
    const Fall faelle[] = {
        {pdf, 1, {210, 297}, 3},
        {pdf, 2, {420, 297}, 3},
        {pdf, 3, {100, 50}, 3},
        {gedreht, 1, {100 * kMmJePunkt, 200 * kMmJePunkt}, 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 Seite %2").arg(QFileInfo(f.datei).fileName()).arg(f.seite).toStdString());
        TPoster poster;
        poster.Seite = f.seite;
        poster.Bildladen(f.datei, nullptr);
        ASSERT_TRUE(poster.Vektor());
        EXPECT_EQ(poster.Vektor()->Seiten, f.seitenImFile);
        EXPECT_EQ(poster.Vektor()->Seite, f.seite);
        EXPECT_TRUE(poster.Vektor()->MitMass);
        EXPECT_NEAR(poster.Vektor()->GroesseMm().width(), f.mm.width(), 0.2);
        EXPECT_NEAR(poster.Vektor()->GroesseMm().height(), f.mm.height(), 0.2);
        // The pixels at the screen's 96 dpi.
        EXPECT_NEAR(poster.BildFormatX(), f.mm.width() / 25.4 * 96, 1);
        EXPECT_NEAR(poster.BildFormatY(), f.mm.height() / 25.4 * 96, 1);
        ASSERT_TRUE(poster.Bild().Vorschau());
        EXPECT_FALSE(poster.Bild().Vorschau()->isNull());
    }

    // The top-left quarter is black, the rest white: the page is drawn.
    TPoster poster;
    poster.Bildladen(pdf, nullptr);
    EXPECT_EQ(qGray(poster.Bild().Voll().pixel(10, 300)), 0);
    EXPECT_EQ(qGray(poster.Bild().Voll().pixel(poster.Bild().Voll().width() - 10, poster.Bild().Voll().height() - 10)), 255);

    poster.Seite = 4;
    try {
        poster.Bildladen(pdf, nullptr);
        ADD_FAILURE() << "loaded a page the file does not have";
    } catch (const EPosterError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Die PDF-Datei hat 3 Seite(n); eine Seite 4 gibt es darin nicht."));
    }
    EXPECT_EQ(poster.Vektor()->Seite, 1); // the model keeps what it had
}

TEST_F(Vektorposter, HostilePdfsAreDamagedFilesInTheChildProcess)
{
    const QByteArray katalog = "<< /Type /Catalog /Pages 2 0 R >>";
    const QByteArray seite = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>";
    QByteArray gut;
    {
        const QString p = dir.filePath(QStringLiteral("gut.pdf"));
        a0Schreiben(p);
        gut = lies(p);
    }
    // Two thousand levels of /Kids, each node holding the next one twice:
    // 2^20 pages from 60 objects if a reader follows every reference.
    QList<QByteArray> vielfach = {katalog};
    for (int i = 0; i < 20; ++i)
        vielfach << "<< /Type /Pages /Kids [" + QByteArray::number(i + 3) + " 0 R " + QByteArray::number(i + 3)
                        + " 0 R] /Count " + QByteArray::number(1 << (20 - i)) + " >>";
    vielfach << seite;

    struct Fall {
        const char *name;
        QByteArray bytes;
    };
    const Fall faelle[] = {
        {"abgeschnitten", gut.left(gut.size() * 3 / 5)},
        {"kein pdf", QByteArray("%PDF-1.4\nnichts als Text\n%%EOF\n")},
        {"seitenbaum im kreis",
         pdfAusObjekten({katalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"})},
        {"geteilte knoten", pdfAusObjekten(vielfach)},
        {"riesige seitenzahl",
         pdfAusObjekten({katalog, "<< /Type /Pages /Kids [3 0 R] /Count 2000000000 >>", seite})},
        {"entpackt sich zu 1 GB",
         pdfAusObjekten({katalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
                         strom("/Filter /FlateDecode", luftGepackt(Q_INT64_C(1) << 30))})},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = schreibe(QStringLiteral("feindlich.pdf"), f.bytes);
        TPoster poster;
        try {
            poster.Bildladen(pfad, nullptr);
            ADD_FAILURE() << "loaded";
        } catch (const EPosterError &e) {
            EXPECT_EQ(e.message(), kBeschaedigt);
        }
        EXPECT_FALSE(poster.Vektor());
    }
    // And the program goes on loading PDFs.
    TPoster poster;
    poster.Bildladen(schreibe(QStringLiteral("gut.pdf"), gut), nullptr);
    EXPECT_TRUE(poster.Vektor());
}

TEST_F(Vektorposter, TheCommandLineTakesAPage)
{
    const QString pdf = dir.filePath(QStringLiteral("zwei.pdf"));
    // QPdfWriter pages have whole points: A5 is 420 x 595 pt, 148.17 x 209.9 mm.
    pdfSchreiben(pdf, {QPageSize(QPageSize::A4).sizePoints(), QSizeF(420, 595)},
                 [](QPainter &p, int, QSizeF) { p.drawText(QPointF(20, 20), QStringLiteral("x")); });
    const QString pdfOut = dir.filePath(QStringLiteral("a5.pdf"));
    ASSERT_EQ(cli({QStringLiteral("--print"), pdf, QStringLiteral("--page"), QStringLiteral("2"), QStringLiteral("--format"),
                   QStringLiteral("0"), QStringLiteral("--pdf"), pdfOut}),
              0);
    EXPECT_EQ(PdfSeiten(pdfOut), 1);
    // The program itself, with its child process: --info of page 2.
    QProcess p;
    p.start(QStringLiteral(TAFELIX_EXE), {QStringLiteral("--info"), pdf, QStringLiteral("--page"), QStringLiteral("2")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0);
    const QJsonObject info = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_EQ(info["pages"].toInt(), 2);
    EXPECT_EQ(info["page"].toInt(), 2);
    EXPECT_TRUE(info["vector"].toBool());
    EXPECT_EQ(info["widthMm"].toDouble(), 148.2);
    EXPECT_EQ(info["heightMm"].toDouble(), 209.9);
    EXPECT_EQ(info["width"].toInt(), 560); // 420 pt at 96 dpi
    // The eight sizes and the original size, which A5 on A4 sheets without
    // margin but with 10 mm glue strips fits on one sheet (200 x 287 mm).
    const QJsonArray formate = info["formats"].toArray();
    ASSERT_EQ(formate.size(), 9);
    for (const QJsonValue &f : formate) {
        EXPECT_TRUE(f.toObject()["dpi"].isNull());
        EXPECT_EQ(f.toObject()["quality"].toString(), QStringLiteral("Optimal"));
    }
    EXPECT_EQ(formate[8].toObject()["text"].toString(), QStringLiteral("Originalgröße (1:1)"));
    EXPECT_EQ(formate[8].toObject()["sheets"].toInt(), 1);
    // "DIN A3 (2 Seiten)": two sideways A4 sheets, each holding 210 - 10 mm
    // of the picture's height: 400 mm for the 209.9 mm of the page.
    EXPECT_NEAR(formate[1].toObject()["scalePercent"].toDouble(), 100.0 * 400 / (595 * 25.4 / 72), 0.5);
    EXPECT_EQ(cli({QStringLiteral("--info"), pdf, QStringLiteral("--page"), QStringLiteral("3")}), 1);
    EXPECT_EQ(cli({QStringLiteral("--info"), pdf, QStringLiteral("--page"), QStringLiteral("0")}), 2);
    const QString png = dir.filePath(QStringLiteral("b.png"));
    ASSERT_TRUE(TestBild(20, 20).save(png));
    EXPECT_EQ(cli({QStringLiteral("--info"), png, QStringLiteral("--page"), QStringLiteral("2")}), 2);
}

// ---- rating -------------------------------------------------------------------

TEST_F(Vektorposter, ADrawingRatesOptimalAPdfOfOnePictureByItsPixels)
{
    const QString a0 = dir.filePath(QStringLiteral("a0.pdf"));
    a0Schreiben(a0);
    // A scan: one picture of 1000 x 1414 pixels filling an A4 page.
    const QString scan = dir.filePath(QStringLiteral("scan.pdf"));
    const QImage bild = TestBild(1000, 1414, QColor(90, 140, 200));
    pdfSchreiben(scan, {QPageSize(QPageSize::A4).sizePoints()},
                 [&](QPainter &p, int, QSizeF pt) { p.drawImage(QRectF(QPointF(0, 0), pt), bild); });
    const QString png = dir.filePath(QStringLiteral("scan.png"));
    ASSERT_TRUE(bild.save(png));

    TPoster zeichnung, gescannt, roh;
    zeichnung.Bildladen(a0, nullptr);
    gescannt.Bildladen(scan, nullptr);
    roh.Bildladen(png, nullptr);
    EXPECT_TRUE(zeichnung.IstZeichnung());
    EXPECT_FALSE(gescannt.IstZeichnung());
    ASSERT_TRUE(gescannt.Vektor());
    EXPECT_EQ(gescannt.Vektor()->Rasterbild, QSize(1000, 1414));
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(zeichnung.Qualitaetsbewertung(i), QStringLiteral("Optimal"));
        // The scan rates as the picture in it would.
        EXPECT_EQ(gescannt.DPI_h(i), roh.DPI_h(i));
        EXPECT_EQ(gescannt.Qualitaetsbewertung(i), roh.Qualitaetsbewertung(i));
    }
    // 1414 pixels on the 11.69 in of one A4 sheet; on four A4 sheets a quarter.
    EXPECT_EQ(gescannt.DPI_h(0), 121);
    EXPECT_EQ(gescannt.DPI_h(4), 30);
    EXPECT_EQ(gescannt.Qualitaetsbewertung(4), QStringLiteral("Schlecht"));
}

// ---- printing -----------------------------------------------------------------

// Mean grey difference of two pictures of one size where the reference
// is flat (no edge within a pixel: antialiasing may differ there).
double flacheDifferenz(const QImage &a, const QImage &referenz, qint64 *flach = nullptr)
{
    const QImage g1 = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage g2 = referenz.convertToFormat(QImage::Format_Grayscale8);
    double summe = 0;
    qint64 n = 0;
    for (int y = 1; y + 1 < g2.height(); ++y) {
        const uchar *z[3] = {g2.constScanLine(y - 1), g2.constScanLine(y), g2.constScanLine(y + 1)};
        const uchar *za = g1.constScanLine(y);
        for (int x = 1; x + 1 < g2.width(); ++x) {
            const uchar m = z[1][x];
            bool eben = true;
            for (int dy = 0; dy < 3 && eben; ++dy)
                for (int dx = -1; dx <= 1 && eben; ++dx) eben = z[dy][x + dx] == m;
            if (!eben) continue;
            summe += std::abs(int(za[x]) - int(m));
            ++n;
        }
    }
    if (flach) *flach = n;
    return n > 0 ? summe / double(n) : 1e9;
}

TEST_F(Vektorposter, A0PdfBecomesASixteenSheetPosterOfOneSharedForm)
{
    const QString a0 = dir.filePath(QStringLiteral("a0.pdf"));
    a0Schreiben(a0);
    const QString poster = dir.filePath(QStringLiteral("poster.pdf"));
    // No glue strips: the sheets then show the picture edge to edge and
    // each page is the input, cropped.
    ASSERT_EQ(cli({QStringLiteral("--print"), a0, QStringLiteral("--format"), QStringLiteral("4"), QStringLiteral("--pdf"),
                   poster, QStringLiteral("--no-glue")}),
              0);
    ASSERT_EQ(PdfSeiten(poster), 16);
    // One form for all sixteen pages: the poster is about as large as the input.
    const qint64 ein = QFileInfo(a0).size(), aus = QFileInfo(poster).size();
    EXPECT_LT(aus, ein + ein / 4 + 40'000) << ein << " -> " << aus;
    EXPECT_TRUE(PdfBilder(poster).empty()); // nothing became pixels

    // Every word is still text, found where the sheets show it.
    QStringList gefunden;
    for (const PdfWort &w : PdfWoerter(poster)) gefunden << w.text;
    for (const QString &wort : kWoerter) EXPECT_TRUE(gefunden.contains(wort)) << wort.toStdString();

    // The sheets at 600 dpi against the input drawn at the same scale and
    // cut to each sheet's part. The page maps the sheet's part of the
    // picture (Ausschnitt, in the engine's pixels of 1/96 in) onto its
    // rectangle of whole 0.1 mm, the drawing onto those pixels at one
    // scale for both axes.
    TPoster modell;
    modell.Bildladen(a0, nullptr);
    ASSERT_EQ(modell.Aufteilen(6, false, nullptr), QString());
    const double dpi = 600;
    // An A4 page at 600 dpi is beyond Qt's default cap on a read picture.
    struct OhneGrenze {
        int vorher = QImageReader::allocationLimit();
        OhneGrenze() { QImageReader::setAllocationLimit(0); }
        ~OhneGrenze() { QImageReader::setAllocationLimit(vorher); }
    } ohneGrenze;
    const TRect &q0 = modell.Einzelbilder[0].Ausschnitt;
    const double s = std::min(2100.0 / q0.Width(), 2970.0 / q0.Height()); // 0.1 mm per picture pixel
    const double ptZuBildpunkt = modell.BildFormatX() / modell.Vektor()->GroessePt.width();
    for (int i : {0, 5, 10, 15}) {
        SCOPED_TRACE(i);
        const TRect &q = modell.Einzelbilder[std::size_t(i)].Ausschnitt;
        // Page pixels per picture pixel along each axis, as the sheet's
        // rectangle rounds them.
        const double fx = std::round(q.Width() * s) / q.Width() / 254.0 * dpi;
        const double fy = std::round(q.Height() * s) / q.Height() / 254.0 * dpi;
        QTemporaryDir t;
        Werkzeug(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"),
                                              QString::number(dpi), QStringLiteral("-f"), QString::number(i + 1),
                                              QStringLiteral("-l"), QString::number(i + 1), QStringLiteral("-singlefile"),
                                              poster, t.filePath("s")});
        const QImage seite(t.filePath(QStringLiteral("s.pgm")));
        ASSERT_FALSE(seite.isNull());
        const int w = int(std::floor(q.Width() * fx)) - 2, h = int(std::floor(q.Height() * fy)) - 2;
        const QSizeF pt = modell.Vektor()->GroessePt;
        Werkzeug(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-gray"), QStringLiteral("-scale-to-x"),
                  QString::number(std::lround(pt.width() * ptZuBildpunkt * fx)), QStringLiteral("-scale-to-y"),
                  QString::number(std::lround(pt.height() * ptZuBildpunkt * fy)), QStringLiteral("-x"),
                  QString::number(std::lround(q.Left * fx)), QStringLiteral("-y"), QString::number(std::lround(q.Top * fy)),
                  QStringLiteral("-W"), QString::number(w), QStringLiteral("-H"), QString::number(h),
                  QStringLiteral("-singlefile"), a0, t.filePath("r")});
        const QImage referenz(t.filePath(QStringLiteral("r.pgm")));
        ASSERT_EQ(referenz.size(), QSize(w, h));
        qint64 flach = 0;
        EXPECT_LT(flacheDifferenz(seite.copy(0, 0, w, h), referenz, &flach), 1.0);
        EXPECT_GT(flach, qint64(w) * h / 4);
        // Two pixels off, the same comparison sees the grid's lines.
        EXPECT_GT(flacheDifferenz(seite.copy(2, 2, w, h), referenz), 1.0);
    }
}

TEST_F(Vektorposter, SvgAndMetafilesPrintAsDrawings)
{
    const QString svg = schreibe(
        QStringLiteral("schild.svg"),
        "<svg xmlns='http://www.w3.org/2000/svg' width='150mm' height='100mm' viewBox='0 0 150 100'>"
        "<rect x='5' y='5' width='140' height='90' fill='none' stroke='black' stroke-width='0.2'/>"
        "<text x='20' y='50' font-family='Liberation Sans' font-size='12'>Notausgang</text>"
        "<path d='M 20 70 L 130 70' stroke='black' stroke-width='0.1'/></svg>");
    for (const QString &datei : {svg, QStringLiteral(TAFELIX_POSTER_DATA "/halves.emf"),
                                 QStringLiteral(TAFELIX_POSTER_DATA "/halves.wmf")}) {
        SCOPED_TRACE(datei.toStdString());
        TPoster p;
        p.Bildladen(datei, nullptr);
        ASSERT_TRUE(p.Vektor());
        const QString aus = dir.filePath(QStringLiteral("aus.pdf"));
        ASSERT_EQ(cli({QStringLiteral("--print"), datei, QStringLiteral("--format"), QStringLiteral("2"),
                       QStringLiteral("--pdf"), aus}),
                  0);
        EXPECT_EQ(PdfSeiten(aus), 4);
        EXPECT_TRUE(PdfBilder(aus).empty());
        if (datei == svg) {
            EXPECT_TRUE(p.Vektor()->MitMass);
            EXPECT_NEAR(p.Vektor()->GroesseMm().width(), 150, 0.01);
            EXPECT_NEAR(p.Vektor()->GroesseMm().height(), 100, 0.01);
        }
    }
}

// ---- the original size ------------------------------------------------------------

// A sewing pattern of 36 x 48 in with bars of exactly 100 mm x 3 mm on a
// grid, most of them whole on some sheet.
void schnittmusterSchreiben(const QString &pfad)
{
    TestPdfSchreiben(pfad, {QSizeF(36 * 72, 48 * 72)}, [](QPainter &p, int, QSizeF pt) {
        const double mm = 1 / kMmJePunkt;
        p.setPen(QPen(Qt::black, 0.2 * mm));
        p.drawRect(QRectF(QPointF(5 * mm, 5 * mm), pt - QSizeF(10 * mm, 10 * mm)));
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 17; ++j)
                p.fillRect(QRectF((20 + 130 * i) * mm, (30 + 70 * j) * mm, 100 * mm, 3 * mm), Qt::black);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(int(8 * mm));
        p.setFont(f);
        p.drawText(QPointF(40 * mm, 60 * mm), QStringLiteral("Vorderteil"));
    });
}

// The pages of a PDF in grey at dpi, one picture each.
std::vector<QImage> seitenGrau(const QString &pdf, double dpi, int von = 1, int bis = -1)
{
    QTemporaryDir t;
    QStringList args{QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                     QString::number(von)};
    if (bis > 0) args << QStringLiteral("-l") << QString::number(bis);
    Werkzeug(QStringLiteral("pdftoppm"), args << pdf << t.filePath(QStringLiteral("s")));
    std::vector<QImage> seiten;
    QStringList dateien = QDir(t.path()).entryList({QStringLiteral("s-*.pgm")}, QDir::Files, QDir::Name);
    for (const QString &d : dateien) seiten.push_back(QImage(t.filePath(d)).convertToFormat(QImage::Format_Grayscale8));
    return seiten;
}

// Lengths in pixels of the dark horizontal bars (longer than 50 mm at 254
// dpi) lying whole inside Bereich: a bar cut by its edge is left out.
std::vector<int> balken(const QImage &g, const QRect &bereich)
{
    struct Lauf {
        int x0, x1, zeilen;
    };
    std::vector<Lauf> offen, fertig;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y) {
        std::vector<Lauf> jetzt;
        const uchar *z = g.constScanLine(y);
        for (int x = bereich.left(); x <= bereich.right();) {
            if (z[x] >= 128) {
                ++x;
                continue;
            }
            const int a = x;
            while (x <= bereich.right() && z[x] < 128) ++x;
            if (x - a > 500 && a > bereich.left() + 3 && x - 1 < bereich.right() - 3) jetzt.push_back({a, x, 1});
        }
        // Runs that go on from the row above belong to the same bar.
        for (Lauf &l : jetzt)
            for (const Lauf &o : offen)
                if (std::abs(o.x0 - l.x0) <= 2 && std::abs(o.x1 - l.x1) <= 2) l.zeilen = o.zeilen + 1;
        for (const Lauf &o : offen) {
            bool weiter = false;
            for (const Lauf &l : jetzt) weiter |= std::abs(o.x0 - l.x0) <= 2 && std::abs(o.x1 - l.x1) <= 2;
            if (!weiter) fertig.push_back(o);
        }
        offen = jetzt;
    }
    fertig.insert(fertig.end(), offen.begin(), offen.end());
    std::vector<int> laengen;
    for (const Lauf &l : fertig)
        if (l.zeilen >= 3) laengen.push_back(l.x1 - l.x0);
    return laengen;
}

TEST_F(Vektorposter, APatternAtItsOriginalSizeMeasuresTrue)
{
    const QString muster = dir.filePath(QStringLiteral("muster.pdf"));
    schnittmusterSchreiben(muster);
    const QString aus = dir.filePath(QStringLiteral("eins-zu-eins.pdf"));
    ASSERT_EQ(cli({QStringLiteral("--print"), muster, QStringLiteral("--original-size"), QStringLiteral("--pdf"), aus}), 0);
    // A4 without margin, glue strips of 10 mm: every sheet adds 200 x 287
    // mm, so 914.4 x 1219.2 mm need 5 x 5 sheets.
    ASSERT_EQ(PdfSeiten(aus), 25);
    EXPECT_TRUE(PdfBilder(aus).empty());

    // At 254 dpi a pixel is 0.1 mm: each whole bar is 1000 +- 2 pixels.
    struct OhneGrenze {
        int vorher = QImageReader::allocationLimit();
        OhneGrenze() { QImageReader::setAllocationLimit(0); }
        ~OhneGrenze() { QImageReader::setAllocationLimit(vorher); }
    } ohneGrenze;
    const std::vector<QImage> seiten = seitenGrau(aus, 254);
    ASSERT_EQ(seiten.size(), 25u);
    int gemessen = 0;
    for (std::size_t i = 0; i < seiten.size(); ++i) {
        // The picture's part of the sheet; the glue strips lie beyond it.
        for (int l : balken(seiten[i], QRect(0, 0, 1995, 2865))) {
            EXPECT_NEAR(l, 1000, 2) << "Seite " << i + 1;
            ++gemessen;
        }
    }
    EXPECT_GT(gemessen, 60);

    // The first sheet's margin holds the 10 cm check, along the long edge
    // right of the picture, with its text.
    const QImage rechts = seiten[0].copy(2000, 0, 100, 2970).transformed(QTransform().rotate(-90));
    const std::vector<int> pruefung = balken(rechts, rechts.rect());
    ASSERT_EQ(pruefung.size(), 1u);
    EXPECT_NEAR(pruefung.front(), 1000, 2);
    bool text = false;
    for (const PdfWort &w : PdfWoerter(aus))
        text |= w.seite == 1 && w.text == QStringLiteral("nachmessen:");
    EXPECT_TRUE(text);
    for (const PdfWort &w : PdfWoerter(aus)) EXPECT_FALSE(w.seite > 1 && w.text == QStringLiteral("nachmessen:"));

    // On A3 each sheet adds 287 x 410 mm: 4 x 3 sheets, the bars as true.
    ASSERT_EQ(cli({QStringLiteral("--print"), muster, QStringLiteral("--original-size"), QStringLiteral("--paper"),
                   QStringLiteral("a3"), QStringLiteral("--pdf"), aus}),
              0);
    ASSERT_EQ(PdfSeiten(aus), 12);
    gemessen = 0;
    for (const QImage &seite : seitenGrau(aus, 254)) {
        for (int l : balken(seite, QRect(0, 0, 2865, 4095))) {
            EXPECT_NEAR(l, 1000, 2);
            ++gemessen;
        }
    }
    EXPECT_GT(gemessen, 60);
}

TEST_F(Vektorposter, TheOriginalSizeFollowsThePicturesUnitsAndThePaper)
{
    // 150 x 100 mm: a landscape picture on one sideways sheet.
    const QString svg = schreibe(
        QStringLiteral("leiste.svg"),
        "<svg xmlns='http://www.w3.org/2000/svg' width='15cm' height='100mm' viewBox='0 0 150 100'>"
        "<rect x='20' y='40' width='100' height='4' fill='black'/></svg>");
    const QString aus = dir.filePath(QStringLiteral("leiste.pdf"));
    ASSERT_EQ(cli({QStringLiteral("--print"), svg, QStringLiteral("--original-size"), QStringLiteral("--pdf"), aus}), 0);
    ASSERT_EQ(PdfSeitenGroessen(aus).size(), 1u);
    EXPECT_GT(PdfSeitenGroessen(aus)[0].width(), PdfSeitenGroessen(aus)[0].height());
    const std::vector<QImage> seite = seitenGrau(aus, 254);
    ASSERT_EQ(seite.size(), 1u);
    // The drawing's bar within the picture, the check below it.
    const std::vector<int> imBild = balken(seite[0], QRect(0, 0, 1505, 1005));
    ASSERT_EQ(imBild.size(), 1u);
    EXPECT_NEAR(imBild.front(), 1000, 2);
    const std::vector<int> darunter = balken(seite[0], QRect(0, 1010, 2970, 1090));
    ASSERT_EQ(darunter.size(), 1u);
    EXPECT_NEAR(darunter.front(), 1000, 2);

    // A picture without a size on paper has no original size.
    const QString png = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(TestBild(300, 200).save(png));
    EXPECT_EQ(cli({QStringLiteral("--print"), png, QStringLiteral("--original-size"), QStringLiteral("--pdf"), aus}), 1);
    const QString ohne = schreibe(QStringLiteral("px.svg"),
                                  "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='200'>"
                                  "<rect width='300' height='200' fill='red'/></svg>");
    TPoster p;
    p.Bildladen(ohne, nullptr);
    EXPECT_FALSE(p.HatOriginalgroesse());
    EXPECT_EQ(cli({QStringLiteral("--print"), ohne, QStringLiteral("--original-size"), QStringLiteral("--pdf"), aus}), 1);
    EXPECT_EQ(cli({QStringLiteral("--print"), svg, QStringLiteral("--original-size"), QStringLiteral("--format"),
                   QStringLiteral("2"), QStringLiteral("--pdf"), aus}),
              2);
}

TEST_F(Vektorposter, TheDinEntryOfADinPageIsItsOriginalSizeWithoutMargins)
{
    const QString a0 = dir.filePath(QStringLiteral("a0.pdf"));
    a0Schreiben(a0);
    TPoster p;
    p.Bildladen(a0, nullptr);
    EXPECT_EQ(p.DinEintragDesOriginals(), 4);
    // The PDF file's sheets: A4 without margin. With glue strips of 10 mm
    // each sheet shows 200 of its 210 mm; without, four sheets are 840 mm
    // of the 841 mm.
    EXPECT_NEAR(p.MassstabProzent(4, false), 100.0 * 200 / 210, 0.2);
    p.Blatteinstellungen = [&p] {
        TDruckEinstellungen e;
        e.Drucker = p.PrSet->Pr->PdfIndex();
        e.Kleberaender = false;
        return e;
    };
    EXPECT_NEAR(p.MassstabProzent(4, false), 100.0, 0.2);
    EXPECT_NEAR(p.MassstabProzent(2, false), 50.0, 0.2);
    const TPoster::TOriginalSchnitt o = p.OriginalSchnitt(false);
    EXPECT_EQ(o.Spalten, 5); // 841 mm on sheets of 210 mm
    EXPECT_EQ(o.Zeilen, 5);  // 1189 mm on sheets of 297 mm

    // An A0 poster that is not DIN sized has no DIN entry.
    const QString quadrat = dir.filePath(QStringLiteral("quadrat.pdf"));
    TestPdfSchreiben(quadrat, {QSizeF(800, 800)}, [](QPainter &q, int, QSizeF) { q.drawLine(0, 0, 800, 800); });
    TPoster q;
    q.Bildladen(quadrat, nullptr);
    EXPECT_EQ(q.DinEintragDesOriginals(), -1);
}

TEST_F(Vektorposter, APrinterGetsTheDrawingToo)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        GTEST_SKIP() << "CUPS_SERVER is not set: no test print server (scripts/test starts one)";
    const QString a0 = dir.filePath(QStringLiteral("a0.pdf"));
    a0Schreiben(a0);
    ASSERT_EQ(cli({QStringLiteral("--print"), a0, QStringLiteral("--format"), QStringLiteral("4"), QStringLiteral("--printer"),
                   QStringLiteral("TafelixRand"), QStringLiteral("--sheets"), QStringLiteral("1-4")}),
              0);
    const QString job = WarteAufAuftrag(QStringLiteral("TafelixRand"), platform::Printer().LastJobId());
    ASSERT_FALSE(job.isEmpty());
    EXPECT_EQ(PdfSeiten(job), 4);
    EXPECT_TRUE(PdfBilder(job).empty());
    bool wort = false;
    for (const PdfWort &w : PdfWoerter(job)) wort |= w.text == QStringLiteral("Tafelix");
    EXPECT_TRUE(wort);

    // The pattern at its original size on the printer with margins: its
    // sheets hold what the printable area holds, the bars still measure true.
    const QString muster = dir.filePath(QStringLiteral("muster.pdf"));
    schnittmusterSchreiben(muster);
    ASSERT_EQ(cli({QStringLiteral("--print"), muster, QStringLiteral("--original-size"), QStringLiteral("--printer"),
                   QStringLiteral("TafelixRand"), QStringLiteral("--sheets"), QStringLiteral("1,7")}),
              0);
    const QString eins = WarteAufAuftrag(QStringLiteral("TafelixRand"), platform::Printer().LastJobId());
    ASSERT_FALSE(eins.isEmpty());
    ASSERT_EQ(PdfSeiten(eins), 2);
    struct OhneGrenze {
        int vorher = QImageReader::allocationLimit();
        OhneGrenze() { QImageReader::setAllocationLimit(0); }
        ~OhneGrenze() { QImageReader::setAllocationLimit(vorher); }
    } ohneGrenze;
    int gemessen = 0;
    for (const QImage &seite : seitenGrau(eins, 254))
        for (int l : balken(seite, QRect(60, 90, 1830, 2600))) {
            EXPECT_NEAR(l, 1000, 2);
            ++gemessen;
        }
    EXPECT_GE(gemessen, 4);
}

} // namespace
