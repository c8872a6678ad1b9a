#pragma once

#include "vxlib/util/VxUtilColor.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class TVxIni;

// The palettes a colour grid can show.
enum TVXPalette {
    vxPal8,         // the eight corner colours of the RGB cube
    vxPal16,        // the sixteen classic window colours
    vxPal256,       // 6 x 6 x 6 cube and 40 greys
    vxPalWin,       // the 48 basic colours of the system colour dialog
    vxPalCreme,     // sixteen muted cream tones
    vxPalList,      // the user's list (Colors)
    vxPalWeb120,    // the named web colours
    vxPalWeb216,    // the browser-safe colours, 12 rows of 18
    vxPalWordVista, // the office theme colours, ten per row
};

// The cells of a fixed palette; empty for vxPalList.
std::vector<TColor> PaletteTable(TVXPalette palette);

// C, M, Y, K as fractions 0..1 to a screen colour: each channel is
// 1 - (ink + K), 0 once the sum reaches 1, times 255, rounded.
TColor CmykFloatToColor(double c, double m, double y, double k);

// Why ReplaceColor refused.
enum class TReplaceResult { Done, NotUserPalette, NoCell };

// What a palette grid holds and where its cells lie, without a window: the
// cells, the active cell, the user's list of "BBGGRR" texts and its storage in
// a settings file. TColorPal draws it and forwards the mouse.
class TColorPalModel {
public:
    TColorPalModel() = default;

    // Cell geometry in pixels.
    int FrameWidth = 2;
    int ColorWidth = 10;
    int ColorHeight = 12;
    // Clear the selection when ActiveColor is set to a colour no cell holds.
    bool SelNoneIfNotFound = true;

    TVXPalette Palette() const { return FPalette; }
    void SetPalette(TVXPalette value);
    // The user's list; each entry "BBGGRR", anything else stands for clNone.
    const QStringList &Colors() const { return FColors; }
    void SetColors(const QStringList &value);
    // A user list fills all 256 cells, the missing ones white.
    bool PalListFillAll() const { return FPalListFillAll; }
    void SetPalListFillAll(bool value);

    // The cells; filled on first use.
    const std::vector<TColor> &Pal();
    int CellCount() { return int(Pal().size()); }
    // Refills the cells from the table or the user's list.
    void LoadPalette();

    int ActiveCell() const { return FActiveCell; }
    int PrevCell() const { return FPrevCell; }
    TColor ActiveColor() const { return FActiveColor; }
    // Marks the first cell holding exactly this colour (clNone: none). A
    // colour no cell holds clears the selection when SelNoneIfNotFound, else
    // the old cell stays. True when the active cell changed.
    bool SetActiveColor(TColor value);
    // Makes an existing cell the active one and takes its colour.
    void SelectCell(int cell);

    // Layout for a control of this width: columns (at least one), the
    // colour rectangle of cell i, the frame drawn around the active cell.
    int Columns(int width) const;
    QRect CellRect(int i, int width) const;
    QRect FrameRect(int i, int width) const;
    // The cell whose colour rectangle holds p (gaps and the space beyond the
    // last cell give -1).
    int CellAt(QPoint p, int width);

    // The user's list only: the active cell takes the colour.
    TReplaceResult ReplaceColor(TColor newColor);
    // A user cell was replaced since the palette was made.
    bool Changed() const { return FChanged; }

    // Reads the list from the section (empty: "ColorPal"): "count", then "0",
    // "1", ... each defaulting to "FFFFFF". A count outside 0..256 is taken
    // as the nearest of the two. True when the active cell's colour changed,
    // so that the control reports it.
    bool LoadFormIni(TVxIni &ini, const QString &section);
    // Only after a replacement: the section is rewritten with "count" and the
    // entries that are not white.
    void SaveToIni(TVxIni &ini, const QString &section);
    // Replaces the list by CMYK fractions (C, M, Y, K each 0..1).
    void LoadColorsCmykFloat(const std::vector<std::array<double, 4>> &cmyk);

    static constexpr int MaxListCells = 256;

private:
    void EnsureFilled();

    std::vector<TColor> FPal;
    int FActiveCell = 0;
    int FPrevCell = -1;
    int FMaxCells = 0;
    bool FInitDone = false;
    bool FChanged = false;
    TVXPalette FPalette = vxPal8;
    TColor FActiveColor = 0;
    QStringList FColors;
    bool FPalListFillAll = false;
};
