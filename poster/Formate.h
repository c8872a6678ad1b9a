#pragma once

#include "platform/Papier.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <array>

// The eight output sizes of the poster. The window's size list, the command
// line and the engine all read this one table.
//
// Two numberings meet here: the list index 0..7 (position in the size list;
// resolution and quality take it) and the engine's format number 2..9
// (cutting and printing take it). Convert only through the two functions.
//
// The grid is the same on every paper; the sheet is the paper chosen. Each
// step doubles the sheets: the odd format numbers lay them sideways in an
// upright poster (1 x 2, 2 x 4 ...), the even ones upright (1 x 1, 2 x 2 ...).

struct TFormat {
    int Spalten;        // sheet columns of the upright poster
    int Zeilen;         // sheet rows of the upright poster

    int Seiten() const { return Spalten * Zeilen; }
    // The entry of the size list for this paper:
    //   DIN paper: the DIN size the sheets make, one step larger per
    //     doubling ("DIN A3 (eine Seite)" .. "DIN A0 (8 Seiten, 1m²-Poster)"),
    //     beyond A0 the area ("2m²-Poster (16 Seiten)" ..);
    //   other papers: the sheets and the upright poster's size in whole cm,
    //     halves to even ("4 Seiten Letter (43 × 56 cm)").
    QString Bezeichnung(const TPapier &Papier = StandardPapierA4()) const;
};

inline constexpr int FormatAnzahl = 8;

inline constexpr std::array<TFormat, FormatAnzahl> Formattabelle{{
    {1, 1},
    {1, 2},
    {2, 2},
    {2, 4},
    {4, 4},
    {4, 8},
    {8, 8},
    {8, 16},
}};

constexpr int ListenIndexZuFormatNummer(int ListenIndex) { return ListenIndex + 2; }
constexpr int FormatNummerZuListenIndex(int FormatNummer) { return FormatNummer - 2; }

// One more entry after the table, offered for a picture that says its own
// size on paper (a PDF page, an SVG in mm, cm, in, pt or pc, a metafile's
// frame): the poster at exactly that size, on as many sheets as the
// printable areas need. It is no row of the table: its sheet grid follows
// the picture, the paper and the margins.
inline constexpr int OriginalListenIndex = FormatAnzahl;
inline constexpr int OriginalFormatNummer = ListenIndexZuFormatNummer(OriginalListenIndex);
inline constexpr char OriginalText[] = QT_TRANSLATE_NOOP("Poster", "Originalgröße (1:1)");
// The entry's name in the language of the texts.
QString OriginalBezeichnung();
constexpr bool IstOriginalFormat(int FormatNummer) { return FormatNummer == OriginalFormatNummer; }

constexpr bool IstListenIndex(int i) { return i >= 0 && i < FormatAnzahl; }
constexpr bool IstFormatNummer(int n) { return IstListenIndex(FormatNummerZuListenIndex(n)); }

// The row of a list index; nullptr outside 0..7.
constexpr const TFormat *ListenIndexZuFormat(int ListenIndex)
{
    return IstListenIndex(ListenIndex) ? &Formattabelle[static_cast<std::size_t>(ListenIndex)] : nullptr;
}

// The size list's entries on a paper, by list index.
QStringList FormatBezeichnungen(const TPapier &Papier);

// The sheets of list index ListenIndex lie sideways in an upright poster.
constexpr bool BlaetterSeitlich(int ListenIndex) { return ListenIndex % 2 != 0; }

// The upright poster of a list index on a paper, in 0.1 mm (width x
// height); empty outside 0..7.
QSize PosterGroesseZehntelMm(int ListenIndex, const TPapier &Papier);

// The poster's long side in inches, from the sheet's sides in inches cut to
// the hundredth (A4: 8.26 x 11.69 in); 0 outside 0..7. The picture's long
// side is set against it for the resolution.
long double PosterLangeSeiteZoll(int ListenIndex, const TPapier &Papier);

// Height / width of the upright poster of a list index: the DIN series
// keeps sqrt(2) on every DIN paper, other papers have their grid's own.
long double PosterVerhaeltnis(int ListenIndex, const TPapier &Papier);

// The orientation a picture gets unless the user says otherwise: portrait
// for a picture taller than wide, otherwise (also square) landscape.
constexpr bool StandardQuerformat(int Breite, int Hoehe)
{
    return !(Breite > 0 && static_cast<double>(Hoehe) / Breite > 1.0);
}
