#include "PrintTestSupport.h"
#include "RecordingCanvas.h"
#include "poster/TileLayout.h"
#include "poster/printerset.h"
#include "platform/Printers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct RaenderFall {
    const char *name;
    TRect extra;
    bool rand, zeichnen, seitlich;
    int format;
    Record_Kleberand kleb;
    int W, H;
    TDruckRaender erwartet;
};

void PrintTo(const RaenderFall &f, std::ostream *os) { *os << f.name; }

class DruckRaender : public ::testing::TestWithParam<RaenderFall> {};

TEST_P(DruckRaender, MarginsAndUsableArea)
{
    const RaenderFall &f = GetParam();
    EXPECT_EQ(DruckRaenderBerechnen(f.extra, f.rand, f.zeichnen, f.seitlich, f.format, f.kleb, f.W, f.H), f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, DruckRaender,
    ::testing::Values(
        // A4 without extra margins, glue 10 mm: room below and right, inset 1.
        RaenderFall{"A4_ohne_Raender_Kleberand", {0, 0, 0, 0}, false, false, false, 2, {10, true, 1, 1}, 2100, 2970,
                    {0, 0, 100, 100, 2000, 2870, 1}},
        // Extra margins on, all 0: a one-sheet poster gets no glue room; left is 1.
        RaenderFall{"A4_Raender_null", {0, 0, 0, 0}, true, false, false, 2, {10, true, 1, 1}, 2100, 2970,
                    {1, 0, 0, 0, 2099, 2970, 0}},
        // Sideways sheet: left and top trade places.
        RaenderFall{"seitlich_10_20_30_40", {10, 20, 30, 40}, true, false, true, 3, {10, false, 1, 2}, 2970, 2100,
                    {200, 100, 300, 400, 2470, 1600, 0}},
        // Upright with cut lines and glue room on a 4-sheet poster.
        RaenderFall{"aufrecht_Schnittlinie_Kleberand", {10, 20, 30, 40}, true, true, false, 4, {10, true, 2, 2}, 2100,
                    2970, {101, 200, 400, 500, 1597, 2268, 1}},
        // No extra margins, no glue: the whole printable area.
        RaenderFall{"nichts", {10, 20, 30, 40}, false, true, false, 4, {10, false, 2, 2}, 1990, 2880,
                    {0, 0, 0, 0, 1990, 2880, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

std::vector<int> streifenAnzahl(const TEinzelbildListe &k, bool Quer, const Record_Kleberand &kl)
{
    const TDruckRaender R{0, 0, 100, 100, 2000, 2870, 1};
    const double s = DruckMassstab(k.front(), R);
    std::vector<int> r;
    for (int i = 0; i < static_cast<int>(k.size()); ++i)
        r.push_back(static_cast<int>(SeiteAnlegen(i, k, R, s, false, false, Quer, kl).Klebestreifen.size()));
    return r;
}

} // namespace

TEST(Klebestreifen, OnlyTowardsNeighboursThatShowSomething)
{
    // Upright A2, picture fills all four sheets.
    auto a2 = TestKacheln(1000, 1414, 4, false);
    const auto kl = TestKleberand(10, true, 4);
    EXPECT_EQ(streifenAnzahl(a2, false, kl), (std::vector<int>{2, 1, 1, 0}));
    const TDruckRaender R{0, 0, 100, 100, 2000, 2870, 1};
    const double s = DruckMassstab(a2.front(), R);
    const auto s0 = SeiteAnlegen(0, a2, R, s, false, false, false, kl);
    const TRect b = s0.Bild;
    EXPECT_EQ(s0.Klebestreifen[0], (TRect{b.Left, b.Bottom - 1, b.Right, b.Bottom - 1 + 100})); // below
    EXPECT_EQ(s0.Klebestreifen[1], (TRect{b.Right - 1, b.Top, b.Right + 100, b.Bottom}));      // right
    EXPECT_EQ(SeiteAnlegen(1, a2, R, s, false, false, false, kl).Klebestreifen[0].Top, b.Bottom - 1);
    EXPECT_EQ(SeiteAnlegen(2, a2, R, s, false, false, false, kl).Klebestreifen[0].Left, b.Right - 1);

    // A wide picture on upright A1: the lower rows are empty, so the row
    // above gets no strip below although HatUnten is set.
    auto a1 = TestKacheln(2000, 1000, 5, false);
    ASSERT_TRUE(a1[2].HatUnten);
    EXPECT_EQ(streifenAnzahl(a1, false, TestKleberand(10, true, 5)), (std::vector<int>{2, 1, 1, 0, 0, 0, 0, 0}));

    // Landscape poster: below on the paper is right in the frame. Tile 1
    // (top right) has only a neighbour below in the frame: its strip lies right.
    auto quer = TestKacheln(1414, 1000, 4, true);
    const auto q1 = SeiteAnlegen(1, quer, R, DruckMassstab(quer.front(), R), false, false, true, kl);
    ASSERT_EQ(q1.Klebestreifen.size(), 1u);
    EXPECT_EQ(q1.Klebestreifen[0].Left, q1.Bild.Right - 1);
    const auto u1 = SeiteAnlegen(1, a2, R, s, false, false, false, kl);
    ASSERT_EQ(u1.Klebestreifen.size(), 1u);
    EXPECT_EQ(u1.Klebestreifen[0].Top, u1.Bild.Bottom - 1);

    // Glue off: no strips at all.
    EXPECT_EQ(streifenAnzahl(a2, false, TestKleberand(10, false, 4)), (std::vector<int>{0, 0, 0, 0}));
}

TEST(IstGrenzseiteleer, NeighbourExistsAndIsEmpty)
{
    auto a1 = TestKacheln(2000, 1000, 5, false); // 2 x 4, rows 2 and 3 empty
    TPrinterSettings ps(&platform::Printer());
    struct Fall { int aktuell; TRichtung r; bool erwartet; };
    const Fall faelle[] = {
        {2, TRichtung::unten, true},   // row 2 empty
        {0, TRichtung::unten, false},  // row 1 shows something
        {6, TRichtung::unten, false},  // no row below the last
        {4, TRichtung::rechts, true},  // empty row, right neighbour empty
        {1, TRichtung::rechts, false}, // last column
        {7, TRichtung::rechts, false}, // last tile
        {0, TRichtung::rechts, false},
        {2, TRichtung::oben, false},   // only right and below are asked for
        {3, TRichtung::links, false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(ps.IstGrenzseiteleer(f.aktuell, 2, 4, a1, f.r), f.erwartet) << f.aktuell << " " << int(f.r);
}

TEST(DruckMassstab, OneScaleFromTileZero)
{
    auto a2 = TestKacheln(1000, 1300, 4, false); // tiles 500x707 and 500x593
    const TDruckRaender R{0, 0, 100, 100, 2000, 2870, 1};
    const double s = DruckMassstab(a2.front(), R);
    EXPECT_DOUBLE_EQ(s, std::min(2000.0 / 500, 2870.0 / 707));
    // The short bottom sheet prints its smaller part at the same size per pixel.
    const auto p2 = SeiteAnlegen(2, a2, R, s, false, false, false, {});
    EXPECT_EQ(p2.Bild, (TRect{1, 1, static_cast<int>(std::rint(1 + 500 * s)), static_cast<int>(std::rint(1 + 593 * s))}));
    EXPECT_EQ(DruckMassstab(TEinzelbild{}, R), 0.0);
}

// Drawing on a recording canvas: what reaches any painter.
class SeiteZeichnenTest : public ::testing::Test {
protected:
    RecordingCanvas canvas;
    QImage bild = TestBild(1000, 1300);
    void zeichnen(const TSeitenInhalt &seite, int dicke)
    {
        QPainter p(&canvas);
        SeiteZeichnen(p, seite, bild, QColor(0xC0, 0xC0, 0xC0), dicke);
    }
};

TEST_F(SeiteZeichnenTest, PictureCutLineAndStrips)
{
    auto a2 = TestKacheln(1000, 1300, 4, false);
    const TDruckRaender R = DruckRaenderBerechnen({10, 10, 10, 10}, true, true, false, 4, TestKleberand(10, true, 4), 2100, 2970);
    const double s = DruckMassstab(a2.front(), R);
    const auto seite = SeiteAnlegen(0, a2, R, s, true, false, false, TestKleberand(10, true, 4));
    zeichnen(seite, 10);

    const auto bilder = canvas.von(Gezeichnet::Bild);
    ASSERT_EQ(bilder.size(), 1u);
    EXPECT_EQ(bilder[0].rect, QRectF(QPointF(seite.Bild.Left, seite.Bild.Top), QPointF(seite.Bild.Right, seite.Bild.Bottom)));
    EXPECT_EQ(bilder[0].quelle, QRectF(0, 0, 500, 707));
    EXPECT_EQ(bilder[0].bildGroesse, bild.size()); // drawn from the picture itself, no copy

    const auto rechtecke = canvas.von(Gezeichnet::Rechteck);
    ASSERT_EQ(rechtecke.size(), 3u); // cut line, strip below, strip right
    const TRect &c = seite.Schnittlinie;
    EXPECT_EQ(c, (TRect{seite.Bild.Left + 1, seite.Bild.Top - 1, seite.Bild.Right + 1, seite.Bild.Bottom + 1}));
    EXPECT_EQ(rechtecke[0].rect, QRectF(QPointF(c.Left, c.Top), QPointF(c.Right, c.Bottom)));
    EXPECT_EQ(rechtecke[0].pen.color(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_DOUBLE_EQ(rechtecke[0].pen.widthF(), 1.0);
    EXPECT_EQ(rechtecke[0].pen.style(), Qt::CustomDashLine);
    const auto strich = rechtecke[0].pen.dashPattern();
    const auto punkt = rechtecke[1].pen.dashPattern();
    EXPECT_GT(strich.at(0), punkt.at(0)); // dashed cut line, dotted strips
    for (int k = 1; k <= 2; ++k) {
        const TRect &st = seite.Klebestreifen[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(rechtecke[static_cast<std::size_t>(k)].rect, QRectF(QPointF(st.Left, st.Top), QPointF(st.Right, st.Bottom)));
    }

    // Labels: unturned and centred in the strip below, turned and centred in the strip right.
    const auto texte = canvas.von(Gezeichnet::Text);
    ASSERT_EQ(texte.size(), 2u);
    for (const auto &t : texte) EXPECT_EQ(t.text, QStringLiteral("<- Kleberand ->"));
    QFont font = texte[0].font;
    EXPECT_EQ(font.pixelSize(), 28); // 8 pt in 0.1 mm
    const QFontMetricsF fm(font);
    const double tw = fm.horizontalAdvance(texte[0].text);
    const TRect &unten = seite.Klebestreifen[0];
    EXPECT_TRUE(texte[0].transform.isAffine());
    EXPECT_DOUBLE_EQ(texte[0].transform.m12(), 0.0);
    EXPECT_NEAR(texte[0].grundlinie.x() + tw / 2, (unten.Left + unten.Right) / 2.0, 1.5);
    EXPECT_GT(texte[0].grundlinie.y(), unten.Top);
    EXPECT_LT(texte[0].grundlinie.y(), unten.Bottom);

    const TRect &rechts = seite.Klebestreifen[1];
    const QPointF richtung = texte[1].transform.map(QPointF(1, 0)) - texte[1].transform.map(QPointF(0, 0));
    EXPECT_NEAR(richtung.x(), 0.0, 1e-9);
    EXPECT_GT(richtung.y(), 0.0); // runs downward
    // Middle of the text along the strip, baseline inside the strip.
    EXPECT_NEAR(texte[1].grundlinie.y() + tw / 2, (rechts.Top + rechts.Bottom) / 2.0, 1.5);
    EXPECT_GT(texte[1].grundlinie.x(), rechts.Left);
    EXPECT_LT(texte[1].grundlinie.x(), rechts.Right);
}

TEST_F(SeiteZeichnenTest, EmptyTileAndNarrowStrips)
{
    TSeitenInhalt leer;
    leer.Bild = {1, 1, 1, 1};
    zeichnen(leer, 10);
    EXPECT_TRUE(canvas.liste().empty());

    // Dicke 2 on a short edge piece: outlines, no labels (too short for the text).
    TSeitenInhalt schmal;
    schmal.Klebestreifen = {{0, 500, 100, 520}, {100, 0, 120, 100}};
    zeichnen(schmal, 2);
    EXPECT_EQ(canvas.von(Gezeichnet::Rechteck).size(), 2u);
    EXPECT_TRUE(canvas.von(Gezeichnet::Text).empty());
}

TEST_F(SeiteZeichnenTest, SmallGlueWidthGetsTheSmallLabel)
{
    TSeitenInhalt lang;
    lang.Klebestreifen = {{0, 500, 1500, 540}};
    zeichnen(lang, 4);
    const auto texte = canvas.von(Gezeichnet::Text);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].font.pixelSize(), 18); // 5 pt in 0.1 mm
}
