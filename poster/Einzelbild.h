#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

// Rectangle in the Left/Top/Right/Bottom form of the engine; Right and Bottom
// are exclusive (unlike QRect::right()).
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect &) const = default;
};

// One sheet of the poster.
struct TEinzelbild {
    QImage Teilbild;        // preview, 182 x 259 (upright) on DIN paper, white where no picture falls
    TRect Ausschnitt;       // part of Bild the sheet shows, in Bild's own pixels
    std::int32_t Breite = 0; // width of that part in the poster's frame
    std::int32_t Hoehe = 0;  // height of that part in the poster's frame
    bool Gewaehlt = false;   // to be printed
    bool HatRechts = false;  // another sheet lies to the right (poster's frame)
    bool HatUnten = false;   // another sheet lies below (poster's frame)

    // The sheet shows nothing of the picture (beyond its bottom or right
    // edge). In 64 bits: the two sides of a big picture overflow 32.
    bool Leer() const { return static_cast<std::int64_t>(Breite) * Hoehe <= 0; }
};

// Tiles in rows of the upright poster, left to right, top to bottom.
using TEinzelbildListe = std::vector<TEinzelbild>;

// Glue-border settings of a print run, as the tile printer takes them.
struct Record_Kleberand {
    std::int32_t Dicke = 0;        // glue-border width, mm
    bool Randan = false;           // glue borders wanted
    std::int32_t TeilseitenX = 0;  // sheet columns of the poster
    std::int32_t TeilseitenY = 0;  // sheet rows of the poster
};
