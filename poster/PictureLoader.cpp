#include "poster/PictureLoader.h"

#include "platform/ReadableFile.h"
#include "platform/StderrCapture.h"
#include "poster/Ausrichtung.h"
#include "poster/DecoderWarnungen.h"
#include "poster/IccProfil.h"
#include "poster/JpegKopf.h"
#include "poster/JpegLeser.h"
#include "poster/LadeDatei.h"
#include "poster/LadeRegeln.h"
#include "poster/LadeSpeicher.h"
#include "poster/PictureHeader.h"
#include "poster/PngKopf.h"
#include "poster/Vektorbilder.h"

#include <QCoreApplication>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <unistd.h>

// The loader's entry points and the raster formats; the formats' table and
// messages, the memory policy, the file access, the capture of the
// decoders' warnings, orientation and the vector decoders live beside it.
using namespace ladung;

namespace {

TPictureLoader::TAuslagerung g_auslagerung;

// The open file under a descriptor of its own, closed with it: a later read
// of the same picture needs no new open of its path (which may name another
// file by then). Null when the system has no descriptor to spare.
std::shared_ptr<QFile> zweiterZugang(QFile &file)
{
    const int fd = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return {};
    auto zweiter = std::make_shared<QFile>(file.fileName());
    if (!zweiter->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    return zweiter;
}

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
// jk: the file's marker header, read once by the caller.
// A picture with its own colour profile is shown and printed in sRGB, the
// colours of the screen and of a printer job; the PDF of its own data
// carries the profile instead. Pictures without one stay as they are.
TPictureLoader::TErgebnis ladeJpeg(FortschrittsDatei &file, const QString &endung, const bildkopf::TKopf &kopf,
                                   const std::optional<TJpegKopf> &jk, int teiler,
                                   const std::atomic<bool> *abbruch = nullptr)
{
    if (!bildkopf::Plausibel(kopf))
        beschaedigt(endung);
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
    ergebnis.Verlustbehaftet = true;
    ergebnis.Jpeg = jk;
    ergebnis.Teiler = std::max(1, teiler);
    ergebnis.Groesse = tag >= 5 ? e.Gespeichert.transposed() : e.Gespeichert;
    if (teiler > 0) {
        IccInSrgb(e.Bild, jk->Icc, e.AdobeCmyk);
        ergebnis.Bild = tag > 1 ? ausrichten(std::move(e.Bild), tag) : std::move(e.Bild);
        if (ergebnis.Bild.isNull())
            zuGross(kopf.Breite, kopf.Hoehe);
    }
    return ergebnis;
}

TPictureLoader::TErgebnis ladeRasterOffen(FortschrittsDatei &file, const QString &endung,
                                          const TPictureLoader::TFortschritt &fortschritt,
                                          platform::TStderrCapture *&erfassung, TPictureLoader::TUmfang umfang,
                                          int teiler, const TPictureLoader::TTeilerWahl &teilerWahl);

TPictureLoader::TErgebnis ladeRaster(const QString &datei, const QString &endung,
                                     const TPictureLoader::TFortschritt &fortschritt,
                                     TPictureLoader::TUmfang umfang, int teiler, const TPictureLoader::TAbbruch &abbruch,
                                     const TPictureLoader::TTeilerWahl &teilerWahl = {})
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
        throw EPosterError(QCoreApplication::translate("Poster", "Die Datei ist leer."));
    TPictureLoader::TErgebnis e = ladeRasterOffen(file, endung, fortschritt, erfassung, umfang, teiler, teilerWahl);
    erfassung = nullptr;
    // Read while the file is open, for the loads that take a new picture:
    // a print later checks that the file is unchanged.
    if (teilerWahl || umfang == TPictureLoader::TUmfang::Pruefen)
        e.Quelle = BildQuelleErmitteln(file, datei, e.Groesse, e.Jpeg ? &*e.Jpeg : nullptr);
    // The window's preview source is decoded finer from the same file later.
    if (teilerWahl && e.Teiler > 1)
        e.Offen = zweiterZugang(file);
    return e;
}

TPictureLoader::TErgebnis ladeRasterOffen(FortschrittsDatei &file, const QString &endung,
                                          const TPictureLoader::TFortschritt &fortschritt,
                                          platform::TStderrCapture *&erfassung, TPictureLoader::TUmfang umfang,
                                          int teiler, const TPictureLoader::TTeilerWahl &teilerWahl)
{
    // A JPEG's marker header is read once, here: the window's divisor, the
    // first look, the orientation, the decode and the print's source take it.
    std::optional<TJpegKopf> jk;
    if (file.seek(0) && bildkopf::ArtVon(file.peek(64)) == bildkopf::TArt::Jpeg)
        jk = JpegKopfLesen(file);
    if (teilerWahl && istJpeg(endung) && jk && jk->Breite > 0 && jk->Hoehe > 0) {
        const int t = teilerWahl(jk->Ausgerichtet());
        if (t > 1) {
            umfang = TPictureLoader::TUmfang::Verkleinert;
            teiler = t;
        }
    }

    // What the header declares, before any decoder allocates for it.
    bildkopf::TKopf kopf = bildkopf::KopfLesen(file, jk ? &*jk : nullptr);
    const int webpTag = kopf.Art == bildkopf::TArt::Webp ? webpOrientierung(file) : 0;
    const bool webpOhneVerlust = kopf.Art == bildkopf::TArt::Webp && webpVerlustfrei(file);
    if (!file.seek(0))
        beschaedigt(endung);
    const bool jpegAusschnitt = umfang == TPictureLoader::TUmfang::Pruefen
                                || (umfang == TPictureLoader::TUmfang::Verkleinert && teiler > 1);
    if (kopf.Art == bildkopf::TArt::Jpeg && kopf.Breite > 0 && kopf.Hoehe > 0 && jpegAusschnitt)
        return ladeJpeg(file, endung, kopf, jk, umfang == TPictureLoader::TUmfang::Pruefen ? 0 : teiler);
    // Qt's reader mixes a CMYK JPEG's inks into colours itself; with a
    // profile they are needed as they are stored.
    if (kopf.Art == bildkopf::TArt::Jpeg && kopf.Breite > 0 && kopf.Hoehe > 0 && jk && IccKomponenten(jk->Icc) == 4)
        return ladeJpeg(file, endung, kopf, jk, 1);
    // A JPEG stands as our own header parser reads its orientation tag: the
    // tag the scaled decode and the print of the file's bytes follow too
    // (Qt's reader overlooks it behind an XMP block).
    const bool eigeneAusrichtung = kopf.Art == bildkopf::TArt::Jpeg;
    int jpegTag = 1;
    if (eigeneAusrichtung) {
        if (jk)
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
    // A JPEG's or PNG's profile as our header reads it, which the PDF of
    // its data carries too; Qt's readers do not hand out every grey one.
    QByteArray profil = bild.colorSpace().iccProfile();
    if (eigeneAusrichtung)
        profil = jk ? jk->Icc : QByteArray();
    else if (kopf.Art == bildkopf::TArt::Png && file.seek(0))
        if (const auto pk = PngKopfLesen(file))
            profil = pk->Icc;
    IccInSrgb(bild, profil);
    if (tag > 1) {
        bild = ausrichten(std::move(bild), tag);
        if (bild.isNull())
            zuGross(breite, hoehe);
    }
    if (fortschritt)
        fortschritt(100);

    TPictureLoader::TErgebnis e;
    e.IstJpeg = jpeg || reader.format() == "jpeg";
    e.Verlustbehaftet = e.IstJpeg || (reader.format() == "webp" && !webpOhneVerlust);
    if (e.IstJpeg && (bild.format() == QImage::Format_RGB32 || bild.format() == QImage::Format_Grayscale8))
        e.Bild = std::move(bild);
    else
        e.Bild = aufWeiss(std::move(bild));
    if (e.Bild.isNull())
        zuGross(breite, hoehe);
    e.Groesse = e.Bild.size();
    e.Jpeg = std::move(jk);
    return e;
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
        eintraege << QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("Poster", f.name), muster.join(u' '));
    }
    eintraege.prepend(QCoreApplication::translate("Poster", "Alle Bilddateien (%1)").arg(alleMuster.join(u' ')));
    return eintraege.join(QStringLiteral(";;"));
}

void TPictureLoader::SetzeSpeichergrenze(qint64 bytes) { setzeSpeichergrenze(bytes); }
void TPictureLoader::SetzeAuslagerung(TAuslagerung auslagerung) { g_auslagerung = std::move(auslagerung); }

void TPictureLoader::Beschaedigt(const QString &Endung) { beschaedigt(Endung.toLower()); }
void TPictureLoader::PruefeGroesse(qint64 Breite, qint64 Hoehe, qint64 BytesJePunkt)
{
    pruefeGroesse(Breite, Hoehe, BytesJePunkt);
}
void TPictureLoader::SpeicherFehlt() { speicherFehlt(); }

EPosterError TPictureLoader::NichtMehrLesbar(const QString &Datei)
{
    return EPosterError(QCoreApplication::translate("Poster", "Die Bilddatei „%1“ kann nicht mehr gelesen werden oder wurde seit dem "
                                                              "Laden verändert. Bitte laden Sie das Bild erneut.")
                            .arg(Datei));
}
void TPictureLoader::Abgebrochen() { abgebrochen(); }
void TPictureLoader::SetzeZeichenflaeche(std::function<void(qint64)> Meldung) { setzeZeichenflaeche(std::move(Meldung)); }
void TPictureLoader::ZuGross(qint64 Breite, qint64 Hoehe) { zuGross(Breite, Hoehe); }

bool TPictureLoader::IstVektorformat(const QString &Endung)
{
    const QString e = Endung.toLower();
    return istSvg(e) || istMetafile(e) || istPdf(e);
}

TGezeichnet TPictureLoader::VektorbildZeichnen(const QString &Datei, const QString &Endung, int Seite, bool Klein)
{
    return vektorbildZeichnen(Datei, Endung, Seite, Klein);
}
void TPictureLoader::FarbenInSrgb(QImage &Bild, const QByteArray &Profil, bool AdobeCmyk)
{
    IccInSrgb(Bild, Profil, AdobeCmyk);
}
qint64 TPictureLoader::Speichergrenze() { return verfuegbarerSpeicher(); }
qint64 TPictureLoader::Budget() { return budget(); }

TPictureLoader::TErgebnis TPictureLoader::JpegLesen(const QString &Datei, int Teiler, const TFortschritt &Fortschritt,
                                                    const std::atomic<bool> *Abbruch)
{
    QFile offen;
    oeffnen(offen, Datei);
    return JpegLesen(offen, Datei, Teiler, Fortschritt, Abbruch);
}

TPictureLoader::TErgebnis TPictureLoader::JpegLesen(QFile &Offen, const QString &Datei, int Teiler,
                                                    const TFortschritt &Fortschritt, const std::atomic<bool> *Abbruch,
                                                    const TJpegKopf *Kopf)
{
    const QString endung = QFileInfo(Datei).suffix().toLower();
    // Our progress and cancel watch over the caller's descriptor.
    FortschrittsDatei file(Datei, Fortschritt);
    if (!Offen.isOpen() || !file.open(Offen.handle(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw EPosterError(QCoreApplication::translate("Poster", "Die Datei kann nicht geöffnet werden (fehlende Leserechte?)."));
    std::optional<TJpegKopf> jk;
    if (Kopf)
        jk = *Kopf;
    else if (file.seek(0))
        jk = JpegKopfLesen(file);
    const bildkopf::TKopf kopf = bildkopf::KopfLesen(file, jk ? &*jk : nullptr);
    if (kopf.Art != bildkopf::TArt::Jpeg || kopf.Breite <= 0 || kopf.Hoehe <= 0 || !file.seek(0))
        beschaedigt(endung);
    try {
        return ladeJpeg(file, endung, kopf, jk, Teiler, Abbruch);
    } catch (const std::bad_alloc &) {
        speicherFehlt();
    }
}

TPictureLoader::TJpegDatei TPictureLoader::JpegOeffnen(const QString &Datei)
{
    // Our own libjpeg reads these; Qt's plugins need not be asked.
    if (!istJpeg(QFileInfo(Datei).suffix().toLower()))
        return {};
    auto file = std::make_shared<QFile>();
    if (platform::OpenRegularFile(*file, Datei) != platform::ReadOpen::Ok)
        return {};
    const std::optional<TJpegKopf> k = JpegKopfLesen(*file);
    if (!k || k->Breite <= 0 || k->Hoehe <= 0)
        return {};
    return {std::move(file), k->Ausgerichtet(), *k};
}

QSize TPictureLoader::JpegGroesse(const QString &Datei)
{
    return JpegOeffnen(Datei).Groesse;
}

TPictureLoader::TErgebnis TPictureLoader::Laden(const QString &Datei, const TFortschritt &Fortschritt, TUmfang Umfang,
                                                int Teiler, const TAbbruch &Abbruch, int Seite)
{
    return laden(Datei, Fortschritt, Umfang, Teiler, Abbruch, {}, Seite);
}

TPictureLoader::TErgebnis TPictureLoader::LadenFuerVorschau(const QString &Datei, const TFortschritt &Fortschritt,
                                                            const TTeilerWahl &TeilerWahl, const TAbbruch &Abbruch,
                                                            int Seite)
{
    return laden(Datei, Fortschritt, TUmfang::Ganz, 1, Abbruch, TeilerWahl, Seite);
}

TPictureLoader::TErgebnis TPictureLoader::laden(const QString &Datei, const TFortschritt &Fortschritt, TUmfang Umfang,
                                                int Teiler, const TAbbruch &Abbruch, const TTeilerWahl &TeilerWahl,
                                                int Seite)
{
    const QFileInfo info(Datei);
    if (Datei.isEmpty() || !info.exists())
        throw EPosterError(QCoreApplication::translate("Poster", "Die Datei existiert nicht."));
    if (info.isDir())
        throw EPosterError(QCoreApplication::translate("Poster", "Der Name bezeichnet einen Ordner, keine Bilddatei."));
    const QString endung = info.suffix().toLower();
    if (endung.isEmpty())
        throw EPosterError(QCoreApplication::translate("Poster", "Der Dateiname hat keine Endung; das Bildformat ist unbekannt."));
    if (!bekannt(endung))
        throw EPosterError(QCoreApplication::translate("Poster", "Das Dateiformat \"%1\" wird nicht unterstützt.").arg(endung));

    // Checked before any decoder opens it: a FIFO or device is never read,
    // a file without read permission is named as such. A raster file is
    // checked so by the handle it is read through.
    if (IstVektorformat(endung)) {
        QFile probe;
        oeffnen(probe, Datei);
    }
    try {
        if (IstVektorformat(endung)) {
            const bool klein = Umfang == TUmfang::Pruefen;
            TGezeichnet g = g_auslagerung ? g_auslagerung(Datei, endung, Seite, klein, Fortschritt, Abbruch)
                                          : VektorbildZeichnen(Datei, endung, Seite, klein);
            if (!g.Vektor && g.FormSpaeter)
                g.Vektor = g.FormSpaeter();
            if (g.Bild.isNull())
                beschaedigt(endung);
            TErgebnis e;
            e.Groesse = g.Bild.size();
            // A page drawn small for its check: the form alone prints, its
            // pixels' frame is the picture's size.
            if (g.Vektor && g.Vektor->Bildpunkte.isValid() && g.Vektor->Bildpunkte != g.Bild.size()) {
                e.Groesse = g.Vektor->Bildpunkte;
                g.Bild = QImage();
            }
            e.Bild = std::move(g.Bild);
            e.Vektor = std::move(g.Vektor);
            return e;
        }
        return ladeRaster(Datei, endung, Fortschritt, Umfang, Teiler, Abbruch, TeilerWahl);
    } catch (const std::bad_alloc &) {
        speicherFehlt();
    }
}
