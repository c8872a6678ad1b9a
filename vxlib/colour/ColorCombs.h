#pragma once

#include "vxlib/util/VxUtilColor.h"

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <array>
#include <vector>

// The free colour chooser under the picker popup's grid: a hexagon of
// colour cells blending from a centre colour to six pure colours, a zigzag
// strip of greys and an intensity slider that darkens the centre colour.
// Pure arithmetic: cell centres, colours, hit tests and the drag state;
// the popup only draws what this class computes.

// A colour with channels 0..1.
struct TRGB {
    float Red = 0;
    float Green = 0;
    float Blue = 0;
};

// Each channel times 255, rounded halves to even.
TColor RGBToColor(const TRGB &color);

// One hexagonal cell: centre and colour.
struct TCombEntry {
    QPoint Position;
    TColor Color = 0;
};
using TCombArray = std::vector<TCombEntry>;

// What a drag with the left button is doing in the comb area.
enum TSelectionMode { smNone, smColor, smBW, smRamp };

// What a drag step changed, so that the widget knows what to repaint.
struct TCombDragResult {
    bool Claimed = false;          // a comb or the slider took the point
    bool IntensityChanged = false; // slider moved: slider and colour comb change
    bool PickChanged = false;      // the picked cell (CustomIndex) changed
};

// A rectangle given by its edges, right and bottom exclusive, as a QRect; and
// those two edges of a QRect.
inline QRect RectFromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}
inline int ExclusiveRight(const QRect &r) { return r.x() + r.width(); }
inline int ExclusiveBottom(const QRect &r) { return r.y() + r.height(); }

class TColorCombs {
public:
    // Rings of the colour comb including the centre: 6 · 21 + 1 = 127 cells.
    static constexpr int Levels = 7;
    static constexpr int BWCellCount = 17;

    TColorCombs();

    // Places the area with the colour comb's top-left corner at (left, top),
    // sized from the grid's cell size (18 gives radius 63 and cells 11 high),
    // and rebuilds the cells.
    void SetLayout(int left, int top, int boxSize);

    int Radius() const { return FRadius; }
    int CombSize() const { return FCombSize; }
    const QRect &ColorCombRect() const { return FColorCombRect; }
    const QRect &BWCombRect() const { return FBWCombRect; }
    const QRect &SliderRect() const { return FSliderRect; }

    // Positions relative to the centre of ColorCombRect.
    const TCombArray &ColorCombs() const { return FColorCombs; }
    // Positions relative to the top-left of BWCombRect.
    const TCombArray &BWCombs() const { return FBWCombs; }

    // Cell centres in the popup's coordinates, and the height of the hexagon
    // drawn there (the first and the last grey are the large ones).
    QPoint ColorCellCentre(int k) const;
    QPoint BWCellCentre(int k) const;
    int BWCellSize(int k) const;
    // The hexagon of height `size` around `centre`, vertex at top and bottom.
    QPolygon CombPolygon(QPoint centre, int size) const;

    // Cell under a popup point; -1 for none.
    int ColorCellAt(QPoint p) const;
    int BWCellAt(QPoint p) const;

    float CenterIntensity() const { return FCenterIntensity; }
    TRGB CenterColor() const { return FCenterColor; }
    // Clamps to 0..1; the centre becomes that grey and the colour comb is rebuilt.
    void SetCenterIntensity(float value);

    // 0 none, k > 0 colour cell k - 1, k < 0 grey cell -k - 1.
    int CustomIndex() const { return FCustomIndex; }
    void SetCustomIndex(int value) { FCustomIndex = value; }
    // The picked cell's colour; clNone when nothing is picked.
    TColor CustomColor() const;
    // Picks the cell with exactly this RGB value, greys first; false (and no
    // pick) when no cell has it.
    bool PickColor(TColor rgb);

    // Slider: the grey of row t (white at the top, black at the bottom) and
    // the pointer triangle at the current intensity.
    int SliderRowGrey(int row) const;
    QPolygon SliderPointer() const;

    TSelectionMode SelectionMode() const { return FSelectionMode; }
    // A move or press with the left button down over no grid entry.
    TCombDragResult Drag(QPoint p);
    // The button was released: the mode returns to smNone; gives the mode
    // the drag had.
    TSelectionMode EndDrag();

private:
    void BuildCombs();
    bool DragSlider(QPoint p, TCombDragResult &result);
    bool DragBW(QPoint p, TCombDragResult &result);
    bool DragColor(QPoint p, TCombDragResult &result);

    struct TCorner {
        double X;
        double Y;
    };
    std::array<TCorner, 6> FCombCorners{};

    QRect FColorCombRect;
    QRect FBWCombRect;
    QRect FSliderRect;
    int FCombSize = 11;
    TCombArray FBWCombs;
    TCombArray FColorCombs;
    TRGB FCenterColor{1, 1, 1};
    float FCenterIntensity = 1;
    int FCustomIndex = 0;
    int FRadius = 66;
    TSelectionMode FSelectionMode = smNone;
};
