// Passport photos without a window: the unit converter, the preview box and
// the layout of the photos on the sheet.
#include "poster/Passbilder.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

namespace {

const QSize kBild(320, 240); // 4 : 3

TEST(Passbilder, UnitConverterRoundsHalvesAwayFromZero)
{
    // 1/2 is exact: every odd value lands on a half.
    const TUnitConverter halb{2, 1};
    struct Fall {
        int a;
        double bd;
        int bi;
    };
    for (const Fall f : {Fall{1, 0.5, 1}, Fall{3, 1.5, 2}, Fall{5, 2.5, 3}, Fall{4, 2.0, 2}, Fall{0, 0.0, 0},
                         Fall{-1, -0.5, -1}, Fall{-5, -2.5, -3}}) {
        EXPECT_DOUBLE_EQ(halb.ValueAToBD(f.a), f.bd) << f.a;
        EXPECT_EQ(halb.ValueAToBI(f.a), f.bi) << f.a;
    }
    // The preview's scale: 198 mm onto 193 pixels.
    const TUnitConverter X{198, 193};
    EXPECT_NEAR(X.ValueAToBD(285), 277.803, 0.001);
    EXPECT_EQ(X.ValueAToBI(285), 278);
    EXPECT_EQ(X.ValueAToBI(50), 49);
    EXPECT_EQ(X.ValueAToBI(15), 15);
    EXPECT_EQ(X.ValueAToBI(10), 10);
    // A scale without length maps nothing instead of dividing by zero.
    EXPECT_EQ(TUnitConverter{}.ValueAToBI(7), 0);
}

// The sheet on the printer's printable area: preview, labels and print
// share this layout. Photos 50 mm wide (37.5 mm high for 4 : 3), 10 mm
// apart, margins 15 mm: the area is the printable size less 30 mm each way.
TEST(Passbilder, SheetOnThePrintableAreaOfThePrinter)
{
    const struct {
        const char *name;
        int breiteMm, hoeheMm, maxAnzahl;
        int cols, rows, count, vorschauHoehe; // preview box 193 pixels wide
    } faelle[] = {
        // A4 without unprintable margin (a borderless printer, a PDF file):
        // (1800 + 100) / 600 = 3 columns, (2670 + 100) / 475 = 5 rows.
        {"randlos", 210, 297, 9, 3, 5, 9, 273},
        {"randlos, mehr erlaubt", 210, 297, 20, 3, 5, 15, 273},
        // 12 + 18 pt and 24 + 36 pt unprintable: 199 x 276 mm printable.
        {"mit Rand", 199, 276, 9, 2, 5, 9, 268},
        // The old fixed preview area.
        {"198 x 285", 198, 285, 9, 2, 5, 9, 278},
    };
    for (const auto &f : faelle) {
        TPassbildMasse m;
        m.MaxAnzahl = f.maxAnzahl;
        const TPassbildBogen b = PassbildBogen(kBild, m, f.breiteMm, f.hoeheMm);
        EXPECT_EQ(b.Area, (TRect{150, 150, f.breiteMm * 10 - 150, f.hoeheMm * 10 - 150})) << f.name;
        EXPECT_EQ(b.Anordnung.Cols, f.cols) << f.name;
        EXPECT_EQ(b.Anordnung.Rows, f.rows) << f.name;
        EXPECT_EQ(b.Anordnung.Count, f.count) << f.name;
        EXPECT_EQ(b.Anordnung.H, 375) << f.name;
        EXPECT_EQ(PassbildVorschauHoehe(193, f.breiteMm, f.hoeheMm), f.vorschauHoehe) << f.name;
    }
    EXPECT_EQ(PassbildHoeheMm(50, kBild), 37); // 37.5 mm on paper, shown truncated
    // No printable area: a box of one pixel, no division by zero.
    EXPECT_EQ(PassbildVorschauHoehe(193, 0, 0), 1);
}

// The layout on one area, photos 49 wide (36 high for 4 : 3), row by row.
struct LayoutFall {
    const char *name;
    QSize bild;
    int W, D, maxCount;
    TRect area;
    int cols, rows, count, h;
    std::vector<TRect> erwartet; // the first photos (all of them when short)
};

class PassbildLayout : public ::testing::TestWithParam<LayoutFall> {};

TEST_P(PassbildLayout, PhotosFromTheTopLeft)
{
    const LayoutFall &f = GetParam();
    const TPassbildAnordnung a = PassbilderAnordnen(f.bild, f.W, f.D, f.area, f.maxCount, +1);
    EXPECT_EQ(a.Cols, f.cols);
    EXPECT_EQ(a.Rows, f.rows);
    EXPECT_EQ(a.Count, f.count);
    EXPECT_EQ(a.H, f.h);
    ASSERT_EQ(static_cast<int>(a.Fotos.size()), a.Count);
    for (std::size_t i = 0; i < f.erwartet.size(); ++i) {
        ASSERT_LT(i, a.Fotos.size());
        EXPECT_EQ(a.Fotos[i], f.erwartet[i]) << "photo " << i;
    }
    // Every photo lies inside the area.
    for (const TRect &r : a.Fotos) {
        EXPECT_GE(r.Left, f.area.Left);
        EXPECT_GE(r.Top, f.area.Top);
        EXPECT_LE(r.Right, f.area.Right);
        EXPECT_LE(r.Bottom, f.area.Bottom);
    }
}

const TRect kArea{15, 15, 178, 263}; // the defaults' preview area, 163 x 248

INSTANTIATE_TEST_SUITE_P(
    Faelle, PassbildLayout,
    ::testing::Values(
        // 2 x 5 = 10 places, 9 wanted: the last row holds one photo.
        LayoutFall{"defaults", kBild, 49, 10, 9, kArea, 2, 5, 9, 36,
                   {{15, 15, 64, 51}, {74, 15, 123, 51}, {15, 61, 64, 97}}},
                LayoutFall{"widerThanTheArea", kBild, 164, 10, 9, kArea, 0, 0, 0, 123, {}},
        LayoutFall{"higherThanTheArea", QSize(128, 1024), 49, 10, 9, kArea, 0, 0, 0, 392, {}},
        LayoutFall{"maxOne", kBild, 49, 10, 1, kArea, 2, 5, 1, 36, {{15, 15, 64, 51}}},
        // No gap: edge to edge, three across and six down.
        LayoutFall{"gapZero", kBild, 49, 0, 9, kArea, 3, 6, 9, 36,
                   {{15, 15, 64, 51}, {64, 15, 113, 51}, {113, 15, 162, 51}, {15, 51, 64, 87}}},
        LayoutFall{"moreRoomThanWanted", kBild, 49, 10, 999, kArea, 2, 5, 10, 36, {}},
        LayoutFall{"noPicture", QSize(), 49, 10, 9, kArea, 0, 0, 0, 0, {}},
        // A photo without height places nothing (and does not divide by zero).
        LayoutFall{"noHeight", QSize(1000, 10), 49, 0, 9, kArea, 0, 0, 0, 0, {}},
        // On paper, 0.1 mm: A4 without unprintable margin, margins 15 mm.
        LayoutFall{"a4Sheet", kBild, 500, 100, 9, TRect{150, 150, 1950, 2820}, 3, 5, 9, 375,
                   {{150, 150, 650, 525}, {750, 150, 1250, 525}, {1350, 150, 1850, 525}, {150, 625, 650, 1000}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Passbilder, NinthPhotoStartsTheFifthRow)
{
    const TPassbildAnordnung a = PassbilderAnordnen(kBild, 49, 10, kArea, 9, +1);
    ASSERT_EQ(a.Fotos.size(), 9u);
    EXPECT_EQ(a.Fotos[8], (TRect{15, 15 + 4 * 46, 64, 15 + 4 * 46 + 36}));
}

TEST(Passbilder, PrintAreaOnPaper)
{
    // A printable area of 198 x 285 mm gives the preview's grid on paper.
    const TRect margins{15, 15, 15, 15};
    const TRect a198 = PassbildDruckflaeche(198, 285, margins);
    EXPECT_EQ(a198, (TRect{150, 150, 1830, 2700}));
    const TPassbildAnordnung a = PassbilderAnordnen(kBild, 500, 100, a198, 9, +1);
    EXPECT_EQ(a.Cols, 2);
    EXPECT_EQ(a.Rows, 5);
    EXPECT_EQ(a.Count, 9);
    EXPECT_EQ(a.H, 375); // 37.5 mm
    // The whole A4 sheet of a PDF file.
    EXPECT_EQ(PassbildDruckflaeche(210, 297, TRect{10, 20, 30, 40}), (TRect{100, 200, 1800, 2570}));
}

TEST(Passbilder, SignTurnsTheRowsForAnUpwardAxis)
{
    const TPassbildAnordnung a = PassbilderAnordnen(kBild, 500, 100, TRect{150, 150, 1950, 2820}, 4, -1);
    ASSERT_EQ(a.Count, 4);
    EXPECT_EQ(a.Fotos[0], (TRect{150, -150, 650, -525}));
    EXPECT_EQ(a.Fotos[3], (TRect{150, -625, 650, -1000}));
}

TEST(Passbilder, DrawingFillsExactlyTheLaidOutPhotos)
{
    QImage blatt(193, 278, QImage::Format_RGB32);
    blatt.fill(Qt::white);
    QImage bild(320, 240, QImage::Format_RGB32);
    bild.fill(QColor(0, 0, 255));
    TPassbildAnordnung a;
    {
        QPainter p(&blatt);
        a = DrawPassImages(bild, p, 49, 10, kArea, 9, +1);
    }
    ASSERT_EQ(a.Count, 9);
    auto blau = [&](int x, int y) { return blatt.pixelColor(x, y) == QColor(0, 0, 255); };
    int blauePixel = 0;
    for (int y = 0; y < blatt.height(); ++y)
        for (int x = 0; x < blatt.width(); ++x) blauePixel += blau(x, y);
    EXPECT_EQ(blauePixel, 9 * 49 * 36);
    // Corners of the first photo and the gaps beside it.
    EXPECT_TRUE(blau(15, 15));
    EXPECT_TRUE(blau(63, 50));
    EXPECT_FALSE(blau(64, 15));
    EXPECT_FALSE(blau(15, 51));
    EXPECT_FALSE(blau(14, 15));
    // The tenth place stays empty.
    EXPECT_FALSE(blau(74 + 10, 199 + 10));
}

} // namespace
