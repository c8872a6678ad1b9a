/*
 * Holds the cells of a palette grid and maps between cells and pixels, without any window. Fixed
 * palettes come from tables or from the Cube256 and Web216 generators. The user list (vxPalList)
 * is a list of hex texts parsed into cells. SetColors and SetPalListFillAll only mark the cells
 * stale, and EnsureFilled refills them on the next access, while SetPalette and LoadFormIni refill
 * at once. ReplaceColor edits list and cells together and sets FChanged, without which SaveToIni
 * writes nothing.
 */
#include "ColorPalModel.h"

#include "vxlib/ini/VxIni.h"
#include "vxlib/util/VxRound.h"
#include "vxlib/util/VxUtilText.h"

#include <algorithm>

namespace {

// Tables are written as on the web (#RRGGBB) and turned into TColor.
constexpr TColor Web(quint32 rgb) { return WebColor(rgb); }

template <size_t N>
std::vector<TColor> FromWeb(const std::array<quint32, N> &table)
{
    std::vector<TColor> out;
    out.reserve(N);
    for (quint32 rgb : table)
        out.push_back(Web(rgb));
    return out;
}

constexpr std::array<quint32, 8> Pal8 = {0x000000, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

constexpr std::array<quint32, 16> Pal16 = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                           0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                           0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

constexpr std::array<quint32, 48> PalWin = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
    0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
    0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
    0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
    0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF};

constexpr std::array<quint32, 16> PalCreme = {0xA09683, 0x3892CD, 0x972836, 0x917948, 0xDCB95C, 0x88AC71,
                                              0x959595, 0x0000BF, 0xEBEAE0, 0x8DB8CF, 0xB95B5B, 0xFFD553,
                                              0xFFFAB9, 0xB3CB98, 0xCFCFCF, 0xA8CAF0};

constexpr std::array<quint32, 120> PalWeb120 = {
    0xF0F8FF, 0xFAEBD7, 0x7FFFD4, 0xF0FFFF, 0xF5F5DC, 0x8A2BE2, 0xA52A2A, 0xDEB887, 0x5F9EA0, 0x7FFF00,
    0xD2691E, 0xFF7F50, 0x6495ED, 0xFFF8DC, 0xDC143C, 0x00008B, 0x008B8B, 0xB8860B, 0xA9A9A9, 0x006400,
    0xBDB76B, 0x8B008B, 0x556B2F, 0xFF8C00, 0x9932CC, 0x8B0000, 0xE9967A, 0x8FBC8F, 0x483D8B, 0x2F4F4F,
    0x00CED1, 0x9400D3, 0xFF1493, 0x00BFFF, 0x696969, 0x1E90FF, 0xB22222, 0xFFFAF0, 0x228B22, 0xDCDCDC,
    0xF8F8FF, 0xFFD700, 0xDAA520, 0xADFF2F, 0xF0FFF0, 0xFF69B4, 0xCD5C5C, 0x4B0082, 0xFFFFF0, 0xF0E68C,
    0xE6E6FA, 0xFFF0F5, 0x7CFC00, 0xFFFACD, 0xADD8E6, 0xF08080, 0xE0FFFF, 0xFAFAD2, 0x90EE90, 0xD3D3D3,
    0xFFB6C1, 0xFFA07A, 0x20B2AA, 0x87CEFA, 0x778899, 0xB0C4DE, 0xFFFFE0, 0x32CD32, 0xFAF0E6, 0x66CDAA,
    0x0000CD, 0xBA55D3, 0x9370DB, 0x3CB371, 0x7B68EE, 0x00FA9A, 0x48D1CC, 0xC71585, 0x191970, 0xF5FFFA,
    0xFFE4E1, 0xFFE4B5, 0xFFDEAD, 0xFDF5E6, 0x6B8E23, 0xFFA500, 0xFF4500, 0xDA70D6, 0xEEE8AA, 0x98FB98,
    0xAFEEEE, 0xDB7093, 0xFFEFD5, 0xFFDAB9, 0xCD853F, 0xFFC0CB, 0xDDA0DD, 0xB0E0E6, 0xBC8F8F, 0x4169E1,
    0x8B4513, 0xFA8072, 0xF4A460, 0x2E8B57, 0xFFF5EE, 0xA0522D, 0x87CEEB, 0x6A5ACD, 0x708090, 0xFFFAFA,
    0x00FF7F, 0x4682B4, 0xD2B48C, 0xD8BFD8, 0xFF6347, 0x40E0D0, 0xEE82EE, 0xF5DEB3, 0xF5F5F5, 0x9ACD32};

constexpr std::array<quint32, 60> PalWordVista = {
    0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646,
    0xF2F2F2, 0x7F7F7F, 0xDDD9C3, 0xC6D9F0, 0xDBE5F1, 0xF2DCDB, 0xEBF1DD, 0xE5E0EC, 0xDBEEF3, 0xFDEADA,
    0xD8D8D8, 0x595959, 0xC4BD97, 0x8DB3E2, 0xB8CCE4, 0xE5B9B7, 0xD7E3BC, 0xC5C5C5, 0xB7DDE8, 0xFBD5B5,
    0xBFBFBF, 0x3F3F3F, 0x938953, 0x548DD4, 0x548DD4, 0xD99694, 0xC3D69B, 0xB2A2C7, 0x92CDDC, 0xFAC08F,
    0xA5A5A5, 0x262626, 0x494429, 0x17365D, 0x366092, 0x953734, 0x76923C, 0x5F497A, 0x31859B, 0xE36C09,
    0x7F7F7F, 0x0C0C0C, 0x1D1B10, 0x0F243E, 0x244061, 0x632423, 0x4F6128, 0x3F3151, 0x205867, 0x974806};

constexpr std::array<int, 6> CubeLevels = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};

// Index k walks the cube with blue changing fastest. For example, k = 100 gives level index 100 /
// 36 = 2 for red, (100 / 6) % 6 = 4 for green and 100 % 6 = 4 for blue.
std::vector<TColor> Cube256()
{
    std::vector<TColor> out;
    out.reserve(256);
    for (int k = 0; k < 216; ++k)
        out.push_back(MakeColor(CubeLevels[size_t(k / 36)], CubeLevels[size_t((k / 6) % 6)], CubeLevels[size_t(k % 6)]));
    for (int i = 0; i < 40; ++i) {
        // Forty greys run from 0 to 255 in steps of 255 / 39; i = 1 gives 6.54, stored as 7.
        const int g = int(RoundHalfEven(i * 255.0L / 39.0L));
        out.push_back(MakeColor(g, g, g));
    }
    return out;
}

// Twelve rows of eighteen: red falls off from the middle rows, green runs
// up, down and up again in three runs of six, blue is fixed per run.
std::vector<TColor> Web216()
{
    std::vector<TColor> out;
    out.reserve(216);
    constexpr std::array<int, 3> blueUpper = {0x33, 0x66, 0xFF};
    constexpr std::array<int, 3> blueLower = {0x00, 0x99, 0xCC};
    for (int r = 0; r < 12; ++r) {
        // Red rises 0, 51, ..., 255 over rows 0..5 and falls back 255, ..., 0 over rows 6..11.
        const int red = r < 6 ? 51 * r : 51 * (11 - r);
        for (int run = 0; run < 3; ++run) {
            const int blue = r < 6 ? blueUpper[size_t(run)] : blueLower[size_t(run)];
            for (int j = 0; j < 6; ++j) {
                // The middle run counts green down, so neighbouring runs meet at the same green
                // level.
                const int g = run == 1 ? CubeLevels[size_t(5 - j)] : CubeLevels[size_t(j)];
                out.push_back(MakeColor(red, g, blue));
            }
        }
    }
    return out;
}

int Channel(double ink, double k)
{
    const double sum = ink + k;
    // For example, ink 0.2 and K 0.4 sum to 0.6, giving 0.4 * 255 = 102. A sum of 1 or more gives
    // 0 instead of a negative channel.
    return sum >= 1.0 ? 0 : int(RoundHalfEven((1.0L - sum) * 255.0L));
}

const QString White = QStringLiteral("FFFFFF");

QString SectionOrDefault(const QString &section)
{
    return section.isEmpty() ? QStringLiteral("ColorPal") : section;
}

} // namespace

std::vector<TColor> PaletteTable(TVXPalette palette)
{
    switch (palette) {
    case vxPal8: return FromWeb(Pal8);
    case vxPal16: return FromWeb(Pal16);
    case vxPal256: return Cube256();
    case vxPalWin: return FromWeb(PalWin);
    case vxPalCreme: return FromWeb(PalCreme);
    case vxPalWeb120: return FromWeb(PalWeb120);
    case vxPalWeb216: return Web216();
    case vxPalWordVista: return FromWeb(PalWordVista);
    // vxPalList has no table; LoadPalette builds its cells from the user's list.
    case vxPalList: break;
    }
    return {};
}

TColor CmykFloatToColor(double c, double m, double y, double k)
{
    return MakeColor(Channel(c, k), Channel(m, k), Channel(y, k));
}

void TColorPalModel::SetPalette(TVXPalette value)
{
    FPalette = value;
    LoadPalette();
}

void TColorPalModel::SetColors(const QStringList &value)
{
    FColors = value;
    // The cells are rebuilt on the next access through EnsureFilled, not here, and the active cell
    // index is kept.
    FInitDone = false;
}

void TColorPalModel::SetPalListFillAll(bool value)
{
    FPalListFillAll = value;
    FInitDone = false;
}

const std::vector<TColor> &TColorPalModel::Pal()
{
    EnsureFilled();
    return FPal;
}

void TColorPalModel::EnsureFilled()
{
    if (!FInitDone)
        LoadPalette();
}

void TColorPalModel::LoadPalette()
{
    if (FPalette == vxPalList) {
        // Entries past MaxListCells are ignored. Without PalListFillAll the grid has one cell per
        // entry. With it all 256 cells exist, and those beyond the list are white.
        const int n = std::min(int(FColors.size()), MaxListCells);
        FMaxCells = FPalListFillAll ? MaxListCells : n;
        FPal.assign(size_t(FMaxCells), clWhite);
        for (int i = 0; i < n; ++i)
            FPal[size_t(i)] = HexToColor(FColors[i], clNone);
        if (FPalListFillAll)
            while (FColors.size() < MaxListCells)
                FColors.append(White);
    } else {
        FPal = PaletteTable(FPalette);
        FMaxCells = int(FPal.size());
    }
    FInitDone = true;
}

bool TColorPalModel::SetActiveColor(TColor value)
{
    // This is read before EnsureFilled. Right after the cells went stale, the old FActiveColor
    // says nothing about the new cells, so the search must run even for an equal colour.
    const bool filled = FInitDone;
    EnsureFilled();
    if (filled && value == FActiveColor)
        return false;
    const int before = FActiveCell;
    if (value == clNone) {
        FActiveCell = -1;
        FActiveColor = clNone;
        return FActiveCell != before;
    }
    const auto it = std::find(FPal.begin(), FPal.end(), value);
    if (it != FPal.end()) {
        FActiveCell = int(it - FPal.begin());
        FActiveColor = value;
    } else if (SelNoneIfNotFound && FActiveColor != clNone) {
        FActiveCell = -1;
        FActiveColor = clNone;
    }
    return FActiveCell != before;
}

void TColorPalModel::SelectCell(int cell)
{
    EnsureFilled();
    if (cell < 0 || cell >= int(FPal.size()))
        return;
    // PrevCell takes the old index, -1 when nothing was selected, even when the same cell is
    // chosen again.
    FPrevCell = FActiveCell;
    FActiveCell = cell;
    FActiveColor = FPal[size_t(cell)];
}

int TColorPalModel::Columns(int width) const
{
    const int a = FrameWidth + ColorWidth;
    // Zero or negative geometry would divide by zero below, so one column is assumed.
    if (a <= 0)
        return 1;
    // A control narrower than one cell still shows one column.
    return std::max(1, (width - FrameWidth) / a);
}

QRect TColorPalModel::CellRect(int i, int width) const
{
    const int n = Columns(width);
    const int a = FrameWidth + ColorWidth;
    const int b = FrameWidth + ColorHeight;
    // With 8 columns and the default geometry, cell 10 is column 2, row 1: x = 2 + 2 * 12 = 26, y
    // = 2 + 1 * 14 = 16, then 10 by 12 pixels.
    return QRect(FrameWidth + (i % n) * a, FrameWidth + (i / n) * b, ColorWidth, ColorHeight);
}

QRect TColorPalModel::FrameRect(int i, int width) const
{
    const int n = Columns(width);
    const int a = FrameWidth + ColorWidth;
    const int b = FrameWidth + ColorHeight;
    // It starts FrameWidth earlier on both axes and is 2 * FrameWidth larger, so it surrounds the
    // colour rectangle by one gap on every side.
    return QRect((i % n) * a, (i / n) * b, ColorWidth + 2 * FrameWidth, ColorHeight + 2 * FrameWidth);
}

int TColorPalModel::CellAt(QPoint p, int width)
{
    EnsureFilled();
    const int a = FrameWidth + ColorWidth;
    const int b = FrameWidth + ColorHeight;
    if (p.x() < 0 || p.y() < 0 || a <= 0 || b <= 0)
        return -1;
    const int n = Columns(width);
    const int column = p.x() / a;
    const int row = p.y() / b;
    const int cells = int(FPal.size());
    // A point in the leading FrameWidth pixels of a column or row lies in a gap. Example with 8
    // columns and the default geometry: (30, 20) is column 2, row 1, 6 pixels into both, so it is
    // cell 10. x = 25 is only 1 pixel into column 2, so it hits a gap. Rows up to cells / n pass
    // this test, and the last check drops positions past the final cell of a partial row.
    if (column >= n || row > cells / n || p.x() % a < FrameWidth || p.y() % b < FrameWidth)
        return -1;
    const int cell = row * n + column;
    return cell < cells ? cell : -1;
}

TReplaceResult TColorPalModel::ReplaceColor(TColor newColor)
{
    if (FPalette != vxPalList)
        return TReplaceResult::NotUserPalette;
    EnsureFilled();
    // The active cell may lie past the list or the cells when the list shrank after the cell was
    // chosen.
    if (FActiveCell < 0 || FActiveCell >= FColors.size() || FActiveCell >= int(FPal.size()))
        return TReplaceResult::NoCell;
    FChanged = true;
    // The list text and the cell change together, so a later refill from FColors gives back the
    // same colour.
    FColors[FActiveCell] = ColorToHex(newColor);
    FPal[size_t(FActiveCell)] = newColor;
    FActiveColor = newColor;
    return TReplaceResult::Done;
}

bool TColorPalModel::LoadFormIni(TVxIni &ini, const QString &section)
{
    const QString sec = SectionOrDefault(section);
    // A damaged count must neither hang the dialog nor grow the list without end.
    const int count = std::clamp(ini.ReadInteger(sec, QStringLiteral("count"), 0), 0, MaxListCells);
    QStringList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(ini.ReadString(sec, QString::number(i), White));
    FColors = list;
    LoadPalette();
    // The refill keeps the active index. If that cell now holds another colour, FActiveColor
    // follows it.
    if (FActiveCell >= 0 && FActiveCell < int(FPal.size()) && FPal[size_t(FActiveCell)] != FActiveColor) {
        FActiveColor = FPal[size_t(FActiveCell)];
        return true;
    }
    return false;
}

void TColorPalModel::SaveToIni(TVxIni &ini, const QString &section)
{
    // A list that was loaded but never edited is not written back.
    if (!FChanged)
        return;
    const QString sec = SectionOrDefault(section);
    ini.EraseSection(sec);
    ini.WriteInteger(sec, QStringLiteral("count"), int(FColors.size()));
    for (int i = 0; i < FColors.size(); ++i)
        if (FColors[i].compare(White, Qt::CaseInsensitive) != 0)
            ini.WriteString(sec, QString::number(i), FColors[i]);
}

void TColorPalModel::LoadColorsCmykFloat(const std::vector<std::array<double, 4>> &cmyk)
{
    QStringList list;
    for (const auto &e : cmyk)
        list.append(ColorToHex(CmykFloatToColor(e[0], e[1], e[2], e[3])));
    // Only the list is replaced. The cells follow it on next access, and only for vxPalList.
    SetColors(list);
}
