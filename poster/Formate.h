#pragma once

#include <QString>
#include <array>

// The eight output sizes of the poster. The window's size list, the command
// line and the engine all read this one table.
//
// Two numberings meet here: the list index 0..7 (position in the size list;
// resolution and quality take it) and the engine's format number 2..9
// (cutting and printing take it). Convert only through the two functions.

struct TFormat {
    const char *Text;   // entry of the size list (UTF-8)
    int Spalten;        // sheet columns of the upright poster
    int Zeilen;         // sheet rows of the upright poster

    int Seiten() const { return Spalten * Zeilen; }
    QString Bezeichnung() const { return QString::fromUtf8(Text); }
};

inline constexpr int FormatAnzahl = 8;

inline constexpr std::array<TFormat, FormatAnzahl> Formattabelle{{
    {"DIN A4 (eine Seite)", 1, 1},
    {"DIN A3 (2 Seiten)", 1, 2},
    {"DIN A2 (4 Seiten)", 2, 2},
    {"DIN A1 (8 Seiten)", 2, 4},
    {"DIN A0 (16 Seiten, 1m²-Poster)", 4, 4},
    {"2m²-Poster (32 Seiten)", 4, 8},
    {"4m²-Poster (64 Seiten)", 8, 8},
    {"8m²-Poster (128 Seiten)", 8, 16},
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
inline constexpr char OriginalText[] = "Originalgröße (1:1)";
constexpr bool IstOriginalFormat(int FormatNummer) { return FormatNummer == OriginalFormatNummer; }

constexpr bool IstListenIndex(int i) { return i >= 0 && i < FormatAnzahl; }
constexpr bool IstFormatNummer(int n) { return IstListenIndex(FormatNummerZuListenIndex(n)); }

// The row of a list index; nullptr outside 0..7.
constexpr const TFormat *ListenIndexZuFormat(int ListenIndex)
{
    return IstListenIndex(ListenIndex) ? &Formattabelle[static_cast<std::size_t>(ListenIndex)] : nullptr;
}

// The orientation a picture gets unless the user says otherwise: portrait
// for a picture taller than wide, otherwise (also square) landscape.
constexpr bool StandardQuerformat(int Breite, int Hoehe)
{
    return !(Breite > 0 && static_cast<double>(Hoehe) / Breite > 1.0);
}
