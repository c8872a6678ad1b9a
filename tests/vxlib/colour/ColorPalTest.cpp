// The palette grid: its tables, its layout, the active cell and the user
// palette with its settings.
#include "vxlib/colour/ColorPal.h"
#include "ColourTestSupport.h"
#include "vxlib/ini/VxIni.h"
#include "tests/common/TestDialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// #RRGGBB as written on the web.
} // namespace

// Each case names a palette, the length its table must have and one cell's expected colour,
// written as RRGGBB in web order and turned into a TColor by Web before the comparison.
TEST(ColorPalTables, CountsAndSampleCells)
{
    struct Case {
        TVXPalette pal;
        size_t count;
        int cell;
        quint32 web;
    };
    // For the greys, i is the cell number minus 216, so cell 236 is i = 20 and 20 * 255 / 39
    // rounds to 131 = 0x83. For the cube, cell 215 splits into 5, 5, 5, and 5 * 0x33 = 0xFF in
    // each channel.
    const Case cases[] = {
        {vxPal8, 8, 1, 0xFF0000},        {vxPal8, 8, 4, 0x0000FF},        {vxPal16, 16, 1, 0x800000},
        {vxPal16, 16, 8, 0xC0C0C0},      {vxPalWin, 48, 8, 0xFF0000},     {vxPalWin, 48, 47, 0xFFFFFF},
        {vxPalCreme, 16, 7, 0x0000BF},   {vxPalWeb120, 120, 0, 0xF0F8FF}, {vxPalWeb120, 120, 14, 0xDC143C},
        {vxPalWeb120, 120, 119, 0x9ACD32}, {vxPalWordVista, 60, 3, 0x1F497D}, {vxPalWordVista, 60, 59, 0x974806},
        // The cube: R from k div 36, G from (k div 6) mod 6, B from k mod 6.
        {vxPal256, 256, 0, 0x000000},    {vxPal256, 256, 1, 0x000033},    {vxPal256, 256, 6, 0x003300},
        {vxPal256, 256, 36, 0x330000},   {vxPal256, 256, 215, 0xFFFFFF},
        // Greys: Round(i * 255 / 39): 0, 7 (6.54), 131 (130.77), 255.
        {vxPal256, 256, 216, 0x000000},  {vxPal256, 256, 217, 0x070707}, {vxPal256, 256, 236, 0x838383},
        {vxPal256, 256, 255, 0xFFFFFF},
        // Web 216: row 0 with B 33 rising G, then B 66 falling G; row 6 is pure red first.
        {vxPalWeb216, 216, 0, 0x000033}, {vxPalWeb216, 216, 6, 0x00FF66}, {vxPalWeb216, 216, 11, 0x000066},
        {vxPalWeb216, 216, 17, 0x00FFFF}, {vxPalWeb216, 216, 18, 0x330033}, {vxPalWeb216, 216, 108, 0xFF0000},
        {vxPalWeb216, 216, 215, 0x00FFCC},
    };
    for (const Case &c : cases) {
        const std::vector<TColor> t = PaletteTable(c.pal);
        // The size is asserted before indexing, so a table of the wrong length stops the test
        // instead of being read past its end; int(c.pal) names the palette in the failure.
        ASSERT_EQ(t.size(), c.count) << int(c.pal);
        EXPECT_EQ(t[size_t(c.cell)], Web(c.web)) << "palette " << int(c.pal) << " cell " << c.cell;
    }
    // The list palette has no built-in table; its colours come from SetColors or an ini file.
    EXPECT_TRUE(PaletteTable(vxPalList).empty());
}

// The browser-safe colours are exactly the 6 x 6 x 6 cube, each once.
TEST(ColorPalTables, Web216IsTheWholeCubeOnce)
{
    const std::vector<TColor> t = PaletteTable(vxPalWeb216);
    // A set of 216 proves that no colour repeats. Every channel being a multiple of 0x33 limits
    // each channel to the six values 0x00 to 0xFF, and 6 * 6 * 6 = 216, so the table holds the
    // whole cube.
    QSet<TColor> seen(t.begin(), t.end());
    EXPECT_EQ(seen.size(), 216);
    for (TColor c : t)
        for (int ch : {RedOf(c), GreenOf(c), BlueOf(c)})
            EXPECT_EQ(ch % 0x33, 0) << std::hex << c;
}

// Cells are 10 x 12 pixels, start after a 2-pixel margin and repeat every 12 pixels across and 14
// down. Cell 19 is row 1, column 1. Cell 215 is row 11, column 17. The frame is the cell grown by
// 2 on every side: (14 - 2, 16 - 2, 10 + 4, 12 + 4). The twelfth row ends before y = 2 + 12 * 14 =
// 170.
TEST(ColorPalLayout, Width218GivesEighteenColumnsAndTwelveFullRows)
{
    TColorPalModel m;
    m.SetPalette(vxPalWeb216);
    EXPECT_EQ(m.Columns(218), 18);
    EXPECT_EQ(m.CellRect(0, 218), QRect(2, 2, 10, 12));
    EXPECT_EQ(m.CellRect(19, 218), QRect(2 + 12, 2 + 14, 10, 12));
    EXPECT_EQ(m.CellRect(215, 218), QRect(2 + 17 * 12, 2 + 11 * 14, 10, 12));
    EXPECT_EQ(m.FrameRect(19, 218), QRect(12, 14, 14, 16));
    EXPECT_EQ(m.CellAt(QPoint(215, 170), 218), -1); // below the twelfth row
    // A control narrower than one cell keeps one column instead of dividing by zero.
    EXPECT_EQ(m.Columns(5), 1);
}

TEST(ColorPalLayout, HitsCountOnlyOnCellsNotOnGaps)
{
    TColorPalModel m;
    m.SetPalette(vxPal16);
    // 60 wide: 4 columns of 12; 16 cells in 4 rows of 14.
    struct Case {
        QPoint p;
        int cell;
    };
    // Cell 0 covers x 2..11 and y 2..13. x 12..13 and y 14..15 are gaps. (40, 44) is column 3 (x
    // 38..47) and row 3 (from y 44), so cell 12 + 3 = 15. x 50 would be a fifth column and y 58 a
    // fifth row, and neither exists.
    const Case cases[] = {
        {{2, 2}, 0},   {{11, 13}, 0},  {{1, 5}, -1},  {{12, 5}, -1}, {{14, 2}, 1},
        {{5, 14}, -1}, {{5, 16}, 4},   {{40, 44}, 15}, {{50, 5}, -1}, {{5, 58}, -1},
        {{-3, 4}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(m.CellAt(c.p, 60), c.cell) << c.p.x() << "," << c.p.y();
}

TEST(ColorPalActive, FoundMissingAndNone)
{
    TColorPalModel m;
    m.SetPalette(vxPal16);
    // In vxPal16, red is cell 9. SetActiveColor reports true both here and when the colour is
    // missing and the highlight is cleared.
    EXPECT_TRUE(m.SetActiveColor(Web(0xFF0000)));
    EXPECT_EQ(m.ActiveCell(), 9);
    // A colour the palette does not hold clears the highlight ...
    EXPECT_TRUE(m.SetActiveColor(Web(0x123456)));
    EXPECT_EQ(m.ActiveCell(), -1);
    EXPECT_EQ(m.ActiveColor(), clNone);

    // ... or keeps it without SelNoneIfNotFound.
    TColorPalModel k;
    // SelNoneIfNotFound is set before the palette and colour, so the first match on grey (cell 7)
    // stays active when a later colour is missing, and the call then returns false.
    k.SelNoneIfNotFound = false;
    k.SetPalette(vxPal16);
    k.SetActiveColor(Web(0x808080));
    EXPECT_FALSE(k.SetActiveColor(Web(0x123456)));
    EXPECT_EQ(k.ActiveCell(), 7);
    EXPECT_EQ(k.ActiveColor(), Web(0x808080));
    // clNone clears the active cell even with SelNoneIfNotFound off.
    k.SetActiveColor(clNone);
    EXPECT_EQ(k.ActiveCell(), -1);
}

// Each test gets its own temporary directory. ini() writes the given bytes as Settings.ini there
// and returns the path, so repeated calls overwrite the same file. The failed ReplaceColor calls
// are expected to appear in dialogs.texts().
class UserPalette : public ::testing::Test {
protected:
    QString ini(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("Settings.ini"));
        WriteText(path, text);
        return path;
    }
    // A list palette with fill-all is padded to the full grid of 256 cells, as the next test
    // shows.
    static void MakeUser(TColorPalModel &m)
    {
        m.SetPalette(vxPalList);
        m.SetPalListFillAll(true);
    }
    QTemporaryDir dir;
    TestDialogs dialogs;
};

TEST_F(UserPalette, ThreeStoredEntriesFillAllCells)
{
    // count is 3, but key 1 is missing and key 2 is not hex. The loaded values are in BBGGRR
    // order.
    TVxIni file(ini("[ColorPalUser]\r\ncount=3\r\n0=0000FF\r\n2=xyz123\r\n"));
    TColorPalModel m;
    MakeUser(m);
    m.LoadFormIni(file, QStringLiteral("ColorPalUser"));
    ASSERT_EQ(m.CellCount(), 256);
    EXPECT_EQ(m.Pal()[0], clRed);   // BBGGRR: 0000FF is red
    EXPECT_EQ(m.Pal()[1], clWhite); // missing entry
    EXPECT_EQ(m.Pal()[2], clNone);  // not hex
    // Cells past the stored count are padding, and padding is white. Colors() includes the
    // padding, so it also has 256 entries.
    for (int i = 3; i < 256; ++i)
        ASSERT_EQ(m.Pal()[size_t(i)], clWhite) << i;
    EXPECT_EQ(m.Colors().size(), 256);
    EXPECT_EQ(m.Colors()[200], QStringLiteral("FFFFFF"));
}

TEST_F(UserPalette, DamagedCountsStayWithinTheGrid)
{
    // A count that is too large, one that is negative and one that is not a number must each keep
    // the grid and the colour list at 256 or fewer.
    for (const QByteArray &count : {QByteArray("1000000000"), QByteArray("-7"), QByteArray("viele")}) {
        TVxIni file(ini("[ColorPal]\r\ncount=" + count + "\r\n0=0000FF\r\n"));
        TColorPalModel m;
        m.SetPalette(vxPalList);
        m.LoadFormIni(file, QString()); // empty section: "ColorPal"
        EXPECT_LE(m.Colors().size(), 256) << count.constData();
        EXPECT_LE(m.CellCount(), 256);
    }
}

TEST_F(UserPalette, SavesOnlyAfterAChangeAndOnlyColouredEntries)
{
    const QString path = ini("[Other]\r\nkeep=1\r\n");
    TColorPalModel m;
    MakeUser(m);
    // SetColors alone does not mark the model changed, so the first save leaves the section
    // uncreated.
    m.SetColors({QStringLiteral("AFFE01")});
    {
        TVxIni file(path);
        m.SaveToIni(file, QStringLiteral("ColorPalUser"));
    }
    {
        TVxIni file(path);
        EXPECT_FALSE(file.SectionExists(QStringLiteral("ColorPalUser")));
    }

    // Cell 4 is a white padding cell. Replacing it with FF8000 marks the model changed and stores
    // the colour in BBGGRR order as 0080FF.
    m.SelectCell(4);
    ASSERT_EQ(m.ReplaceColor(Web(0xFF8000)), TReplaceResult::Done);
    EXPECT_TRUE(m.Changed());
    {
        TVxIni file(path);
        // The stale key is written into the section just before saving. The key list checked below
        // shows that saving replaces the whole section.
        file.WriteString(QStringLiteral("ColorPalUser"), QStringLiteral("stale"), QStringLiteral("x"));
        m.SaveToIni(file, QStringLiteral("ColorPalUser"));
    }
    TVxIni file(path);
    QStringList keys;
    file.ReadSection(QStringLiteral("ColorPalUser"), keys);
    keys.sort();
    // Only cell 0 (AFFE01), cell 4 and count are written; white cells are left out. count still
    // reports all 256 cells, and the unrelated section survives.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("count")}));
    EXPECT_EQ(file.ReadInteger(QStringLiteral("ColorPalUser"), QStringLiteral("count"), 0), 256);
    EXPECT_EQ(file.ReadString(QStringLiteral("ColorPalUser"), QStringLiteral("4"), {}), QStringLiteral("0080FF"));
    EXPECT_EQ(file.ReadString(QStringLiteral("Other"), QStringLiteral("keep"), {}), QStringLiteral("1"));
}

TEST_F(UserPalette, ReplaceRefusesFixedPalettesAndMissingSelection)
{
    // Two refusals happen in this order: first a fixed palette, then a user palette with no cell
    // selected. Each shows one message, and neither changes a colour.
    TColorPal fixed;
    fixed.SetPalette(vxPal16);
    fixed.ReplaceColor(clRed);
    TColorPal user;
    user.SetPalette(vxPalList);
    user.SetColors({QStringLiteral("FFFFFF")});
    user.SetActiveColor(clNone); // nothing selected
    user.ReplaceColor(clRed);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Farbe konnte nicht zugewiesen werden. Nur Benutzer-Paletten können "
                                          "geändert werden."),
                           QStringLiteral("Farbe konnte nicht zugewiesen werden. Bitte wählen Sie zuerst eine Farbe "
                                          "aus der Palette aus, die Sie ersetzen möchten.")}));
    EXPECT_EQ(fixed.Model().Pal()[9], clRed); // unchanged table
    EXPECT_FALSE(user.Model().Changed());
    EXPECT_EQ(user.Colors(), QStringList{QStringLiteral("FFFFFF")});
}

TEST(ColorPalCmyk, FloatInksBecomeScreenColours)
{
    TColorPalModel m;
    m.SetPalette(vxPalList);
    // The inks are fractions from 0 to 1. The results are BBGGRR strings, so cyan (web 00FFFF)
    // reads FFFF00 and orange (web FF8000) reads 0080FF.
    m.LoadColorsCmykFloat({{1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0.5, 1, 0}});
    // Cyan, black, white, orange (G = Round(127.5) = 128, halves to even).
    EXPECT_EQ(m.Colors(), (QStringList{QStringLiteral("FFFF00"), QStringLiteral("000000"), QStringLiteral("FFFFFF"),
                                       QStringLiteral("0080FF")}));
}

TEST(ColorPalWidget, ClicksReportCellsAndTheActiveCellOnlyWhenAllowed)
{
    TColorPal pal;
    pal.SetPalette(vxPal16);
    // At 60 x 58 the grid has the 4 x 4 layout of the hit test. Cell 5 (row 1, column 1) covers x
    // 14..23 and y 16..27.
    pal.resize(60, 58);
    pal.show();
    QSignalSpy spy(&pal, &TColorPal::OnColorChanged);
    bool allow = false;
    // The handler only decides about clicks on the already active cell. The first click on a new
    // cell signals even though allow is false.
    pal.OnAllowColorChanged = [&](TColorPal *, bool &doIt) { doIt = allow; };

    QTest::mouseClick(&pal, Qt::LeftButton, {}, QPoint(16, 18)); // cell 5
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(pal.ActiveColor(), Web(0x800080));
    QTest::mouseClick(&pal, Qt::LeftButton, {}, QPoint(12, 18)); // gap
    QTest::mouseClick(&pal, Qt::LeftButton, {}, QPoint(16, 18)); // the active cell again
    EXPECT_EQ(spy.count(), 1);
    allow = true;
    QTest::mouseClick(&pal, Qt::LeftButton, {}, QPoint(16, 18));
    EXPECT_EQ(spy.count(), 2);

    // The grid is drawn where the model puts it: the active cell framed in white.
    const QImage img = pal.grab().toImage();
    // (17, 20) lies inside cell 5. (13, 15) lies inside cell 5's frame (x 12..25, y 14..29) but
    // outside the cell itself. (1, 1) is in the black margin.
    EXPECT_EQ(img.pixelColor(17, 20), QColor(0x80, 0x00, 0x80));
    EXPECT_EQ(img.pixelColor(13, 15), QColor(Qt::white)); // frame of cell 5
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::black));   // gap
}
