/*
 * Holds the popup's colour tables and all the geometry and index arithmetic behind it, without any
 * painting or font access. Entries are plain ints: 0 and up for the grid colours, FirstSystemEntry
 * to LastSystemEntry for the system colours, and DefaultEntry, CustomEntry and NoEntry as special
 * values. ComputeLayout must run first, given the measured text sizes, since EntryRect,
 * EntryAtPoint, SeparatorY and PopupHeight all read the rectangles and row count it stores.
 * Keyboard navigation works on row and column pairs through RowCol and EntryAtRowCol, and
 * MatchColorToEntry maps a colour back to an entry, falling back to the comb chooser.
 */
#include "ColorPopupModel.h"

#include "vxlib/util/VxRound.h"

#include <algorithm>
#include <array>

namespace {

struct TNamedColor {
    const char *Name;
    // WebColor turns this value into a TColor.
    quint32 WebRGB; // #RRGGBB
};

constexpr std::array<TNamedColor, GridColorCount> StandardColors = {{
    {"Black", 0x000000},        {"Brown", 0x993300},        {"Olive Green", 0x333300},
    {"Dark Green", 0x003300},   {"Dark Teal", 0x003366},    {"Dark blue", 0x000080},
    {"Indigo", 0x333399},       {"Gray-80%", 0x333333},     {"Dark Red", 0x800000},
    {"Orange", 0xFF6600},       {"Dark Yellow", 0x808000},  {"Green", 0x008000},
    {"Teal", 0x008080},         {"Blue", 0x0000FF},         {"Blue-Gray", 0x666699},
    {"Gray-50%", 0x808080},     {"Red", 0xFF0000},          {"Light Orange", 0xFF9900},
    {"Lime", 0x99CC00},         {"Sea Green", 0x339966},    {"Aqua", 0x33CCCC},
    {"Light Blue", 0x3366FF},   {"Violet", 0x800080},       {"Grey-40%", 0x969696},
    {"Pink", 0xFF00FF},         {"Gold", 0xFFCC00},         {"Yellow", 0xFFFF00},
    {"Bright Green", 0x00FF00}, {"Turquoise", 0x00FFFF},    {"Sky Blue", 0x00CCFF},
    {"Plum", 0x993366},         {"Gray-25%", 0xC0C0C0},     {"Rose", 0xFF99CC},
    {"Tan", 0xFFCC99},          {"Light Yellow", 0xFFFF99}, {"Light Green", 0xCCFFCC},
    {"Light Turquoise", 0xCCFFFF}, {"Pale Blue", 0x99CCFF}, {"Lavender", 0xCC99FF},
    {"White", 0xFFFFFF},
}};

struct TCmyk {
    double C, M, Y, K;
};

// Ink amounts from 0 to 1 per entry, turned into RGB by CmykPaletteColor when the cpSwpCmyk
// palette is on.
constexpr std::array<TCmyk, GridColorCount> CmykPalette = {{
    {1, 0, 0, 0},           {0, 1, 0, 0},          {0, 0, 1, 0},          {0, 0, 0, 1},
    {0, 0, 0, 0},           {0, 0, 0, 0.2},        {0, 0, 0, 0.4},        {0, 0, 0, 0.6},
    {0, 0, 0, 0.8},         {0, 0, 0.33, 0},       {0.1, 0, 0.9, 0},      {0.05, 0.07, 0.8, 0},
    {0, 0.2, 1, 0},         {0, 0.5, 1, 0},        {0, 0.4, 0.66, 0},     {0, 0.1, 0.34, 0},
    {0, 0.2, 0.33, 0},      {0.11, 0.22, 0.28, 0}, {0, 0.8, 1, 0},        {0, 1, 1, 0},
    {0.2, 1, 1, 0},         {0.3, 0, 1, 0},        {0.5, 0, 1, 0},        {0.75, 0.05, 1, 0},
    {0.92, 0.05, 1, 0.25},  {1, 0.75, 0, 0.15},    {1, 0.9, 0.1, 0},      {0.8, 0.15, 0.1, 0.4},
    {0.65, 0, 0.55, 0},     {1, 0, 0.4, 0},        {1, 0.3, 0, 0.1},      {0.85, 0, 0.2, 0},
    {0.8, 0, 0.4, 0},       {0.33, 0, 0, 0},       {0.75, 0.14, 0.2, 0.18}, {0.8, 0.87, 0, 0.05},
    {0.3, 0.4, 0, 0},       {0, 0.66, 0, 0},       {0, 0.33, 0, 0},       {0.05, 0.7, 1, 0.35},
}};

// Indexed by a system entry's offset from FirstSystemEntry.
constexpr std::array<const char *, SystemColorCount> SystemHints = {
    "system color: scroll bar",          "system color: background",
    "system color: active caption",      "system color: inactive caption",
    "system color: menu",                "system color: window",
    "system color: window frame",        "system color: menu text",
    "system color: window text",         "system color: caption text",
    "system color: active border",       "system color: inactive border",
    "system color: application workspace", "system color: highlight",
    "system color: highlight text",      "system color: button face",
    "system color: button shadow",       "system color: gray text",
    "system color: button text",         "system color: inactive caption text",
    "system color: button highlight",    "system color: 3D dark shadow",
    "system color: 3D light",            "system color: info text",
    "system color: info background",
};

// One ink channel plus black; nothing is left of the light once they reach 1.
int cmykChannel(double ink, double black)
{
    // The channel keeps whatever light ink and black leave, clamped at 0, then scales to 0..255
    // with half-even rounding: ink 0.2 and black 0 give 0.8*255 = 204, ink 0.5 gives 127.5 which
    // rounds to 128, ink 0.6 with black 0.6 gives 0.
    const double sum = ink + black;
    const double light = sum >= 1 ? 0.0 : 1.0 - sum;
    return int(RoundHalfEven(light * 255));
}

bool validGridIndex(int index) { return index >= 0 && index < GridColorCount; }

} // namespace

TColor StandardColor(int index)
{
    // Out-of-range indexes give clNone instead of reading past the table.
    if (!validGridIndex(index))
        return clNone;
    return WebColor(StandardColors[std::size_t(index)].WebRGB);
}

QString StandardColorName(int index)
{
    return validGridIndex(index) ? QString::fromLatin1(StandardColors[std::size_t(index)].Name) : QString();
}

TColor CmykPaletteColor(int index)
{
    if (!validGridIndex(index))
        return clNone;
    const TCmyk &c = CmykPalette[std::size_t(index)];
    // Each channel combines its own ink with black; e.g. {0, 0, 0, 0.2} gives grey 204, 204, 204,
    // and {0, 1, 1, 0} gives 255, 0, 0.
    return MakeColor(cmykChannel(c.C, c.K), cmykChannel(c.M, c.K), cmykChannel(c.Y, c.K));
}

QString SystemColorHint(int k)
{
    return (k >= 0 && k < SystemColorCount) ? QString::fromLatin1(SystemHints[std::size_t(k)]) : QString();
}

// ---------------------------------------------------------------- layout

void TColorPopupModel::SetCustomText(const QString &text)
{
    FCustomText = text;
    // With an empty text the custom entry cannot stay selected, so the selection falls back to no
    // entry.
    if (text.isEmpty() && FSelectedIndex == CustomEntry)
        FSelectedIndex = NoEntry;
}

void TColorPopupModel::ComputeLayout(QSize defaultTextExtent, QSize customTextExtent)
{
    constexpr int M = Margin;
    constexpr int B = BoxSize;
    const int S = FSpacing;

    int textWidth = 0;
    int textHeight = 0;
    // The text entries share one size, fitted to the wider and taller of the texts actually shown
    // plus margins; an absent entry contributes 0x0.
    if (HasDefaultEntry() || HasCustomEntry()) {
        const QSize d = HasDefaultEntry() ? defaultTextExtent : QSize(0, 0);
        const QSize c = HasCustomEntry() ? customTextExtent : QSize(0, 0);
        textWidth = std::max(d.width(), c.width()) + 2 * M;
        textHeight = std::max(d.height(), c.height()) + 4 * M + 2;
    }

    // Base size is the colour grid with margins and spacing; a longer text widens the whole
    // window, never the other way round.
    int width = ColumnCount * B + 2 * M + 2 * S;
    int height = RowCount * B + 4 * M;

    FDefaultTextRect = QRect();
    if (HasDefaultEntry()) {
        width = std::max(width, textWidth);
        const int tw = width - 2 * M;
        // The default band starts at 2*Margin; its right edge is Margin - Spacing + tw, with tw
        // the window width less both margins.
        FDefaultTextRect = RectFromEdges(M + S, 2 * M, M - S + tw, 2 * M + textHeight);
        height += textHeight + 2 * M;
    }

    if (FShowSysColors) {
        // System rows round up, e.g. 25 colours in 8 columns give (25+7)/8 = 4 rows.
        FSysRowCount = (SystemColorCount + ColumnCount - 1) / ColumnCount;
        height += FSysRowCount * B + 2 * M;
    }

    FCustomTextRect = QRect();
    if (HasCustomEntry()) {
        width = std::max(width, textWidth);
        const int tw = width - 2 * M;
        // The custom band sits at the running height, below the grid and any system rows.
        FCustomTextRect = RectFromEdges(M + S, height, M - S + tw, height + textHeight);
        height += textHeight + 2 * M;
    }

    // The combs start below everything else, so the window rect never includes them; PopupHeight
    // adds them.
    FCombs.SetLayout(M + S, height, B);
    FWindowRect = QRect(0, 0, width, height);
}

int TColorPopupModel::PopupHeight() const
{
    // With combs hidden the popup ends where the combs would start.
    return FShowCombs ? ExclusiveBottom(FCombs.BWCombRect()) + 2 * Margin : ExclusiveBottom(FWindowRect);
}

int TColorPopupModel::SeparatorY() const
{
    // The separator sits a margin below the last grid row, counted from the bottom of the default
    // band, or from 4 without it.
    return RowCount * BoxSize + Margin + (HasDefaultEntry() ? ExclusiveBottom(FDefaultTextRect) : 4);
}

QRect TColorPopupModel::EntryRect(int index) const
{
    // Text entries return their stored bands, which are empty when absent; other negative indexes
    // get an empty rect.
    if (index == CustomEntry)
        return FCustomTextRect;
    if (index == DefaultEntry)
        return FDefaultTextRect;
    if (index < 0)
        return QRect();
    constexpr int M = Margin;
    constexpr int B = BoxSize;
    const int col = index % ColumnCount;
    const int row = index / ColumnCount;
    // Cells are BoxSize squares; rows start below the default band, or at 2*Margin without it.
    // System entries use the same arithmetic on their own index and are pushed down 3*Margin for
    // the separator gap.
    const int left = col * B + M + FSpacing;
    int top = row * B + (HasDefaultEntry() ? ExclusiveBottom(FDefaultTextRect) : 2 * M);
    if (index >= FirstSystemEntry)
        top += 3 * M;
    return QRect(left, top, B, B);
}

int TColorPopupModel::EntryAtPoint(QPoint p) const
{
    constexpr int M = Margin;
    constexpr int B = BoxSize;
    // A disabled custom entry reports no entry, so it neither hovers nor takes clicks.
    if (HasCustomEntry() && FCustomTextRect.contains(p))
        return FCustomEnabled ? CustomEntry : NoEntry;
    if (HasDefaultEntry() && FDefaultTextRect.contains(p))
        return DefaultEntry;

    // The grid is found by taking off the default band's height, the spacing and 5*Margin/2, then
    // dividing by BoxSize; points left of the spacing or above the grid give no entry.
    int y = p.y();
    if (HasDefaultEntry())
        y -= FDefaultTextRect.height();
    if (p.x() <= FSpacing)
        return NoEntry;
    const int x = p.x() - FSpacing;
    y -= (5 * M) / 2;
    if (x < 0 || y < 0)
        return NoEntry;
    // Below the grid rows, 3*Margin is taken off for the separator; if that lands back inside the
    // grid rows, the point was in the gap.
    if (FShowSysColors && y / B >= RowCount) {
        y -= 3 * M;
        if (y / B < RowCount)
            return NoEntry; // the gap above the system colours
    }
    // Rows and columns beyond the grid, the comb area included, come back as no entry from
    // EntryAtRowCol.
    return EntryAtRowCol(y / B, x / B);
}

int TColorPopupModel::EntryAtRowCol(int row, int col) const
{
    // A row or column equal to CustomEntry or DefaultEntry is the pair RowCol gives for a text
    // entry, mapped back to that entry when it can be chosen.
    if ((row == CustomEntry || col == CustomEntry) && CustomSelectable())
        return CustomEntry;
    if ((row == DefaultEntry || col == DefaultEntry) && HasDefaultEntry())
        return DefaultEntry;
    if (col < 0 || col >= ColumnCount || row < 0)
        return NoEntry;
    // Grid rows map straight to indexes; later rows count as system rows, valid only while shown
    // and only up to the last system colour in a partly filled row.
    if (row < RowCount)
        return row * ColumnCount + col;
    const int sysRow = row - RowCount;
    if (FShowSysColors && sysRow < FSysRowCount && col + ColumnCount * sysRow < SystemColorCount)
        return FirstSystemEntry + col + ColumnCount * sysRow;
    return NoEntry;
}

std::pair<int, int> TColorPopupModel::RowCol(int index) const
{
    // Text entries become the pair (index, index) so EntryAtRowCol can recognise them.
    if ((index == CustomEntry && HasCustomEntry()) || (index == DefaultEntry && HasDefaultEntry()))
        return {index, index};
    return {index / ColumnCount, index % ColumnCount};
}

TColor TColorPopupModel::PaletteColor(int index) const
{
    // cpSwpCmyk swaps the grid colours for the CMYK table; system entries are system colour
    // values, e.g. FirstSystemEntry + 3 gives clSystemColor | 3.
    if (FColorPal == cpSwpCmyk && validGridIndex(index))
        return CmykPaletteColor(index);
    if (validGridIndex(index))
        return StandardColor(index);
    if (index >= FirstSystemEntry && index <= LastSystemEntry)
        return clSystemColor | TColor(index - FirstSystemEntry);
    return clNone;
}

QString TColorPopupModel::EntryHint(int index) const
{
    // Grid hints are colour names only for cpOffice; other palettes have none. Non-grid indexes
    // fall to SystemColorHint, whose range check gives empty text outside the system entries.
    if (validGridIndex(index))
        return FColorPal == cpOffice ? StandardColorName(index) : QString();
    return SystemColorHint(index - FirstSystemEntry);
}

// ---------------------------------------------------------------- keyboard

// Past the end of the grid: the custom entry, else the default entry, else the first colour.
int TColorPopupModel::FallbackDownRight() const
{
    if (CustomSelectable())
        return CustomEntry;
    if (HasDefaultEntry())
        return DefaultEntry;
    return 0;
}

// Before the start of the grid: the default entry, else the custom entry, else the last colour.
int TColorPopupModel::FallbackUpLeft() const
{
    if (HasDefaultEntry())
        return DefaultEntry;
    if (CustomSelectable())
        return CustomEntry;
    return LastEntry();
}

int TColorPopupModel::NavigationTarget(TNavigationKey key) const
{
    // The cursor is the hovered entry, or the selected one when nothing is hovered.
    const int cursor = FHoverIndex != NoEntry ? FHoverIndex : FSelectedIndex;
    const bool onDefault = cursor == DefaultEntry && HasDefaultEntry();
    const bool onCustom = cursor == CustomEntry && HasCustomEntry();
    auto [row, col] = RowCol(cursor);

    switch (key) {
    case nkDown: {
        // Down from the default band goes to the first colour, down from the custom band wraps to
        // the default band or the first colour, and below the last row falls back down-right.
        if (onDefault)
            return 0;
        if (onCustom)
            return HasDefaultEntry() ? DefaultEntry : 0;
        const int e = EntryAtRowCol(row + 1, col);
        return e == NoEntry ? FallbackDownRight() : e;
    }
    case nkUp:
        // Up from the default band wraps to the custom band or the last entry.
        if (onDefault)
            return CustomSelectable() ? CustomEntry : LastEntry();
        if (onCustom)
            return LastEntry();
        if (row > 0) {
            const int e = EntryAtRowCol(row - 1, col);
            return e == NoEntry ? FallbackUpLeft() : e;
        }
        return FallbackUpLeft();
    case nkRight: {
        if (onDefault)
            return 0;
        if (onCustom)
            return HasDefaultEntry() ? DefaultEntry : 0;
        // Right wraps to column 0 of the next row, e.g. the last column of row 2 becomes row 3,
        // column 0; past the last entry it falls back down-right.
        if (++col >= ColumnCount) {
            col = 0;
            ++row;
        }
        const int e = EntryAtRowCol(row, col);
        return e == NoEntry ? FallbackDownRight() : e;
    }
    case nkLeft: {
        if (onDefault)
            return CustomSelectable() ? CustomEntry : LastEntry();
        if (onCustom)
            return LastEntry();
        // From the first colour, or from no entry at all, to the text entries.
        if (row <= 0 && col <= 0)
            return FallbackUpLeft();
        // Left wraps to the last column of the previous row.
        if (--col < 0) {
            col = ColumnCount - 1;
            --row;
        }
        const int e = EntryAtRowCol(row, col);
        return e == NoEntry ? FallbackUpLeft() : e;
    }
    }
    // Reached only for a key outside the four handled; the cursor stays.
    return cursor;
}

// ---------------------------------------------------------------- matching

void TColorPopupModel::MatchColorToEntry(TColor color)
{
    // Any stored comb pick is dropped first, so one is set again only when PickColor finds the
    // colour in the combs.
    FCombs.SetCustomIndex(0);
    if (color == clNone) {
        FSelectedIndex = NoEntry;
        return;
    }
    if (color == clDefault) {
        FSelectedIndex = DefaultEntry;
        return;
    }
    // A value that is negative as a signed 32-bit number is treated as a system colour value.
    const bool systemValue = qint32(color) < 0;
    // Shown system entries are matched exactly first, so a system colour selects its own cell even
    // when its RGB equals a grid colour.
    if (FShowSysColors && systemValue) {
        for (int i = FirstSystemEntry; i <= LastSystemEntry; ++i)
            if (PaletteColor(i) == color) {
                FSelectedIndex = i;
                return;
            }
    }
    // Otherwise the RGB value is compared with the grid colours of the current palette.
    const TColor rgb = ColorToRGB(color);
    for (int i = 0; i < GridColorCount; ++i)
        if (PaletteColor(i) == rgb) {
            FSelectedIndex = i;
            return;
        }
    // A plain RGB value may still equal what a shown system colour resolves to; grid cells win
    // over system cells for the same RGB.
    if (FShowSysColors && !systemValue) {
        for (int i = FirstSystemEntry; i <= LastSystemEntry; ++i)
            if (ColorToRGB(PaletteColor(i)) == rgb) {
                FSelectedIndex = i;
                return;
            }
    }
    // Anything unmatched goes to the combs: a colour they hold selects the custom entry, else no
    // entry.
    FSelectedIndex = FCombs.PickColor(rgb) ? CustomEntry : NoEntry;
}
