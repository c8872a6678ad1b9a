#include "poster/PngKopf.h"

#include <QIODevice>
#include <QtEndian>

bool TPngKopf::Durchreichbar() const
{
    if (Breite <= 0 || Hoehe <= 0 || Zeilensprung || Transparenz || Exif || Daten.empty()) return false;
    switch (Farbtyp) {
    case 0: return Bits == 1 || Bits == 2 || Bits == 4 || Bits == 8;
    case 2: return Bits == 8;
    case 3:
        return (Bits == 1 || Bits == 2 || Bits == 4 || Bits == 8) && !Palette.isEmpty() && Palette.size() % 3 == 0
               && Palette.size() / 3 <= (1 << Bits);
    default: return false;
    }
}

qint64 TPngKopf::Datenlaenge() const
{
    qint64 n = 0;
    for (const auto &d : Daten) n += d.second;
    return n;
}

std::optional<TPngKopf> PngKopfLesen(QIODevice &datei)
{
    if (!datei.seek(0) || datei.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8)) return std::nullopt;
    TPngKopf k;
    bool ihdr = false;
    for (;;) {
        const QByteArray kopf = datei.read(8);
        if (kopf.size() != 8) return std::nullopt; // no IEND
        const quint32 laenge = qFromBigEndian<quint32>(kopf.constData());
        const QByteArray typ = kopf.mid(4, 4);
        if (laenge > 0x7FFFFFFFu) return std::nullopt;
        const qint64 ab = datei.pos();
        if (!ihdr && typ != "IHDR") return std::nullopt;
        if (typ == "IHDR" || typ == "PLTE") {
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
            } else if (typ == "IEND") {
                return k;
            }
            if (!datei.seek(ab + laenge)) return std::nullopt;
        }
        if (datei.skip(4) != 4) return std::nullopt; // CRC: libpng checked it when the picture was loaded
    }
}
