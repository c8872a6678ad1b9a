#include "PrintTestSupport.h"
#include "platform/Printers.h"
#include "poster/PictureLoader.h"
#include "poster/TileLayout.h"
#include "poster/printerset.h"
#include "tests/common/TestDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A picture with edges and gradients everywhere, so that a part cut from the
// wrong place, turned or scaled shows.
QImage Motiv(int w, int h, bool grau)
{
    QImage bild(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *z = reinterpret_cast<QRgb *>(bild.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int feld = ((x / 40) + (y / 40)) % 2;
            z[x] = qRgb((x * 255) / w, (y * 255) / h, feld ? 200 : 40);
        }
    }
    QPainter p(&bild);
    p.setPen(QPen(Qt::black, 6));
    p.drawLine(0, 0, w, h);
    p.drawEllipse(QRectF(w * 0.2, h * 0.1, w * 0.3, h * 0.2));
    p.end();
    return grau ? bild.convertToFormat(QImage::Format_Grayscale8) : bild;
}

// Mean and share of clearly different pixels of two renderings.
struct Abweichung {
    double mittel = 1e9;
    double anteilGross = 1.0;
};

// b is compared shifted by (dx, dy) pixels; the border is left out.
Abweichung Vergleichen(const QImage &a0, const QImage &b0, int dx = 0, int dy = 0)
{
    Abweichung r;
    if (a0.size() != b0.size() || a0.isNull()) return r;
    const QImage a = a0.convertToFormat(QImage::Format_RGB32), b = b0.convertToFormat(QImage::Format_RGB32);
    const int rand = (dx != 0 || dy != 0) ? 2 : 0;
    double summe = 0;
    long long gross = 0;
    for (int y = rand; y < a.height() - rand; ++y) {
        const auto *za = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *zb = reinterpret_cast<const QRgb *>(b.constScanLine(y + dy));
        for (int x = rand; x < a.width() - rand; ++x) {
            const QRgb pb = zb[x + dx];
            const int d = std::max({std::abs(qRed(za[x]) - qRed(pb)), std::abs(qGreen(za[x]) - qGreen(pb)),
                                    std::abs(qBlue(za[x]) - qBlue(pb))});
            summe += d;
            gross += d > 48;
        }
    }
    const double n = double(a.width() - 2 * rand) * (a.height() - 2 * rand);
    r.mittel = summe / n;
    r.anteilGross = gross / n;
    return r;
}

// Encoding column of `pdfimages -list` for each image.
QStringList BildKodierungen(const QString &pdf)
{
    QStringList r;
    const QStringList zeilen = Werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split('\n');
    for (int i = 2; i < zeilen.size(); ++i) {
        const QStringList f = zeilen[i].simplified().split(' ');
        if (f.size() > 8 && f[2] == QLatin1String("image")) r << f[8];
    }
    return r;
}

// A2 (4 sheets) of a 1000 x 1300 picture loaded from a file, printed into a
// PDF once with the file named as the picture's source and once without.
class JpegDruck : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TestDialogs dialoge;
    TestProgress progress;
    platform::TPrinter drucker;
    TPrinterSettings ps{&drucker};
    TEinzelbildListe kacheln = TestKacheln(1000, 1300, 4, false);
    TRect raender{0, 0, 0, 0};
    Record_Kleberand kleb = TestKleberand(10, true, 4);
    QImage bild;

    QString Schreiben(const QString &name, bool grau = false, bool progressiv = false)
    {
        const QString pfad = dir.filePath(name);
        QImageWriter w(pfad);
        w.setQuality(90);
        w.setProgressiveScanWrite(progressiv);
        EXPECT_TRUE(w.write(Motiv(1000, 1300, grau))) << qPrintable(w.errorString());
        bild = TPictureLoader::Laden(pfad).Bild;
        return pfad;
    }
    QString Drucken(const QString &quelle, const QString &name, int copies = 1)
    {
        const QString pdf = dir.filePath(name);
        drucker.SetPdfFileName(pdf);
        ps.Quelldatei = quelle;
        EXPECT_EQ(ps.Drucken(drucker.PdfIndex(), copies, kacheln, bild, raender, false, true, false, 4,
                             QColor(0xC0, 0xC0, 0xC0), kleb, &progress),
                  TDruckErgebnis::Gedruckt);
        return pdf;
    }
    // The JPEG path's PDF against the one drawn from the pixels.
    void WieDerPixelweg(const QString &jpegPdf, const QString &qtPdf)
    {
        ASSERT_EQ(PdfSeitenGroessen(jpegPdf), PdfSeitenGroessen(qtPdf));
        for (int s = 1; s <= PdfSeiten(qtPdf); ++s) {
            // Edges differ a little (the pixel way compresses once more);
            // the picture stands exactly where it stood: a shift of a
            // single pixel either way only makes it worse.
            const QImage j = PdfSeiteRendern(jpegPdf, s, 100), q = PdfSeiteRendern(qtPdf, s, 100);
            const Abweichung a = Vergleichen(j, q);
            EXPECT_LT(a.mittel, 4.0) << "Seite " << s;
            EXPECT_LT(a.anteilGross, 0.01) << "Seite " << s;
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                EXPECT_LT(a.mittel * 1.2, Vergleichen(j, q, d.x(), d.y()).mittel) << "Seite " << s;
        }
        // The labels stand where they stood.
        const auto wj = PdfWoerter(jpegPdf), wq = PdfWoerter(qtPdf);
        ASSERT_EQ(wj.size(), wq.size());
        for (std::size_t i = 0; i < wj.size(); ++i) {
            EXPECT_EQ(wj[i].seite, wq[i].seite);
            EXPECT_EQ(wj[i].text, wq[i].text);
            EXPECT_NEAR(wj[i].box.center().x(), wq[i].box.center().x(), 1.0);
            EXPECT_NEAR(wj[i].box.center().y(), wq[i].box.center().y(), 1.0);
        }
    }
    // Each image is the sheet's part at the picture's own resolution, widened
    // only up and left to the JPEG's blocks (Block pixels), holding the
    // picture's pixels there: no scaling, no shift.
    void TeileUngerechnet(const QString &pdf, int block, int copies = 1)
    {
        std::vector<QRect> erwartet;
        for (const auto &k : kacheln) {
            const TRect &q = k.Ausschnitt;
            for (int c = 0; c < copies; ++c)
                erwartet.emplace_back(q.Left / block * block, q.Top / block * block, q.Width() + q.Left % block,
                                      q.Height() + q.Top % block);
        }
        const auto bilder = PdfBilder(pdf);
        ASSERT_EQ(bilder.size(), erwartet.size());
        for (std::size_t i = 0; i < erwartet.size(); ++i) EXPECT_EQ(bilder[i], erwartet[i].size()) << i;
        EXPECT_EQ(BildKodierungen(pdf), QStringList(static_cast<int>(erwartet.size()), QStringLiteral("jpeg")));

        // The images as stored, decoded: the picture's pixels of that rectangle.
        Werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-j"), pdf, dir.filePath(QStringLiteral("img"))});
        for (std::size_t i = 0; i < erwartet.size(); i += static_cast<std::size_t>(copies)) {
            const QImage teil(dir.filePath(QStringLiteral("img-%1.jpg").arg(i, 3, 10, QLatin1Char('0'))));
            ASSERT_FALSE(teil.isNull()) << i;
            const Abweichung a = Vergleichen(teil, bild.copy(erwartet[i]));
            EXPECT_LT(a.mittel, 1.0) << i;
            EXPECT_LT(a.anteilGross, 0.001) << i;
        }
    }
};

TEST_F(JpegDruck, BaselineJpegIsCutLosslesslyAndLooksAsBefore)
{
    const QString quelle = Schreiben(QStringLiteral("bild.jpg"));
    const QString jpegPdf = Drucken(quelle, QStringLiteral("jpeg.pdf"));
    const QString qtPdf = Drucken(QString(), QStringLiteral("qt.pdf"));
    EXPECT_TRUE(dialoge.texts().isEmpty());
    WieDerPixelweg(jpegPdf, qtPdf);
    TeileUngerechnet(jpegPdf, 16); // Qt writes 4:2:0: blocks of 16 x 16
    // The parts together are hardly more than the file.
    EXPECT_LT(QFileInfo(jpegPdf).size(), QFileInfo(quelle).size() * 1.2);
}

TEST_F(JpegDruck, ProgressiveAndGreyJpegs)
{
    struct Fall {
        const char *name;
        bool grau, progressiv;
        int block;
    };
    for (const Fall f : {Fall{"prog.jpg", false, true, 16}, Fall{"grau.jpg", true, false, 8},
                         Fall{"grauprog.jpg", true, true, 8}}) {
        SCOPED_TRACE(f.name);
        const QString quelle = Schreiben(QString::fromLatin1(f.name), f.grau, f.progressiv);
        const QString jpegPdf = Drucken(quelle, QStringLiteral("j-%1.pdf").arg(QString::fromLatin1(f.name)));
        const QString qtPdf = Drucken(QString(), QStringLiteral("q-%1.pdf").arg(QString::fromLatin1(f.name)));
        WieDerPixelweg(jpegPdf, qtPdf);
        TeileUngerechnet(jpegPdf, f.block);
        EXPECT_LT(QFileInfo(jpegPdf).size(), QFileInfo(quelle).size() * 1.2);
    }
}

TEST_F(JpegDruck, CopiesShareThePartAndOnlySelectedSheetsAreCut)
{
    const QString quelle = Schreiben(QStringLiteral("bild.jpg"));
    kacheln[1].Gewaehlt = false;
    const QString pdf = Drucken(quelle, QStringLiteral("kopien.pdf"), 3);
    EXPECT_EQ(PdfSeiten(pdf), 9);
    kacheln.erase(kacheln.begin() + 1);
    TeileUngerechnet(pdf, 16, 3);
    // Each part is stored once, however often it is printed.
    const QString liste = Werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QSet<QString> objekte;
    for (const QString &z : liste.split('\n').mid(2)) {
        const QStringList f = z.simplified().split(' ');
        if (f.size() > 11) objekte.insert(f[10]);
    }
    EXPECT_EQ(objekte.size(), 3);
    EXPECT_LT(QFileInfo(pdf).size(), QFileInfo(quelle).size() * 1.2);
}

TEST_F(JpegDruck, OtherPicturesAreDrawnFromTheirPixels)
{
    const QString jpg = Schreiben(QStringLiteral("bild.jpg"));
    const QImage geladen = bild;
    const QString png = dir.filePath(QStringLiteral("bild.png"));
    ASSERT_TRUE(geladen.save(png));
    const std::vector<QRect> teile{{500, 707, 500, 593}};

    struct Fall {
        const char *was;
        QString datei;
        QImage bild;
    };
    const Fall faelle[] = {
        {"PNG", png, geladen},
        {"turned by 180 degrees", jpg, geladen.transformed(QTransform().rotate(180))},
        {"mirrored", jpg, geladen.mirrored(true, false)},
        {"other size", jpg, geladen.scaled(1000, 1200)},
        {"missing file", dir.filePath(QStringLiteral("fehlt.jpg")), geladen},
        {"damaged file", png + QStringLiteral(".jpg"), geladen},
    };
    QFile kaputt(png + QStringLiteral(".jpg"));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    QFile ganz(jpg);
    ASSERT_TRUE(ganz.open(QIODevice::ReadOnly));
    kaputt.write(ganz.read(2000));
    kaputt.close();

    EXPECT_TRUE(drucker.SetJpegQuelle(jpg, geladen, teile));
    EXPECT_FALSE(drucker.SetJpegQuelle(jpg, geladen, {{600, 1000, 500, 500}})); // beyond the picture
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_FALSE(drucker.SetJpegQuelle(f.datei, f.bild, teile));
        EXPECT_FALSE(drucker.HasJpegQuelle());
    }

    // Printed with a PNG as source: the sheets' own sizes, as from the pixels.
    Schreiben(QStringLiteral("bild.jpg"));
    const QString pdf = Drucken(png, QStringLiteral("png.pdf"));
    EXPECT_EQ(PdfBilder(pdf), (std::vector<QSize>{{500, 707}, {500, 707}, {500, 593}, {500, 593}}));
    EXPECT_TRUE(dialoge.texts().isEmpty());
}

TEST_F(JpegDruck, SidewaysSheetsWithMarginsAndNoGlue)
{
    // A3 upright: two sideways sheets of 1000 x 707, margins 10/20/30/40 mm.
    const QString quelle = Schreiben(QStringLiteral("bild.jpg"));
    kacheln = TestKacheln(1000, 1300, 3, false);
    kleb = TestKleberand(10, false, 3);
    raender = {10, 20, 30, 40};
    auto drucken = [&](const QString &q, const QString &name) {
        const QString pdf = dir.filePath(name);
        drucker.SetPdfFileName(pdf);
        ps.Quelldatei = q;
        EXPECT_EQ(ps.Drucken(drucker.PdfIndex(), 1, kacheln, bild, raender, true, true, false, 3, Qt::blue, kleb,
                             &progress),
                  TDruckErgebnis::Gedruckt);
        return pdf;
    };
    const QString jpegPdf = drucken(quelle, QStringLiteral("j.pdf"));
    const QString qtPdf = drucken(QString(), QStringLiteral("q.pdf"));
    const auto seiten = PdfSeitenGroessen(jpegPdf);
    ASSERT_EQ(seiten.size(), 2u);
    EXPECT_GT(seiten[0].width(), seiten[0].height());
    WieDerPixelweg(jpegPdf, qtPdf);
    TeileUngerechnet(jpegPdf, 16);
}

} // namespace
