#pragma once

#include "poster/Einzelbild.h"

#include <QImage>
#include <QSize>
#include <vector>

class QPainter;

// Passport photos: copies of one picture side by side on one sheet. The
// arithmetic lives here, without a window; the passport page and the printer
// draw through DrawPassImages alone, so the preview shows what prints.

// Maps a value on a scale A linearly onto a scale B, both starting at 0.
class TUnitConverter {
public:
    int FMaxA = 0; // the value on scale A that corresponds to FMaxB
    int FMaxB = 0; // the value on scale B that corresponds to FMaxA

    // (FMaxB / FMaxA) * ValueA, the quotient first; 0 while FMaxA is 0.
    double ValueAToBD(int ValueA) const;
    // ValueAToBD rounded halves away from zero.
    int ValueAToBI(int ValueA) const;
};

// The photos of one sheet, in the units of the canvas they go on.
struct TPassbildAnordnung {
    int Cols = 0;
    int Rows = 0;
    int Count = 0;            // min(Cols * Rows, MaxCount)
    int H = 0;                // photo height, keeping the picture's proportions
    std::vector<TRect> Fotos; // row by row from the top left; Top and Bottom times Sign
};

// Lays out photos W wide with the gap D between them (none at the edges of
// Area) for a picture of the size Bild. Sign is +1 for a canvas whose y axis
// points down, -1 for one whose y axis points up. An empty picture, or one so
// wide that a photo gets no height, places nothing.
TPassbildAnordnung PassbilderAnordnen(QSize Bild, int W, int D, const TRect &Area, int MaxCount, int Sign);

// Lays the photos out and stretches the picture into each of them.
TPassbildAnordnung DrawPassImages(const QImage &Graphic, QPainter &Canvas, int W, int D, const TRect &Area,
                                  int MaxCount, int Sign);

// What the user sets on the passport page, in mm (MaxAnzahl: largest number of photos).
struct TPassbildMasse {
    int Breite = 50;
    int Abstand = 10;
    int MaxAnzahl = 9;
    TRect Raender{15, 15, 15, 15}; // left, top, right, bottom
};

// The sheet as the printer will print it: its printable area in whole mm
// (as the printer reports it) and the photos laid out on it in 0.1 mm, with
// the origin at the printable area's top left and y downward. The preview,
// its labels and the print all come from this one layout.
struct TPassbildBogen {
    int BreiteMm = 0;
    int HoeheMm = 0;
    TRect Area;                 // where the photos may go, 0.1 mm
    TPassbildAnordnung Anordnung;
};
TPassbildBogen PassbildBogen(QSize Bild, const TPassbildMasse &Masse, int HorzSizeMm, int VertSizeMm);

// Height of a preview box BoxBreite pixels wide in the proportions of the
// printable area (at least one pixel).
int PassbildVorschauHoehe(int BoxBreite, int HorzSizeMm, int VertSizeMm);

// The area of the photos on the printer's canvas in 0.1 mm (origin at the
// printable area's top left), for a printable area of HorzSizeMm x VertSizeMm.
TRect PassbildDruckflaeche(int HorzSizeMm, int VertSizeMm, const TRect &RaenderMm);

// Height in whole mm (truncated) that the print gives a photo BreiteMm wide; 0 without a picture.
int PassbildHoeheMm(int BreiteMm, QSize Bild);
