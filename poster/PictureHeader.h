#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

class QIODevice;

// What a picture file declares about itself, read from its header by our own
// code before any decoder runs: its kind by the signature, its size, and how
// many pixels one byte of it can carry at most at the format's best
// compression. A file that claims more pixels than its bytes can hold is
// damaged, however much memory there is.
struct TJpegKopf;

namespace bildkopf {

enum class TArt { Unbekannt, Png, Jpeg, Gif, Bmp, Ico, Tiff, Webp, Gzip, Xml, Wmf, Emf };

// The kind by the first bytes (12 are enough).
TArt ArtVon(QByteArrayView anfang);

// Raster kinds an SVG may embed as data: URI; no vector document among them.
bool IstRaster(TArt art);

struct TKopf {
    TArt Art = TArt::Unbekannt;
    std::int64_t Breite = 0; // 0: the header does not say
    std::int64_t Hoehe = 0;
    // Upper bound of pixels per byte of Datenbytes; 0: the format sets none
    // (TIFF, WebP, run-length bitmaps, arithmetic-coded JPEG).
    double PunkteJeByte = 0;
    // Bytes that carry the picture: the whole file, or an icon's entry.
    std::int64_t Datenbytes = 0;
};

// Reads the header of the picture in the device (seekable, at any position).
// For an icon it describes the picture the decoder reads: entry 0. A JPEG's
// marker header the caller has read already (strictly) is taken as it is.
TKopf KopfLesen(QIODevice &datei, const TJpegKopf *Jpeg = nullptr);

// Largest pixel count per file byte for a format known only by its
// extension (Targa, the portable anymaps, X bitmaps): 0 for none.
double PunkteJeByteNachEndung(const QString &endung);

// The orientation tag (1..8) of a TIFF-structured EXIF block (with or
// without its "Exif" prefix), 0 when it has none.
int ExifOrientierung(QByteArray tiff);

// Whether Datenbytes can hold Breite x Hoehe pixels at all.
bool Plausibel(const TKopf &kopf);

} // namespace bildkopf
