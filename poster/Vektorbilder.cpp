#include "poster/Vektorbilder.h"

#include "poster/DecoderWarnungen.h"
#include "poster/LadeDatei.h"
#include "poster/LadeRegeln.h"
#include "poster/LadeSpeicher.h"
#include "poster/PictureHeader.h"
#include "poster/PdfSeite.h"
#include "poster/PictureLoader.h"
#include "poster/SvgSanitiser.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <cmath>
#include <poppler-qt6.h>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <zlib.h>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <libwmf/svg.h>
}

namespace ladung {

namespace {

// Metafiles have no pixels of their own: they are drawn at the screen
// resolution of the desktop they came from.
constexpr double MetafileDpi = 96.0;

// Formats read whole (SVG, metafiles) and an unpacked .svgz: no drawing
// of ours is larger; a bigger file is refused before it is read.
constexpr qint64 MaxGanzGelesen = Q_INT64_C(128) << 20;

QImage zeichneSvg(QSvgRenderer &renderer, QSize groesse, const QString &endung)
{
    if (!renderer.isValid())
        beschaedigt(endung);
    if (!groesse.isValid())
        groesse = renderer.defaultSize();
    QImage bild = leeresBild(groesse.width(), groesse.height());
    QPainter p(&bild);
    renderer.render(&p, QRectF(0, 0, groesse.width(), groesse.height()));
    return bild;
}

// A drawing of Qt's SVG renderer as the print's form: QPdfWriter keeps
// lines as lines and text as text. GroessePt is the drawing's extent; a
// failure only costs the form (the print then shows the pixels).
std::shared_ptr<const TVektorbild> formAusSvg(const QByteArray &dokument, QSizeF groessePt, bool mitMass)
{
    QSvgRenderer renderer;
    {
        WarnungenSammeln warnungen;
        renderer.load(dokument);
    }
    if (!renderer.isValid() || !(groessePt.width() >= 1) || !(groessePt.height() >= 1))
        return {};
    try {
        QByteArray pdf;
        {
            QBuffer ziel(&pdf);
            ziel.open(QIODevice::WriteOnly);
            QPdfWriter schreiber(&ziel);
            schreiber.setCreator(QStringLiteral("Tafelix"));
            // Whole points for the page; the drawing keeps its exact size.
            const QSize seite(int(std::ceil(groessePt.width())), int(std::ceil(groessePt.height())));
            schreiber.setPageLayout(QPageLayout(QPageSize(seite, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                                QPageLayout::Portrait, QMarginsF(), QPageLayout::Point, QMarginsF()));
            QPainter p;
            if (!p.begin(&schreiber))
                return {};
            const double jePunkt = schreiber.resolution() / 72.0;
            renderer.render(&p, QRectF(0, 0, groessePt.width() * jePunkt, groessePt.height() * jePunkt));
            if (!p.end())
                return {};
        }
        auto v = std::make_shared<TVektorbild>(pdfseite::AusZeichnung(pdf, groessePt));
        v->MitMass = mitMass;
        return v;
    } catch (const std::exception &) {
        return {};
    }
}

// Draws the form's page at breite x hoehe pixels on white.
QImage formZeichnen(const TVektorbild &v, int breite, int hoehe)
{
    const QString endung = QStringLiteral("pdf");
    pruefeGroesse(breite, hoehe, 8);
    std::unique_ptr<Poppler::Document> dokument = Poppler::Document::loadFromData(v.Vorlage);
    if (!dokument || dokument->isLocked() || dokument->numPages() != 1)
        beschaedigt(endung);
    dokument->setRenderHint(Poppler::Document::Antialiasing);
    dokument->setRenderHint(Poppler::Document::TextAntialiasing);
    dokument->setRenderHint(Poppler::Document::ThinLineSolid);
    std::unique_ptr<Poppler::Page> seite = dokument->page(0);
    if (!seite)
        beschaedigt(endung);
    const double dpiX = breite * 72.0 / v.GroessePt.width();
    const double dpiY = hoehe * 72.0 / v.GroessePt.height();
    QImage gezeichnet = seite->renderToImage(dpiX, dpiY, 0, 0, breite, hoehe);
    if (gezeichnet.isNull())
        zuGross(breite, hoehe);
    QImage bild = leeresBild(breite, hoehe);
    {
        QPainter p(&bild);
        p.drawImage(0, 0, gezeichnet);
    }
    return bild;
}

// Pixels of a PDF page: the screen's resolution, as for metafiles, but no
// more than the previews ever show of a poster.
constexpr double PdfDpi = 96.0;
constexpr qint64 PdfMaxPunkte = 16'000'000;

// The long side of the small drawing that checks a page the command line
// prints from its form alone.
constexpr int PdfPruefPunkte = 256;

TGezeichnet ladePdf(const QString &datei, int seite, bool klein)
{
    QFile f;
    oeffnen(f, datei);
    if (f.size() == 0)
        throw EPosterError(QCoreApplication::translate("Poster", "Die Datei ist leer."));
    auto v = std::make_shared<TVektorbild>(pdfseite::AusDatei(f, seite));
    f.close();
    double breite = v->GroessePt.width() / 72.0 * PdfDpi;
    double hoehe = v->GroessePt.height() / 72.0 * PdfDpi;
    if (breite * hoehe > double(PdfMaxPunkte)) {
        const double k = std::sqrt(double(PdfMaxPunkte) / (breite * hoehe));
        breite *= k;
        hoehe *= k;
    }
    const int w = std::max(1, int(std::lround(breite)));
    const int h = std::max(1, int(std::lround(hoehe)));
    v->Bildpunkte = QSize(w, h);
    TGezeichnet e;
    if (klein) {
        const double k = std::min(1.0, double(PdfPruefPunkte) / std::max(w, h));
        e.Bild = formZeichnen(*v, std::max(1, int(std::lround(w * k))), std::max(1, int(std::lround(h * k))));
    } else {
        e.Bild = formZeichnen(*v, w, h);
    }
    e.Vektor = std::move(v);
    return e;
}

// The whole file, from a regular file only and at most MaxGanzGelesen bytes.
QByteArray dateiInhalt(const QString &datei, const QString &endung)
{
    QFile f;
    oeffnen(f, datei);
    const auto zuGrosseDatei = [&] {
        throw EPosterError(QCoreApplication::translate("Poster", "Die Datei ist mit über %1 MB zu groß für eine Zeichnung im Format %2.")
                               .arg(MaxGanzGelesen >> 20)
                               .arg(formatName(endung)));
    };
    if (f.size() > MaxGanzGelesen)
        zuGrosseDatei();
    QByteArray inhalt = f.read(MaxGanzGelesen + 1);
    if (inhalt.size() > MaxGanzGelesen)
        zuGrosseDatei();
    if (inhalt.isEmpty())
        throw EPosterError(QCoreApplication::translate("Poster", "Die Datei ist leer."));
    return inhalt;
}

// Unpacks a .svgz, no further than MaxGanzGelesen: a few hundred kilobytes
// can unpack to gigabytes.
QByteArray entpacken(const QByteArray &gz)
{
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        speicherFehlt();
    std::unique_ptr<z_stream, decltype(&inflateEnd)> halter(&z, &inflateEnd);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.constData()));
    z.avail_in = static_cast<uInt>(gz.size());
    QByteArray xml;
    char block[65536];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef *>(block);
        z.avail_out = sizeof block;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            beschaedigt(QStringLiteral("svgz"));
        xml.append(block, qsizetype(sizeof block - z.avail_out));
        if (xml.size() > MaxGanzGelesen)
            throw EPosterError(QCoreApplication::translate("Poster", "Die komprimierte Zeichnung entpackt sich zu mehr als %1 MB; "
                                              "so große Zeichnungen werden nicht geladen.")
                                   .arg(MaxGanzGelesen >> 20));
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0)
            beschaedigt(QStringLiteral("svgz")); // ends before its end
    }
    return xml;
}

// An SVG document without external references, or the damaged-file message.
QByteArray bereinigt(const QByteArray &xml, const QString &datei, const QString &endung, QSizeF *angegeben = nullptr,
                     QSizeF *aufPapier = nullptr)
{
    const svgbereinigung::TErgebnis b = svgbereinigung::Bereinigen(xml, datei);
    if (b.Befund != svgbereinigung::TBefund::Ok)
        beschaedigt(endung);
    if (angegeben)
        *angegeben = QSizeF(b.Breite, b.Hoehe);
    if (aufPapier)
        *aufPapier = QSizeF(b.BreitePt, b.HoehePt);
    return b.Dokument;
}

TGezeichnet ladeSvg(const QString &datei, const QString &endung)
{
    QByteArray inhalt = dateiInhalt(datei, endung);
    if (bildkopf::ArtVon(inhalt) == bildkopf::TArt::Gzip)
        inhalt = entpacken(inhalt);
    QSizeF angegeben;
    QSizeF aufPapier;
    const QByteArray dokument = bereinigt(inhalt, datei, endung, &angegeben, &aufPapier);
    inhalt.clear();
    // Sizes beyond Qt's integers are reported as the document declares them.
    constexpr double riesig = 1e7;
    if (angegeben.width() > riesig || angegeben.height() > riesig)
        zuGross(qRound64(std::min(angegeben.width(), 1e15)), qRound64(std::min(angegeben.height(), 1e15)));
    QSvgRenderer renderer;
    {
        WarnungenSammeln warnungen; // the parser's complaints become our message
        renderer.load(dokument);
    }
    TGezeichnet e;
    e.Bild = zeichneSvg(renderer, QSize(), endung);
    // Without a size on paper the pixels count at the screen's 96 dpi.
    const bool mitMass = !aufPapier.isEmpty();
    e.FormSpaeter = [dokument, groesse = mitMass ? aufPapier : QSizeF(e.Bild.size()) * 0.75, mitMass] {
        return formAusSvg(dokument, groesse, mitMass);
    };
    return e;
}

TGezeichnet ladeEmf(const QString &datei)
{
    QByteArray inhalt = dateiInhalt(datei, QStringLiteral("emf"));
    // EMR_HEADER: type 1, " EMF" signature at byte 40, frame in 0.01 mm at 24.
    if (inhalt.size() < 88 || qFromLittleEndian<quint32>(inhalt.constData()) != 1
        || qFromLittleEndian<quint32>(inhalt.constData() + 40) != 0x464D4520)
        beschaedigt(QStringLiteral("emf"));
    const auto feld = [&](int offset) { return qFromLittleEndian<qint32>(inhalt.constData() + offset); };
    const qint64 rahmenB = qint64(feld(32)) - feld(24) + 1;
    const qint64 rahmenH = qint64(feld(36)) - feld(28) + 1;
    const qint64 breite = qRound64(rahmenB * MetafileDpi / 2540.0);
    const qint64 hoehe = qRound64(rahmenH * MetafileDpi / 2540.0);
    pruefeGroesse(breite, hoehe);

    generatorOptions optionen{};
    char leer[] = "";
    optionen.nameSpace = leer;
    optionen.svgDelimiter = true;
    optionen.emfplus = true;
    optionen.imgWidth = static_cast<double>(breite);
    optionen.imgHeight = static_cast<double>(hoehe);
    char *svg = nullptr;
    size_t svgLaenge = 0;
    int ok;
    {
        WarnungenSammeln warnungen;
        ok = emf2svg(inhalt.data(), static_cast<size_t>(inhalt.size()), &svg, &svgLaenge, &optionen);
    }
    std::unique_ptr<char, decltype(&std::free)> svgHalter(svg, &std::free);
    if (!ok || !svg || svgLaenge == 0)
        beschaedigt(QStringLiteral("emf"));
    // Text of the metafile lands in the SVG: it gets no references either.
    const QByteArray dokument =
        bereinigt(QByteArray(svg, static_cast<qsizetype>(svgLaenge)), QString(), QStringLiteral("emf"));
    svgHalter.reset();
    QSvgRenderer renderer;
    {
        WarnungenSammeln warnungen;
        renderer.load(dokument);
    }
    TGezeichnet e;
    e.Bild = zeichneSvg(renderer, QSize(int(breite), int(hoehe)), QStringLiteral("emf"));
    // The frame is the picture's size on paper, in 0.01 mm.
    e.FormSpaeter = [dokument, groesse = QSizeF(rahmenB, rahmenH) * (72.0 / 2540.0)] {
        return formAusSvg(dokument, groesse, true);
    };
    return e;
}

// libwmf over a metafile's bytes with the device Geraet, scanned: its frame
// in Bbox. Inhalt must outlive the handle. Throws the loader's messages.
struct TWmfFreigabe {
    void operator()(wmfAPI *api) const { wmf_api_destroy(api); }
};
using TWmfApi = std::unique_ptr<wmfAPI, TWmfFreigabe>;

TWmfApi wmfOeffnen(void (*Geraet)(wmfAPI *), QByteArray &Inhalt, wmfD_Rect &Bbox)
{
    wmfAPI_Options optionen{};
    optionen.function = Geraet;
    wmfAPI *roh = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    const bool gestartet = wmf_api_create(&roh, flags, &optionen) == wmf_E_None && roh;
    TWmfApi api(roh);
    if (!gestartet)
        throw EPosterError(QCoreApplication::translate("Poster", "Der Decoder für Windows-Metadateien ließ sich nicht starten."));
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char *>(Inhalt.data()), Inhalt.size()) != wmf_E_None)
        beschaedigt(QStringLiteral("wmf"));
    Bbox = {};
    if (wmf_scan(api.get(), 0, &Bbox) != wmf_E_None)
        beschaedigt(QStringLiteral("wmf"));
    return api;
}

// The metafile once more, through libwmf's SVG device, as the print's form.
// Its size on paper comes from a placeable header; without one the
// pixels count at the screen's 96 dpi.
std::shared_ptr<const TVektorbild> wmfForm(QByteArray inhalt, QSize pixel, QSizeF aufPapier)
{
    wmfD_Rect bbox{};
    TWmfApi halter;
    try {
        halter = wmfOeffnen(wmf_svg_function, inhalt, bbox);
    } catch (const EPosterError &) {
        return {}; // the pixels print instead
    }
    wmfAPI *api = halter.get();
    wmf_svg_t *svg = WMF_SVG_GetData(api);
    svg->out = wmf_stream_create(api, nullptr);
    if (!svg->out)
        return {};
    svg->Description = nullptr;
    svg->bbox = bbox;
    svg->width = unsigned(pixel.width());
    svg->height = unsigned(pixel.height());
    // Pictures inside go into the document, never into files beside it.
    svg->flags |= WMF_SVG_INLINE_IMAGES;
    if (wmf_play(api, 0, &bbox) != wmf_E_None)
        return {};
    char *text = nullptr;
    unsigned long laenge = 0;
    wmf_stream_destroy(api, svg->out, &text, &laenge);
    svg->out = nullptr;
    if (!text || laenge == 0)
        return {};
    const QByteArray xml(text, qsizetype(laenge));
    const svgbereinigung::TErgebnis b = svgbereinigung::Bereinigen(xml);
    if (b.Befund != svgbereinigung::TBefund::Ok)
        return {};
    const bool mitMass = !aufPapier.isEmpty();
    return formAusSvg(b.Dokument, mitMass ? aufPapier : QSizeF(pixel) * 0.75, mitMass);
}

TGezeichnet ladeWmf(const QString &datei)
{
    QByteArray inhalt = dateiInhalt(datei, QStringLiteral("wmf"));
    QSizeF aufPapier;
    // A placeable header's frame (left, top, right, bottom at 6..13) must
    // not be inverted or empty, its units per inch not 0: libwmf would draw
    // a frame of some 33000 pixels square from it, or divide by zero.
    if (inhalt.size() >= 22 && qFromLittleEndian<quint32>(inhalt.constData()) == 0x9AC6CDD7u) {
        const auto wort = [&](int at) { return qFromLittleEndian<qint16>(inhalt.constData() + at); };
        if (wort(10) <= wort(6) || wort(12) <= wort(8) || wort(14) == 0)
            beschaedigt(QStringLiteral("wmf"));
        const double jeZoll = qFromLittleEndian<quint16>(inhalt.constData() + 14);
        aufPapier = QSizeF((int(wort(10)) - wort(6)) / jeZoll * 72.0, (int(wort(12)) - wort(8)) / jeZoll * 72.0);
    }
    const QByteArray kopie = inhalt; // the drawing pass takes the data apart
    // libwmf draws text with the URW base fonts and fails without them as if
    // the file were bad: name what is missing instead.
    const QString schriften = QStringLiteral("/usr/share/fonts/type1/urw-base35");
    if (!QFileInfo(schriften).isDir())
        throw EPosterError(QCoreApplication::translate("Poster", "Windows-Metadateien können nicht gelesen werden, weil die Schriften in "
                                          "„%1“ fehlen (Paket fonts-urw-base35).").arg(schriften));
    wmfD_Rect bbox{};
    TWmfApi halter = wmfOeffnen(wmf_gd_function, inhalt, bbox);
    wmfAPI *api = halter.get();
    unsigned int breite = 0, hoehe = 0;
    if (wmf_display_size(api, &breite, &hoehe, MetafileDpi, MetafileDpi) != wmf_E_None)
        beschaedigt(QStringLiteral("wmf"));
    // libgd's drawing (4 bytes a pixel) is freed before its PNG is read back
    // (up to 4 bytes a pixel of PNG data and 4 of the decoded picture).
    pruefeGroesse(breite, hoehe, 8);

    // The library frees its own drawing only after writing it out as PNG
    // (its raw image has no free function), so it writes into a scratch file.
    std::unique_ptr<FILE, decltype(&std::fclose)> ablage(std::tmpfile(), &std::fclose);
    if (!ablage)
        throw EPosterError(QCoreApplication::translate("Poster", "Für das Zeichnen der Windows-Metadatei ließ sich keine temporäre Datei anlegen."));
    wmf_gd_t *gd = WMF_GD_GetData(api);
    gd->type = wmf_gd_png;
    gd->flags |= WMF_GD_OUTPUT_FILE;
    gd->file = ablage.get();
    gd->width = breite;
    gd->height = hoehe;
    gd->bbox = bbox;
    if (wmf_play(api, 0, &bbox) != wmf_E_None)
        beschaedigt(QStringLiteral("wmf"));
    halter.reset();
    inhalt.clear();
    const QSize pixel{int(breite), int(hoehe)};
    QByteArray png;
    std::fflush(ablage.get());
    std::rewind(ablage.get());
    char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, ablage.get())) > 0;)
        png.append(block, static_cast<qsizetype>(n));
    ablage.reset();
    QImage gezeichnet;
    {
        // Qt's 128 MB cap would refuse a large drawing that pruefeGroesse allowed.
        Zuteilungsgrenze ohneGrenze(0);
        WarnungenSammeln warnungen;
        if (png.isEmpty() || !gezeichnet.loadFromData(png, "PNG")) {
            if (warnungen.speicherFehlte())
                zuGross(breite, hoehe);
            beschaedigt(QStringLiteral("wmf"));
        }
    }
    png.clear();
    // Transparent parts lie on white paper.
    QImage bild = aufWeiss(std::move(gezeichnet));
    if (bild.isNull())
        zuGross(breite, hoehe);
    TGezeichnet e;
    e.Bild = std::move(bild);
    e.FormSpaeter = [kopie, pixel, aufPapier] { return wmfForm(kopie, pixel, aufPapier); };
    return e;
}

} // namespace

TGezeichnet vektorbildZeichnen(const QString &Datei, const QString &Endung, int Seite, bool Klein)
{
    const QString e = Endung.toLower();
    try {
        if (istPdf(e))
            return ladePdf(Datei, Seite, Klein);
        if (istSvg(e))
            return ladeSvg(Datei, e);
        if (e == u"wmf")
            return ladeWmf(Datei);
        if (e == u"emf")
            return ladeEmf(Datei);
    } catch (const std::bad_alloc &) {
        speicherFehlt();
    }
    throw EPosterError(QCoreApplication::translate("Poster", "Das Dateiformat \"%1\" wird nicht unterstützt.").arg(e));
}

} // namespace ladung
