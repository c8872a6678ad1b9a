#include "poster/PictureLoader.h"

#include "platform/ReadableFile.h"
#include "platform/StderrCapture.h"
#include "platform/SystemMemory.h"
#include "poster/JpegKopf.h"
#include "poster/JpegLeser.h"
#include "poster/PictureHeader.h"
#include "poster/SvgSanitiser.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <memory>
#include <zlib.h>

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
TPictureLoader::TAuslagerung g_auslagerung;
std::function<void(qint64)> g_zeichenflaeche;

// Formats read whole (SVG, metafiles) and an unpacked .svgz: no drawing
// of ours is larger; a bigger file is refused before it is read.
constexpr qint64 MaxGanzGelesen = Q_INT64_C(128) << 20;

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

// The file goes on, but the compressed picture breaks off inside it.
[[noreturn]] void datenfehler()
{
    throw EPosterError(QStringLiteral("Die Bilddaten sind mitten im Bild beschädigt; das Bild lässt sich nicht "
                                      "vollständig lesen."));
}

qint64 budget()
{
    bool ok = false;
    const qint64 mb = qEnvironmentVariable("TAFELIX_PICTURE_MEMORY_MB").toLongLong(&ok);
    return ok && mb > 0 && mb < (Q_INT64_C(1) << 42) ? mb << 20 : TPictureLoader::StandardBudget;
}

qint64 verfuegbarerSpeicher()
{
    if (const qint64 g = g_speichergrenze.load(); g > 0)
        return g;
    return std::min<qint64>(budget(), platform::AvailableMemory());
}

[[noreturn]] void zuGross(qint64 breite, qint64 hoehe)
{
    throw EPosterError(QStringLiteral("Das Bild ist mit %1 × %2 Bildpunkten zu groß für den "
                                      "verfügbaren Arbeitsspeicher.")
                           .arg(breite)
                           .arg(hoehe));
}

[[noreturn]] void abgebrochen()
{
    throw EPosterError(QStringLiteral("Das Lesen der Bilddatei wurde abgebrochen."));
}

[[noreturn]] void speicherFehlt()
{
    throw EPosterError(QStringLiteral("Nicht ausreichend Speicher zum Laden des Bildes."));
}

// Refuses a picture whose decoding would not fit: bytesJePunkt is what the
// decoder's path holds at its peak per pixel (its own bitmap, a conversion,
// a turned copy).
void pruefeGroesse(qint64 breite, qint64 hoehe, qint64 bytesJePunkt = 4)
{
    if (breite <= 0 || hoehe <= 0)
        throw EPosterError(QStringLiteral("Das Bild hat keine Bildpunkte (Breite oder Höhe ist 0)."));
    // QImage addresses lines with int widths; a line of the widest
    // intermediate form must fit.
    const qint64 zeile = std::clamp<qint64>(bytesJePunkt, 4, 8);
    const bool zuBreit = breite > (std::numeric_limits<int>::max() - 64) / zeile
                         || hoehe > std::numeric_limits<int>::max();
    if (zuBreit || breite * hoehe > verfuegbarerSpeicher() / bytesJePunkt)
        zuGross(breite, hoehe);
    if (g_zeichenflaeche)
        g_zeichenflaeche(breite * hoehe);
}

QImage leeresBild(int breite, int hoehe)
{
    pruefeGroesse(breite, hoehe);
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    if (bild.isNull())
        zuGross(breite, hoehe);
    bild.fill(Qt::white);
    return bild;
}

// Qt's readers refuse pictures over 128 MB by default; the program sets its
// own bound (pruefeGroesse), so a read sets Qt's cap to it for its duration.
class Zuteilungsgrenze {
public:
    explicit Zuteilungsgrenze(int mb) : m_vorher(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(mb);
    }
    ~Zuteilungsgrenze() { QImageReader::setAllocationLimit(m_vorher); }
    Zuteilungsgrenze(const Zuteilungsgrenze &) = delete;
    Zuteilungsgrenze &operator=(const Zuteilungsgrenze &) = delete;

private:
    int m_vorher;
};

// Opens a regular file for reading; a device or FIFO is never opened for real.
void oeffnen(QFile &file, const QString &datei)
{
    switch (platform::OpenRegularFile(file, datei)) {
    case platform::ReadOpen::Ok:
        return;
    case platform::ReadOpen::Missing:
        throw EPosterError(QStringLiteral("Die Datei existiert nicht."));
    case platform::ReadOpen::NotRegular:
        throw EPosterError(QStringLiteral("Der Name bezeichnet keine gewöhnliche Datei (sondern etwa ein "
                                          "Gerät oder eine Pipe); sie wird nicht gelesen."));
    case platform::ReadOpen::NoPermission:
    case platform::ReadOpen::Failed:
        break;
    }
    throw EPosterError(QStringLiteral("Die Datei kann nicht geöffnet werden (fehlende Leserechte?)."));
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
    FortschrittsDatei(const QString &name, const TPictureLoader::TFortschritt &fortschritt,
                      TPictureLoader::TAbbruch abbruch = {})
        : QFile(name), m_fortschritt(fortschritt), m_abbruch(std::move(abbruch))
    {
    }

    // Set once the load is to end: the decoder's next read fails, and our
    // libjpeg reading watches it between its reads as well.
    std::atomic<bool> Abgebrochen{false};

protected:
    qint64 readData(char *data, qint64 maxlen) override
    {
        // Asked now and then, not at every small read of a decoder.
        if (m_aktiv && m_abbruch && (!m_gefragt.isValid() || m_gefragt.elapsed() >= 50)) {
            m_gefragt.start();
            if (m_abbruch())
                Abgebrochen = true;
        }
        if (Abgebrochen)
            return -1;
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
    // Only the decoder's reads are progress, not the header checks before
    // it or the end checks after it.
    void starten() { m_aktiv = true; }
    void fertig() { m_aktiv = false; }

private:
    const TPictureLoader::TFortschritt &m_fortschritt;
    const TPictureLoader::TAbbruch m_abbruch;
    QElapsedTimer m_gefragt;
    int m_prozent = -1;
    bool m_aktiv = false;
};

// ---- warnings of the decoders -----------------------------------------------

// libjpeg and libtiff report a file that ends too early only as a warning and
// hand out a picture padded with grey. The warnings are collected while a
// file is decoded.
QStringList *g_warnungen = nullptr;
QtMessageHandler g_vorherigerHandler = nullptr;

void warnungSammeln(QtMsgType typ, const QMessageLogContext &ctx, const QString &text)
{
    if (g_warnungen && (typ == QtWarningMsg || typ == QtCriticalMsg))
        g_warnungen->append(text);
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
    // Qt says so when a decoder's bitmap could not be allocated.
    bool speicherFehlte() const
    {
        for (const QString &w : m_warnungen)
            if (w.contains(u"out of memory", Qt::CaseInsensitive)
                || w.contains(u"allocation limit", Qt::CaseInsensitive))
                return true;
        return false;
    }
    // libjpeg: a scan broke off at a marker (the file's end or damage).
    bool jpegScanAbgebrochen() const
    {
        return std::any_of(m_warnungen.begin(), m_warnungen.end(), [](const QString &w) {
            return w.contains(u"premature end of data segment", Qt::CaseInsensitive);
        });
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
        // Every PNG closes with an empty IEND chunk; bytes after it are no
        // damage (readers ignore them), so the chunks are followed to it.
        qint64 ab = 8;
        for (;;) {
            if (ab + 12 > groesse || !file.seek(ab))
                return true;
            const QByteArray kopf = file.read(8);
            if (kopf.size() < 8)
                return true;
            const qint64 laenge = qFromBigEndian<quint32>(kopf.constData());
            if (kopf.mid(4, 4) == "IEND")
                return false;
            ab += 12 + laenge;
        }
    }
    if (format == "gif") {
        // The trailer byte ';' closes every complete GIF; what follows it
        // is no damage. The blocks are followed to it.
        const QByteArray kopf = file.read(13);
        if (kopf.size() < 13)
            return true;
        const auto farbtabelle = [](uchar packed) { return packed & 0x80 ? 3 * (2 << (packed & 7)) : 0; };
        qint64 ab = 13 + farbtabelle(uchar(kopf[10]));
        // Sub-blocks: a length byte and its data, until a length of 0.
        const auto unterbloecke = [&]() -> bool {
            for (;;) {
                char n = 0;
                if (!file.seek(ab) || !file.getChar(&n))
                    return false;
                ab += 1 + uchar(n);
                if (n == 0)
                    return true;
            }
        };
        for (;;) {
            char art = 0;
            if (!file.seek(ab) || !file.getChar(&art))
                return true;
            switch (uchar(art)) {
            case 0x3B:
                return false;
            case 0x21: // extension: label, then sub-blocks
                ab += 2;
                if (!unterbloecke())
                    return true;
                break;
            case 0x2C: { // image: descriptor, colour table, LZW code size, sub-blocks
                const QByteArray d = file.read(9);
                if (d.size() < 9)
                    return true;
                ab += 10 + farbtabelle(uchar(d[8])) + 1;
                if (!unterbloecke())
                    return true;
                break;
            }
            default:
                return false; // no GIF block: the reader judges it
            }
        }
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

// The orientation tag of a WebP file's EXIF chunk (Qt's reader leaves it
// aside); 0 when there is none.
int webpOrientierung(QFile &f)
{
    if (!f.seek(0))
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
            return laenge <= (1u << 20) ? bildkopf::ExifOrientierung(f.read(laenge)) : 0;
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

// Bytes a pixel of a bitmap in Qt's format f (at least one).
qint64 bytesJePunkt(QImage::Format f)
{
    return std::max(1, (QImage::toPixelFormat(f).bitsPerPixel() + 7) / 8);
}

// A JPEG with more scans than any photo has is refused before a decoder
// spends minutes on it.
void pruefeScans(QIODevice &file, const QString &endung)
{
    if (JpegScansZaehlen(file) > JpegMaxScans)
        beschaedigt(endung);
}

// A JPEG checked or decoded at a fraction of its size by our own use of
// libjpeg (teiler 0: checked only). The orientation tag is read by our own
// header parser, the same one that decides how the print places the file's
// bytes, and applied to the smaller picture.
TPictureLoader::TErgebnis ladeJpeg(FortschrittsDatei &file, const QString &endung, const bildkopf::TKopf &kopf,
                                   int teiler, const std::atomic<bool> *abbruch = nullptr)
{
    if (!bildkopf::Plausibel(kopf))
        beschaedigt(endung);
    const std::optional<TJpegKopf> jk = JpegKopfLesen(file);
    if (!jk)
        beschaedigt(endung);
    pruefeScans(file, endung);
    if (!file.seek(0))
        beschaedigt(endung);
    const int tag = jk->Orientierung;
    if (teiler > 0) {
        const qint64 w = (kopf.Breite + teiler - 1) / teiler;
        const qint64 h = (kopf.Hoehe + teiler - 1) / teiler;
        pruefeGroesse(w, h, tag > 1 ? 8 : 4);
    }
    file.starten();
    jpegleser::TErgebnis e = jpegleser::Lesen(file, teiler, verfuegbarerSpeicher(), {}, abbruch ? abbruch : &file.Abgebrochen);
    file.fertig();
    // No warning is logged here: this may run on a second thread.
    switch (e.Fehler) {
    case jpegleser::TFehler::Keiner:
        break;
    case jpegleser::TFehler::Unvollstaendig:
        unvollstaendig();
    case jpegleser::TFehler::Datenfehler:
        datenfehler();
    case jpegleser::TFehler::ZuGross:
        zuGross(kopf.Breite, kopf.Hoehe);
    case jpegleser::TFehler::Abgebrochen:
        abgebrochen();
    case jpegleser::TFehler::Beschaedigt:
        beschaedigt(endung);
    }
    TPictureLoader::TErgebnis ergebnis;
    ergebnis.IstJpeg = true;
    ergebnis.Teiler = std::max(1, teiler);
    ergebnis.Groesse = tag >= 5 ? e.Gespeichert.transposed() : e.Gespeichert;
    if (teiler > 0) {
        ergebnis.Bild = tag > 1 ? ausrichten(std::move(e.Bild), tag) : std::move(e.Bild);
        if (ergebnis.Bild.isNull())
            zuGross(kopf.Breite, kopf.Hoehe);
    }
    return ergebnis;
}

TPictureLoader::TErgebnis ladeRaster(const QString &datei, const QString &endung,
                                     const TPictureLoader::TFortschritt &fortschritt,
                                     TPictureLoader::TUmfang umfang, int teiler, const TPictureLoader::TAbbruch &abbruch)
{
    // The caller's progress (stderr on the command line) passes the capture
    // of the libraries' stderr below.
    platform::TStderrCapture *erfassung = nullptr;
    const TPictureLoader::TFortschritt gemeldet = [&](int prozent) {
        if (!fortschritt)
            return;
        if (erfassung)
            erfassung->Pause();
        fortschritt(prozent);
        if (erfassung)
            erfassung->Resume();
    };
    FortschrittsDatei file(datei, gemeldet, abbruch);
    oeffnen(file, datei);
    if (file.size() == 0)
        throw EPosterError(QStringLiteral("Die Datei ist leer."));

    // What the header declares, before any decoder allocates for it.
    bildkopf::TKopf kopf = bildkopf::KopfLesen(file);
    const int webpTag = kopf.Art == bildkopf::TArt::Webp ? webpOrientierung(file) : 0;
    if (!file.seek(0))
        beschaedigt(endung);
    const bool jpegAusschnitt = umfang == TPictureLoader::TUmfang::Pruefen
                                || (umfang == TPictureLoader::TUmfang::Verkleinert && teiler > 1);
    if (kopf.Art == bildkopf::TArt::Jpeg && kopf.Breite > 0 && kopf.Hoehe > 0 && jpegAusschnitt)
        return ladeJpeg(file, endung, kopf, umfang == TPictureLoader::TUmfang::Pruefen ? 0 : teiler);
    // A JPEG stands as our own header parser reads its orientation tag: the
    // tag the scaled decode and the print of the file's bytes follow too
    // (Qt's reader overlooks it behind an XMP block).
    const bool eigeneAusrichtung = kopf.Art == bildkopf::TArt::Jpeg;
    int jpegTag = 1;
    if (eigeneAusrichtung) {
        if (const std::optional<TJpegKopf> jk = JpegKopfLesen(file))
            jpegTag = jk->Orientierung;
        pruefeScans(file, endung);
        if (!file.seek(0))
            beschaedigt(endung);
    }

    // Large posters come from large pictures: Qt's default cap on a decoded
    // picture would refuse them. pruefeGroesse() guards the memory with the
    // size the header declares; Qt's cap at the same bound stops a decoder
    // that finds a larger one.
    Zuteilungsgrenze ohneGrenze(int(std::min<qint64>(verfuegbarerSpeicher() >> 20, std::numeric_limits<int>::max() - 1) + 1));
    WarnungenSammeln warnungen;
    // libpng's errors and libtiff's notes go to stderr directly; they join
    // Qt's warnings (shown only when asked for).
    platform::TStderrCapture stderrDerBibliotheken;
    erfassung = &stderrDerBibliotheken;
    QImageReader reader(&file, qtFormat(endung));
    // Photos stand as they were taken: the orientation tag of JPEG, TIFF and
    // WebP is applied (quarter turns and mirrors, no resampling).
    reader.setAutoTransform(!eigeneAusrichtung);
    const QSize angegeben = reader.size();
    if (kopf.Breite <= 0 || kopf.Hoehe <= 0) {
        kopf.Breite = angegeben.width();
        kopf.Hoehe = angegeben.height();
        if (kopf.PunkteJeByte <= 0 && kopf.Art == bildkopf::TArt::Unbekannt)
            kopf.PunkteJeByte = bildkopf::PunkteJeByteNachEndung(endung);
    }
    if (!bildkopf::Plausibel(kopf))
        beschaedigt(endung);
    // The bytes a pixel of this decoder's path: its own bitmap, the turned
    // copy, the conversion to 32 bits (in place for 32-bit formats).
    QImage::Format dekodiert = reader.imageFormat();
    // A handler that cannot read the header may leave any number here.
    if (dekodiert < QImage::Format_Invalid || dekodiert >= QImage::NImageFormats)
        dekodiert = QImage::Format_Invalid;
    const bool jpeg = istJpeg(endung) || kopf.Art == bildkopf::TArt::Jpeg;
    qint64 bpp = dekodiert == QImage::Format_Invalid ? 4 : bytesJePunkt(dekodiert);
    const bool bleibt = dekodiert == QImage::Format_RGB32 || dekodiert == QImage::Format_ARGB32
                        || (jpeg && dekodiert == QImage::Format_Grayscale8);
    const bool gedreht =
        webpTag > 1 || jpegTag > 1 || reader.transformation() != QImageIOHandler::TransformationNone;
    qint64 gesamt = bpp + (bleibt ? 0 : 4) + (gedreht ? bpp : 0);
    const qint64 breite = std::max<qint64>(kopf.Breite, angegeben.width());
    const qint64 hoehe = std::max<qint64>(kopf.Hoehe, angegeben.height());
    if (breite > 0 && hoehe > 0)
        pruefeGroesse(breite, hoehe, gesamt);

    QImage bild;
    file.starten();
    const bool ok = reader.read(&bild);
    file.fertig();
    erfassung = nullptr;
    const QStringList bibliotheken = stderrDerBibliotheken.Finish();
    if (file.Abgebrochen)
        abgebrochen();
    for (const QString &zeile : bibliotheken)
        qWarning("%s", qPrintable(zeile));
    if (warnungen.speicherFehlte()) {
        if (breite > 0 && hoehe > 0)
            zuGross(breite, hoehe);
        speicherFehlt();
    }
    // A scan that broke off: cut short at the file's end, or damaged inside
    // it. Our own reading of the data tells which (Qt's reader does not).
    if (jpeg && warnungen.jpegScanAbgebrochen() && file.seek(0)
        && jpegleser::Lesen(file, 0, verfuegbarerSpeicher(), {}).Fehler == jpegleser::TFehler::Datenfehler)
        datenfehler();
    const bool zuKurz = warnungen.dateiendeZuFrueh() || fehlenDaten(file, qtFormat(endung));
    if (!ok || bild.isNull()) {
        if (zuKurz)
            unvollstaendig();
        beschaedigt(endung);
    }
    if (zuKurz)
        unvollstaendig();
    // The tags Qt's reader leaves to us: every JPEG's, and WebP's.
    const int tag = eigeneAusrichtung ? jpegTag
                    : reader.format() == "webp" && reader.transformation() == QImageIOHandler::TransformationNone
                        ? webpTag
                        : 1;
    if (tag > 1) {
        bild = ausrichten(std::move(bild), tag);
        if (bild.isNull())
            zuGross(breite, hoehe);
    }
    if (fortschritt)
        fortschritt(100);

    TPictureLoader::TErgebnis e;
    e.IstJpeg = jpeg || reader.format() == "jpeg";
    if (e.IstJpeg && (bild.format() == QImage::Format_RGB32 || bild.format() == QImage::Format_Grayscale8))
        e.Bild = std::move(bild);
    else
        e.Bild = aufWeiss(std::move(bild));
    if (e.Bild.isNull())
        zuGross(breite, hoehe);
    e.Groesse = e.Bild.size();
    return e;
}

// ---- SVG and metafiles --------------------------------------------------------
// Old code we cannot mend draws these; the program runs this part in a child
// process with limits (see TPictureLoader::SetzeAuslagerung).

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
void TPictureLoader::SetzeAuslagerung(TAuslagerung auslagerung) { g_auslagerung = std::move(auslagerung); }

void TPictureLoader::Beschaedigt(const QString &Endung) { beschaedigt(Endung.toLower()); }
void TPictureLoader::PruefeGroesse(qint64 Breite, qint64 Hoehe, qint64 BytesJePunkt)
{
    pruefeGroesse(Breite, Hoehe, BytesJePunkt);
}
void TPictureLoader::SpeicherFehlt() { speicherFehlt(); }
void TPictureLoader::Abgebrochen() { abgebrochen(); }
void TPictureLoader::SetzeZeichenflaeche(std::function<void(qint64)> Meldung) { g_zeichenflaeche = std::move(Meldung); }
void TPictureLoader::ZuGross(qint64 Breite, qint64 Hoehe) { zuGross(Breite, Hoehe); }

bool TPictureLoader::IstVektorformat(const QString &Endung)
{
    const QString e = Endung.toLower();
    return istSvg(e) || istMetafile(e);
}

QImage TPictureLoader::VektorbildZeichnen(const QString &Datei, const QString &Endung)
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
qint64 TPictureLoader::Speichergrenze() { return verfuegbarerSpeicher(); }
qint64 TPictureLoader::Budget() { return budget(); }

TPictureLoader::TErgebnis TPictureLoader::JpegLesen(const QString &Datei, int Teiler, const TFortschritt &Fortschritt,
                                                    const std::atomic<bool> *Abbruch)
{
    const QString endung = QFileInfo(Datei).suffix().toLower();
    FortschrittsDatei file(Datei, Fortschritt);
    oeffnen(file, Datei);
    const bildkopf::TKopf kopf = bildkopf::KopfLesen(file);
    if (kopf.Art != bildkopf::TArt::Jpeg || kopf.Breite <= 0 || kopf.Hoehe <= 0 || !file.seek(0))
        beschaedigt(endung);
    try {
        return ladeJpeg(file, endung, kopf, Teiler, Abbruch);
    } catch (const std::bad_alloc &) {
        speicherFehlt();
    }
}

QSize TPictureLoader::JpegGroesse(const QString &Datei)
{
    // Our own libjpeg reads these; Qt's plugins need not be asked.
    if (!istJpeg(QFileInfo(Datei).suffix().toLower()))
        return {};
    QFile file;
    if (platform::OpenRegularFile(file, Datei) != platform::ReadOpen::Ok)
        return {};
    const std::optional<TJpegKopf> k = JpegKopfLesen(file);
    if (!k || k->Breite <= 0 || k->Hoehe <= 0)
        return {};
    return k->Ausgerichtet();
}

TPictureLoader::TErgebnis TPictureLoader::Laden(const QString &Datei, const TFortschritt &Fortschritt, TUmfang Umfang,
                                                int Teiler, const TAbbruch &Abbruch)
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

    // Checked before any decoder opens it: a FIFO or device is never read,
    // a file without read permission is named as such.
    {
        QFile probe;
        oeffnen(probe, Datei);
    }
    try {
        if (IstVektorformat(endung)) {
            QImage bild = g_auslagerung ? g_auslagerung(Datei, endung, Fortschritt, Abbruch)
                                        : VektorbildZeichnen(Datei, endung);
            if (bild.isNull())
                beschaedigt(endung);
            const QSize groesse = bild.size();
            return {std::move(bild), false, groesse};
        }
        return ladeRaster(Datei, endung, Fortschritt, Umfang, Teiler, Abbruch);
    } catch (const std::bad_alloc &) {
        speicherFehlt();
    }
}
