/*
 * Compresses each sheet's share of a picture to a JPEG and writes the PDF objects that place it on
 * a page. TBlattJpeg drives a libjpeg compressor whose errors longjmp back into small helper
 * functions and whose output grows in a vector of its own. Zeilen feeds rows and Fertig hands out
 * the bytes once every row has come; any failure marks the object broken and throws
 * std::bad_alloc. TBlattPdf writes through TPdfDatei an image object, a content stream in 0.1 mm
 * units and a page, between Beginnen and Abschliessen.
 */
#include "poster/BlattPdf.h"

#include "poster/DurchreichPdf.h"

#include <QIODevice>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

// ---- a sheet's JPEG ------------------------------------------------------------

namespace {

struct TSprung {
    jpeg_error_mgr pub{};
    std::jmp_buf sprung{};
};

// The cast holds because pub is TSprung's first member, so ci->err points at the whole TSprung;
// the jump lands in whichever helper set the jump point last.
void sprungAus(j_common_ptr ci) { std::longjmp(reinterpret_cast<TSprung *>(ci->err)->sprung, 1); }
// libjpeg's warnings and traces are dropped rather than printed.
void still(j_common_ptr, int) {}

} // namespace

namespace {

// The compressed data grow in a buffer of our own: nothing of libjpeg's is
// left to free when a sheet is given up halfway.
struct TZiel {
    jpeg_destination_mgr pub{};
    std::vector<JOCTET> puffer;
    std::size_t laenge = 0;
};

void zielStart(j_compress_ptr ci)
{
    auto *z = reinterpret_cast<TZiel *>(ci->dest);
    z->pub.next_output_byte = z->puffer.data();
    z->pub.free_in_buffer = z->puffer.size();
}

boolean zielVoll(j_compress_ptr ci)
{
    auto *z = reinterpret_cast<TZiel *>(ci->dest);
    const std::size_t bisher = z->puffer.size();
    bool ok = true;
    // Nothing C++ may throw through libjpeg's frames.
    try {
        // Doubling from the first 64 KiB gives 128, 256, 512 KiB and so on, and resize keeps the
        // bytes already written, so output resumes right after them.
        z->puffer.resize(bisher * 2);
    } catch (...) {
        ok = false;
    }
    if (!ok) ERREXIT(ci, JERR_OUT_OF_MEMORY);
    z->pub.next_output_byte = z->puffer.data() + bisher;
    z->pub.free_in_buffer = z->puffer.size() - bisher;
    return TRUE;
}

void zielEnde(j_compress_ptr ci)
{
    auto *z = reinterpret_cast<TZiel *>(ci->dest);
    // The bytes written are the buffer size less what is still free: a 131072-byte buffer with
    // 10240 free holds 120832.
    z->laenge = z->puffer.size() - z->pub.free_in_buffer;
}

} // namespace

struct TBlattJpeg::TZustand {
    jpeg_compress_struct ci{};
    TSprung fehler;
    TZiel ziel;
    bool kaputt = false;
    // Frees libjpeg's memory when the sheet is dropped, also after a failure halfway.
    ~TZustand() { jpeg_destroy_compress(&ci); }
};

namespace {

// Between setjmp and the return no object with a destructor.
bool anfangen(jpeg_compress_struct &ci, TSprung &f, TZiel &ziel, int w, int h)
{
    // Each helper sets its own jump point, so a longjmp from libjpeg returns into a frame that is
    // still alive; setjmp gives nonzero after the jump.
    if (setjmp(f.sprung))
        return false;
    jpeg_create_compress(&ci);
    ci.dest = &ziel.pub;
    ci.image_width = static_cast<JDIMENSION>(w);
    ci.image_height = static_cast<JDIMENSION>(h);
    // Four bytes a pixel as in RGB32, which lies in memory as B,G,R,X on little-endian and X,R,G,B
    // on big-endian, so the rows go in without conversion.
    ci.input_components = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    ci.in_color_space = JCS_EXT_BGRX;
#else
    ci.in_color_space = JCS_EXT_XRGB;
#endif
    jpeg_set_defaults(&ci);
    jpeg_set_quality(&ci, TBlattJpeg::Qualitaet, TRUE);
    jpeg_start_compress(&ci, TRUE);
    return true;
}

bool schreibenZeilen(jpeg_compress_struct &ci, TSprung &f, JSAMPROW *zeilen, int anzahl)
{
    if (setjmp(f.sprung))
        return false;
    for (int i = 0; i < anzahl; ++i)
        jpeg_write_scanlines(&ci, &zeilen[i], 1);
    return true;
}

bool beenden(jpeg_compress_struct &ci, TSprung &f)
{
    if (setjmp(f.sprung))
        return false;
    jpeg_finish_compress(&ci);
    return true;
}

} // namespace

TBlattJpeg::TBlattJpeg(int Breite, int Hoehe) : d(std::make_unique<TZustand>())
{
    d->ci.err = jpeg_std_error(&d->fehler.pub);
    d->fehler.pub.error_exit = sprungAus;
    d->fehler.pub.emit_message = still;
    d->ziel.puffer.resize(64 * 1024);
    d->ziel.pub.init_destination = zielStart;
    d->ziel.pub.empty_output_buffer = zielVoll;
    d->ziel.pub.term_destination = zielEnde;
    // A width or height of zero or less never starts compression and throws like a failure inside
    // libjpeg.
    if (Breite <= 0 || Hoehe <= 0 || !anfangen(d->ci, d->fehler, d->ziel, Breite, Hoehe))
        throw std::bad_alloc();
}

TBlattJpeg::~TBlattJpeg() = default;

void TBlattJpeg::Zeilen(const QImage &Bild, int X, int Ab, int Anzahl)
{
    // Once a longjmp has left the compressor halfway, kaputt keeps any further row from reaching
    // it; the range checks keep every row pointer inside Bild.
    if (d->kaputt || Bild.format() != QImage::Format_RGB32 || X < 0
        || X + static_cast<int>(d->ci.image_width) > Bild.width() || Ab < 0 || Ab + Anzahl > Bild.height())
        throw std::bad_alloc();
    std::vector<JSAMPROW> zeilen(static_cast<std::size_t>(std::max(0, Anzahl)));
    for (int i = 0; i < Anzahl; ++i)
        zeilen[static_cast<std::size_t>(i)] = const_cast<JSAMPROW>(Bild.constScanLine(Ab + i) + std::size_t(X) * 4);
    if (!schreibenZeilen(d->ci, d->fehler, zeilen.data(), Anzahl)) {
        d->kaputt = true;
        throw std::bad_alloc();
    }
}

QByteArray TBlattJpeg::Fertig()
{
    // Until next_scanline reaches image_height not every row has come, so no JPEG is finished.
    if (d->kaputt || d->ci.next_scanline != d->ci.image_height || !beenden(d->ci, d->fehler)) {
        d->kaputt = true;
        throw std::bad_alloc();
    }
    // Only laenge bytes are copied, not the buffer's unused tail.
    return QByteArray(reinterpret_cast<const char *>(d->ziel.puffer.data()), static_cast<qsizetype>(d->ziel.laenge));
}

// ---- the PDF -------------------------------------------------------------------

namespace {

constexpr int kInfo = 4;
// 72 points and 254 tenths of a millimetre make an inch, so 254 units give 72 pt.
constexpr double kPunkteJeEinheit = 72.0 / 254.0;

} // namespace

TBlattPdf::TBlattPdf(QIODevice &Ziel, QSizeF SeitePt, QPointF UrsprungPt, QString Titel, QString Ersteller)
    : m_datei(Ziel, SeitePt, kInfo), m_seitePt(SeitePt), m_ursprungPt(UrsprungPt), m_titel(std::move(Titel)),
      m_ersteller(std::move(Ersteller))
{
}

void TBlattPdf::Beginnen() { m_datei.Anfangen("1.4", m_titel, m_ersteller); }

int TBlattPdf::Bild(QSize Groesse, const QByteArray &Jpeg)
{
    const int nr = m_datei.NeuesObjekt();
    // Drawn smooth, as the painter of the other prints draws pictures.
    m_datei.ObjektSchreiben(nr, "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(Groesse.width()) + " /Height "
                            + QByteArray::number(Groesse.height())
                            + " /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /DCTDecode /Interpolate true"
                              " /Length "
                            + QByteArray::number(Jpeg.size()) + " >>\nstream\n" + Jpeg + "\nendstream");
    return nr;
}

int TBlattPdf::Inhalt(const TSeitenInhalt &Seite, int Bild, const QColor &Farbe, int Dicke)
{
    // Scales units to points, flips y and moves the origin to the printable area's top-left
    // corner: a page 842 pt high with the origin 20 pt down puts y = 0 at 822.
    QByteArray z = "q " + PdfZahlen({kPunkteJeEinheit, 0, 0, -kPunkteJeEinheit, m_ursprungPt.x(),
                                     m_seitePt.height() - m_ursprungPt.y()})
                   + " cm\n";
    if (Seite.MitBild && Bild > 0) {
        // The unit square of the image onto the picture's rectangle, its first row on top.
        const TRect &b = Seite.Bild;
        // Swapped edges still give a positive width and height.
        const double x0 = std::min(b.Left, b.Right), x1 = std::max(b.Left, b.Right);
        const double y0 = std::min(b.Top, b.Bottom), y1 = std::max(b.Top, b.Bottom);
        // The unit square's y = 0 goes to y1 and y = 1 to y0, the top, where PDF puts an image's
        // first row.
        z += "q " + PdfZahlen({x1 - x0, 0, 0, -(y1 - y0), x0, y1}) + " cm /Im0 Do Q\n";
    }
    z += SeitenLinienPdf(Seite, Farbe, Dicke);
    z += "Q\n";
    const int nr = m_datei.NeuesObjekt();
    // Length counts exactly the bytes of z, its final newline included.
    m_datei.ObjektSchreiben(nr, "<< /Length " + QByteArray::number(z.size()) + " >>\nstream\n" + z + "endstream");
    return nr;
}

void TBlattPdf::Seite(int Inhalt, int Bild)
{
    // The /Im0 resource only when a picture exists, the name the content stream draws.
    m_datei.Seite(Bild > 0 ? "/Im0 " + QByteArray::number(Bild) + " 0 R" : QByteArray(), Inhalt);
}

void TBlattPdf::Abschliessen() { m_datei.Abschliessen(); }
