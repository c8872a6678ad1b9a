#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

class QIODevice;

// What a JPEG file's markers say up to its first scan: enough to decide
// whether its bytes can go into a PDF as they are (DCTDecode) and how a
// page has to place them. Read by our own code; nothing is decoded.
struct TJpegKopf {
    int Breite = 0;            // stored pixels, before the orientation tag
    int Hoehe = 0;
    int Komponenten = 0;       // 1 grey, 3 YCbCr/RGB, 4 CMYK/YCCK
    int Bits = 0;              // sample precision
    int SofMarker = 0;         // 0xC0..0xCF
    bool Progressiv = false;
    bool Arithmetisch = false;
    bool Jfif = false;         // APP0 "JFIF" present (the decoder then reads three components as YCbCr)
    bool Adobe = false;        // APP14 "Adobe" present
    int AdobeTransform = -1;   // 0 none (RGB/CMYK), 1 YCbCr, 2 YCCK
    bool KomponentenRgb = false; // component ids 'R','G','B'
    int Orientierung = 1;      // EXIF orientation tag, 1..8
    int ExifBloecke = 0;       // APP1 "Exif" segments
    // The embedded colour profile (APP2 "ICC_PROFILE" pieces joined in
    // their order); empty without one, or when its pieces do not fit
    // together or it does not describe the picture's components.
    QByteArray Icc;

    // A PDF reader decodes these bytes to the same picture as the loader:
    // 8-bit Huffman-coded (baseline, extended or progressive), grey, YCbCr,
    // Adobe RGB or Adobe CMYK/YCCK, one unambiguous orientation tag, and
    // no markers that the decoder and a PDF reader weigh differently.
    bool Durchreichbar() const;
    // The picture as the loader turns it (width and height swapped for the
    // tags that turn by a quarter).
    QSize Ausgerichtet() const;
};

// How closely JpegKopfLesen looks. Nachsichtig is the first look at a file
// whose signature said JPEG: it stops at the frame header and passes over
// what a decoder passes over too (a stray start marker, the bytes after a
// zero marker); only size and frame marker are filled in. Streng reads
// every marker up to the first scan and refuses anything doubtful, as the
// decision to print the file's own bytes needs.
enum class TJpegLesart { Nachsichtig, Streng };

// Reads the markers from the device's current position (the start marker
// included). Empty when the data is no JPEG or its header is damaged.
std::optional<TJpegKopf> JpegKopfLesen(QIODevice &datei, TJpegLesart Lesart = TJpegLesart::Streng);

// Scans a JPEG may have. Each scan of a progressive file costs a pass over
// all its blocks, whatever few bytes it takes: a small file with thousands
// of repeated refinement scans keeps a decoder busy for minutes. Real
// photos have a dozen at most; encoders' custom scripts stay far below this.
constexpr int JpegMaxScans = 256;

// The scans (SOS markers before the end marker) of the JPEG from the
// device's start, counted no further than Grenze + 1. Follows the markers
// as the decoder does; nothing is decoded. Reads the whole file once at most.
int JpegScansZaehlen(QIODevice &datei, int Grenze = JpegMaxScans);
