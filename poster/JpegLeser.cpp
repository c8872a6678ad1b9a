#include "poster/JpegLeser.h"

#include "poster/JpegKopf.h"

#include <QIODevice>
#include <atomic>
#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <limits>
#include <vector>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace jpegleser {

namespace {

constexpr qint64 PufferBytes = 256 * 1024;

// libjpeg reports fatal errors through error_exit, which must not return;
// it jumps back to dekodieren(). Warnings only count: data that end in the
// middle of a scan are one of them, and libjpeg then pads the picture with grey.
struct TQuelle;

struct TFehlerziel {
    jpeg_error_mgr pub{};
    std::jmp_buf sprung{};
    const TQuelle *quelle = nullptr;
    bool scanAbgebrochen = false; // a scan met a marker before its data were complete
    bool amDateiende = false;     // ... the end marker, with nothing after it
    bool abgebrochen = false;
    bool zuVieleScans = false;
};

// libjpeg calls this once per row of blocks, also while it reads the scans
// of a progressive file before the first line comes out: a cancel is seen
// at once, not at the next read of the file, and a file with more scans
// than any photo has ends here (the loader counts them beforehand too).
struct TWache {
    jpeg_progress_mgr pub{};
    const std::atomic<bool> *abbruch = nullptr;
};

void wachen(j_common_ptr ci)
{
    auto *w = reinterpret_cast<TWache *>(ci->progress);
    auto *fz = reinterpret_cast<TFehlerziel *>(ci->err);
    if (w->abbruch && w->abbruch->load()) {
        fz->abgebrochen = true;
        ERREXIT(ci, JERR_FILE_READ);
    }
    if (ci->is_decompressor && reinterpret_cast<j_decompress_ptr>(ci)->input_scan_number > JpegMaxScans) {
        fz->zuVieleScans = true;
        ERREXIT(ci, JERR_BAD_PROGRESSION);
    }
}

void fehlerAus(j_common_ptr ci)
{
    std::longjmp(reinterpret_cast<TFehlerziel *>(ci->err)->sprung, 1);
}

qint64 ungelesen(const TQuelle &q, const jpeg_source_mgr &src);

void meldung(j_common_ptr ci, int stufe)
{
    // A scan whose data end early: what Qt's reader reports as "premature
    // end of data segment" and the full load refuses. Cut off by the end
    // marker that closes the file, the file is incomplete; by any other
    // marker, or with data after it, damaged inside. A file that lacks
    // only its end marker is complete and passes, as it does there.
    auto *z = reinterpret_cast<TFehlerziel *>(ci->err);
    if (stufe < 0 && ci->err->msg_code == JWRN_HIT_MARKER && !z->scanAbgebrochen) {
        auto *d = reinterpret_cast<j_decompress_ptr>(ci);
        z->scanAbgebrochen = true;
        // The decoder reads a few bytes ahead into its bit buffer and gives
        // back what lies past the marker: up to 8 bytes and the marker wait
        // in the buffer still.
        z->amDateiende = d->unread_marker == JPEG_EOI && ungelesen(*z->quelle, *d->src) <= 16;
    }
}

// Reads the device in large pieces; at its end a fake EOI lets libjpeg
// finish instead of failing outright.
struct TQuelle {
    jpeg_source_mgr pub{};
    QIODevice *datei = nullptr;
    std::vector<JOCTET> puffer;
    const std::function<void(int)> *fortschritt = nullptr;
    const std::atomic<bool> *abbruch = nullptr;
    qint64 gesamt = 0;
    qint64 gelesen = 0;
    int prozent = -1;
};

// Bytes of the device not yet handed to the decoder.
qint64 ungelesen(const TQuelle &q, const jpeg_source_mgr &src)
{
    return qint64(src.bytes_in_buffer) + std::max<qint64>(0, q.gesamt - q.gelesen);
}

void quelleStart(j_decompress_ptr) {}

boolean quelleFuellen(j_decompress_ptr ci)
{
    auto *q = reinterpret_cast<TQuelle *>(ci->src);
    qint64 n = 0;
    bool fehler = false;
    // Nothing C++ may throw through libjpeg's frames: a failure here ends
    // the decoding through its own error exit.
    try {
        n = q->datei->read(reinterpret_cast<char *>(q->puffer.data()), static_cast<qint64>(q->puffer.size()));
        if (n > 0) {
            q->gelesen += n;
            if (*q->fortschritt && q->gesamt > 0) {
                const int p = static_cast<int>(std::min(q->gelesen, q->gesamt) * 100 / q->gesamt);
                if (p > q->prozent) {
                    q->prozent = p;
                    (*q->fortschritt)(p);
                }
            }
        }
    } catch (...) {
        fehler = true;
    }
    if (fehler || (q->abbruch && q->abbruch->load())) {
        reinterpret_cast<TFehlerziel *>(ci->err)->abgebrochen = true;
        ERREXIT(ci, JERR_FILE_READ);
    }
    if (n <= 0) {
        q->puffer[0] = 0xFF;
        q->puffer[1] = JPEG_EOI;
        n = 2;
    }
    q->pub.next_input_byte = q->puffer.data();
    q->pub.bytes_in_buffer = static_cast<size_t>(n);
    return TRUE;
}

void quelleUeberspringen(j_decompress_ptr ci, long anzahl)
{
    auto *q = reinterpret_cast<TQuelle *>(ci->src);
    while (anzahl > static_cast<long>(q->pub.bytes_in_buffer)) {
        anzahl -= static_cast<long>(q->pub.bytes_in_buffer);
        quelleFuellen(ci);
    }
    if (anzahl > 0) {
        q->pub.next_input_byte += anzahl;
        q->pub.bytes_in_buffer -= static_cast<size_t>(anzahl);
    }
}

void quelleEnde(j_decompress_ptr) {}

// The part between setjmp and the end: no object with a destructor lives
// here, since a longjmp would skip it. Bild and zeile belong to the caller,
// and so does destroying ci (also when its creation failed).
bool dekodieren(jpeg_decompress_struct &ci, TFehlerziel &fz, TQuelle &quelle, TWache &wache, int teiler,
                qint64 speicher, QImage &bild, std::vector<JSAMPLE> &zeile, QSize &gespeichert, bool &zuGross,
                bool &cmykInks)
{
    if (setjmp(fz.sprung))
        return false;
    jpeg_create_decompress(&ci);
    ci.src = &quelle.pub;
    ci.progress = &wache.pub;
    jpeg_read_header(&ci, TRUE);
    gespeichert = QSize(static_cast<int>(ci.image_width), static_cast<int>(ci.image_height));
    ci.mem->max_memory_to_use = static_cast<long>(std::min<qint64>(speicher, std::numeric_limits<long>::max()));

    const bool grau = ci.num_components == 1;
    const bool cmyk = ci.num_components == 4;
    cmykInks = cmyk;
    // A check builds no picture; the eighth scale keeps libjpeg's own
    // buffers small while it still reads every coefficient.
    ci.scale_num = 1;
    ci.scale_denom = static_cast<unsigned>(teiler == 0 ? 8 : teiler);
    if (grau)
        ci.out_color_space = JCS_GRAYSCALE;
    else if (cmyk)
        ci.out_color_space = JCS_CMYK;
    else
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        ci.out_color_space = JCS_EXT_BGRA;
#else
        ci.out_color_space = JCS_EXT_ARGB;
#endif
    jpeg_calc_output_dimensions(&ci);
    const qint64 w = ci.output_width;
    const qint64 h = ci.output_height;
    if (teiler != 0) {
        const qint64 bytes = w * h * (grau ? 1 : 4);
        if (w > std::numeric_limits<int>::max() / 4 || h > std::numeric_limits<int>::max() || bytes > speicher) {
            zuGross = true;
            return false;
        }
        bild = QImage(static_cast<int>(w), static_cast<int>(h), grau ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        if (bild.isNull()) {
            zuGross = true;
            return false;
        }
        // 0 would mean no bound at all.
        ci.mem->max_memory_to_use = static_cast<long>(std::max<qint64>(1, speicher - bytes));
    }
    jpeg_start_decompress(&ci);

    if (teiler == 0) {
        // Skipped lines are still entropy-decoded (that is the check), only
        // the inverse DCT and colour conversion are left out. Skipping to the
        // very end would skip the decoding too, so the last line is read.
        zeile.resize(static_cast<std::size_t>(ci.output_width) * static_cast<std::size_t>(ci.output_components));
        if (ci.output_height > 1)
            jpeg_skip_scanlines(&ci, ci.output_height - 1);
        JSAMPROW z = zeile.data();
        while (ci.output_scanline < ci.output_height)
            jpeg_read_scanlines(&ci, &z, 1);
    } else if (cmyk) {
        // The inks as stored (Adobe's inverted form), four bytes a pixel:
        // IccInSrgb turns them into colours.
        while (ci.output_scanline < ci.output_height) {
            JSAMPROW z = bild.scanLine(static_cast<int>(ci.output_scanline));
            jpeg_read_scanlines(&ci, &z, 1);
        }
    } else {
        while (ci.output_scanline < ci.output_height) {
            JSAMPROW z = bild.scanLine(static_cast<int>(ci.output_scanline));
            jpeg_read_scanlines(&ci, &z, 1);
        }
    }
    jpeg_finish_decompress(&ci);
    return true;
}

// Frees what libjpeg holds however Lesen ends, a creation that failed included.
struct TFreigabe {
    jpeg_decompress_struct &ci;
    ~TFreigabe() { jpeg_destroy_decompress(&ci); }
};

} // namespace

TErgebnis Lesen(QIODevice &Datei, int Teiler, qint64 Speicher, const std::function<void(int)> &Fortschritt,
                const std::atomic<bool> *Abbruch)
{
    TErgebnis e;
    if (Teiler != 0 && Teiler != 1 && Teiler != 2 && Teiler != 4 && Teiler != 8)
        Teiler = 1;

    TQuelle quelle;
    quelle.datei = &Datei;
    quelle.puffer.resize(PufferBytes);
    quelle.fortschritt = &Fortschritt;
    quelle.abbruch = Abbruch;
    quelle.gesamt = Datei.size() - Datei.pos();
    quelle.pub.init_source = quelleStart;
    quelle.pub.fill_input_buffer = quelleFuellen;
    quelle.pub.skip_input_data = quelleUeberspringen;
    quelle.pub.resync_to_restart = jpeg_resync_to_restart;
    quelle.pub.term_source = quelleEnde;
    QImage bild;
    std::vector<JSAMPLE> zeile;

    jpeg_decompress_struct ci{};
    TFehlerziel fz;
    fz.quelle = &quelle;
    ci.err = jpeg_std_error(&fz.pub);
    fz.pub.error_exit = fehlerAus;
    fz.pub.emit_message = meldung;
    TWache wache;
    wache.pub.progress_monitor = wachen;
    wache.abbruch = Abbruch;
    bool zuGross = false;
    bool cmykInks = false;
    bool ok = false;
    {
        TFreigabe freigabe{ci};
        ok = dekodieren(ci, fz, quelle, wache, Teiler, Speicher, bild, zeile, e.Gespeichert, zuGross, cmykInks);
    }
    const int code = fz.pub.msg_code;

    if (ok && !fz.scanAbgebrochen) {
        e.AdobeCmyk = !bild.isNull() && cmykInks;
        e.Bild = std::move(bild);
        return e;
    }
    if (fz.abgebrochen)
        e.Fehler = TFehler::Abgebrochen;
    else if (fz.zuVieleScans)
        e.Fehler = TFehler::Beschaedigt;
    else if (zuGross || (!ok && (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE)))
        e.Fehler = TFehler::ZuGross;
    else if (fz.scanAbgebrochen)
        e.Fehler = fz.amDateiende ? TFehler::Unvollstaendig : TFehler::Datenfehler;
    else
        e.Fehler = TFehler::Beschaedigt;
    return e;
}

// ---- rows of a part, top to bottom --------------------------------------------

struct TZeilenLeser::TZustand {
    jpeg_decompress_struct ci{};
    TFehlerziel fz;
    TQuelle quelle;
    TWache wache;
    std::function<void(int)> keinFortschritt;
    std::vector<JSAMPLE> zeile;
    qint64 speicher = 0;
    bool gestartet = false;
    bool kaputt = false;
    bool abgelehnt = false;
    int bpp = 4;                 // bytes a pixel libjpeg hands out: 1 grey, 4 colour or inks
    bool cmyk = false;
    int x = 0, breite = 0;       // the columns asked for
    JDIMENSION xAb = 0;          // the first column libjpeg hands out (cropped to block edges)
    QSize gespeichert;
    ~TZustand() { jpeg_destroy_decompress(&ci); }
};

namespace {

// As dekodieren: between setjmp and the return no object with a destructor.
bool zeilenStarten(TZeilenLeser *, jpeg_decompress_struct &ci, TFehlerziel &fz, TQuelle &quelle, TWache &wache,
                   qint64 speicher, int x, int breite, JDIMENSION &xAb, QSize &gespeichert, bool &abgelehnt,
                   int &bpp, bool &cmyk, std::vector<JSAMPLE> &zeile)
{
    if (setjmp(fz.sprung))
        return false;
    jpeg_create_decompress(&ci);
    ci.src = &quelle.pub;
    ci.progress = &wache.pub;
    jpeg_read_header(&ci, TRUE);
    gespeichert = QSize(static_cast<int>(ci.image_width), static_cast<int>(ci.image_height));
    ci.mem->max_memory_to_use = static_cast<long>(std::min<qint64>(std::max<qint64>(1, speicher), std::numeric_limits<long>::max()));
    const int n = ci.num_components;
    if ((n != 1 && n != 3 && n != 4) || ci.data_precision != 8 || x < 0 || breite <= 0
        || qint64(x) + breite > qint64(ci.image_width)) {
        abgelehnt = true;
        return false;
    }
    // As Lesen hands them out: grey as grey, CMYK as its stored inks.
    cmyk = n == 4;
    bpp = n == 1 ? 1 : 4;
    if (n == 1)
        ci.out_color_space = JCS_GRAYSCALE;
    else if (n == 4)
        ci.out_color_space = JCS_CMYK;
    else
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        ci.out_color_space = JCS_EXT_BGRA;
#else
        ci.out_color_space = JCS_EXT_ARGB;
#endif
    jpeg_start_decompress(&ci);
    xAb = static_cast<JDIMENSION>(x);
    JDIMENSION w = static_cast<JDIMENSION>(breite);
    // libjpeg widens the columns to the edges of its blocks.
    if (xAb != 0 || w != ci.output_width)
        jpeg_crop_scanline(&ci, &xAb, &w);
    zeile.resize(static_cast<std::size_t>(ci.output_width) * static_cast<std::size_t>(bpp));
    return true;
}

bool zeilenLesen(jpeg_decompress_struct &ci, TFehlerziel &fz, int y, int anzahl, uchar *const *ziele,
                 std::size_t abByte, std::size_t bytes, std::vector<JSAMPLE> &zeile)
{
    if (setjmp(fz.sprung))
        return false;
    if (static_cast<JDIMENSION>(y) > ci.output_scanline)
        jpeg_skip_scanlines(&ci, static_cast<JDIMENSION>(y) - ci.output_scanline);
    for (int i = 0; i < anzahl; ++i) {
        JSAMPROW z = zeile.data();
        if (jpeg_read_scanlines(&ci, &z, 1) != 1)
            return false;
        std::memcpy(ziele[i], zeile.data() + abByte, bytes);
    }
    return !fz.scanAbgebrochen;
}

} // namespace

TZeilenLeser::TZeilenLeser(QIODevice &Datei, qint64 Speicher, const std::atomic<bool> *Abbruch)
    : d(std::make_unique<TZustand>())
{
    TQuelle &q = d->quelle;
    q.datei = &Datei;
    q.puffer.resize(PufferBytes);
    q.fortschritt = &d->keinFortschritt;
    q.abbruch = Abbruch;
    q.gesamt = Datei.size() - Datei.pos();
    q.pub.init_source = quelleStart;
    q.pub.fill_input_buffer = quelleFuellen;
    q.pub.skip_input_data = quelleUeberspringen;
    q.pub.resync_to_restart = jpeg_resync_to_restart;
    q.pub.term_source = quelleEnde;
    d->fz.quelle = &q;
    d->ci.err = jpeg_std_error(&d->fz.pub);
    d->fz.pub.error_exit = fehlerAus;
    d->fz.pub.emit_message = meldung;
    d->wache.pub.progress_monitor = wachen;
    d->wache.abbruch = Abbruch;
    d->speicher = Speicher;
}

TZeilenLeser::~TZeilenLeser() = default;

bool TZeilenLeser::Starten(int X, int Breite)
{
    if (d->gestartet || d->kaputt)
        return false;
    d->x = X;
    d->breite = Breite;
    d->gestartet = zeilenStarten(this, d->ci, d->fz, d->quelle, d->wache, d->speicher, X, Breite, d->xAb,
                                 d->gespeichert, d->abgelehnt, d->bpp, d->cmyk, d->zeile);
    d->kaputt = !d->gestartet;
    return d->gestartet;
}

QSize TZeilenLeser::Gespeichert() const { return d->gespeichert; }

QImage::Format TZeilenLeser::Format() const { return d->bpp == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32; }

bool TZeilenLeser::AdobeCmyk() const { return d->gestartet && d->cmyk; }

int TZeilenLeser::Zeile() const { return d->gestartet ? static_cast<int>(d->ci.output_scanline) : 0; }

bool TZeilenLeser::Lesen(int Y, int Anzahl, QImage &Ziel, int Ab)
{
    if (!d->gestartet || d->kaputt || Y < Zeile() || Anzahl < 0 || Y + Anzahl > d->gespeichert.height()
        || Ziel.format() != Format() || Ziel.width() != d->breite || Ab < 0 || Ab + Anzahl > Ziel.height())
        return false;
    std::vector<uchar *> ziele(static_cast<std::size_t>(Anzahl));
    for (int i = 0; i < Anzahl; ++i)
        ziele[static_cast<std::size_t>(i)] = Ziel.scanLine(Ab + i);
    const auto bpp = static_cast<std::size_t>(d->bpp);
    const std::size_t abByte = static_cast<std::size_t>(d->x - static_cast<int>(d->xAb)) * bpp;
    const std::size_t bytes = static_cast<std::size_t>(d->breite) * bpp;
    if (!zeilenLesen(d->ci, d->fz, Y, Anzahl, ziele.data(), abByte, bytes, d->zeile)) {
        d->kaputt = true;
        return false;
    }
    return true;
}

TFehler TZeilenLeser::Fehler() const
{
    if (!d->kaputt)
        return TFehler::Keiner;
    const int code = d->fz.pub.msg_code;
    if (d->fz.abgebrochen)
        return TFehler::Abgebrochen;
    if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE)
        return TFehler::ZuGross;
    if (d->fz.scanAbgebrochen)
        return d->fz.amDateiende ? TFehler::Unvollstaendig : TFehler::Datenfehler;
    return TFehler::Beschaedigt;
}

int TeilerFuer(double Dichte)
{
    for (int t : {8, 4, 2})
        if (Dichte * t <= 1.0)
            return t;
    return 1;
}

} // namespace jpegleser
