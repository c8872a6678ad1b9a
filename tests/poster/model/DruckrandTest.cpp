/*
 * Tests TPoster::Druckrandanzeigen, which lays out a scaled sheet diagram: the printable area
 * inside the margins, glue strips on its right and bottom sides with a corner piece, and a label
 * centred in what is left. Margins are given in millimetres and scaled by the diagram width over
 * 210, so a 210-pixel sheet draws one pixel per millimetre. The area is inset 2 pixels on the left
 * and top even without margins.
 */
#include "poster/mBild.h"

#include <gtest/gtest.h>

namespace {

struct Geo {
    int l, t, w, h;
};

void expectGeo(const TDiagrammForm &f, Geo g)
{
    EXPECT_EQ(f.Left, g.l);
    EXPECT_EQ(f.Top, g.t);
    EXPECT_EQ(f.Width, g.w);
    EXPECT_EQ(f.Height, g.h);
}

// Only the paper size, the area's fill colour and the label size are set beforehand; the call
// fills in everything else.
struct Diagramm {
    TDiagrammForm papier, drFlae, rechts, unten, mitte;
    TDiagrammText text;
    Diagramm(int w, int h, int textW, int textH)
    {
        papier.Width = w;
        papier.Height = h;
        drFlae.Fuellfarbe = QColor(240, 240, 255);
        text.Width = textW;
        text.Height = textH;
    }
    void run(int r1, int r2, int r3, int r4, int dicke, bool aktiv, bool ra, bool kleberand)
    {
        TPoster p;
        p.Druckrandanzeigen(r1, r2, r3, r4, dicke, papier, drFlae, rechts, unten, mitte, text,
                            Qt::red, aktiv, ra, kleberand);
    }
};

TEST(PosterDruckrand, MarginsAndGlueStripsOnAFullSizeSheet)
{
    Diagramm d(210, 297, 50, 13); // one pixel a millimetre
    // Margins 4, 3, 5, 12 give left 4+2 = 6, top 3+2 = 5, width 210−(4+5)−2 = 199 and height
    // 297−(3+12)−2 = 280.
    d.run(4, 3, 5, 12, 10, true, true, true);
    expectGeo(d.drFlae, {6, 5, 199, 280});
    EXPECT_EQ(d.drFlae.Randstil, Qt::DotLine);
    EXPECT_EQ(d.drFlae.Randfarbe, QColor(Qt::red));
    expectGeo(d.rechts, {195, 5, 10, 280});
    expectGeo(d.unten, {6, 275, 199, 10});
    // The corner piece is one pixel narrower and two lower than the strip: 10 gives 9 × 8 here,
    // and 3 gives 2 × 1 below.
    expectGeo(d.mitte, {195, 276, 9, 8});
    EXPECT_TRUE(d.rechts.Visible && d.unten.Visible && d.mitte.Visible);
    EXPECT_EQ(d.rechts.Randfarbe, QColor(Qt::red));
    EXPECT_EQ(d.unten.Randfarbe, QColor(Qt::red));
    EXPECT_EQ(d.text.Left, (199 - 50 - 10) / 2 + 6);
    EXPECT_EQ(d.text.Top, (280 - 13 - 10) / 2 + 5);
    EXPECT_EQ(d.text.Text, QStringLiteral("Druckfläche bei DIN A4"));
}

TEST(PosterDruckrand, HalfSizeSheetRoundsHalvesToEven)
{
    Diagramm d(105, 149, 40, 10);
    d.run(5, 0, 5, 0, 5, true, false, true);
    // Round(5 / 210 * 105) = Round(2.5) = 2; Round(10 / 210 * 105) = 5.
    expectGeo(d.drFlae, {4, 2, 98, 147});
    EXPECT_EQ(d.drFlae.Randstil, Qt::NoPen);
    // Glue width Round(2.5) = 2, raised to the 3-pixel minimum.
    EXPECT_EQ(d.rechts.Width, 3);
    EXPECT_EQ(d.unten.Height, 3);
}

TEST(PosterDruckrand, GlueWidthZeroStillDrawsThreePixels)
{
    Diagramm d(210, 297, 10, 10);
    d.run(0, 0, 0, 0, 0, true, true, true);
    EXPECT_EQ(d.rechts.Width, 3);
    EXPECT_EQ(d.unten.Height, 3);
    EXPECT_EQ(d.mitte.Width, 2);
    EXPECT_EQ(d.mitte.Height, 1);
}

TEST(PosterDruckrand, InactiveMarginsAndNoGlue)
{
    Diagramm d(210, 297, 50, 13);
    // Set visible beforehand, so the false results after the call show that the call hides them.
    d.rechts.Visible = d.unten.Visible = d.mitte.Visible = true;
    d.run(10, 10, 10, 10, 10, false, true, false);
    expectGeo(d.drFlae, {2, 2, 208, 295});
    EXPECT_EQ(d.drFlae.Randstil, Qt::SolidLine);
    EXPECT_EQ(d.drFlae.Randfarbe, d.drFlae.Fuellfarbe); // invisible outline
    EXPECT_FALSE(d.rechts.Visible);
    EXPECT_FALSE(d.unten.Visible);
    EXPECT_FALSE(d.mitte.Visible);
    EXPECT_EQ(d.text.Left, (208 - 50) / 2 + 2);
    EXPECT_EQ(d.text.Top, (295 - 13) / 2 + 2);
}

TEST(PosterDruckrand, LabelWiderThanTheAreaHalvesTowardZero)
{
    Diagramm d(21, 30, 30, 5);
    d.run(0, 0, 0, 0, 0, true, false, false);
    // (19 - 30) / 2 = -5 (toward zero, not -6).
    EXPECT_EQ(d.text.Left, -5 + 2);
}

} // namespace
