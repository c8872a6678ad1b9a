#include "poster/PictureLoader.h"

#include "platform/SystemMemory.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>
#include <QtEndian>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <memory>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>
}

namespace {

// Metafiles have no pixels of their own: they are drawn at the screen
// resolution of the desktop they came from.
constexpr double MetafileDpi = 96.0;

std::atomic<qint64> g_speichergrenze{0};

struct TFormat {
    const char *name;      // for the filter and the messages
    QStringList endungen;
};

// Formats in the order of the open dialog. Qt's own readers are added when
// the installed plugins offer them.
const std::vector<TFormat> &bekannteFormate()
{
    static const std::vector<TFormat> formate = {
        {"Bitmap", {"bmp", "dib"}},
        {"JPEG", {"jpg", "jpeg", "jpe", "jfif"}},
        {"PNG", {"png"}},
        {"GIF", {"gif"}},
        {"TIFF", {"tif", "tiff"}},
        {"WebP", {"webp"}},
        {"Symbol", {"ico", "cur"}},
        {"SVG", {"svg", "svgz"}},
        {"Windows-Metadatei", {"wmf"}},
        {"Erweiterte Windows-Metadatei", {"emf"}},
        {"Targa", {"tga"}},
        {"Portable Anymap", {"pbm", "pgm", "ppm"}},
        {"X-Bitmap", {"xbm", "xpm"}},
        {"WBMP", {"wbmp"}},
        {"ICNS", {"icns"}},
    };
    return formate;
}

bool istMetafile(const QString &e) { return e == u"wmf" || e == u"emf"; }
bool istSvg(const QString &e) { return e == u"svg" || e == u"svgz"; }
bool istJpeg(const QString &e)
{
    return e == u"jpg" || e == u"jpeg" || e == u"jpe" || e == u"jfif";
}

bool qtLiest(const QString &endung)
{
    static const QList<QByteArray> qt = QImageReader::supportedImageFormats();
    if (endung == u"dib" || endung == u"jpe")
        return qt.contains("bmp") || qt.contains("jpeg");
    return qt.contains(endung.toLatin1());
}

bool bekannt(const QString &e)
{
    if (istMetafile(e) || istSvg(e))
        return true;
    for (const auto &f : bekannteFormate())
        if (f.endungen.contains(e))
            return qtLiest(e);
    return false;
}

QString formatName(const QString &e)
{
    for (const auto &f : bekannteFormate())
        if (f.endungen.contains(e))
            return QString::fromUtf8(f.name);
    return e.toUpper();
}

QByteArray qtFormat(const QString &e)
{
    if (e == u"dib") return "bmp";
    if (istJpeg(e)) return "jpeg";
    if (e == u"tif") return "tiff";
    return e.toLatin1();
}

[[noreturn]] void beschaedigt(const QString &endung)
{
    throw EPosterError(QStringLiteral("Die Datei ist beschädigt oder kein gültiges Bild im Format %1.")
                           .arg(formatName(endung)));
}

[[noreturn]] void unvollstaendig()
{
    throw EPosterError(QStringLiteral("Die Bilddatei ist unvollständig (vorzeitiges Dateiende)."));
}

qint64 verfuegbarerSpeicher()
{
    if (const qint64 g = g_speichergrenze.load(); g > 0)
        return g;
    return platform::AvailableMemory();
}

// Refuses a picture whose decoded form (4 bytes a pixel) would not fit.
void pruefeGroesse(qint64 breite, qint64 hoehe)
{
    if (breite <= 0 || hoehe <= 0)
        throw EPosterError(QStringLiteral("Das Bild hat keine Bildpunkte (Breite oder Höhe ist 0)."));
    // QImage addresses lines with int widths; 4 bytes a pixel must fit a line.
    const bool zuBreit = breite > (std::numeric_limits<int>::max() - 64) / 4
                         || hoehe > std::numeric_limits<int>::max();
    if (zuBreit || breite * hoehe > verfuegbarerSpeicher() / 4)
        throw EPosterError(QStringLiteral("Das Bild ist mit %1 × %2 Bildpunkten zu groß für den "
                                          "verfügbaren Arbeitsspeicher.")
                               .arg(breite)
                               .arg(hoehe));
}

QImage leeresBild(int breite, int hoehe)
{
    pruefeGroesse(breite, hoehe);
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    if (bild.isNull())
        pruefeGroesse(Q_INT64_C(1) << 40, 1); // allocation failed: report as too large
    bild.fill(Qt::white);
    return bild;
}

// Puts transparent parts on white paper and leaves 32 bits per pixel.
QImage aufWeiss(QImage bild)
{
    if (!bild.hasAlphaChannel()) {
        if (bild.format() != QImage::Format_RGB32)
            bild.convertTo(QImage::Format_RGB32);
        return bild;
    }
    bild.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bild.height(); ++y) {
        auto *p = reinterpret_cast<QRgb *>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb c = p[x];
            const int rest = 255 - qAlpha(c);
            if (rest != 0)
                p[x] = qRgb(qRed(c) + rest, qGreen(c) + rest, qBlue(c) + rest);
        }
    }
    bild.reinterpretAsFormat(QImage::Format_RGB32);
    return bild;
}

// ---- decoder progress -------------------------------------------------------

// The decoders read the file front to back while they decode, so the share
// of the file read is their progress.
class FortschrittsDatei final : public QFile {
public:
    FortschrittsDatei(const QString &name, const TPictureLoader::TFortschritt &fortschritt)
        : QFile(name), m_fortschritt(fortschritt)
    {
    }

protected:
    qint64 readData(char *data, qint64 maxlen) override
    {
        const qint64 n = QFile::readData(data, maxlen);
        const qint64 total = size();
        if (m_fortschritt && m_aktiv && total > 0) {
            // The true file offset: QIODevice's own position lags behind its buffer.
            const qint64 gelesen = std::min<qint64>(total, ::lseek(handle(), 0, SEEK_CUR));
            const int prozent = static_cast<int>(gelesen * 100 / total);
            if (prozent > m_prozent) { // a decoder may seek back after the header
                m_prozent = prozent;
                m_fortschritt(prozent);
            }
        }
        return n;
    }

public:
    // The decoder is done; later reads (end checks) are no progress.
    void fertig() { m_aktiv = false; }

private:
    const TPictureLoader::TFortschritt &m_fortschritt;
    int m_prozent = -1;
    bool m_aktiv = true;
};

// ---- warnings of the decoders -----------------------------------------------

// libjpeg and libtiff report a file that ends too early only as a warning and
// hand out a picture padded with grey. The warnings are collected while a
// file is decoded.
QStringList *g_warnungen = nullptr;
QtMessageHandler g_vorherigerHandler = nullptr;

void warnungSammeln(QtMsgType typ, const QMessageLogContext &ctx, const QString &text)
{
    if (g_warnungen && (typ == QtWarningMsg || typ == QtCriticalMsg)) {
        g_warnungen->append(text);
        return;
    }
    if (g_vorherigerHandler)
        g_vorherigerHandler(typ, ctx, text);
}

class WarnungenSammeln {
public:
    WarnungenSammeln()
    {
        g_warnungen = &m_warnungen;
        g_vorherigerHandler = qInstallMessageHandler(warnungSammeln);
    }
    ~WarnungenSammeln()
    {
        qInstallMessageHandler(g_vorherigerHandler);
        g_warnungen = nullptr;
    }
    bool dateiendeZuFrueh() const
    {
        for (const QString &w : m_warnungen) {
            if (w.contains(u"Premature end", Qt::CaseInsensitive)
                || w.contains(u"Read error", Qt::CaseInsensitive)
                || w.contains(u"unexpected end", Qt::CaseInsensitive)
                || w.contains(u"truncated", Qt::CaseInsensitive)
                || w.contains(u"Not enough data", Qt::CaseInsensitive))
                return true;
        }
        return false;
    }
    const QStringList &warnungen() const { return m_warnungen; }

private:
    QStringList m_warnungen;
};

// ---- raster formats ----------------------------------------------------------

// Whether the file ends before its format says it must. GIF and BMP readers
// hand out a picture padded with blank lines when data are missing, and
// libpng reports it only on stderr, so the file's own end marks are checked.
// (libjpeg's warning is caught by WarnungenSammeln.)
bool fehlenDaten(QFile &file, const QByteArray &format)
{
    const qint64 groesse = file.size();
    // Only a file that starts like its format can be cut short; anything
    // else is no picture of that format at all.
    if (!file.seek(0))
        return false;
    const QByteArray anfang = file.peek(8);
    if (format == "png" && !anfang.startsWith("\x89PNG"))
        return false;
    if (format == "gif" && !anfang.startsWith("GIF8"))
        return false;
    if (format == "png") {
        // Every PNG closes with an empty IEND chunk.
        if (groesse < 12 || !file.seek(groesse - 12))
            return true;
        return file.read(12) != QByteArray::fromHex("0000000049454e44ae426082");
    }
    if (format == "gif") {
        // The trailer byte ';' closes every complete GIF.
        char letztes = 0;
        return !file.seek(groesse - 1) || !file.getChar(&letztes) || letztes != ';';
    }
    if (format == "bmp") {
        if (!file.seek(0))
            return true;
        const QByteArray kopf = file.read(30);
        if (kopf.size() < 30 || !kopf.startsWith("BM"))
            return false;
        const quint32 datenAb = qFromLittleEndian<quint32>(kopf.constData() + 10);
        const quint32 kopfGroesse = qFromLittleEndian<quint32>(kopf.constData() + 14);
        if (kopfGroesse < 40)
            return false; // OS/2 header: the reader checks it itself
        const QByteArray info = file.read(6);
        if (info.size() < 6)
            return true;
        const qint64 breite = qFromLittleEndian<qint32>(kopf.constData() + 18);
        const qint64 hoehe = qAbs(qint64(qFromLittleEndian<qint32>(kopf.constData() + 22)));
        const int bits = qFromLittleEndian<quint16>(kopf.constData() + 28);
        const quint32 kompression = qFromLittleEndian<quint32>(info.constData());
        if (kompression != 0 && kompression != 3 && kompression != 6)
            return false; // run-length data has no fixed size
        const qint64 zeile = ((breite * bits + 31) / 32) * 4;
        return groesse < qint64(datenAb) + zeile * hoehe;
    }
    return false;
}

// The orientation tag (1..8) of a TIFF-structured EXIF block, 0 when it
// has none.
int exifOrientierung(QByteArray tiff)
{
    if (tiff.startsWith(QByteArray("Exif\0\0", 6)))
        tiff.remove(0, 6);
    if (tiff.size() < 8)
        return 0;
    const bool le = tiff.startsWith("II");
    if (!le && !tiff.startsWith("MM"))
        return 0;
    const auto u16 = [&](qsizetype at) -> quint32 {
        if (at < 0 || at + 2 > tiff.size()) return 0;
        return le ? qFromLittleEndian<quint16>(tiff.constData() + at) : qFromBigEndian<quint16>(tiff.constData() + at);
    };
    const auto u32 = [&](qsizetype at) -> quint32 {
        if (at < 0 || at + 4 > tiff.size()) return 0;
        return le ? qFromLittleEndian<quint32>(tiff.constData() + at) : qFromBigEndian<quint32>(tiff.constData() + at);
    };
    const qsizetype ifd = u32(4);
    const quint32 eintraege = u16(ifd);
    for (quint32 i = 0; i < eintraege && i < 512; ++i) {
        const qsizetype e = ifd + 2 + qsizetype(i) * 12;
        if (e + 12 > tiff.size()) break;
        if (u16(e) == 0x0112 && u16(e + 2) == 3) {
            const quint32 v = u16(e + 8);
            return v >= 1 && v <= 8 ? int(v) : 0;
        }
    }
    return 0;
}

// The orientation tag of a WebP file's EXIF chunk (Qt's reader leaves it
// aside); 0 when there is none.
int webpOrientierung(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray kopf = f.read(12);
    if (kopf.size() < 12 || !kopf.startsWith("RIFF") || kopf.mid(8, 4) != "WEBP")
        return 0;
    for (int n = 0; n < 64; ++n) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8)
            return 0;
        const quint32 laenge = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("EXIF"))
            return laenge <= (1u << 20) ? exifOrientierung(f.read(laenge)) : 0;
        if (!f.seek(f.pos() + laenge + (laenge & 1)))
            return 0;
    }
    return 0;
}

// Quarter turns and mirrors as the tag says; no pixel is resampled.
QImage ausrichten(QImage bild, int tag)
{
    QTransform viertel;
    viertel.rotate(90);
    switch (tag) {
    case 2: return bild.mirrored(true, false);
    case 3: return bild.mirrored(true, true);
    case 4: return bild.mirrored(false, true);
    case 5: return bild.transformed(viertel).mirrored(true, false);
    case 6: return bild.transformed(viertel);
    case 7: return bild.transformed(viertel).mirrored(false, true);
    case 8: return bild.transformed(QTransform().rotate(-90));
    default: return bild;
    }
}

TPictureLoader::TErgebnis ladeRaster(const QString &datei, const QString &endung,
                                     const TPictureLoader::TFortschritt &fortschritt)
{
    FortschrittsDatei file(datei, fortschritt);
    if (!file.open(QIODevice::ReadOnly))
        throw EPosterError(QStringLiteral("Die Datei kann nicht geöffnet werden (fehlende Leserechte?)."));
    if (file.size() == 0)
        throw EPosterError(QStringLiteral("Die Datei ist leer."));

    // Large posters come from large pictures: Qt's default cap on a decoded
    // picture would refuse them. pruefeGroesse() guards the memory instead.
    QImageReader::setAllocationLimit(0);
    WarnungenSammeln warnungen;
    QImageReader reader(&file, qtFormat(endung));
    // Photos stand as they were taken: the orientation tag of JPEG, TIFF and
    // WebP is applied (quarter turns and mirrors, no resampling).
    reader.setAutoTransform(true);
    const QSize angegeben = reader.size();
    if (angegeben.isValid())
        pruefeGroesse(angegeben.width(), angegeben.height());

    QImage bild;
    const bool ok = reader.read(&bild);
    file.fertig();
    const bool zuKurz = warnungen.dateiendeZuFrueh() || fehlenDaten(file, qtFormat(endung));
    if (!ok || bild.isNull()) {
        if (zuKurz)
            unvollstaendig();
        beschaedigt(endung);
    }
    if (zuKurz)
        unvollstaendig();
    if (reader.format() == "webp" && reader.transformation() == QImageIOHandler::TransformationNone) {
        if (const int tag = webpOrientierung(datei); tag > 1) {
            bild = ausrichten(std::move(bild), tag);
            if (bild.isNull())
                throw std::bad_alloc();
        }
    }
    if (fortschritt)
        fortschritt(100);

    TPictureLoader::TErgebnis e;
    e.IstJpeg = istJpeg(endung) || reader.format() == "jpeg";
    if (e.IstJpeg && (bild.format() == QImage::Format_RGB32 || bild.format() == QImage::Format_Grayscale8))
        e.Bild = std::move(bild);
    else
        e.Bild = aufWeiss(std::move(bild));
    return e;
}

// ---- SVG and metafiles --------------------------------------------------------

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

QByteArray dateiInhalt(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw EPosterError(QStringLiteral("Die Datei kann nicht geöffnet werden (fehlende Leserechte?)."));
    // Metafiles are small; one of gigabytes is no metafile we can draw.
    if (f.size() > (Q_INT64_C(1) << 30))
        beschaedigt(QFileInfo(datei).suffix().toLower());
    QByteArray inhalt = f.readAll();
    if (inhalt.isEmpty())
        throw EPosterError(QStringLiteral("Die Datei ist leer."));
    return inhalt;
}

QImage ladeSvg(const QString &datei, const QString &endung)
{
    QSvgRenderer renderer;
    {
        WarnungenSammeln warnungen; // the parser's complaints become our message
        renderer.load(datei);
    }
    return zeichneSvg(renderer, QSize(), endung);
}

QImage ladeEmf(const QString &datei)
{
    QByteArray inhalt = dateiInhalt(datei);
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
    QSvgRenderer renderer;
    {
        WarnungenSammeln warnungen;
        renderer.load(QByteArray(svg, static_cast<qsizetype>(svgLaenge)));
    }
    return zeichneSvg(renderer, QSize(int(breite), int(hoehe)), QStringLiteral("emf"));
}

QImage ladeWmf(const QString &datei)
{
    QByteArray inhalt = dateiInhalt(datei);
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
    pruefeGroesse(breite, hoehe);
    QImage bild = leeresBild(int(breite), int(hoehe));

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
    QByteArray png;
    std::fflush(ablage.get());
    std::rewind(ablage.get());
    char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, ablage.get())) > 0;)
        png.append(block, static_cast<qsizetype>(n));
    QImage gezeichnet;
    if (png.isEmpty() || !gezeichnet.loadFromData(png, "PNG"))
        beschaedigt(QStringLiteral("wmf"));
    // Transparent parts lie on white paper.
    QPainter p(&bild);
    p.drawImage(0, 0, gezeichnet);
    p.end();
    return bild;
}

} // namespace

QStringList TPictureLoader::Endungen()
{
    QStringList alle;
    for (const auto &f : bekannteFormate())
        for (const QString &e : f.endungen)
            if (bekannt(e))
                alle << e;
    return alle;
}

QString TPictureLoader::DateiFilter()
{
    QStringList eintraege;
    QStringList alleMuster;
    for (const auto &f : bekannteFormate()) {
        QStringList muster;
        for (const QString &e : f.endungen)
            if (bekannt(e))
                muster << QStringLiteral("*.") + e;
        if (muster.isEmpty())
            continue;
        alleMuster << muster;
        eintraege << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(f.name), muster.join(u' '));
    }
    eintraege.prepend(QStringLiteral("Alle Bilddateien (%1)").arg(alleMuster.join(u' ')));
    return eintraege.join(QStringLiteral(";;"));
}

void TPictureLoader::SetzeSpeichergrenze(qint64 bytes) { g_speichergrenze = bytes; }
qint64 TPictureLoader::Speichergrenze() { return verfuegbarerSpeicher(); }

TPictureLoader::TErgebnis TPictureLoader::Laden(const QString &Datei, const TFortschritt &Fortschritt)
{
    const QFileInfo info(Datei);
    if (Datei.isEmpty() || !info.exists())
        throw EPosterError(QStringLiteral("Die Datei existiert nicht."));
    if (info.isDir())
        throw EPosterError(QStringLiteral("Der Name bezeichnet einen Ordner, keine Bilddatei."));
    const QString endung = info.suffix().toLower();
    if (endung.isEmpty())
        throw EPosterError(QStringLiteral("Der Dateiname hat keine Endung; das Bildformat ist unbekannt."));
    if (!bekannt(endung))
        throw EPosterError(QStringLiteral("Das Dateiformat \"%1\" wird nicht unterstützt.").arg(endung));

    if (istSvg(endung))
        return {ladeSvg(Datei, endung), false};
    if (endung == u"wmf")
        return {ladeWmf(Datei), false};
    if (endung == u"emf")
        return {ladeEmf(Datei), false};
    return ladeRaster(Datei, endung, Fortschritt);
}
