/*
 * Walks a WebP file's RIFF chunks to find its EXIF orientation tag or the kind of its first image
 * chunk, and turns and mirrors a decoded picture as an orientation tag says. Both readers start at
 * byte 12, past the RIFF header, and give up after 64 chunks, at a short read or a failed seek.
 * Each chunk header is a four-byte name followed by its data length as a little-endian 32-bit
 * number.
 */
#include "poster/Ausrichtung.h"

#include "poster/PictureHeader.h"

#include <QTransform>
#include <QtEndian>

namespace ladung {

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
        // Chunk data are padded to an even length: a length of 5 skips 6 bytes.
        if (!f.seek(f.pos() + laenge + (laenge & 1)))
            return 0;
    }
    return 0;
}

bool webpVerlustfrei(QFile &f)
{
    if (!f.seek(0) || f.read(12).mid(8, 4) != "WEBP")
        return false;
    for (int n = 0; n < 64; ++n) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8)
            return false;
        if (chunk.startsWith("VP8L"))
            return true;
        // A lossy image chunk or an animation frame before any VP8L chunk means the picture is not
        // lossless.
        if (chunk.startsWith("VP8 ") || chunk.startsWith("ANMF"))
            return false;
        const quint32 laenge = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (!f.seek(f.pos() + laenge + (laenge & 1)))
            return false;
    }
    return false;
}

QImage ausrichten(QImage bild, int tag)
{
    QTransform viertel;
    viertel.rotate(90);
    switch (tag) {
    case 2: return bild.mirrored(true, false);
    case 3: return bild.mirrored(true, true);
    case 4: return bild.mirrored(false, true);
    // Tag 5 is the transpose: turned clockwise, pixel (x, y) goes to (h − 1 − y, x), and the
    // mirror then puts it at (y, x).
    case 5: return bild.transformed(viertel).mirrored(true, false);
    case 6: return bild.transformed(viertel);
    case 7: return bild.transformed(viertel).mirrored(false, true);
    // Tag 8 is a quarter turn counterclockwise.
    case 8: return bild.transformed(QTransform().rotate(-90));
    default: return bild;
    }
}

} // namespace ladung
