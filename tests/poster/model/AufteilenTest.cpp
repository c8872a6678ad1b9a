/*
 * Tests how TPoster cuts a picture into tiles with Aufteilen: each TEinzelbild's Ausschnitt, size,
 * Gewaehlt and neighbour flags, and its 182 x 259 preview, then the progress steps, the error path
 * and a repeated cut. Further tests cover Vorschauerzeugen's preview sizes and averaging, and the
 * real and the virtual turn.
 */
#include "PosterTestSupport.h"
#include "poster/mBild.h"
#include "tests/common/TestDialogs.h"

#include <gtest/gtest.h>

namespace {

struct Tile {
    TRect aus;
    int breite, hoehe;
    bool gewaehlt, rechts, unten;
};

// Compares tiles in order, and also requires every preview to be 182 x 259 whatever the format or
// tile size.
void expectTiles(const TPoster &p, const std::vector<Tile> &want)
{
    ASSERT_EQ(p.Einzelbilder.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "tile " << i);
        const TEinzelbild &t = p.Einzelbilder[i];
        EXPECT_EQ(t.Ausschnitt, want[i].aus)
            << t.Ausschnitt.Left << "," << t.Ausschnitt.Top << "," << t.Ausschnitt.Right << ","
            << t.Ausschnitt.Bottom;
        EXPECT_EQ(t.Breite, want[i].breite);
        EXPECT_EQ(t.Hoehe, want[i].hoehe);
        EXPECT_EQ(t.Gewaehlt, want[i].gewaehlt);
        EXPECT_EQ(t.HatRechts, want[i].rechts);
        EXPECT_EQ(t.HatUnten, want[i].unten);
        EXPECT_EQ(t.Teilbild.size(), QSize(182, 259));
    }
}

TEST(PosterAufteilen, DinA3UprightOfADinPicture)
{
    TPoster p;
    p.BildSetzen(einfarbig(1000, 1414, Qt::red));
    p.Aufteilen(3, false, nullptr);
    ASSERT_TRUE(p.aufgeteilt);
    // Format 3 with a 1000 x 1414 picture gives two tiles of 1000 x 707 stacked vertically;
    // gedreht is set while Querformat stays false.
    EXPECT_EQ(p.FormatNummer, 3);
    EXPECT_TRUE(p.gedreht);
    EXPECT_FALSE(p.Querformat);
    // Neither tile has a right neighbour; only the top one has one below.
    expectTiles(p, {{{0, 0, 1000, 707}, 1000, 707, true, false, true},
                    {{0, 707, 1000, 1414}, 1000, 707, true, false, false}});
    // q = 0.182; the lying preview holds the part in (0, 0, 257, 182) and is
    // then stood upright: picture in rows 0..256, white below.
    for (const TEinzelbild &t : p.Einzelbilder) {
        EXPECT_EQ(t.Teilbild.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(t.Teilbild.pixelColor(181, 256), QColor(Qt::red));
        EXPECT_EQ(t.Teilbild.pixelColor(90, 257), QColor(Qt::white));
        EXPECT_EQ(t.Teilbild.pixelColor(90, 258), QColor(Qt::white));
    }
    EXPECT_EQ(p.Gesamtseiten(), 2);
}

TEST(PosterAufteilen, SidewaysPreviewIsTurnedClockwise)
{
    TPoster p;
    p.BildSetzen(zweiHaelften(1000, 1414));
    p.Aufteilen(3, false, nullptr);
    ASSERT_TRUE(p.aufgeteilt);
    // Left of the part (red) goes to the top after a clockwise turn.
    const QImage &v = p.Einzelbilder[0].Teilbild;
    EXPECT_TRUE(nahe(v.pixelColor(90, 20), Qt::red));
    EXPECT_TRUE(nahe(v.pixelColor(90, 240), Qt::blue));
}

TEST(PosterAufteilen, TallNarrowPictureLeavesRightColumnBlank)
{
    TPoster p;
    p.BildSetzen(einfarbig(100, 1000, Qt::green));
    p.Aufteilen(4, false, nullptr); // A2: 2 x 2 upright sheets
    // The right column's Ausschnitt keeps Left 353 while Right is held at the picture's 100, so
    // Breite is 100 - 353 = -253 and the tile is not selected; only the two left tiles count
    // toward Gesamtseiten.
    ASSERT_TRUE(p.aufgeteilt);
    // Poster 707 x 1000, sheets 353 x 500; the right column starts right of the picture.
    expectTiles(p, {{{0, 0, 100, 500}, 100, 500, true, true, true},
                    {{353, 0, 100, 500}, -253, 500, false, false, true},
                    {{0, 500, 100, 1000}, 100, 500, true, true, false},
                    {{353, 500, 100, 1000}, -253, 500, false, false, false}});
    // q = min(182 / 100, 259 / 500) = 0.518: the part fills 52 x 259 of the upright preview.
    const QImage &v = p.Einzelbilder[0].Teilbild;
    // 500 x 0.518 = 259, so row 258 is the last one reached; column 51 is the last of the 52 green
    // columns and column 52 is white.
    EXPECT_EQ(v.pixelColor(51, 258), QColor(Qt::green));
    EXPECT_EQ(v.pixelColor(52, 100), QColor(Qt::white));
    EXPECT_EQ(p.Einzelbilder[1].Teilbild.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(p.Gesamtseiten(), 2);
}

TEST(PosterAufteilen, WidePictureLeavesLowerRowsBlank)
{
    TPoster p;
    p.BildSetzen(einfarbig(2000, 1000, Qt::blue));
    p.Aufteilen(5, false, nullptr); // A1: 2 x 4 sideways sheets
    // Rows start at 0, 707, 1414 and 2121; the picture ends at 1000, so the second row is cut to
    // 1000 - 707 = 293 and the last two rows get an empty Ausschnitt, size 0 and Gewaehlt false.
    ASSERT_TRUE(p.aufgeteilt);
    // Poster 2000 x 2828, sheets 1000 x 707.
    expectTiles(p, {{{0, 0, 1000, 707}, 1000, 707, true, true, true},
                    {{1000, 0, 2000, 707}, 1000, 707, true, false, true},
                    {{0, 707, 1000, 1000}, 1000, 293, true, true, true},
                    {{1000, 707, 2000, 1000}, 1000, 293, true, false, true},
                    {{0, 0, 0, 0}, 0, 0, false, true, true},
                    {{0, 0, 0, 0}, 0, 0, false, false, true},
                    {{0, 0, 0, 0}, 0, 0, false, true, false},
                    {{0, 0, 0, 0}, 0, 0, false, false, false}});
    EXPECT_EQ(p.Gesamtseiten(), 4);
    // The partial row keeps the scale of tile 0: its part lies in
    // (0, 0, 257, 75) before the quarter turn, so 75 columns from the right.
    const QImage &v = p.Einzelbilder[2].Teilbild;
    // Tile 0's scale is 257 / 1000, so the 293 rows of this part become 75 columns after the turn;
    // 182 - 75 = 107, so column 107 is the first blue one and 106 is white.
    EXPECT_EQ(v.pixelColor(181, 100), QColor(Qt::blue));
    EXPECT_EQ(v.pixelColor(107, 100), QColor(Qt::blue));
    EXPECT_EQ(v.pixelColor(106, 100), QColor(Qt::white));
    EXPECT_EQ(p.Einzelbilder[5].Teilbild.pixelColor(91, 129), QColor(Qt::white));
}

TEST(PosterAufteilen, LandscapeFrameTransposesTheParts)
{
    TPoster p;
    p.BildSetzen(einfarbig(1414, 1000, Qt::red));
    p.Aufteilen(4, true, nullptr); // A2, landscape: frame 1000 x 1414
    ASSERT_TRUE(p.aufgeteilt);
    EXPECT_EQ(p.BildGrX, 1000);
    EXPECT_EQ(p.BildGrY, 1414);
    EXPECT_TRUE(p.Querformat);
    EXPECT_TRUE(p.IstQuerformat());
    EXPECT_EQ(p.WelchesFormat(), 4);
    // Each Ausschnitt is 707 x 500 in the 1414 x 1000 picture's own axes, while Breite and Hoehe
    // are given swapped as 500 x 707.
    expectTiles(p, {{{0, 0, 707, 500}, 500, 707, true, true, true},
                    {{0, 500, 707, 1000}, 500, 707, true, false, true},
                    {{707, 0, 1414, 500}, 500, 707, true, true, false},
                    {{707, 500, 1414, 1000}, 500, 707, true, false, false}});
    // Even format in landscape: sheets sideways, part drawn into 257 x 182 and turned.
    const QImage &v = p.Einzelbilder[3].Teilbild;
    // The corners (0, 0) and (181, 256) are red and (0, 257) is white: the turned part fills 182 x
    // 257 of the preview.
    EXPECT_EQ(v.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(v.pixelColor(181, 256), QColor(Qt::red));
    EXPECT_EQ(v.pixelColor(0, 257), QColor(Qt::white));
}

TEST(PosterAufteilen, ExactDinProportionFillsEverySheet)
{
    TPoster p;
    p.BildSetzen(einfarbig(1000, 1414, Qt::gray));
    // Formats 2 to 9 each fit a 1 : 1.414 picture exactly, so every tile is selected and
    // Gesamtseiten equals the tile count Teilseitenx x Teilseiteny.
    for (int format = 2; format <= 9; ++format) {
        SCOPED_TRACE(format);
        p.Aufteilen(format, false, nullptr);
        ASSERT_TRUE(p.aufgeteilt);
        EXPECT_EQ(p.Gesamtseiten(), static_cast<int>(p.Einzelbilder.size()));
        EXPECT_EQ(static_cast<int>(p.Einzelbilder.size()), p.Teilseitenx * p.Teilseiteny);
        for (size_t i = 0; i < p.Einzelbilder.size(); ++i) {
            const TEinzelbild &t = p.Einzelbilder[i];
            // Tiles run row by row: tile i has no right neighbour when i + 1 is a multiple of
            // Teilseitenx, and none below when i / Teilseitenx is the last row.
            EXPECT_EQ(t.HatRechts, (i + 1) % p.Teilseitenx != 0);
            EXPECT_EQ(t.HatUnten, static_cast<int>(i) / p.Teilseitenx != p.Teilseiteny - 1);
        }
    }
}

TEST(PosterAufteilen, ProgressAndClose)
{
    TPoster p;
    p.BildSetzen(einfarbig(400, 566, Qt::white));
    RecordingProgress prog;
    p.Aufteilen(6, false, &prog);
    ASSERT_TRUE(p.aufgeteilt);
    EXPECT_EQ(prog.captions, QStringList({"Bilddatei aufteilen", "Vorschau der Druckseiten erstellen..."}));
    EXPECT_EQ(prog.maxima, std::vector<std::int64_t>{100});
    ASSERT_EQ(prog.positions.size(), 16u);
    EXPECT_EQ(prog.positions.front(), 6);  // Round(1 / 16 * 100) = Round(6.25)
    EXPECT_EQ(prog.positions[1], 12);      // Round(12.5), halves to even
    EXPECT_EQ(prog.positions.back(), 100);
    EXPECT_EQ(prog.shows, 1);
    EXPECT_EQ(prog.closes, 1);
    EXPECT_FALSE(prog.visible);
}

TEST(PosterAufteilen, FailureShowsMessageAndKeepsFlagClear)
{
    TestDialogs dialogs;
    TPoster p; // no format chosen yet: no sheet counts
    p.BildSetzen(QImage(100, 100, QImage::Format_RGB32));
    RecordingProgress prog;
    // Aufteilen's result goes to showError, which shows one Ok error box; FormatNummer still holds
    // 12 although the cut failed.
    platform::showError(p.Aufteilen(12, false, &prog)); // as the window shows it
    EXPECT_FALSE(p.aufgeteilt);
    EXPECT_EQ(p.FormatNummer, 12);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Fehler beim Verarbeiten des Bildes: Nicht ausreichend Speicher.\n\r"
                             "Bitte starten Sie das Programm neu. Sollte dies nicht helfen, kann ein "
                             "Neustart Ihres Rechners helfen."));
    EXPECT_EQ(dialogs.shown()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(dialogs.shown()[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(prog.closes, 1);
    EXPECT_FALSE(prog.visible);
}

TEST(PosterAufteilen, NewCutReplacesTheOldTiles)
{
    TPoster p;
    p.BildSetzen(QImage(1000, 1414, QImage::Format_RGB32));
    // Format 9 gives 128 tiles; clearing Gewaehlt on one lowers Gesamtseiten to 127, so only
    // selected tiles are counted.
    p.Aufteilen(9, false, nullptr);
    ASSERT_EQ(p.Einzelbilder.size(), 128u);
    p.Einzelbilder[3].Gewaehlt = false;
    EXPECT_EQ(p.Gesamtseiten(), 127);
    // A second cut with format 2 replaces all 128 tiles with one full-picture tile, selected
    // again.
    p.Aufteilen(2, false, nullptr);
    ASSERT_EQ(p.Einzelbilder.size(), 1u);
    expectTiles(p, {{{0, 0, 1000, 1414}, 1000, 1414, true, false, false}});
    p.Teilbilderfreiegen();
    EXPECT_TRUE(p.Einzelbilder.empty());
    EXPECT_EQ(p.Gesamtseiten(), 0);
}

struct PreviewCase {
    int w, h, vw, vh;
};

TEST(PosterVorschau, SizesAndRounding)
{
    // Wider pictures get width 226 and height Round(h x 226 / w), the others height 258 and width
    // Round(w x 258 / h); for 300 x 200, 200 x 226 / 300 = 150.7 gives 151.
    const PreviewCase cases[] = {
        {300, 200, 226, 151},  // landscape: 226 wide
        {200, 300, 172, 258},  // upright: 258 high
        {100, 100, 258, 258},  // square counts as upright
        {452, 5, 226, 2},      // 2.5 rounds to the even 2
        {452, 3, 226, 2},      // 1.5 rounds to 2
        {100, 1, 226, 2},      // 2.26
    };
    TPoster p;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        p.BildSetzen(einfarbig(c.w, c.h, Qt::red));
        p.Vorschauerzeugen();
        ASSERT_TRUE(p.Bild().Vorschau());
        EXPECT_EQ(p.Bild().Vorschau()->size(), QSize(c.vw, c.vh));
        EXPECT_EQ(p.Bild().Vorschau()->pixelColor(c.vw / 2, c.vh / 2), QColor(Qt::red));
    }
}

TEST(PosterVorschau, EmptyWhenAPreviewSideRoundsToZero)
{
    TPoster p;
    p.BildSetzen(QImage(1000, 1, QImage::Format_RGB32)); // 226 x Round(0.226)
    p.Vorschauerzeugen();
    // Vorschau is present even here, but the image it gives is null rather than 226 x 0.
    ASSERT_TRUE(p.Bild().Vorschau());
    EXPECT_TRUE(p.Bild().Vorschau()->isNull());
    p.BildSetzen(QImage());
    p.Vorschauerzeugen();
    ASSERT_TRUE(p.Bild().Vorschau());
    EXPECT_TRUE(p.Bild().Vorschau()->isNull());
}

TEST(PosterVorschau, AveragesInsteadOfPickingPixels)
{
    // Fine black and white stripes shrink to grey, not to one of the two.
    TPoster p;
    // Single-pixel columns alternate black and white, and the 2000 wide picture shrinks to 226,
    // about 8.85 columns per preview pixel; picking one source pixel would give 0 or 255.
    QImage streifen(2000, 1000, QImage::Format_RGB32);
    for (int x = 0; x < 2000; ++x)
        for (int y = 0; y < 1000; ++y)
            streifen.setPixel(x, y, x % 2 ? 0xffffffff : 0xff000000);
    p.BildSetzen(streifen);
    p.Vorschauerzeugen();
    const QColor c = p.Bild().Vorschau()->pixelColor(100, 50);
    // The 20 of leeway allows for uneven shares of black and white columns under each preview
    // pixel.
    EXPECT_NEAR(c.red(), 128, 20);
}

TEST(PosterDrehen, TurnAndVirtualTurn)
{
    TPoster p;
    p.BildSetzen(zweiHaelften(40, 30));
    p.BildGrX = 40;
    p.BildGrY = 30;
    // Bilddrehenvirtuell only swaps BildGrX and BildGrY; the full image keeps its 40 x 30 size.
    p.Bilddrehenvirtuell();
    EXPECT_EQ(p.BildGrX, 30);
    EXPECT_EQ(p.BildGrY, 40);
    EXPECT_EQ(p.Bild().Voll().size(), QSize(40, 30));
    // Bilddrehen90 turns the image itself and sets Gedreht; red at the top of column 15 shows the
    // left half turned clockwise.
    p.Bilddrehen90();
    EXPECT_TRUE(p.Bild().Gedreht());
    EXPECT_EQ(p.Bild().Voll().size(), QSize(30, 40));
    EXPECT_EQ(p.Bild().Voll().pixelColor(15, 0), QColor(Qt::red));   // left half went to the top
    EXPECT_EQ(p.Bild().Voll().pixelColor(15, 39), QColor(Qt::blue));
}

} // namespace
