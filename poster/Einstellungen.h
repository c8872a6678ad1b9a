#pragma once

#include "poster/Formate.h"
#include "vxlib/util/VxUtilColor.h"

#include <QString>
#include <array>
#include <limits>

// The user's settings as one table: key in the section "Settings" of the
// settings file, kind, default and range. The window's controls, its
// settings file and the command line's options all read it, so that no
// front end accepts a value the other cannot make.

enum class TEinstellungsart { Ganzzahl, Schalter, Farbe, Text };

struct TEinstellung {
    const char *Schluessel;  // key in the section "Settings"
    TEinstellungsart Art;
    int Vorgabe = 0;         // Ganzzahl: the number; Schalter: 0 or 1; Farbe: a TColor ($00BBGGRR)
    int Min = 0;             // range of a Ganzzahl, both ends included
    int Max = 0;

    constexpr bool ImBereich(int Wert) const { return Wert >= Min && Wert <= Max; }
    constexpr bool VorgabeSchalter() const { return Vorgabe != 0; }
    constexpr TColor VorgabeFarbe() const { return static_cast<TColor>(Vorgabe); }
    QString Name() const { return QString::fromLatin1(Schluessel); }
};

namespace einstellung {

using enum TEinstellungsart;
inline constexpr int Offen = std::numeric_limits<int>::max();

// Position of the open dialog's file filter, from 1 (its end is the number of filters).
inline constexpr TEinstellung FilterIndex{"FilterIndex", Ganzzahl, 1, 1, Offen};
inline constexpr TEinstellung OpenPicDlgDir{"OpenPicDlgDir", Text};
inline constexpr TEinstellung PagesFormat{"PagesFormat", Ganzzahl, 0, 0, FormatAnzahl - 1};
// The default -1 stands for the system's current printer.
inline constexpr TEinstellung PrinterIndex{"PrinterIndex", Ganzzahl, -1, 0, Offen};
// The key of the paper (a4, a3, letter, legal; see Papiere). Missing or
// unknown: the chosen printer's own paper when it is one of these, else A4.
inline constexpr TEinstellung Paper{"Paper", Text};
inline constexpr TEinstellung Copies{"Copies", Ganzzahl, 1, 1, 999};
inline constexpr TEinstellung PrintBorder{"PrintBorder", Schalter, 0, 0, 1};
inline constexpr TEinstellung PrintGlueBorder{"PrintGlueBorder", Schalter, 1, 0, 1};
inline constexpr TEinstellung PrintHelpLines{"PrintHelpLines", Schalter, 1, 0, 1};
inline constexpr TEinstellung HelpLinesColor{"HelpLinesColor", Farbe, static_cast<int>(clSilver)};
inline constexpr TEinstellung GlueBorderWidth{"GlueBorderWidth", Ganzzahl, 10, 5, 50};
inline constexpr TEinstellung BorderLeft{"BorderLeft", Ganzzahl, 0, 0, 99};
inline constexpr TEinstellung BorderTop{"BorderTop", Ganzzahl, 0, 0, 99};
inline constexpr TEinstellung BorderRight{"BorderRight", Ganzzahl, 0, 0, 99};
inline constexpr TEinstellung BorderBottom{"BorderBottom", Ganzzahl, 0, 0, 99};
inline constexpr TEinstellung PassImgWidth{"udPassImgWidth", Ganzzahl, 50, 1, 999};
inline constexpr TEinstellung PassImgDistance{"udPassImgDistance", Ganzzahl, 10, 0, 999};
inline constexpr TEinstellung PassImgMaxCnt{"udPassImgMaxCnt", Ganzzahl, 9, 1, 999};
inline constexpr TEinstellung PassImgBorderLeft{"PassImgBorderLeft", Ganzzahl, 15, 0, 99};
inline constexpr TEinstellung PassImgBorderTop{"PassImgBorderTop", Ganzzahl, 15, 0, 99};
inline constexpr TEinstellung PassImgBorderRight{"PassImgBorderRight", Ganzzahl, 15, 0, 99};
inline constexpr TEinstellung PassImgBorderBottom{"PassImgBorderBottom", Ganzzahl, 15, 0, 99};
// The language of the window's texts: "de", "en", or missing for the system's.
// --language on the command line counts before it.
inline constexpr TEinstellung Language{"Language", Text};

// Every setting, in the order of the settings file.
inline constexpr std::array Alle{
    &FilterIndex,       &OpenPicDlgDir,     &PagesFormat,        &PrinterIndex,        &Paper,   &Copies,
    &PrintBorder,       &PrintGlueBorder,   &PrintHelpLines,     &HelpLinesColor,      &GlueBorderWidth,
    &BorderLeft,        &BorderTop,         &BorderRight,        &BorderBottom,        &PassImgWidth,
    &PassImgDistance,   &PassImgMaxCnt,     &PassImgBorderLeft,  &PassImgBorderTop,    &PassImgBorderRight,
    &PassImgBorderBottom, &Language,
};

} // namespace einstellung
