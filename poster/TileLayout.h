#pragma once

#include "poster/Einzelbild.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QVector>
#include <QImage>
#include <vector>

class QPainter;

// Page geometry of the tile printer. All measures are 0.1 mm from the
// top-left corner of the printable area, x to the right and y downward.

// Margins of the picture area on the page and the usable area.
struct TDruckRaender {
    int ml = 0, mt = 0, mr = 0, mb = 0; // left, top, right, bottom
    int aw = 0, ah = 0;                 // usable width and height
    int d = 0;                          // inset of the picture
    bool operator==(const TDruckRaender &) const = default;
};

// A sheet is printed sideways (printer in landscape) exactly when the format
// number is odd XOR the poster is laid out in landscape.
inline bool BlattSeitlich(int Druckformat, bool Quer) { return (Druckformat % 2 != 0) != Quer; }

// Margins from the extra margins pRaender (whole mm) for a printable area of
// W x H; see TPrinterSettings::Drucken.
TDruckRaender DruckRaenderBerechnen(const TRect &pRaender, bool Randberuecksichtigen, bool Randzeichnen,
                                    bool Seitlich, int Druckformat, const Record_Kleberand &Kleberand,
                                    int W, int H);

// One scale for all pages (0.1 mm per picture pixel), taken from tile 0.
// 0 when tile 0 or the usable area is empty.
double DruckMassstab(const TEinzelbild &Kachel0, const TDruckRaender &R);

// The neighbour of tile Aktuell to the right (Rechts) or below exists and shows nothing.
bool NachbarLeer(int Aktuell, int Tx, const TEinzelbildListe &Daten, bool Rechts);

// What one page shows.
struct TSeitenInhalt {
    int Kachel = -1;
    TRect Quelle;           // part of the picture (the tile's Ausschnitt)
    TRect Bild;             // where it goes: (x0, y0)-(x1, y1)
    bool MitBild = false;   // the tile shows something
    bool MitSchnittlinie = false;
    TRect Schnittlinie;     // dashed cut line
    std::vector<TRect> Klebestreifen; // dotted glue strips, below first, then right
};

TSeitenInhalt SeiteAnlegen(int i, const TEinzelbildListe &Daten, const TDruckRaender &R, double s,
                           bool Randzeichnen, bool Seitlich, bool Quer, const Record_Kleberand &Kleberand);

// Draws a page on any canvas whose units are 0.1 mm with y downward.
void SeiteZeichnen(QPainter &p, const TSeitenInhalt &Seite, const QImage &Bilddaten, const QColor &Farbe,
                   int Dicke, const QImage *Ausschnitt = nullptr);

// The part of the picture a page shows, cut once so that every copy of
// the page can draw the same image (a PDF then holds its data once).
QImage SeitenAusschnitt(const TSeitenInhalt &Seite, const QImage &Bilddaten);

// The text "<- Kleberand ->" centred in the strip, turned for vertical strips;
// left out when the strip is too short for it.
void KleberandBeschriften(QPainter &p, const TRect &Streifen, int Dicke, const QColor &Farbe);

// Where a strip's label goes: the start of its baseline in page units, the
// text running downward on vertical strips. Every back end places it from here.
struct TKleberandLage {
    bool Sichtbar = false;
    bool Gedreht = false;
    QPointF Grundlinie;
};
TKleberandLage KleberandLage(const TRect &Streifen, int Dicke);
// The label's font; its pixel size is in page units (0.1 mm).
QFont KleberandSchrift(int Dicke);

// Dash patterns of the cut line and the glue strips, in pen widths (0.1 mm).
QVector<qreal> SchnittlinienMuster();
QVector<qreal> KlebestreifenMuster();

// The label's text and its font size in points.
QString KleberandText();
int KleberandSchriftgrad(int Dicke);

// The scale check of a poster printed at the picture's own size: a bar of
// exactly 10 cm with the text MassstabText(), in a band of the page beside
// the picture (the glue strip's side along the sheet's long edge first).
// W x H: the printable area of the page.
struct TMassstabLage {
    bool Sichtbar = false;
    bool Gedreht = false; // the band right of the picture; bar and text run downward
    QPointF Anfang;       // the bar's start on its centre line
    QPointF Grundlinie;   // the start of the text's baseline
};
constexpr int MassstabLaenge = 1000; // 10 cm in page units
TMassstabLage MassstabLage(const TSeitenInhalt &Seite, int W, int H);
QString MassstabText();
// The text's font; its pixel size is in page units (0.1 mm).
QFont MassstabSchrift();
