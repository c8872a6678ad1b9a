/*
 * Tests the eight poster formats and the resolution rating of TPoster. Each test reuses one
 * TPoster across its loop. BildSetzen replaces the picture. Teilseitenausrechnen, and also DPI_h,
 * set the grid counts Teilseitenx and Teilseiteny that later checks read.
 */
#include "poster/mBild.h"
#include "vxlib/util/VxRound.h"

#include <gtest/gtest.h>

namespace {

// x sheets across and y sheets down, so x * y is the format's page count.
struct FormatRow {
    int index;
    const char *text;
    int x, y;
};

const FormatRow kFormate[] = {
    {0, "DIN A4 (eine Seite)", 1, 1},
    {1, "DIN A3 (2 Seiten)", 1, 2},
    {2, "DIN A2 (4 Seiten)", 2, 2},
    {3, "DIN A1 (8 Seiten)", 2, 4},
    {4, "DIN A0 (16 Seiten, 1m²-Poster)", 4, 4},
    {5, "2m²-Poster (32 Seiten)", 4, 8},
    {6, "4m²-Poster (64 Seiten)", 8, 8},
    {7, "8m²-Poster (128 Seiten)", 8, 16},
};

TEST(PosterFormat, TableOfTheEightFormats)
{
    TPoster p;
    for (const auto &f : kFormate) {
        SCOPED_TRACE(f.index);
        EXPECT_EQ(Formattabelle[f.index].Bezeichnung(), QString::fromUtf8(f.text));
        // Format numbers are list indexes shifted by two: index 0 is number 2 and index 7 is
        // number 9.
        EXPECT_EQ(ListenIndexZuFormatNummer(f.index), f.index + 2);
        EXPECT_EQ(FormatNummerZuListenIndex(f.index + 2), f.index);
        EXPECT_EQ(ListenIndexZuFormat(f.index)->Seiten(), f.x * f.y);
        EXPECT_EQ(Formattabelle[f.index].Seiten(), f.x * f.y);
        p.Teilseitenausrechnen(f.index + 2);
        EXPECT_EQ(p.Teilseitenx, f.x);
        EXPECT_EQ(p.Teilseiteny, f.y);
    }
}

TEST(PosterFormat, NumberOutsideTheTableLeavesCountsAlone)
{
    TPoster p;
    // Number 5 is index 3, the 2 x 4 grid. Every out-of-range number after it must leave that grid
    // as it was.
    p.Teilseitenausrechnen(5);
    for (int outside : {-1, 0, 1, 10, 99}) {
        p.Teilseitenausrechnen(outside);
        EXPECT_EQ(p.Teilseitenx, 2);
        EXPECT_EQ(p.Teilseiteny, 4);
    }
}

struct DpiCase {
    int w, h, index, dpi;
    const char *wort;
};

TEST(PosterQuality, DpiAndWordForKnownSizes)
{
    // The expected DPI is the picture's long side divided by the poster's long side in inches,
    // rounded: 3000 / 11.69 = 256.6, which gives 257.
    const DpiCase cases[] = {
        {3000, 2000, 0, 257, "Sehr gut"},    // 3000 / 11.69
        {3000, 2000, 1, 182, "Sehr gut"},    // 3000 / 16.52
        {3000, 2000, 4, 64, "Mittelmäßig"},  // 3000 / 46.76
        {2000, 3000, 4, 64, "Mittelmäßig"},  // the long side counts, whatever the orientation
        {3000, 2000, 7, 23, "Schlecht"},     // 3000 / 132.16
        {8000, 11314, 4, 242, "Sehr gut"},
        {8000, 11314, 7, 86, "OK"},
    };
    TPoster p;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " index " << c.index);
        p.BildSetzen(QImage(c.w, c.h, QImage::Format_Grayscale8));
        EXPECT_EQ(p.DPI_h(c.index), c.dpi);
        EXPECT_EQ(p.Qualitaetsbewertung(c.index), QString::fromUtf8(c.wort));
    }
}

TEST(PosterQuality, WordBoundaries)
{
    const std::pair<int, const char *> grenzen[] = {
        {0, "Schlecht"}, {45, "Schlecht"}, {46, "Mittelmäßig"}, {72, "Mittelmäßig"},
        {73, "OK"}, {110, "OK"}, {111, "Gut"}, {150, "Gut"}, {151, "Sehr gut"},
        {300, "Sehr gut"}, {301, "Optimal"},
    };
    TPoster p;
    for (const auto &[d, wort] : grenzen) {
        SCOPED_TRACE(d);
        // A picture whose long side gives exactly d on one A4 sheet.
        const int lang = static_cast<int>(RoundHalfEven(d * 11.69L));
        p.BildSetzen(QImage(std::max(lang, 1), 1, QImage::Format_Grayscale8));
        ASSERT_EQ(p.DPI_h(0), d);
        EXPECT_EQ(p.Qualitaetsbewertung(0), QString::fromUtf8(wort));
    }
}

TEST(PosterQuality, DpiChangesTheSheetCounts)
{
    TPoster p;
    p.BildSetzen(QImage(1000, 1414, QImage::Format_Grayscale8));
    p.Aufteilen(4, false, nullptr);
    ASSERT_TRUE(p.aufgeteilt);
    ASSERT_EQ(p.Einzelbilder.size(), 4u);
    // Asking for the DPI of index 7 also switches the grid to 8 x 16, but the tiles of the earlier
    // cut stay as they were.
    p.DPI_h(7);
    EXPECT_EQ(p.Teilseitenx, 8);
    EXPECT_EQ(p.Teilseiteny, 16);
    EXPECT_EQ(p.Einzelbilder.size(), 4u); // the tiles stay those of the cut
}

TEST(PosterQuality, NoFormatYetGivesNoRating)
{
    TPoster p;
    p.BildSetzen(QImage(100, 100, QImage::Format_Grayscale8));
    EXPECT_EQ(p.Qualitaetsbewertung(-2), "keine Angabe");
}

TEST(PosterQuality, DpiVertical)
{
    TPoster p;
    const std::pair<int, int> cases[] = {{0, 171}, {1, 121}, {2, 86}, {4, 43}};
    p.BildGrX = 1000;
    for (const auto &[format, dpi] : cases) {
        SCOPED_TRACE(format);
        // Only BildGrX is set here, with no picture loaded. For example, 1000 / 5.8464566 = 171.04
        // gives 171, and index 1 divides by 8.268 to give 120.9, which rounds to 121.
        EXPECT_EQ(p.DPI_v(format), dpi); // 1000 / (5.8464566 * sqrt(2)^format)
    }
}

} // namespace
