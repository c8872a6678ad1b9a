// Measures the poster engine on one large picture, in one process:
//   tafelix_bench make OUT.jpg WIDTH HEIGHT [QUALITY]   writes a synthetic photo
//   tafelix_bench engine PICTURE                        load, cut 16 and 128 sheets
//   tafelix_bench parts PICTURE                         decoder alone, preview alone
//   tafelix_bench giga PICTURE OUT.pdf                  load, 128 sheets, 128-page PDF
//   tafelix_bench makepdf OUT.pdf                       writes an A0 conference poster as PDF
// The engine mode prints key=value lines (seconds, bytes) for scripts/bench.
#include "platform/Printers.h"
#include "poster/PictureLoader.h"
#include "poster/mBild.h"
#include "poster/printerset.h"
#include "vxlib/progress/ProgressSink.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

extern "C" {
#include <jpeglib.h>
}
#include <sys/resource.h>

namespace {

long long peakRssBytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<long long>(u.ru_maxrss) * 1024;
}

// Something with the statistics of a photograph: smooth light, a few edges
// and fine grain, so that the JPEG has a realistic size and decoding cost.
// Written line by line through libjpeg, so that a gigapixel picture needs no
// more memory than a line.
int make(const char *out, int w, int h, int quality)
{
    FILE *datei = std::fopen(out, "wb");
    if (!datei) {
        std::perror(out);
        return 1;
    }
    jpeg_compress_struct ci{};
    jpeg_error_mgr fehler{};
    ci.err = jpeg_std_error(&fehler);   // a fatal error ends the process: fine for a tool
    jpeg_create_compress(&ci);
    jpeg_stdio_dest(&ci, datei);
    ci.image_width = static_cast<JDIMENSION>(w);
    ci.image_height = static_cast<JDIMENSION>(h);
    ci.input_components = 3;
    ci.in_color_space = JCS_RGB;
    jpeg_set_defaults(&ci);
    jpeg_set_quality(&ci, quality, TRUE);
    jpeg_start_compress(&ci, TRUE);
    std::vector<JSAMPLE> zeile(static_cast<std::size_t>(w) * 3);
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> grain(-10, 10);
    for (int y = 0; y < h; ++y) {
        const double fy = double(y) / h;
        for (int x = 0; x < w; ++x) {
            const double fx = double(x) / w;
            // Light and colour fields, plus circles as edges.
            const double dx = fx - 0.5, dy = fy - 0.4;
            const bool ring = int((dx * dx + dy * dy) * 400) % 3 == 0;
            const int g = grain(rng);
            const int r = int(120 + 90 * fx - 40 * fy) + g + (ring ? 30 : 0);
            const int gg = int(80 + 100 * fy + 20 * fx) + g;
            const int b = int(160 - 80 * fx + 30 * fy) + g - (ring ? 30 : 0);
            JSAMPLE *p = &zeile[static_cast<std::size_t>(x) * 3];
            p[0] = static_cast<JSAMPLE>(std::clamp(r, 0, 255));
            p[1] = static_cast<JSAMPLE>(std::clamp(gg, 0, 255));
            p[2] = static_cast<JSAMPLE>(std::clamp(b, 0, 255));
        }
        JSAMPROW z = zeile.data();
        jpeg_write_scanlines(&ci, &z, 1);
    }
    jpeg_finish_compress(&ci);
    jpeg_destroy_compress(&ci);
    return std::fclose(datei) == 0 ? 0 : 1;
}

class StillerFortschritt : public TProgressSink {
public:
    void ShowOverMain(bool) override {}
    void Close() override {}
    void MainCaption(const QString &) override {}
    void MainMax(std::int64_t) override {}
    void MainPosition(std::int64_t) override {}
    void SetCancelOffered(bool) override {}
    bool Cancelled() const override { return false; }
};

// Seconds to print the cut poster into a PDF file; -1 when it failed.
double druckzeit(TPoster &poster, const QString &pdf)
{
    StillerFortschritt fortschritt;
    TDruckEinstellungen e;
    e.Drucker = poster.PrSet->Pr->PdfIndex();
    e.PdfDatei = pdf;
    QElapsedTimer t;
    t.start();
    const bool ok = poster.Drucken(e, fortschritt).Ergebnis == TDruckErgebnis::Gedruckt;
    return ok ? t.nsecsElapsed() / 1e9 : -1;
}

// Seconds the window's load takes (with the format page's preview); -1
// when it failed.
double ladezeit(TPoster &poster, const char *picture)
{
    QElapsedTimer t;
    t.start();
    try {
        poster.Bildladen(QString::fromLocal8Bit(picture), nullptr);
    } catch (const EVxError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return -1;
    }
    return t.nsecsElapsed() / 1e9;
}

int engine(const char *picture)
{
    TPoster poster;
    QElapsedTimer t;
    const double load = ladezeit(poster, picture);
    if (load < 0)
        return 1;
    const long long rssLoad = peakRssBytes();
    // While the format page is looked at, the second core decodes what the
    // densest format's previews need; the cuts below find it ready.
    t.restart();
    poster.VorbereitungAbwarten();
    const double prepared = t.nsecsElapsed() / 1e9;

    t.restart();
    poster.Aufteilen(6, false, nullptr);
    const double cut16 = t.nsecsElapsed() / 1e9;
    if (!poster.aufgeteilt)
        return 1;

    t.restart();
    poster.Aufteilen(9, false, nullptr);
    const double cut128 = t.nsecsElapsed() / 1e9;
    if (!poster.aufgeteilt)
        return 1;

    const long long rssCut = peakRssBytes();

    // The 128 sheets straight after a load, without the time to look.
    double cut128Sofort = -1;
    {
        TPoster eilig;
        eilig.Bildladen(QString::fromLocal8Bit(picture), nullptr);
        t.restart();
        eilig.Aufteilen(9, false, nullptr);
        cut128Sofort = t.nsecsElapsed() / 1e9;
    }

    // The print step alone, 16 sheets into a PDF: the JPEG's own data when
    // it can pass, and the decoded picture drawn sheet by sheet.
    poster.Aufteilen(6, false, nullptr);
    QTemporaryDir dir;
    const double print16 = druckzeit(poster, dir.filePath(QStringLiteral("jpeg.pdf")));
    const bool durchgereicht = poster.Bild().Quelle().has_value();
    poster.QuelleVerwerfen();
    poster.BildVollstaendigLaden(nullptr);
    const double print16Decoded = druckzeit(poster, dir.filePath(QStringLiteral("dekodiert.pdf")));

    const long long decoded = static_cast<long long>(poster.BildFormatX()) * poster.BildFormatY() * 4;
    std::printf("width=%d\nheight=%d\nload_s=%.3f\nprepared_s=%.3f\ncut16_s=%.3f\ncut128_s=%.3f\n"
                "cut128_at_once_s=%.3f\nprint16_s=%.3f\nprint16_passed=%d\nprint16_decoded_s=%.3f\n"
                "decoded_bytes=%lld\npeak_rss_load=%lld\npeak_rss=%lld\n",
                poster.BildFormatX(), poster.BildFormatY(), load, prepared, cut16, cut128, cut128Sofort, print16,
                durchgereicht ? 1 : 0, print16Decoded, decoded, rssLoad, rssCut);
    return 0;
}

// The gigapixel case as the window runs it: load with the format page's
// preview, cut into 128 sheets with previews, print them into a PDF file.
int giga(const char *picture, const char *pdf)
{
    TPoster poster;
    const double load = ladezeit(poster, picture);
    if (load < 0)
        return 1;
    QElapsedTimer t;
    t.start();
    poster.Aufteilen(9, false, nullptr);
    const double cut128 = t.nsecsElapsed() / 1e9;
    if (!poster.aufgeteilt)
        return 1;
    const double print128 = druckzeit(poster, QString::fromLocal8Bit(pdf));
    if (print128 < 0)
        return 1;
    const long long decoded = static_cast<long long>(poster.BildFormatX()) * poster.BildFormatY() * 4;
    std::printf("width=%d\nheight=%d\nload_s=%.3f\ncut128_s=%.3f\nprint128_s=%.3f\nfull_decode=%d\n"
                "decoded_bytes=%lld\npeak_rss=%lld\n",
                poster.BildFormatX(), poster.BildFormatY(), load, cut128, print128, poster.Bild().Voll().isNull() ? 0 : 1,
                decoded, peakRssBytes());
    return 0;
}

// Where the load time goes: the decoder alone, then the format page preview.
int parts(const char *picture)
{
    QElapsedTimer t;
    t.start();
    QImageReader::setAllocationLimit(0);
    QImageReader reader(QString::fromLocal8Bit(picture));
    QImage img;
    if (!reader.read(&img))
        return 1;
    const double decode = t.nsecsElapsed() / 1e9;
    t.restart();
    TPoster poster;
    poster.BildSetzen(img);
    poster.Vorschauerzeugen();
    const double preview = t.nsecsElapsed() / 1e9;
    std::printf("decode_s=%.3f\npreview_s=%.3f\n", decode, preview);
    return 0;
}

// An A0 conference poster as vectors: a grid of hairlines every 2 mm,
// plots of a few thousand segments, filled shapes and a hundred lines of
// text, as QPdfWriter writes them.
int makepdf(const char *out)
{
    QPdfWriter w(QString::fromLocal8Bit(out));
    w.setResolution(72);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A0), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&w);
    const QSizeF pt = QPageSize(QPageSize::A0).sizePoints();
    const double mm = 72 / 25.4;
    p.setPen(QPen(QColor(180, 180, 180), 0.1 * mm));
    for (double x = 0; x < pt.width(); x += 2 * mm) p.drawLine(QPointF(x, 0), QPointF(x, pt.height()));
    for (double y = 0; y < pt.height(); y += 2 * mm) p.drawLine(QPointF(0, y), QPointF(pt.width(), y));
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> rauschen(-1, 1);
    for (int k = 0; k < 6; ++k) {
        const QRectF feld((60 + (k % 2) * 400) * mm, (250 + (k / 2) * 300) * mm, 320 * mm, 200 * mm);
        p.setPen(QPen(Qt::black, 0.3 * mm));
        p.drawRect(feld);
        QPolygonF kurve;
        for (int i = 0; i <= 2000; ++i)
            kurve << QPointF(feld.left() + feld.width() * i / 2000.0,
                             feld.center().y() + feld.height() * 0.3 * (std::sin(i / (40.0 + 10 * k)) + 0.2 * rauschen(zufall)));
        p.setPen(QPen(QColor(20, 60, 160), 0.2 * mm));
        p.drawPolyline(kurve);
    }
    p.fillRect(QRectF(0, 0, pt.width(), 180 * mm), QColor(20, 60, 120));
    QFont titel(QStringLiteral("Liberation Sans"));
    titel.setPixelSize(int(60 * mm));
    p.setFont(titel);
    p.setPen(Qt::white);
    p.drawText(QPointF(60 * mm, 120 * mm), QStringLiteral("Tafelix: Poster aus Vektoren"));
    QFont text(QStringLiteral("Liberation Sans"));
    text.setPixelSize(int(2.5 * mm));
    p.setFont(text);
    p.setPen(Qt::black);
    for (int z = 0; z < 120; ++z)
        p.drawText(QPointF((60 + (z / 40) * 260) * mm, (1065 + (z % 40) * 3.0) * mm),
                   QStringLiteral("Zeile %1: Messwerte, Methoden und Ergebnisse in Worten").arg(z + 1));
    return p.end() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc >= 5 && std::strcmp(argv[1], "make") == 0)
        return make(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argc >= 6 ? std::atoi(argv[5]) : 90);
    if (argc == 3 && std::strcmp(argv[1], "engine") == 0)
        return engine(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "parts") == 0)
        return parts(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "giga") == 0)
        return giga(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "makepdf") == 0)
        return makepdf(argv[2]);
    std::fprintf(stderr, "usage: tafelix_bench make OUT.jpg WIDTH HEIGHT [QUALITY]\n"
                         "       tafelix_bench engine PICTURE\n"
                         "       tafelix_bench parts PICTURE\n"
                         "       tafelix_bench giga PICTURE OUT.pdf\n"
                         "       tafelix_bench makepdf OUT.pdf\n");
    return 2;
}
