// The picker popup's arithmetic without a window: comb cells, hit tests,
// drags, the entry layout, keyboard moves and colour matching.
#include "vxlib/colour/ColorCombs.h"
#include "vxlib/colour/ColorPopupModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The popup's standard placement: grid cells of 18 pixels, margin 2 and
// spacing 8, so the comb area starts at x = 10 under a 98-pixel grid.
TColorCombs standardCombs()
{
    TColorCombs combs;
    combs.SetLayout(10, 98, 18);
    return combs;
}

// First cell of ring k (1..6) in sector j: cell 0 is the centre, each sector
// holds rings 1..6 with k cells each.
int ringStart(int sector, int ring) { return 1 + 21 * sector + ring * (ring - 1) / 2; }

double distanceFromCentre(const TCombEntry &cell) { return std::hypot(cell.Position.x(), cell.Position.y()); }

} // namespace

TEST(ColorCombs, StandardLayoutHas127CellsOfHeight11And17Greys)
{
    const TColorCombs combs = standardCombs();
    EXPECT_EQ(combs.Radius(), 63);
    EXPECT_EQ(combs.CombSize(), 11);
    EXPECT_EQ(combs.ColorCombs().size(), 127u);
    EXPECT_EQ(combs.BWCombs().size(), 17u);
    EXPECT_EQ(combs.ColorCombRect(), QRect(10, 98, 126, 126));
    // The slider stands right of the comb, a cell shorter at both ends; the
    // grey strip starts 4 pixels above the comb's bottom.
    EXPECT_EQ(combs.SliderRect(), QRect(136, 109, 20, 104));
    EXPECT_EQ(combs.BWCombRect().top(), 98 + 126 - 4);
    EXPECT_EQ(ExclusiveBottom(combs.BWCombRect()), 98 + 126 + 22);
}

TEST(ColorCombs, CornersLie54Point6PixelsOutInPureColours)
{
    const TColorCombs combs = standardCombs();
    const TCombEntry &centre = combs.ColorCombs()[0];
    EXPECT_EQ(centre.Position, QPoint(0, 0));
    EXPECT_EQ(centre.Color, clWhite);

    // A regular hexagon whose corner-to-corner height is 2 * 63 * cos 30°,
    // so its corners are 63 * cos 30° = 54.56 pixels out; y grows downwards.
    const double cornerDistance = 63 * std::sqrt(3.0) / 2;
    struct {
        double angleDeg;
        TColor color;
        const char *name;
    } const corners[] = {
        {0, clFuchsia, "right: magenta"},  {60, clRed, "lower right: red"},
        {120, clYellow, "lower left: yellow"}, {180, clLime, "left: green"},
        {240, clAqua, "upper left: cyan"}, {300, clBlue, "upper right: blue"},
    };
    for (int j = 0; j < 6; ++j) {
        const TCombEntry &cell = combs.ColorCombs()[std::size_t(ringStart(j, 6))];
        const double a = corners[j].angleDeg * std::numbers::pi / 180;
        const double ex = cornerDistance * std::cos(a);
        const double ey = cornerDistance * std::sin(a);
        // Cell centres are whole pixels: at most half a pixel off in each direction.
        EXPECT_LE(std::abs(cell.Position.x() - ex), 0.5) << corners[j].name;
        EXPECT_LE(std::abs(cell.Position.y() - ey), 0.5) << corners[j].name;
        EXPECT_NEAR(distanceFromCentre(cell), 54.6, 0.71) << corners[j].name;
        EXPECT_EQ(cell.Color, corners[j].color) << corners[j].name;
    }

    // The outer ring of sector 0 runs from magenta towards red and stops short of it.
    const TCombEntry &last = combs.ColorCombs()[std::size_t(ringStart(0, 6) + 5)];
    EXPECT_EQ(RedOf(last.Color), 255);
    EXPECT_EQ(GreenOf(last.Color), 0);
    EXPECT_GT(BlueOf(last.Color), 0);
    EXPECT_LT(BlueOf(last.Color), 60);
}

TEST(ColorCombs, IntensityDarkensTheCentreAndEveryRingBlendsFromIt)
{
    TColorCombs combs = standardCombs();
    // Ring 3 is half way out: half way between the centre and the red corner.
    const std::size_t halfWayToRed = std::size_t(ringStart(1, 3));

    const TColor whiteToRed = combs.ColorCombs()[halfWayToRed].Color;
    EXPECT_EQ(RedOf(whiteToRed), 255);
    EXPECT_NEAR(GreenOf(whiteToRed), 127.5, 0.5);
    EXPECT_NEAR(BlueOf(whiteToRed), 127.5, 0.5);

    combs.SetCenterIntensity(0);
    EXPECT_EQ(combs.ColorCombs()[0].Color, clBlack);
    const TColor blackToRed = combs.ColorCombs()[halfWayToRed].Color;
    EXPECT_NEAR(RedOf(blackToRed), 127.5, 0.5);
    EXPECT_EQ(GreenOf(blackToRed), 0);
    EXPECT_EQ(BlueOf(blackToRed), 0);
    EXPECT_EQ(combs.ColorCombs()[std::size_t(ringStart(1, 6))].Color, clRed); // corners stay pure

    combs.SetCenterIntensity(2.5f); // out of range: clamped
    EXPECT_FLOAT_EQ(combs.CenterIntensity(), 1.0f);
    EXPECT_EQ(combs.ColorCombs()[0].Color, clWhite);
}

TEST(ColorCombs, GreyStripRunsFromWhiteToBlackInAZigzag)
{
    const TColorCombs combs = standardCombs();
    const TCombArray &greys = combs.BWCombs();
    EXPECT_EQ(greys[0].Color, clWhite);
    EXPECT_EQ(greys[1].Color, 0xE1E1E1u);
    EXPECT_EQ(greys[15].Color, 0x0F0F0Fu);
    EXPECT_EQ(greys[16].Color, clBlack);
    for (int n = 1; n < 15; ++n) {
        EXPECT_LT(greys[std::size_t(n)].Position.x(), greys[std::size_t(n + 1)].Position.x()) << n;
        EXPECT_EQ(greys[std::size_t(n)].Position.y(), greys[std::size_t(n % 2 == 1 ? 1 : 2)].Position.y()) << n;
    }
    EXPECT_LT(greys[1].Position.y(), greys[2].Position.y());
    EXPECT_EQ(combs.BWCellSize(0), 22);
    EXPECT_EQ(combs.BWCellSize(16), 22);
    EXPECT_EQ(combs.BWCellSize(8), 11);
}

TEST(ColorCombs, CellsReactWithinHalfTheirHeight)
{
    const TColorCombs combs = standardCombs();
    // White and black react within 11 pixels of their centres, the small
    // greys within 5 (11 div 2); away from the neighbours in each case.
    struct {
        int cell;
        QPoint offset;
        int expected;
    } const greyCases[] = {
        {0, {0, -11}, 0},  {0, {0, -12}, -1}, {16, {0, -11}, 16}, {16, {11, 0}, 16}, {16, {12, 0}, -1},
        {1, {0, -5}, 1},   {1, {0, -6}, -1},  {2, {0, 5}, 2},     {2, {0, 6}, -1},
    };
    for (const auto &c : greyCases)
        EXPECT_EQ(combs.BWCellAt(combs.BWCellCentre(c.cell) + c.offset), c.expected)
            << "grey " << c.cell << " offset " << c.offset.x() << "," << c.offset.y();

    for (int k = 0; k < 127; ++k)
        ASSERT_EQ(combs.ColorCellAt(combs.ColorCellCentre(k)), k);
    EXPECT_EQ(combs.ColorCellAt(combs.ColorCellCentre(0) + QPoint(0, -5)), 0);
    EXPECT_EQ(combs.ColorCellAt(combs.ColorCellCentre(0) + QPoint(0, -6)), -1); // between the cells
    EXPECT_EQ(combs.ColorCellAt(combs.ColorCombRect().topLeft()), -1);          // outside the hexagon
}

TEST(ColorCombs, ADragStaysWithTheCombItStartedOn)
{
    TColorCombs combs = standardCombs();
    const QPoint colourCell = combs.ColorCellCentre(30);
    const QPoint greyCell = combs.BWCellCentre(5);

    TCombDragResult r = combs.Drag(colourCell);
    EXPECT_TRUE(r.Claimed);
    EXPECT_TRUE(r.PickChanged);
    EXPECT_EQ(combs.CustomIndex(), 31);
    EXPECT_EQ(combs.CustomColor(), combs.ColorCombs()[30].Color);
    EXPECT_FALSE(combs.Drag(colourCell).PickChanged); // same cell again

    r = combs.Drag(greyCell); // greys are out of reach during a colour drag
    EXPECT_FALSE(r.Claimed);
    EXPECT_EQ(combs.CustomIndex(), 0);
    EXPECT_EQ(combs.CustomColor(), clNone);
    EXPECT_EQ(combs.EndDrag(), smColor);
    EXPECT_EQ(combs.SelectionMode(), smNone);

    combs.Drag(greyCell);
    EXPECT_EQ(combs.CustomIndex(), -6);
    EXPECT_EQ(combs.CustomColor(), combs.BWCombs()[5].Color);
    combs.Drag(combs.ColorCellCentre(0)); // and colours during a grey drag
    EXPECT_EQ(combs.CustomIndex(), 0);
    EXPECT_EQ(combs.EndDrag(), smBW);
}

TEST(ColorCombs, SliderDragFollowsTheMouseWithinItsColumns)
{
    TColorCombs combs = standardCombs();
    const QRect slider = combs.SliderRect();
    const int x = slider.left() + 5;

    combs.Drag({x, slider.top() + slider.height() / 2});
    EXPECT_EQ(combs.SelectionMode(), smRamp);
    EXPECT_NEAR(combs.CenterIntensity(), 0.5, 1e-6);

    TCombDragResult r = combs.Drag({x, ExclusiveBottom(slider) + 40}); // far below: still the slider
    EXPECT_TRUE(r.Claimed);
    EXPECT_TRUE(r.IntensityChanged);
    EXPECT_FLOAT_EQ(combs.CenterIntensity(), 0.0f);
    EXPECT_EQ(combs.ColorCombs()[0].Color, clBlack);
    EXPECT_EQ(combs.SliderPointer().at(0), QPoint(slider.left() + 11, slider.top() + slider.height() - 1));

    combs.Drag({x, slider.top() - 30});
    EXPECT_FLOAT_EQ(combs.CenterIntensity(), 1.0f);

    r = combs.Drag({slider.left() - 1, slider.top() + 10}); // left of its columns: let go
    EXPECT_FALSE(r.Claimed);
    EXPECT_FLOAT_EQ(combs.CenterIntensity(), 1.0f);
    EXPECT_EQ(combs.EndDrag(), smRamp);

    EXPECT_EQ(combs.SliderRowGrey(0), 255);
    EXPECT_EQ(combs.SliderRowGrey(slider.height() - 1), 0);
}

// ---------------------------------------------------------------- popup model

namespace {

struct TModelConfig {
    const char *name;
    bool defaultText;
    bool customText;
    bool sysColors;
};

TColorPopupModel makeModel(const TModelConfig &c, QSize textExtent = QSize(100, 13))
{
    TColorPopupModel m;
    if (c.defaultText)
        m.SetDefaultText("Automatisch");
    if (c.customText)
        m.SetCustomText("Weitere Farben...");
    m.SetShowSysColors(c.sysColors);
    m.ComputeLayout(textExtent, textExtent);
    return m;
}

} // namespace

TEST(ColorPopupModel, LayoutOfGridTextsAndCombArea)
{
    // The bare grid: 8 columns and 5 rows of 18-pixel cells with margins.
    const TColorPopupModel bare = makeModel({"bare", false, false, false});
    EXPECT_EQ(bare.WindowRect(), QRect(0, 0, 164, 98));
    // The comb area adds 2 * 63 + 2 * 11 + 2 * 2 pixels below.
    EXPECT_EQ(bare.PopupHeight(), 98 + 152);

    // The wizard's popup: a custom entry of text height 13 + 4 * 2 + 2 under the grid.
    const TColorPopupModel wizard = makeModel({"custom", false, true, false});
    EXPECT_EQ(wizard.CustomTextRect(), QRect(10, 98, 144, 23));
    EXPECT_EQ(wizard.WindowRect(), QRect(0, 0, 164, 98 + 23 + 4));
    EXPECT_EQ(wizard.Combs().ColorCombRect().top(), 125);
    EXPECT_EQ(wizard.PopupHeight(), 125 + 152);

    TColorPopupModel noCombs = wizard;
    noCombs.SetShowCombs(false);
    EXPECT_EQ(noCombs.PopupHeight(), 125);

    // A text wider than the grid widens the window to the text plus margins.
    const TColorPopupModel wide = makeModel({"wide", true, true, true}, QSize(200, 13));
    EXPECT_EQ(wide.WindowRect().width(), 204);
    EXPECT_EQ(wide.DefaultTextRect(), QRect(10, 4, 184, 23));
    // Grid, default entry and four rows of system colours, each with margins.
    EXPECT_EQ(wide.CustomTextRect().top(), 98 + 23 + 4 + 4 * 18 + 4);
}

TEST(ColorPopupModel, EveryEntryIsFoundAtItsOwnRectangle)
{
    const TModelConfig configs[] = {
        {"bare", false, false, false},
        {"custom only", false, true, false},
        {"default text", true, false, false},
        {"system colours", false, false, true},
        {"everything", true, true, true},
    };
    for (const TModelConfig &c : configs) {
        const TColorPopupModel m = makeModel(c);
        const int last = c.sysColors ? LastSystemEntry : GridColorCount - 1;
        for (int i = 0; i <= last; ++i) {
            const QRect r = m.EntryRect(i);
            ASSERT_EQ(r.size(), QSize(18, 18)) << c.name << " entry " << i;
            EXPECT_EQ(m.EntryAtPoint(r.center()), i) << c.name << " entry " << i;
            EXPECT_TRUE(m.WindowRect().contains(r)) << c.name << " entry " << i;
        }
        if (c.customText) {
            EXPECT_EQ(m.EntryAtPoint(m.CustomTextRect().center()), CustomEntry) << c.name;
        }
        if (c.defaultText) {
            EXPECT_EQ(m.EntryAtPoint(m.DefaultTextRect().center()), DefaultEntry) << c.name;
        }
        EXPECT_EQ(m.EntryAtPoint({m.Spacing(), m.EntryRect(0).center().y()}), NoEntry) << c.name;
        EXPECT_EQ(m.EntryAtPoint(m.Combs().ColorCombRect().center()), NoEntry) << c.name;
        if (c.sysColors) {
            // The gap with the etched line between the grid and the system colours.
            const int gapY = ExclusiveBottom(m.EntryRect(39)) + 2;
            EXPECT_LT(gapY, m.EntryRect(40).top()) << c.name;
            EXPECT_EQ(m.EntryAtPoint({m.EntryRect(32).center().x(), gapY}), NoEntry) << c.name;
        }
    }

    TColorPopupModel disabled = makeModel({"custom disabled", false, true, false});
    disabled.SetCustomEnabled(false);
    EXPECT_EQ(disabled.EntryAtPoint(disabled.CustomTextRect().center()), NoEntry);
}

TEST(ColorPopupModel, PaletteColoursAndHints)
{
    TColorPopupModel m;
    struct {
        TCpbColorPal pal;
        int index;
        TColor color;
        const char *hint;
    } const cases[] = {
        {cpOffice, 0, clBlack, "Black"},
        {cpOffice, 1, 0x003399, "Brown"},          // #993300, red in the low byte
        {cpOffice, 5, clNavy, "Dark blue"},
        {cpOffice, 13, clBlue, "Blue"},
        {cpOffice, 16, clRed, "Red"},
        {cpOffice, 23, 0x969696, "Grey-40%"},
        {cpOffice, 25, 0x00CCFF, "Gold"},          // #FFCC00
        {cpOffice, 39, clWhite, "White"},
        {cpSwpCmyk, 0, clAqua, ""},                // pure cyan ink
        {cpSwpCmyk, 1, clFuchsia, ""},
        {cpSwpCmyk, 2, clYellow, ""},
        {cpSwpCmyk, 3, clBlack, ""},
        {cpSwpCmyk, 4, clWhite, ""},
        {cpSwpCmyk, 5, 0xCCCCCC, ""},              // 20 % black leaves 204
        {cpSwpCmyk, 19, clRed, ""},                // magenta + yellow
        {cpSwpCmyk, 33, 0xFFFFAB, ""},             // 33 % cyan: red 0.67 * 255 = 170.85
        {cpOffice, 40, clScrollBar, "system color: scroll bar"},
        {cpSwpCmyk, 55, clBtnFace, "system color: button face"},
        {cpOffice, 64, clInfoBk, "system color: info background"},
    };
    for (const auto &c : cases) {
        m.SetColorPal(c.pal);
        EXPECT_EQ(m.PaletteColor(c.index), c.color) << c.index;
        EXPECT_EQ(m.EntryHint(c.index), QString(c.hint)) << c.index;
    }
}

TEST(ColorPopupModel, MatchColorToEntry)
{
    struct {
        const char *name;
        bool sysColors;
        TCpbColorPal pal;
        TColor color;
        int selected;
        int customIndex;
    } const cases[] = {
        {"grid red", false, cpOffice, clRed, 16, 0},
        {"nothing", false, cpOffice, clNone, NoEntry, 0},
        {"default marker", false, cpOffice, clDefault, DefaultEntry, 0},
        {"turquoise", false, cpOffice, clAqua, 28, 0},
        {"cyan ink", false, cpSwpCmyk, clAqua, 0, 0},
        {"grey 225 only in the grey comb", false, cpOffice, 0xE1E1E1, CustomEntry, -2},
        {"unknown", false, cpOffice, 0x123456, NoEntry, 0},
        {"button face by value", true, cpOffice, clBtnFace, 55, 0},
        {"info background by value", true, cpOffice, clInfoBk, 64, 0},
    };
    for (const auto &c : cases) {
        TColorPopupModel m = makeModel({c.name, false, true, c.sysColors});
        m.SetColorPal(c.pal);
        m.Combs().SetCustomIndex(17); // a stale pick from an earlier opening
        m.MatchColorToEntry(c.color);
        EXPECT_EQ(m.SelectedIndex(), c.selected) << c.name;
        EXPECT_EQ(m.Combs().CustomIndex(), c.customIndex) << c.name;
    }

    // A plain RGB value equal to a system colour's current value selects
    // that system entry when it is not a grid colour.
    TColorPopupModel m = makeModel({"system rgb", false, false, true});
    int systemOnly = -1;
    for (int i = FirstSystemEntry; i <= LastSystemEntry && systemOnly < 0; ++i) {
        const TColor rgb = ColorToRGB(m.PaletteColor(i));
        bool inGrid = false;
        for (int g = 0; g < GridColorCount; ++g)
            inGrid = inGrid || StandardColor(g) == rgb;
        bool earlierSystem = false;
        for (int e = FirstSystemEntry; e < i; ++e)
            earlierSystem = earlierSystem || ColorToRGB(m.PaletteColor(e)) == rgb;
        if (!inGrid && !earlierSystem)
            systemOnly = i;
    }
    ASSERT_GE(systemOnly, 0);
    m.MatchColorToEntry(ColorToRGB(m.PaletteColor(systemOnly)));
    EXPECT_EQ(m.SelectedIndex(), systemOnly);
}

TEST(ColorPopupModel, ArrowKeysWalkTheGridAndTheTextEntries)
{
    struct {
        TModelConfig config;
        int hover;
        TNavigationKey key;
        int expected;
    } const cases[] = {
        // The wizard's popup: a custom entry, no default entry, no system colours.
        {{"wizard", false, true, false}, 3, nkDown, 11},
        {{"wizard", false, true, false}, 36, nkDown, CustomEntry},
        {{"wizard", false, true, false}, CustomEntry, nkDown, 0},
        {{"wizard", false, true, false}, CustomEntry, nkUp, 39},
        {{"wizard", false, true, false}, 10, nkUp, 2},
        {{"wizard", false, true, false}, 0, nkUp, CustomEntry},
        {{"wizard", false, true, false}, 7, nkRight, 8},
        {{"wizard", false, true, false}, 39, nkRight, CustomEntry},
        {{"wizard", false, true, false}, CustomEntry, nkRight, 0},
        {{"wizard", false, true, false}, 8, nkLeft, 7},
        {{"wizard", false, true, false}, 0, nkLeft, CustomEntry},
        {{"wizard", false, true, false}, CustomEntry, nkLeft, 39},
        {{"wizard", false, true, false}, NoEntry, nkRight, 0},
        // Everything shown: the last entry is system colour 24 (entry 64).
        {{"full", true, true, true}, DefaultEntry, nkDown, 0},
        {{"full", true, true, true}, DefaultEntry, nkUp, CustomEntry},
        {{"full", true, true, true}, DefaultEntry, nkLeft, CustomEntry},
        {{"full", true, true, true}, DefaultEntry, nkRight, 0},
        {{"full", true, true, true}, CustomEntry, nkDown, DefaultEntry},
        {{"full", true, true, true}, CustomEntry, nkRight, DefaultEntry},
        {{"full", true, true, true}, CustomEntry, nkUp, 64},
        {{"full", true, true, true}, CustomEntry, nkLeft, 64},
        {{"full", true, true, true}, 33, nkDown, 41},
        {{"full", true, true, true}, 40, nkUp, 32},
        {{"full", true, true, true}, 63, nkDown, CustomEntry},
        {{"full", true, true, true}, 64, nkRight, CustomEntry},
        {{"full", true, true, true}, 0, nkUp, DefaultEntry},
        {{"full", true, true, true}, 0, nkLeft, DefaultEntry},
        // Only the grid: the moves wrap around it.
        {{"bare", false, false, false}, 36, nkDown, 0},
        {{"bare", false, false, false}, 0, nkUp, 39},
        {{"bare", false, false, false}, 0, nkLeft, 39},
        {{"bare", false, false, false}, 39, nkRight, 0},
    };
    for (const auto &c : cases) {
        TColorPopupModel m = makeModel(c.config);
        m.SetHoverIndex(c.hover);
        EXPECT_EQ(m.NavigationTarget(c.key), c.expected)
            << c.config.name << " from " << c.hover << " key " << int(c.key);
    }

    // With nothing hovered the move starts at the selected entry.
    TColorPopupModel m = makeModel({"wizard", false, true, false});
    m.SetSelectedIndex(16);
    EXPECT_EQ(m.NavigationTarget(nkDown), 24);

    // A disabled custom entry is stepped over like a missing one.
    m.SetCustomEnabled(false);
    m.SetHoverIndex(36);
    EXPECT_EQ(m.NavigationTarget(nkDown), 0);
    m.SetHoverIndex(0);
    EXPECT_EQ(m.NavigationTarget(nkUp), 39);
    EXPECT_EQ(m.NavigationTarget(nkLeft), 39);
}
