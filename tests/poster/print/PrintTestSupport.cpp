/*
 * Helpers for print tests: build inputs through the poster model (tiles, glue-strip record, flat
 * pictures), run a print through TPrinterSettings::Drucken with the settings passed one by one,
 * and replay its messages through the dialog service. PDFs are inspected by running poppler-utils
 * command-line tools and parsing their text output, one process per call. A tool that cannot start
 * yields empty output, so the inspectors then return empty lists, a null image or -1.
 * WarteAufAuftrag polls the test print server directory named by an environment variable.
 */
#include "PrintTestSupport.h"

#include "poster/mBild.h"
#include "poster/printerset.h"
#include "platform/DialogService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>

TEinzelbildListe TestKacheln(int W, int H, int Format, bool Quer, int *pTx, int *pTy)
{
    TPoster poster;
    poster.BildSetzen(TestBild(W, H));
    poster.Aufteilen(Format, Quer, nullptr);
    // Records a test failure but goes on when the model did not cut; the message names size and
    // format.
    EXPECT_TRUE(poster.aufgeteilt) << W << "x" << H << " format " << Format;
    if (pTx) *pTx = poster.Teilseitenx;
    if (pTy) *pTy = poster.Teilseiteny;
    // Moves the tiles out of the local poster, which is destroyed on return.
    return std::move(poster.Einzelbilder);
}

Record_Kleberand TestKleberand(int Dicke, bool Randan, int Format)
{
    // Format number to list index to format entry; an unknown format gives a 0 x 0 tile grid.
    const TFormat *f = ListenIndexZuFormat(FormatNummerZuListenIndex(Format));
    return {Dicke, Randan, f ? f->Spalten : 0, f ? f->Zeilen : 0};
}

QImage TestBild(int W, int H, QColor Farbe)
{
    QImage bild(W, H, QImage::Format_RGB32);
    bild.fill(Farbe);
    return bild;
}

void TestPdfSchreiben(const QString &Pfad, const std::vector<QSizeF> &SeitenPt,
                      const std::function<void(QPainter &, int Seite, QSizeF Pt)> &Zeichnen)
{
    QPdfWriter w(Pfad);
    // 72 dpi makes painter units equal to PDF points.
    w.setResolution(72);
    w.setCreator(QStringLiteral("Tafelix-Test"));
    const auto layout = [](QSizeF pt) {
        // An exact page size in points with zero margins puts the painter's origin at the page's
        // top-left corner.
        return QPageLayout(QPageSize(pt, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                           QMarginsF(), QPageLayout::Point, QMarginsF());
    };
    // The first page's layout has to be set before QPainter begins on the writer.
    w.setPageLayout(layout(SeitenPt.front()));
    QPainter p(&w);
    for (std::size_t i = 0; i < SeitenPt.size(); ++i) {
        if (i > 0) {
            // Each later page's layout is set before newPage so that it applies to that new page.
            w.setPageLayout(layout(SeitenPt[i]));
            w.newPage();
        }
        Zeichnen(p, int(i) + 1, SeitenPt[i]);
    }
    p.end();
}

QString Werkzeug(const QString &programm, const QStringList &args, int *rc)
{
    QProcess p;
    p.start(programm, args);
    p.waitForFinished(120000);
    // The exit code after a normal exit, otherwise -1; the wait ends after 120 s, and stderr is
    // not returned.
    if (rc) *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfSeiten(const QString &pdf)
{
    const QString out = Werkzeug(QStringLiteral("pdfinfo"), {pdf});
    // -1 when no Pages line is found, as for an unreadable file.
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

std::vector<QSizeF> PdfSeitenGroessen(const QString &pdf)
{
    const int n = PdfSeiten(pdf);
    std::vector<QSizeF> r;
    if (n <= 0) return r;
    // pdfinfo reports per-page sizes only for a page range, so the count is fetched first.
    const QString out = Werkzeug(QStringLiteral("pdfinfo"),
                                 {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QString::number(n), pdf});
    const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)"));
    const QRegularExpression rot(QStringLiteral("Page\\s+\\d+ rot:\\s+(\\d+)"));
    auto sizes = size.globalMatch(out);
    auto rots = rot.globalMatch(out);
    while (sizes.hasNext()) {
        const auto m = sizes.next();
        QSizeF s(m.captured(1).toDouble(), m.captured(2).toDouble());
        // Size and rot lines are paired by order; 90 or 270 degrees swap the sides, so 595.3 x
        // 841.9 with rot 90 becomes 841.9 x 595.3.
        if (rots.hasNext() && rots.next().captured(1).toInt() % 180 == 90) s.transpose();
        r.push_back(s);
    }
    return r;
}

static std::vector<QStringList> bildZeilen(const QString &pdf)
{
    const QString out = Werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    std::vector<QStringList> r;
    const QStringList zeilen = out.split(QLatin1Char('\n'));
    // Starts at index 2 to skip the heading line and the dashed line of pdfimages -list.
    for (int i = 2; i < zeilen.size(); ++i) {
        const QStringList f = zeilen[i].simplified().split(QLatin1Char(' '));
        // Columns: 0 page, 2 type, 3 width, 4 height; only type "image" rows are kept, so mask
        // rows do not count.
        if (f.size() > 5 && f[2] == QLatin1String("image")) r.push_back(f);
    }
    return r;
}

std::vector<QSize> PdfBilder(const QString &pdf)
{
    std::vector<QSize> r;
    for (const auto &f : bildZeilen(pdf)) r.emplace_back(f[3].toInt(), f[4].toInt());
    return r;
}

std::vector<int> PdfBildSeiten(const QString &pdf)
{
    std::vector<int> r;
    for (const auto &f : bildZeilen(pdf)) r.push_back(f[0].toInt());
    return r;
}

std::vector<PdfWort> PdfWoerter(const QString &pdf)
{
    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("w.html"));
    Werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html});
    QFile f(html);
    // If the file cannot be opened the text stays empty and no words are returned.
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    std::vector<PdfWort> r;
    // The first alternative matches each page start and moves the page counter on, so words get
    // the 1-based number of their page.
    const QRegularExpression re(QStringLiteral(
        "<page |<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    int seite = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++seite;
            continue;
        }
        PdfWort w;
        w.seite = seite;
        // Turns &lt; and &gt; back into characters.
        w.text = m.captured(5).replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        w.box = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        r.push_back(w);
    }
    return r;
}

QImage PdfSeiteRendern(const QString &pdf, int seite, double dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("s"));
    // -singlefile writes base plus ".png" with no page-number suffix.
    Werkzeug(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                          QStringLiteral("-f"), QString::number(seite), QStringLiteral("-l"),
                                          QString::number(seite), QStringLiteral("-singlefile"), pdf, base});
    // Null when nothing was rendered; read before the temporary directory is removed.
    return QImage(base + QStringLiteral(".png"));
}

QString CupsOrdner() { return qEnvironmentVariable("TAFELIX_CUPS_DIR"); }

QString WarteAufAuftrag(const QString &queue, int jobId)
{
    const QString datei = QDir(CupsOrdner()).filePath(QStringLiteral("out/%1-%2.pdf").arg(queue).arg(jobId));
    // Polls 600 times every 100 ms, about a minute, then returns an empty string.
    for (int i = 0; i < 600; ++i) {
        if (QFile::exists(datei)) return datei;
        QThread::msleep(100);
    }
    return {};
}

TDruckAusgang TestDrucken(TPrinterSettings &Ps, int Drucker, int Kopien, const TEinzelbildListe &Kacheln,
                          const QImage &Bild, const TRect &Raender, bool Rand, bool Zeichnen, bool Quer, int Format,
                          const QColor &Farbe, const Record_Kleberand &Kleb, TProgressSink &Progress)
{
    TDruckEinstellungen e;
    e.Drucker = Drucker;
    e.Kopien = Kopien;
    e.Raender = Raender;
    e.Randberuecksichtigen = Rand;
    e.Schnittlinien = Zeichnen;
    e.Farbe = Farbe;
    e.Kleberaender = Kleb.Randan;
    e.Kleberandbreite = Kleb.Dicke;
    // The tile grid comes from the glue record, filled by TestKleberand from the format.
    return Ps.Drucken(e, TDruckVorlage{Kacheln, Bild, Quer, Format, Kleb.TeilseitenX, Kleb.TeilseitenY}, Progress);
}

TDruckErgebnis Gezeigt(const TDruckAusgang &Ausgang)
{
    for (const TDruckMeldung &m : Ausgang.Meldungen)
        m.Fehler ? platform::showError(m.Text) : platform::showInfo(m.Text);
    return Ausgang.Ergebnis;
}
