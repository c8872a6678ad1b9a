#include "poster/PictureHeader.h"

#include "poster/JpegKopf.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>

namespace bildkopf {

namespace {

// Deflate's best: a 258-byte match in two one-bit codes, 1032 bytes a byte.
constexpr double DeflateFaktor = 1032.0;
// LZW codes of GIF name strings of at most 4096 pixels in no fewer than 3 bits.
constexpr double GifPunkteJeByte = 4096.0 * 8.0 / 3.0;
// Huffman-coded JPEG spends at least one bit per 8 x 8 block on its DC value.
constexpr double JpegPunkteJeByte = 64.0 * 8.0;

quint16 le16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 le32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 les32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<qint32>(b.constData() + at); }
quint32 be32(const QByteArray &b, qsizetype at) { return qFromBigEndian<quint32>(b.constData() + at); }

QByteArray lesen(QIODevice &d, qint64 ab, qint64 n)
{
    if (ab < 0 || ab > d.size() || !d.seek(ab))
        return {};
    return d.read(n);
}

// IHDR: width, height, bit depth, colour type.
bool pngKopf(const QByteArray &b, TKopf &k)
{
    if (b.size() < 26 || !b.startsWith("\x89PNG\r\n\x1a\n") || b.mid(12, 4) != "IHDR")
        return false;
    k.Art = TArt::Png;
    k.Breite = be32(b, 16);
    k.Hoehe = be32(b, 20);
    const int tiefe = quint8(b[24]);
    int kanaele = 1;
    switch (quint8(b[25])) {
    case 2: kanaele = 3; break;
    case 4: kanaele = 2; break;
    case 6: kanaele = 4; break;
    default: kanaele = 1; break; // grey or palette
    }
    const int bits = std::max(1, tiefe * kanaele);
    k.PunkteJeByte = DeflateFaktor * 8.0 / bits;
    return true;
}

// Bitmap info header (also inside an icon, where the height counts the mask too).
bool bmpInfo(const QByteArray &b, qsizetype at, bool imIcon, TKopf &k)
{
    if (b.size() < at + 16)
        return false;
    const quint32 groesse = le32(b, at);
    std::int64_t breite, hoehe;
    int bits;
    quint32 kompression = 0;
    if (groesse == 12) { // OS/2
        breite = le16(b, at + 4);
        hoehe = le16(b, at + 6);
        bits = le16(b, at + 10);
    } else if (groesse >= 40 && b.size() >= at + 20) {
        breite = les32(b, at + 4);
        hoehe = les32(b, at + 8);
        bits = le16(b, at + 14);
        kompression = le32(b, at + 16);
    } else {
        return false;
    }
    k.Art = imIcon ? TArt::Ico : TArt::Bmp;
    k.Breite = breite < 0 ? -breite : breite;
    k.Hoehe = hoehe < 0 ? -hoehe : hoehe;
    if (imIcon)
        k.Hoehe /= 2; // colour rows and the AND mask
    bits = std::max(1, bits);
    if (kompression == 0 || kompression == 3 || kompression == 6)
        k.PunkteJeByte = 8.0 / (bits + (imIcon ? 1 : 0));
    else
        k.PunkteJeByte = 0; // run lengths may end the picture early
    return true;
}

// Size and coding from the frame header, by the same marker reader the print
// uses, in its nachsichtig first look.
// A header the strict reader accepted has the frame the first look would
// find: it stops at the same, only, frame header.
void jpegKopf(QIODevice &d, TKopf &k, const TJpegKopf *gelesen)
{
    k.Art = TArt::Jpeg;
    std::optional<TJpegKopf> j;
    if (gelesen)
        j = *gelesen;
    else if (d.seek(0))
        j = JpegKopfLesen(d, TJpegLesart::Nachsichtig);
    if (!j)
        return;
    k.Hoehe = j->Hoehe;
    k.Breite = j->Breite;
    // Arithmetic coding has no such floor.
    k.PunkteJeByte = j->Arithmetisch ? 0 : JpegPunkteJeByte;
}

} // namespace

TArt ArtVon(QByteArrayView a)
{
    const auto beginnt = [&](const char *sig, qsizetype n) {
        return a.size() >= n && std::equal(sig, sig + n, a.data());
    };
    if (beginnt("\x89PNG\r\n\x1a\n", 8)) return TArt::Png;
    if (beginnt("\xff\xd8\xff", 3)) return TArt::Jpeg;
    if (beginnt("GIF87a", 6) || beginnt("GIF89a", 6)) return TArt::Gif;
    if (beginnt("BM", 2) && a.size() >= 14) return TArt::Bmp;
    if (beginnt("\0\0\1\0", 4) || beginnt("\0\0\2\0", 4)) return TArt::Ico;
    if (beginnt("II*\0", 4) || beginnt("MM\0*", 4)) return TArt::Tiff;
    if (beginnt("RIFF", 4) && a.size() >= 12 && QByteArrayView(a.data() + 8, 4) == "WEBP") return TArt::Webp;
    if (beginnt("\x1f\x8b", 2)) return TArt::Gzip;
    if (beginnt("\xd7\xcd\xc6\x9a", 4) || beginnt("\1\0\x09\0", 4) || beginnt("\2\0\x09\0", 4)) return TArt::Wmf;
    if (beginnt("\1\0\0\0", 4) && a.size() >= 44 && QByteArrayView(a.data() + 40, 4) == " EMF") return TArt::Emf;
    // XML may open with a byte-order mark and white space.
    qsizetype i = beginnt("\xef\xbb\xbf", 3) ? 3 : 0;
    while (i < a.size() && (a[i] == ' ' || a[i] == '\t' || a[i] == '\r' || a[i] == '\n'))
        ++i;
    if (i < a.size() && a[i] == '<') return TArt::Xml;
    return TArt::Unbekannt;
}

bool IstRaster(TArt art)
{
    switch (art) {
    case TArt::Png: case TArt::Jpeg: case TArt::Gif: case TArt::Bmp: case TArt::Tiff: case TArt::Webp:
        return true;
    default:
        return false;
    }
}

TKopf KopfLesen(QIODevice &d, const TJpegKopf *Jpeg)
{
    TKopf k;
    const qint64 groesse = d.size();
    k.Datenbytes = groesse;
    const QByteArray b = lesen(d, 0, 64);
    k.Art = ArtVon(b);
    switch (k.Art) {
    case TArt::Png:
        pngKopf(b, k);
        break;
    case TArt::Jpeg:
        jpegKopf(d, k, Jpeg);
        break;
    case TArt::Gif:
        if (b.size() >= 10) {
            k.Breite = le16(b, 6);
            k.Hoehe = le16(b, 8);
            k.PunkteJeByte = GifPunkteJeByte;
        }
        break;
    case TArt::Bmp:
        bmpInfo(b, 14, false, k);
        break;
    case TArt::Ico: {
        // Entry 0 of the directory: its bytes and where they lie.
        if (b.size() < 22 || le16(b, 4) == 0)
            break;
        const qint64 bytes = le32(b, 6 + 8);
        const qint64 ab = le32(b, 6 + 12);
        const QByteArray bild = lesen(d, ab, 64);
        k.Datenbytes = std::clamp<qint64>(groesse - ab, 0, bytes);
        if (!pngKopf(bild, k))
            bmpInfo(bild, 0, true, k);
        k.Art = TArt::Ico;
        break;
    }
    default:
        break;
    }
    return k;
}

// The orientation tag (1..8) of a TIFF-structured EXIF block, 0 when it
// has none.
int ExifOrientierung(QByteArray tiff)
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

double PunkteJeByteNachEndung(const QString &e)
{
    if (e == u"pbm" || e == u"pgm" || e == u"ppm" || e == u"xbm" || e == u"xpm" || e == u"wbmp")
        return 8.0; // one bit a pixel at best, text formats far less
    if (e == u"tga")
        return 128.0 / 2.0; // a run of 128 one-byte pixels in two bytes
    return 0;
}

bool Plausibel(const TKopf &k)
{
    if (k.PunkteJeByte <= 0 || k.Breite <= 0 || k.Hoehe <= 0)
        return true;
    const long double punkte = static_cast<long double>(k.Breite) * static_cast<long double>(k.Hoehe);
    return punkte <= static_cast<long double>(k.PunkteJeByte) * static_cast<long double>(std::max<std::int64_t>(k.Datenbytes, 0));
}

} // namespace bildkopf
