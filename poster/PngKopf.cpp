/*
 * Reads a PNG's chunk layout without decoding its picture: header fields, palette, where the IDAT
 * data lie, and a checked colour profile. PngKopfLesen walks the chunks once from the signature to
 * IEND and records where each IDAT payload starts and how long it is. IndizesPruefen then inflates
 * those same ranges again from the same device, so it needs the header PngKopfLesen returned for
 * that device. Durchreichbar judges the gathered fields, and IndexAusserhalb is set only by
 * IndizesPruefen. Durchreichbar accepts only non-interlaced 8-bit RGB, and grey or palette data at
 * 1, 2, 4 or 8 bits.
 */
#include "poster/PngKopf.h"

#include "poster/IccProfil.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include <zlib.h>

bool TPngKopf::Durchreichbar() const
{
    // Interlacing, tRNS, eXIf, an out-of-range palette index or no IDAT at all each refuse the
    // file before its colour type is looked at.
    if (Breite <= 0 || Hoehe <= 0 || Zeilensprung || Transparenz || Exif || IndexAusserhalb || Daten.empty())
        return false;
    switch (Farbtyp) {
    case 0: return Bits == 1 || Bits == 2 || Bits == 4 || Bits == 8;
    case 2: return Bits == 8;
    case 3:
        // The palette must be whole RGB triples, with no more entries than Bits can address: at 4
        // bits, at most 16 entries (48 bytes).
        return (Bits == 1 || Bits == 2 || Bits == 4 || Bits == 8) && !Palette.isEmpty() && Palette.size() % 3 == 0
               && Palette.size() / 3 <= (1 << Bits);
    default: return false;
    }
}

qint64 TPngKopf::Datenlaenge() const
{
    qint64 n = 0;
    // Only the payloads are counted, without chunk headers or CRCs.
    for (const auto &d : Daten) n += d.second;
    return n;
}

namespace {

// PNG's filters on one row, one byte a pixel step (what palette rows have).
void entfiltern(int filter, uchar *zeile, const uchar *vorige, qint64 n)
{
    // Filter 0 and unknown filters leave the row as it is. Bytes left of the row's start count as
    // 0.
    for (qint64 i = 0; i < n; ++i) {
        const int a = i > 0 ? zeile[i - 1] : 0;
        const int b = vorige[i];
        const int c = i > 0 ? vorige[i - 1] : 0;
        int x = 0;
        switch (filter) {
        case 1: x = a; break;
        case 2: x = b; break;
        case 3: x = (a + b) / 2; break;
        case 4: {
            // Paeth with a=10, b=20, c=15: p=15, pa=5, pb=5, pc=0, so c is taken.
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            x = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            break;
        }
        default: break;
        }
        // The sum wraps modulo 256, as PNG's filter arithmetic requires.
        zeile[i] = uchar(zeile[i] + x);
    }
}

// The profile in an iCCP chunk: its name, a zero, method 0 and the zlib
// data. Unpacked to no more than a profile can sensibly hold.
QByteArray iccEntpacken(const QByteArray &chunk)
{
    constexpr qsizetype kGrenze = 16 << 20;
    const qsizetype ende = chunk.indexOf('\0');
    // The name must be 1 to 79 bytes, followed by compression method 0.
    if (ende < 1 || ende > 79 || ende + 2 > chunk.size() || chunk[ende + 1] != 0) return {};
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    std::unique_ptr<z_stream, decltype(&inflateEnd)> halter(&z, &inflateEnd);
    QByteArray ein = chunk.mid(ende + 2);
    z.next_in = reinterpret_cast<Bytef *>(ein.data());
    z.avail_in = uInt(ein.size());
    QByteArray aus;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        // A profile that reaches 16 MiB before its stream ends is refused, not cut.
        if (aus.size() >= kGrenze) return {};
        const qsizetype alt = aus.size();
        // The output grows in 64 KiB steps up to the limit.
        aus.resize(std::min<qsizetype>(kGrenze, alt + (64 << 10)));
        z.next_out = reinterpret_cast<Bytef *>(aus.data() + alt);
        z.avail_out = uInt(aus.size() - alt);
        rc = inflate(&z, Z_NO_FLUSH);
        aus.resize(aus.size() - z.avail_out);
        if (rc != Z_OK && rc != Z_STREAM_END) return {};
        // All the input is consumed and room is left, yet the stream has not ended: the data are
        // truncated.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) return {}; // cut short
    }
    return aus;
}

} // namespace

void TPngKopf::IndizesPruefen(QIODevice &datei)
{
    const int eintraege = int(Palette.size() / 3);
    // Outside these cases the check is skipped. For example, a full palette cannot be indexed past
    // its end, and IndexAusserhalb keeps its value.
    if (Farbtyp != 3 || Zeilensprung || Bits < 1 || Bits > 8 || eintraege >= (1 << Bits)) return;
    // Every early return below (seek, read or zlib failure, too many rows, a bad index) therefore
    // leaves the picture marked.
    IndexAusserhalb = true; // until every row has been seen
    // For example, 5 pixels at 2 bits make (10+7)/8 = 2 bytes.
    const qint64 bytes = (qint64(Breite) * Bits + 7) / 8;
    // zeile has one extra byte for the filter type. vorige starts as zeros, the row above the
    // first row.
    std::vector<uchar> zeile(std::size_t(bytes) + 1), vorige(std::size_t(bytes), 0);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return;
    std::unique_ptr<z_stream, decltype(&inflateEnd)> halter(&z, &inflateEnd);
    qint64 zeilen = 0;
    std::size_t gefuellt = 0;
    int rc = Z_OK;
    QByteArray block;
    for (const auto &[ab, laenge] : Daten) {
        if (!datei.seek(ab)) return;
        for (qint64 rest = laenge; rest > 0 && rc != Z_STREAM_END;) {
            block = datei.read(std::min<qint64>(rest, 1 << 16));
            if (block.isEmpty()) return;
            rest -= block.size();
            z.next_in = reinterpret_cast<Bytef *>(block.data());
            z.avail_in = uInt(block.size());
            // Until the input is used up and zlib holds no finished row back.
            for (;;) {
                z.next_out = zeile.data() + gefuellt;
                z.avail_out = uInt(zeile.size() - gefuellt);
                rc = inflate(&z, Z_NO_FLUSH);
                // Z_BUF_ERROR only means no progress could be made with these buffers, so it is
                // not a failure.
                if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return;
                gefuellt = zeile.size() - z.avail_out;
                if (gefuellt < zeile.size()) {
                    if (z.avail_in == 0 || rc == Z_STREAM_END) break;
                    continue;
                }
                if (zeilen == Hoehe) return; // more rows than the picture has
                entfiltern(zeile[0], zeile.data() + 1, vorige.data(), bytes);
                const uchar *p = zeile.data() + 1;
                for (qint64 x = 0; x < Breite; ++x) {
                    const qint64 bit = x * Bits;
                    // Pixels are packed from the high bit down. At 2 bits, x=3 is bit 6, shifted
                    // by 8-2-6 = 0 and masked with 3.
                    const int index = (p[bit / 8] >> (8 - Bits - bit % 8)) & ((1 << Bits) - 1);
                    if (index >= eintraege) return;
                }
                std::copy(zeile.begin() + 1, zeile.end(), vorige.begin());
                gefuellt = 0;
                ++zeilen;
            }
        }
    }
    // A stream that ends with fewer rows than Hoehe stays marked.
    IndexAusserhalb = zeilen != Hoehe;
}

std::optional<TPngKopf> PngKopfLesen(QIODevice &datei)
{
    // The result is empty on a wrong signature, IHDR not first, bad lengths, an interrupted IDAT
    // run or a missing IEND.
    if (!datei.seek(0) || datei.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8)) return std::nullopt;
    TPngKopf k;
    bool ihdr = false;
    bool iccGesehen = false;
    for (;;) {
        const QByteArray kopf = datei.read(8);
        if (kopf.size() != 8) return std::nullopt; // no IEND
        const quint32 laenge = qFromBigEndian<quint32>(kopf.constData());
        const QByteArray typ = kopf.mid(4, 4);
        if (laenge > 0x7FFFFFFFu) return std::nullopt;
        const qint64 ab = datei.pos();
        if (!ihdr && typ != "IHDR") return std::nullopt;
        if (typ == "IHDR" || typ == "PLTE") {
            // 768 bytes is 256 palette triples, more than enough for the 13-byte IHDR too.
            if (laenge > 768) return std::nullopt;
            const QByteArray d = datei.read(laenge);
            if (d.size() != qint64(laenge)) return std::nullopt;
            if (typ == "IHDR") {
                if (ihdr || laenge != 13) return std::nullopt;
                ihdr = true;
                const auto *p = reinterpret_cast<const uchar *>(d.constData());
                const quint32 w = qFromBigEndian<quint32>(p), h = qFromBigEndian<quint32>(p + 4);
                if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
                k.Breite = int(w);
                k.Hoehe = int(h);
                k.Bits = p[8];
                k.Farbtyp = p[9];
                if (p[10] != 0 || p[11] != 0) return std::nullopt; // unknown compression or filter method
                k.Zeilensprung = p[12] != 0;
            } else {
                k.Palette = d;
            }
        } else {
            if (typ == "IDAT") {
                // One run of IDAT chunks holds the zlib stream.
                if (!k.Daten.empty() && k.Daten.back().first + k.Daten.back().second + 12 != ab) return std::nullopt;
                k.Daten.emplace_back(ab, laenge);
            } else if (typ == "tRNS") {
                k.Transparenz = true;
            } else if (typ == "eXIf") {
                k.Exif = true;
            } else if (typ == "iCCP" && !iccGesehen && laenge <= (16u << 20)) {
                // The first one counts, as for the decoder.
                iccGesehen = true;
                const QByteArray d = datei.read(laenge);
                if (d.size() != qint64(laenge)) return std::nullopt;
                // Grey types 0 and 4 need a one-component profile, all others three. IHDR has come
                // first, so Farbtyp is known here.
                const int komponenten = k.Farbtyp == 0 || k.Farbtyp == 4 ? 1 : 3;
                k.Icc = iccEntpacken(d);
                if (IccKomponenten(k.Icc) != komponenten) k.Icc.clear();
            } else if (typ == "IEND") {
                return k;
            }
            // Skips the payload of every chunk in this branch that was not read, and of the
            // profile just read.
            if (!datei.seek(ab + laenge)) return std::nullopt;
        }
        if (datei.skip(4) != 4) return std::nullopt; // CRC: libpng checked it when the picture was loaded
    }
}
