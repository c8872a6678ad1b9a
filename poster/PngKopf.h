#pragma once

#include <QByteArray>
#include <optional>
#include <utility>
#include <vector>

class QIODevice;

// What a PNG file's chunks say: enough to decide whether its compressed
// data can go into a PDF as they are (FlateDecode with the PNG predictors)
// and where those data lie. Read by our own code; nothing is decompressed.
struct TPngKopf {
    int Breite = 0;
    int Hoehe = 0;
    int Bits = 0;           // bits per sample
    int Farbtyp = -1;       // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    bool Zeilensprung = false; // Adam7 interlacing
    QByteArray Palette;     // PLTE: RGB triples
    bool Transparenz = false; // tRNS present
    bool Exif = false;        // eXIf present (may turn the picture)
    // A pixel names a palette entry the palette does not have: a PDF reader
    // and the loader would show different colours for it. Set by IndizesPruefen.
    bool IndexAusserhalb = false;
    // The colour profile of the iCCP chunk, unpacked; empty without one, or
    // when it cannot be unpacked or does not fit the picture's colour type.
    QByteArray Icc;
    std::vector<std::pair<qint64, qint64>> Daten; // IDAT: offset and length of each chunk's data

    // A PDF reader draws these data as the same pixels the loader decodes:
    // not interlaced, no transparency, grey (1 to 8 bits), RGB (8 bits) or a
    // palette (1 to 8 bits); 16 bits are turned into 8 by the loader.
    bool Durchreichbar() const;
    qint64 Datenlaenge() const;
    // For a palette shorter than its bit depth can address: unpacks the
    // data row by row and sets IndexAusserhalb when a pixel reaches past
    // the palette (or the data cannot be unpacked). Two rows are held.
    void IndizesPruefen(QIODevice &datei);
};

// Reads the chunks from the device's start to IEND. Empty when the file is
// no PNG or its chunk structure is damaged.
std::optional<TPngKopf> PngKopfLesen(QIODevice &datei);
