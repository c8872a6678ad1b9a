/*
 * Computes the geometry and colours of a colour chooser made of a hexagonal comb, a strip of greys
 * and an intensity slider. SetLayout fixes the three rectangles and the cell size; BuildCombs,
 * called from the constructor, SetLayout and SetCenterIntensity, refills both cell arrays from
 * FRadius, FCombSize and the centre grey. The hit tests turn popup points into cell indices, and
 * Drag tries the slider, the greys and the colours in turn, while FSelectionMode, set by the first
 * claim and cleared by EndDrag, keeps one drag on one area. FCustomIndex encodes the pick by its
 * sign, so one int covers both arrays.
 */
#include "ColorCombs.h"

#include "vxlib/util/VxRound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const double Cos30 = std::sqrt(3.0) / 2;
constexpr double Sin30 = 0.5;

// Corner colours of the colour comb, in corner order (right, lower right,
// lower left, left, upper left, upper right).
constexpr std::array<TRGB, 6> CornerColors = {{
    {1, 0, 1}, // magenta
    {1, 0, 0}, // red
    {1, 1, 0}, // yellow
    {0, 1, 0}, // green
    {0, 1, 1}, // cyan
    {0, 0, 1}, // blue
}};

int roundInt(double x) { return int(RoundHalfEven(x)); }

// Each channel is scaled to 0..255, rounded halves to even and clamped: 0.5 gives 127.5 and so
// 128, and values outside 0..1 end at 0 or 255.
int channel(float value) { return std::clamp(roundInt(double(value) * 255), 0, 255); }

// Linear blend in which t = 0 gives from and t = 1 gives to; white to red at 0.5 gives (1, 0.5,
// 0.5).
TRGB mix(const TRGB &from, const TRGB &to, double t)
{
    return {float(from.Red + t * (to.Red - from.Red)), float(from.Green + t * (to.Green - from.Green)),
            float(from.Blue + t * (to.Blue - from.Blue))};
}

// Squared distance, compared with a squared radius so that no square root is needed.
int distance2(QPoint a, QPoint b)
{
    const int dx = a.x() - b.x();
    const int dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

} // namespace

TColor RGBToColor(const TRGB &color)
{
    return MakeColor(channel(color.Red), channel(color.Green), channel(color.Blue));
}

TColorCombs::TColorCombs()
{
    for (int i = 0; i < 6; ++i) {
        // Angles of 90, 30, -30, -90, -150 and 150 degrees on a circle of radius 0.5 give a
        // hexagon of height 1 with corner 0 at (0, 0.5); CombPolygon scales it to a cell.
        const double a = (90.0 - 60.0 * i) * std::numbers::pi / 180.0;
        FCombCorners[std::size_t(i)] = {0.5 * std::cos(a), 0.5 * std::sin(a)};
    }
    // With the default radius of 66 this gives 11, and the cells are built so that the object is
    // usable before SetLayout.
    FCombSize = FRadius / (Levels - 1);
    BuildCombs();
}

void TColorCombs::SetLayout(int left, int top, int boxSize)
{
    FRadius = 7 * 8 * boxSize / 16;
    // The extra 0.5 rounds the size up: boxSize 20 gives radius 70, and 70 / 6 + 0.5 ≈ 12.17, so
    // cells 12 high.
    FCombSize = roundInt(double(FRadius) / (Levels - 1) + 0.5);
    const int cl = left;
    const int ct = top;
    const int cr = left + 2 * FRadius;
    const int cb = top + 2 * FRadius;
    FColorCombRect = RectFromEdges(cl, ct, cr, cb);
    FBWCombRect = RectFromEdges(cl, cb - 4, roundInt(Cos30 * 17 * FCombSize / 2) + 6 * FCombSize,
                                cb + 2 * FCombSize);
    // The slider is 20 px wide, right of the colour comb, and one cell size shorter than it at top
    // and at bottom.
    FSliderRect = RectFromEdges(cr, ct + FCombSize, cr + 20, cb - FCombSize);
    BuildCombs();
}

void TColorCombs::BuildCombs()
{
    constexpr int steps = Levels - 1;
    FColorCombs.clear();
    FColorCombs.reserve(std::size_t(steps * Levels / 2 * 6 + 1));
    // The centre cell is index 0 and the rings follow, so colour cell k is picked as FCustomIndex
    // k + 1.
    FColorCombs.push_back({QPoint(0, 0), RGBToColor(FCenterColor)});

    // Corners lie at l / 2 = radius · cos 30° from the centre, about 54.6 for radius 63.
    const double l = 2 * FRadius * Cos30;
    struct TPointF {
        double x;
        double y;
    };
    std::array<TPointF, 6> corner{};
    for (std::size_t j = 0; j < 6; ++j)
        corner[j] = {l * FCombCorners[j].Y, l * FCombCorners[j].X};

    for (std::size_t j = 0; j < 6; ++j) {
        const std::size_t next = (j + 1) % 6;
        // Ring k has k cells per side, from corner j up to but not including the next corner, so
        // 6k cells per ring and 6 · 21 = 126 around the centre. In the outer ring f is 1, so each
        // corner gets its pure colour.
        for (int k = 1; k < Levels; ++k) {
            const double f = double(k) / steps;
            const TPointF a{f * corner[j].x, f * corner[j].y};
            const TPointF b{f * corner[next].x, f * corner[next].y};
            const TRGB ca = mix(FCenterColor, CornerColors[j], f);
            const TRGB cb = mix(FCenterColor, CornerColors[next], f);
            for (int m = 0; m < k; ++m) {
                const double t = double(m) / k;
                const QPoint pos(roundInt(a.x + t * (b.x - a.x)), roundInt(a.y + t * (b.y - a.y)));
                FColorCombs.push_back({pos, RGBToColor(mix(ca, cb, t))});
            }
        }
    }

    // The greys zigzag between two rows; white and black are the large end cells.
    const int dx = roundInt(Cos30 * FCombSize / 2);
    // With cell size 11: dx = 5, dy = 8, x0 = 33 and y0 = 6, so grey 1 sits at (33, 6) and grey 2
    // at (38, 14).
    const int dy = roundInt((Sin30 + 1) * FCombSize / 2);
    const int x0 = 3 * FCombSize;
    const int y0 = 3 * (FCombSize / 4);
    FBWCombs.clear();
    FBWCombs.reserve(BWCellCount);
    FBWCombs.push_back({QPoint(FCombSize, FCombSize), clWhite});
    for (int n = 1; n < BWCellCount - 1; ++n) {
        // The greys run from 225 for n = 1 down to 15 for n = 15; odd n take the upper row, even n
        // the lower one.
        const int grey = 15 * (16 - n);
        const int y = (n % 2 == 1) ? y0 : y0 + dy;
        FBWCombs.push_back({QPoint(x0 + (n - 1) * dx, y), MakeColor(grey, grey, grey)});
    }
    // Black sits 16 dx from x0 plus one cell size, leaving room for its double size.
    FBWCombs.push_back({QPoint(x0 + 16 * dx + FCombSize, FCombSize), clBlack});
}

QPoint TColorCombs::ColorCellCentre(int k) const
{
    // at() throws std::out_of_range for a bad index instead of reading past the array.
    return FColorCombRect.topLeft() + QPoint(FRadius, FRadius) + FColorCombs.at(std::size_t(k)).Position;
}

QPoint TColorCombs::BWCellCentre(int k) const
{
    return FBWCombRect.topLeft() + FBWCombs.at(std::size_t(k)).Position;
}

int TColorCombs::BWCellSize(int k) const
{
    return (k == 0 || k == BWCellCount - 1) ? 2 * FCombSize : FCombSize;
}

QPolygon TColorCombs::CombPolygon(QPoint centre, int size) const
{
    QPolygon polygon;
    for (const TCorner &c : FCombCorners)
        polygon << centre + QPoint(roundInt(size * c.X), roundInt(size * c.Y));
    return polygon;
}

int TColorCombs::ColorCellAt(QPoint p) const
{
    const QPoint rel = p - FColorCombRect.topLeft() - QPoint(FRadius, FRadius);
    // Cells are hit as circles of half the cell height, checked in array order, so the first cell
    // within reach wins; cell size 11 gives radius 5.
    const int r = FCombSize / 2;
    for (std::size_t k = 0; k < FColorCombs.size(); ++k)
        if (r * r >= distance2(FColorCombs[k].Position, rel))
            return int(k);
    return -1;
}

int TColorCombs::BWCellAt(QPoint p) const
{
    const QPoint rel = p - FBWCombRect.topLeft();
    for (std::size_t k = 0; k < FBWCombs.size(); ++k) {
        // The white and black end cells are twice as large and get twice the radius.
        const int r = BWCellSize(int(k)) / 2;
        if (r * r >= distance2(FBWCombs[k].Position, rel))
            return int(k);
    }
    return -1;
}

void TColorCombs::SetCenterIntensity(float value)
{
    FCenterIntensity = std::clamp(value, 0.0f, 1.0f);
    FCenterColor = {FCenterIntensity, FCenterIntensity, FCenterIntensity};
    BuildCombs();
}

TColor TColorCombs::CustomColor() const
{
    // Negative indexes map to greys and positive ones to colour cells; an index out of range gives
    // clNone, as 0 does.
    if (FCustomIndex < 0 && std::size_t(-FCustomIndex - 1) < FBWCombs.size())
        return FBWCombs[std::size_t(-FCustomIndex - 1)].Color;
    if (FCustomIndex > 0 && std::size_t(FCustomIndex - 1) < FColorCombs.size())
        return FColorCombs[std::size_t(FCustomIndex - 1)].Color;
    return clNone;
}

bool TColorCombs::PickColor(TColor rgb)
{
    // Cleared first, so a failed search leaves no pick.
    FCustomIndex = 0;
    // Greys are searched first: with a white centre, the first grey and colour cell 0 are both
    // white, and the grey is picked.
    for (std::size_t k = 0; k < FBWCombs.size(); ++k)
        if (FBWCombs[k].Color == rgb) {
            FCustomIndex = -int(k + 1);
            return true;
        }
    for (std::size_t k = 0; k < FColorCombs.size(); ++k)
        if (FColorCombs[k].Color == rgb) {
            FCustomIndex = int(k + 1);
            return true;
        }
    return false;
}

int TColorCombs::SliderRowGrey(int row) const
{
    // Row 0 gives 255 and row c gives 0; for height 106, row 52 gives 53 · 255 / 105 ≈ 128.7, so
    // 129. A height of 1 or less yields 255.
    const int c = FSliderRect.height() - 1;
    if (c <= 0)
        return 255;
    return roundInt(double(c - row) * 255 / c);
}

QPolygon TColorCombs::SliderPointer() const
{
    const int c = FSliderRect.height() - 1;
    const int x0 = FSliderRect.left() + 11;
    // Intensity 1 puts the tip on the top row and 0 on the last one; the triangle points left,
    // with its tip 11 px in from the slider's left edge.
    const int y0 = FSliderRect.top() + roundInt(c * (1.0 - double(FCenterIntensity)));
    return QPolygon({QPoint(x0, y0), QPoint(x0 + 5, y0 - 3), QPoint(x0 + 5, y0 + 3)});
}

TCombDragResult TColorCombs::Drag(QPoint p)
{
    TCombDragResult result;
    // The first handler that returns true wins, in this order. A point inside the grey or colour
    // rectangle but between cells returns false there but may already have set the mode, which
    // then keeps the other handlers out, so the pick is dropped below.
    if (DragSlider(p, result) || DragBW(p, result) || DragColor(p, result))
        return result;
    // Off the combs: the pick is dropped.
    result.PickChanged = FCustomIndex != 0;
    FCustomIndex = 0;
    return result;
}

TSelectionMode TColorCombs::EndDrag()
{
    const TSelectionMode mode = FSelectionMode;
    FSelectionMode = smNone;
    return mode;
}

bool TColorCombs::DragSlider(QPoint p, TCombDragResult &result)
{
    // Once grabbed, the slider follows the mouse above and below its ends.
    const bool inColumns = p.x() >= FSliderRect.left() && p.x() < ExclusiveRight(FSliderRect);
    // A drag starts on the slider only from smNone and inside its rectangle; in smRamp only the
    // column range counts, so y may leave the rectangle.
    if (!((FSliderRect.contains(p) && FSelectionMode == smNone) || (inColumns && FSelectionMode == smRamp)))
        return false;
    FSelectionMode = smRamp;
    const double span = FSliderRect.height();
    // Above the top the value exceeds 1 and below the bottom it falls under 0, and
    // SetCenterIntensity clamps both; height 100 with y 25 below the top gives 0.75.
    const float value = span > 0 ? float(1.0 - (p.y() - FSliderRect.top()) / span) : 1.0f;
    const float old = FCenterIntensity;
    SetCenterIntensity(value);
    result.Claimed = true;
    // Compared after clamping, so moving further past an end reports no change.
    result.IntensityChanged = FCenterIntensity != old;
    return true;
}

bool TColorCombs::DragBW(QPoint p, TCombDragResult &result)
{
    // Unlike the slider, the strip must contain the point on every step; a drag that leaves it
    // ends in Drag's drop of the pick.
    if (!FBWCombRect.contains(p) || (FSelectionMode != smNone && FSelectionMode != smBW))
        return false;
    FSelectionMode = smBW;
    const int cell = BWCellAt(p);
    if (cell < 0)
        return false;
    result.Claimed = true;
    if (FCustomIndex != -(cell + 1)) {
        FCustomIndex = -(cell + 1);
        result.PickChanged = true;
    }
    return true;
}

bool TColorCombs::DragColor(QPoint p, TCombDragResult &result)
{
    if (!FColorCombRect.contains(p) || (FSelectionMode != smNone && FSelectionMode != smColor))
        return false;
    FSelectionMode = smColor;
    const int cell = ColorCellAt(p);
    if (cell < 0)
        return false;
    result.Claimed = true;
    // PickChanged is set only when the cell differs, so moving within one cell reports no change.
    if (FCustomIndex != cell + 1) {
        FCustomIndex = cell + 1;
        result.PickChanged = true;
    }
    return true;
}
