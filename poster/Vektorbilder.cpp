#include "poster/Vektorbilder.h"

#include "poster/DecoderWarnungen.h"
#include "poster/LadeDatei.h"
#include "poster/LadeRegeln.h"
#include "poster/LadeSpeicher.h"
#include "poster/PictureHeader.h"
#include "poster/PictureLoader.h"
#include "poster/SvgSanitiser.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <zlib.h>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>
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

// The whole file, from a regular file only and at most MaxGanzGelesen bytes.
QByteArray dateiInhalt(const QString &datei, const QString &endung)
{
    QFile f;
    oeffnen(f, datei);
    const auto zuGrosseDatei = [&] {
        throw EPosterError(QStringLiteral("Die Datei ist mit über %1 MB zu groß für eine Zeichnung im Format %2.")
                               .arg(MaxGanzGelesen >> 20)
                               .arg(formatName(endung)));
    };
    if (f.size() > MaxGanzGelesen)
        zuGrosseDatei();
    QByteArray inhalt = f.read(MaxGanzGelesen + 1);
    if (inhalt.size() > MaxGanzGelesen)
        zuGrosseDatei();
    if (inhalt.isEmpty())
        throw EPosterError(QStringLiteral("Die Datei ist leer."));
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
            throw EPosterError(QStringLiteral("Die komprimierte Zeichnung entpackt sich zu mehr als %1 MB; "
                                              "so große Zeichnungen werden nicht geladen.")
                                   .arg(MaxGanzGelesen >> 20));
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0)
            beschaedigt(QStringLiteral("svgz")); // ends before its end
    }
    return xml;
}

// An SVG document without external references, or the damaged-file message.
QByteArray bereinigt(const QByteArray &xml, const QString &datei, const QString &endung, QSizeF *angegeben = nullptr)
{
    const svgbereinigung::TErgebnis b = svgbereinigung::Bereinigen(xml, datei);
    if (b.Befund != svgbereinigung::TBefund::Ok)
        beschaedigt(endung);
    if (angegeben)
        *angegeben = QSizeF(b.Breite, b.Hoehe);
    return b.Dokument;
}

QImage ladeSvg(const QString &datei, const QString &endung)
{
    QByteArray inhalt = dateiInhalt(datei, endung);
    if (bildkopf::ArtVon(inhalt) == bildkopf::TArt::Gzip)
        inhalt = entpacken(inhalt);
    QSizeF angegeben;
    const QByteArray dokument = bereinigt(inhalt, datei, endung, &angegeben);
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
    return zeichneSvg(renderer, QSize(), endung);
}

QImage ladeEmf(const QString &datei)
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
    return zeichneSvg(renderer, QSize(int(breite), int(hoehe)), QStringLiteral("emf"));
}

QImage ladeWmf(const QString &datei)
{
    QByteArray inhalt = dateiInhalt(datei, QStringLiteral("wmf"));
    // A placeable header's frame (left, top, right, bottom at 6..13) must
    // not be inverted or empty, its units per inch not 0: libwmf would draw
    // a frame of some 33000 pixels square from it, or divide by zero.
    if (inhalt.size() >= 22 && qFromLittleEndian<quint32>(inhalt.constData()) == 0x9AC6CDD7u) {
        const auto wort = [&](int at) { return qFromLittleEndian<qint16>(inhalt.constData() + at); };
        if (wort(10) <= wort(6) || wort(12) <= wort(8) || wort(14) == 0)
            beschaedigt(QStringLiteral("wmf"));
    }
    // libwmf draws text with the URW base fonts and fails without them as if
    // the file were bad: name what is missing instead.
    const QString schriften = QStringLiteral("/usr/share/fonts/type1/urw-base35");
    if (!QFileInfo(schriften).isDir())
        throw EPosterError(QStringLiteral("Windows-Metadateien können nicht gelesen werden, weil die Schriften in "
                                          "„%1“ fehlen (Paket fonts-urw-base35).").arg(schriften));
    wmfAPI_Options optionen{};
    optionen.function = wmf_gd_function;
    wmfAPI *api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &optionen) != wmf_E_None || !api) {
        if (api)
            wmf_api_destroy(api);
        throw EPosterError(QStringLiteral("Der Decoder für Windows-Metadateien ließ sich nicht starten."));
    }
    struct ApiHalter {
        wmfAPI *api;
        ~ApiHalter() { if (api) wmf_api_destroy(api); }
    } halter{api};

    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(inhalt.data()), inhalt.size()) != wmf_E_None)
        beschaedigt(QStringLiteral("wmf"));
    wmfD_Rect bbox{};
    if (wmf_scan(api, 0, &bbox) != wmf_E_None)
        beschaedigt(QStringLiteral("wmf"));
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
        throw EPosterError(QStringLiteral("Für das Zeichnen der Windows-Metadatei ließ sich keine temporäre Datei anlegen."));
    wmf_gd_t *gd = WMF_GD_GetData(api);
    gd->type = wmf_gd_png;
    gd->flags |= WMF_GD_OUTPUT_FILE;
    gd->file = ablage.get();
    gd->width = breite;
    gd->height = hoehe;
    gd->bbox = bbox;
    if (wmf_play(api, 0, &bbox) != wmf_E_None)
        beschaedigt(QStringLiteral("wmf"));
    wmf_api_destroy(halter.api);
    halter.api = nullptr;
    inhalt.clear();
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
    return bild;
}

} // namespace

QImage vektorbildZeichnen(const QString &Datei, const QString &Endung)
{
    const QString e = Endung.toLower();
    try {
        if (istSvg(e))
            return ladeSvg(Datei, e);
        if (e == u"wmf")
            return ladeWmf(Datei);
        if (e == u"emf")
            return ladeEmf(Datei);
    } catch (const std::bad_alloc &) {
        speicherFehlt();
    }
    throw EPosterError(QStringLiteral("Das Dateiformat \"%1\" wird nicht unterstützt.").arg(e));
}

} // namespace ladung
