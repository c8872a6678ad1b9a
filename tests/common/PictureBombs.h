#pragma once

// Small files that cost a decoder far more than their size suggests, made
// at test time.
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <utility>
#include <vector>
#include <zlib.h>

// The scans of a JPEG: start of each SOS marker and end of its entropy-coded data.
inline std::vector<std::pair<qsizetype, qsizetype>> JpegScanBereiche(const QByteArray &d)
{
    std::vector<std::pair<qsizetype, qsizetype>> scans;
    qsizetype i = 2;
    while (i + 4 <= d.size() && uchar(d[i]) == 0xFF) {
        const uchar m = uchar(d[i + 1]);
        if (m == 0xD9) break;
        qsizetype j = i + 2 + ((uchar(d[i + 2]) << 8) | uchar(d[i + 3]));
        if (m == 0xDA) {
            while (j + 1 < d.size() && !(uchar(d[j]) == 0xFF && d[j + 1] != 0 && (uchar(d[j + 1]) < 0xD0 || uchar(d[j + 1]) > 0xD7)))
                ++j;
            scans.emplace_back(i, j);
        }
        i = j;
    }
    return scans;
}

// A progressive JPEG of Seite x Seite grey pixels whose smallest refinement
// scan is repeated Wiederholungen times before the end marker: each repeat
// is a few dozen bytes and costs the decoder a pass over every block.
inline QByteArray JpegScanBombe(int Seite, int Wiederholungen)
{
    QImage bild(Seite, Seite, QImage::Format_RGB32);
    bild.fill(QColor(128, 128, 128));
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        QImageWriter w(&b, "jpeg");
        w.setProgressiveScanWrite(true);
        w.write(bild);
    }
    const auto scans = JpegScanBereiche(jpeg);
    if (scans.size() < 2) return {};
    auto klein = scans[1];
    for (std::size_t k = 1; k < scans.size(); ++k)
        if (scans[k].second - scans[k].first < klein.second - klein.first) klein = scans[k];
    const QByteArray wiederholt = jpeg.mid(klein.first, klein.second - klein.first).repeated(Wiederholungen);
    return jpeg.insert(scans.back().second, wiederholt);
}

// A 1-bit TIFF of Seite x Seite white pixels in CCITT Group 4: every row is
// one bit (the row above repeats), so 40000 rows take 5 KB.
inline QByteArray TiffG4Bombe(quint32 Seite)
{
    QByteArray daten(int((Seite + 7) / 8), char(0xFF));
    daten += QByteArray::fromHex("001001"); // end of facsimile block
    QByteArray t("II*\0", 4);
    const auto u16 = [&t](quint16 v) { t += char(v & 0xFF); t += char(v >> 8); };
    const auto u32 = [&](quint32 v) { u16(quint16(v & 0xFFFF)); u16(quint16(v >> 16)); };
    const quint32 ifd = 8;
    const quint16 eintraege = 8;
    const quint32 datenAb = ifd + 2 + eintraege * 12 + 4;
    u32(ifd);
    u16(eintraege);
    const auto eintrag = [&](quint16 tag, quint16 typ, quint32 wert) {
        u16(tag);
        u16(typ);
        u32(1);
        if (typ == 3) {
            u16(quint16(wert));
            u16(0);
        } else {
            u32(wert);
        }
    };
    eintrag(256, 4, Seite);           // width
    eintrag(257, 4, Seite);           // height
    eintrag(258, 3, 1);               // bits per sample
    eintrag(259, 3, 4);               // Group 4
    eintrag(262, 3, 0);               // white is zero
    eintrag(273, 4, datenAb);         // strip offset
    eintrag(278, 4, Seite);           // one strip
    eintrag(279, 4, quint32(daten.size()));
    u32(0);
    return t + daten;
}

// A 1-bit grey PNG of Seite x Seite black pixels: zeros that deflate packs
// a thousandfold (20000² in some 50 KB).
inline QByteArray PngBombe(quint32 Seite)
{
    const auto chunk = [](const char *typ, const QByteArray &d) {
        QByteArray c(4, '\0');
        qToBigEndian<quint32>(quint32(d.size()), c.data());
        const QByteArray rumpf = QByteArray(typ, 4) + d;
        QByteArray crc(4, '\0');
        qToBigEndian<quint32>(quint32(::crc32(0, reinterpret_cast<const Bytef *>(rumpf.constData()), uInt(rumpf.size()))),
                              crc.data());
        return c + rumpf + crc;
    };
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(Seite, ihdr.data());
    qToBigEndian<quint32>(Seite, ihdr.data() + 4);
    ihdr[8] = 1; // bit depth, grey
    // Row by row through deflate: the raw rows are never held whole.
    z_stream z{};
    deflateInit(&z, 9);
    const QByteArray zeile(int((Seite + 7) / 8 + 1), '\0');
    QByteArray aus;
    QByteArray block(1 << 16, '\0');
    for (quint32 y = 0; y <= Seite; ++y) {
        const bool ende = y == Seite;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeile.constData()));
        z.avail_in = ende ? 0 : uInt(zeile.size());
        int rc;
        do {
            z.next_out = reinterpret_cast<Bytef *>(block.data());
            z.avail_out = uInt(block.size());
            rc = deflate(&z, ende ? Z_FINISH : Z_NO_FLUSH);
            aus.append(block.constData(), block.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0 || (ende && rc != Z_STREAM_END));
    }
    deflateEnd(&z);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", aus) + chunk("IEND", {});
}
