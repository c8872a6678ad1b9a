#pragma once

#include "vxlib/colour/ColorCombs.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <utility>

// Which 40 colours fill the picker's grid.
enum TCpbColorPal { cpOffice, cpSwpCmyk };

// Entry indexes of the popup: 0..39 the grid, 40..64 the system colours and
// three negative markers.
constexpr int NoEntry = -1;
constexpr int CustomEntry = -2;
constexpr int DefaultEntry = -3;
constexpr int GridColorCount = 40;
constexpr int SystemColorCount = 25;
constexpr int FirstSystemEntry = GridColorCount;
constexpr int LastSystemEntry = GridColorCount + SystemColorCount - 1;

// The named grid colours (entries 0..39) and their hints.
TColor StandardColor(int index);
QString StandardColorName(int index);
// The CMYK palette (entries 0..39 with cpSwpCmyk) as screen colours.
TColor CmykPaletteColor(int index);
// The hint of system colour k (entry 40 + k).
QString SystemColorHint(int k);

enum TNavigationKey { nkUp, nkDown, nkLeft, nkRight };

// Geometry, hit tests, keyboard moves and colour matching of the picker
// popup, without a window. Coordinates are the popup's client coordinates.
class TColorPopupModel {
public:
    TColorPopupModel() = default;

    // The width of a 3-D edge on the classic desktop; the layout is built on it.
    static constexpr int Margin = 2;
    static constexpr int ColumnCount = 8;
    static constexpr int RowCount = 5;
    static constexpr int BoxSize = 18;

    const QString &DefaultText() const { return FDefaultText; }
    void SetDefaultText(const QString &text) { FDefaultText = text; }
    const QString &CustomText() const { return FCustomText; }
    // An emptied custom text while the custom entry is selected drops the selection.
    void SetCustomText(const QString &text);
    // A disabled custom entry keeps its place but cannot be hovered or chosen.
    bool CustomEnabled() const { return FCustomEnabled; }
    void SetCustomEnabled(bool value) { FCustomEnabled = value; }
    bool ShowSysColors() const { return FShowSysColors; }
    void SetShowSysColors(bool value) { FShowSysColors = value; }
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value) { FSpacing = value < 0 ? 0 : value; }
    int SysRowCount() const { return FSysRowCount; }

    TColor DefaultColor() const { return FDefaultColor; }
    void SetDefaultColor(TColor value) { FDefaultColor = value; }
    bool ShowCombs() const { return FShowCombs; }
    void SetShowCombs(bool value) { FShowCombs = value; }
    TCpbColorPal ColorPal() const { return FColorPal; }
    void SetColorPal(TCpbColorPal value) { FColorPal = value; }

    bool HasDefaultEntry() const { return !FDefaultText.isEmpty(); }
    bool HasCustomEntry() const { return !FCustomText.isEmpty(); }
    bool CustomSelectable() const { return HasCustomEntry() && FCustomEnabled; }

    // Lays out the entries and the comb area; the extents are the measured
    // sizes of the default and the custom text (ignored for an empty text).
    void ComputeLayout(QSize defaultTextExtent, QSize customTextExtent);
    // Window size without the comb area.
    const QRect &WindowRect() const { return FWindowRect; }
    const QRect &DefaultTextRect() const { return FDefaultTextRect; }
    const QRect &CustomTextRect() const { return FCustomTextRect; }
    // The height of the shown popup: with the comb area when combs are on.
    int PopupHeight() const;
    // The etched line between the grid and the system colours: y and x range.
    int SeparatorY() const;

    QRect EntryRect(int index) const;
    int EntryAtPoint(QPoint p) const;
    int EntryAtRowCol(int row, int col) const;
    // Row and column of an entry; the text entries are their own row and column.
    std::pair<int, int> RowCol(int index) const;
    TColor PaletteColor(int index) const;
    // The hint of a grid or system entry; grid hints are empty with the CMYK palette.
    QString EntryHint(int index) const;

    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int value) { FSelectedIndex = value; }
    int HoverIndex() const { return FHoverIndex; }
    void SetHoverIndex(int value) { FHoverIndex = value; }
    int LastEntry() const { return FShowSysColors ? LastSystemEntry : GridColorCount - 1; }

    // The entry an arrow key moves the hover to, starting from the hover
    // entry (or the selected one when nothing is hovered).
    int NavigationTarget(TNavigationKey key) const;

    // Selects the entry showing this colour; a colour only the combs have
    // selects the custom entry with that cell picked; else nothing.
    void MatchColorToEntry(TColor color);

    TColorCombs &Combs() { return FCombs; }
    const TColorCombs &Combs() const { return FCombs; }

private:
    int FallbackDownRight() const;
    int FallbackUpLeft() const;

    QString FDefaultText;
    QString FCustomText;
    bool FCustomEnabled = true;
    int FSpacing = 8;
    int FSysRowCount = 4;
    int FSelectedIndex = NoEntry;
    int FHoverIndex = NoEntry;
    QRect FWindowRect;
    QRect FCustomTextRect;
    QRect FDefaultTextRect;
    bool FShowSysColors = false;
    TColor FDefaultColor = clBlack;
    bool FShowCombs = true;
    TCpbColorPal FColorPal = cpOffice;
    TColorCombs FCombs;
};
