// The sheet model on other papers than A4: the size list's names, the
// ratings, the cut and its previews, the margin diagram.
#include "poster/mBild.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Letter is 8.5 x 11 in (215.9 x 279.4 mm), Legal 8.5 x 14 in (215.9 x
// 355.6 mm), A3 297 x 420 mm. The entries below are worked out by hand from
// these sizes and the grid (upright sheets at the even list indexes,
// sideways sheets at the odd ones), in whole cm, halves to even.
struct NamensFall {
    TPapierart papier;
    int index;
    const char *text;
};

const NamensFall kNamen[] = {
    {TPapierart::A4, 0, "DIN A4 (eine Seite)"},
    {TPapierart::A4, 4, "DIN A0 (16 Seiten, 1m²-Poster)"},
    {TPapierart::A4, 7, "8m²-Poster (128 Seiten)"},
    {TPapierart::A3, 0, "DIN A3 (eine Seite)"},
    {TPapierart::A3, 1, "DIN A2 (2 Seiten)"},
    {TPapierart::A3, 2, "DIN A1 (4 Seiten)"},
    {TPapierart::A3, 3, "DIN A0 (8 Seiten, 1m²-Poster)"},
    {TPapierart::A3, 4, "2m²-Poster (16 Seiten)"},
    {TPapierart::A3, 5, "4m²-Poster (32 Seiten)"},
    {TPapierart::A3, 6, "8m²-Poster (64 Seiten)"},
    {TPapierart::A3, 7, "16m²-Poster (128 Seiten)"},
    {TPapierart::Letter, 0, "1 Seite Letter (22 × 28 cm)"},      // 21.59 x 27.94
    {TPapierart::Letter, 1, "2 Seiten Letter (28 × 43 cm)"},     // 27.94 x 43.18, sideways
    {TPapierart::Letter, 2, "4 Seiten Letter (43 × 56 cm)"},     // 43.18 x 55.88
    {TPapierart::Letter, 3, "8 Seiten Letter (56 × 86 cm)"},     // 55.88 x 86.36
    {TPapierart::Letter, 4, "16 Seiten Letter (86 × 112 cm)"},   // 86.36 x 111.76
    {TPapierart::Letter, 5, "32 Seiten Letter (112 × 173 cm)"},  // 111.76 x 172.72
    {TPapierart::Letter, 6, "64 Seiten Letter (173 × 224 cm)"},  // 172.72 x 223.52
    {TPapierart::Letter, 7, "128 Seiten Letter (224 × 345 cm)"}, // 223.52 x 345.44
    {TPapierart::Legal, 0, "1 Seite Legal (22 × 36 cm)"},        // 21.59 x 35.56
    {TPapierart::Legal, 1, "2 Seiten Legal (36 × 43 cm)"},       // 35.56 x 43.18
    {TPapierart::Legal, 2, "4 Seiten Legal (43 × 71 cm)"},       // 43.18 x 71.12
    {TPapierart::Legal, 7, "128 Seiten Legal (284 × 345 cm)"},   // 284.48 x 345.44
};

TEST(Papier, SizeListNamesFollowThePaper)
{
    // The names are German whatever the user's locale says about numbers.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const NamensFall &f : kNamen) {
        SCOPED_TRACE(testing::Message() << PapierVon(f.papier).Name << " " << f.index);
        EXPECT_EQ(Formattabelle[static_cast<std::size_t>(f.index)].Bezeichnung(PapierVon(f.papier)),
                  QString::fromUtf8(f.text));
        EXPECT_EQ(FormatBezeichnungen(PapierVon(f.papier)).at(f.index), QString::fromUtf8(f.text));
    }
    QLocale::setDefault(vorher);
    // Without a paper the list is that of A4.
    EXPECT_EQ(FormatBezeichnungen(PapierVon(TPapierart::A4)),
              (QStringList{QStringLiteral("DIN A4 (eine Seite)"), QStringLiteral("DIN A3 (2 Seiten)"),
                           QStringLiteral("DIN A2 (4 Seiten)"), QStringLiteral("DIN A1 (8 Seiten)"),
                           QStringLiteral("DIN A0 (16 Seiten, 1m²-Poster)"), QStringLiteral("2m²-Poster (32 Seiten)"),
                           QStringLiteral("4m²-Poster (64 Seiten)"), QStringLiteral("8m²-Poster (128 Seiten)")}));
}

TEST(Papier, KeysNamesAndSizes)
{
    struct Fall {
        const char *kennung;
        TPapierart art;
        const char *name;
        QSize pt; // PostScript points of the upright sheet
    };
    const Fall faelle[] = {
        {"a4", TPapierart::A4, "DIN A4", {595, 842}},
        {"A3", TPapierart::A3, "DIN A3", {842, 1191}},
        {"letter", TPapierart::Letter, "Letter", {612, 792}},
        {" Legal ", TPapierart::Legal, "Legal", {612, 1008}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.kennung);
        const TPapier *p = PapierZuKennung(QString::fromLatin1(f.kennung));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Art, f.art);
        EXPECT_EQ(p->Bezeichnung(), QString::fromUtf8(f.name));
        EXPECT_EQ(p->GroessePt().toSize(), f.pt);
        // A printer's page size of the same sheet, by id, by another name or turned.
        EXPECT_EQ(PapierZuSeitengroesse(QPageSize(p->QtId)), p);
        EXPECT_EQ(PapierZuSeitengroesse(QPageSize(QSizeF(f.pt.height(), f.pt.width()), QPageSize::Point,
                                                  QStringLiteral("Eigenes"), QPageSize::ExactMatch)),
                  p);
    }
    for (const char *falsch : {"", "a5", "b4", "letterx", "tabloid"})
        EXPECT_EQ(PapierZuKennung(QString::fromLatin1(falsch)), nullptr) << falsch;
    EXPECT_EQ(PapierZuSeitengroesse(QPageSize(QPageSize::A5)), nullptr);
    EXPECT_EQ(PapierZuSeitengroesse(QPageSize(QPageSize::Tabloid)), nullptr);
    EXPECT_EQ(PapierZuSeitengroesse(QPageSize()), nullptr);
}

struct DpiFall {
    TPapierart papier;
    int w, h, index, dpi;
    const char *wort;
};

TEST(Papier, ResolutionFromThePostersSizeInInchesOnThatPaper)
{
    // The poster's long side in inches: Letter 8.5 x 11, Legal 8.5 x 14, A3
    // 11.69 x 16.53 (cut to the hundredth, as A4's 8.26 x 11.69).
    const DpiFall faelle[] = {
        {TPapierart::Letter, 3000, 2000, 0, 273, "Sehr gut"}, // 3000 / 11
        {TPapierart::Letter, 2000, 3000, 1, 176, "Sehr gut"}, // 3000 / 17 (2 x 8.5)
        {TPapierart::Letter, 3000, 2000, 2, 136, "Gut"},      // 3000 / 22
        {TPapierart::Letter, 3000, 2000, 3, 88, "OK"},        // 3000 / 34 (4 x 8.5)
        {TPapierart::Letter, 3000, 2000, 7, 22, "Schlecht"},  // 3000 / 136 (16 x 8.5)
        {TPapierart::Letter, 2013, 1000, 2, 92, "OK"},        // 91.5: halves to even
        {TPapierart::Letter, 2035, 1000, 2, 92, "OK"},        // 92.5: halves to even
        {TPapierart::Legal, 3000, 2000, 0, 214, "Sehr gut"},  // 3000 / 14
        {TPapierart::Legal, 3000, 2000, 2, 107, "OK"},        // 3000 / 28
        {TPapierart::Legal, 3000, 2000, 7, 22, "Schlecht"},   // 3000 / 136 (16 x 8.5 beats 8 x 14)
        {TPapierart::A3, 3000, 2000, 0, 181, "Sehr gut"},     // 3000 / 16.53
        {TPapierart::A3, 3000, 2000, 1, 128, "Gut"},          // 3000 / 23.38 (2 x 11.69)
        {TPapierart::A3, 3000, 2000, 4, 45, "Schlecht"},      // 3000 / 66.12
        {TPapierart::A3, 3000, 2000, 7, 16, "Schlecht"},      // 3000 / 187.04
        {TPapierart::A4, 3000, 2000, 0, 257, "Sehr gut"},     // 3000 / 11.69, as ever
        {TPapierart::A4, 3000, 2000, 1, 182, "Sehr gut"},     // 3000 / 16.52
    };
    TPoster p;
    for (const DpiFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << PapierVon(f.papier).Name << " " << f.w << "x" << f.h << " index " << f.index);
        p.PapierSetzen(PapierVon(f.papier));
        p.BildSetzen(QImage(f.w, f.h, QImage::Format_Grayscale8));
        EXPECT_EQ(p.DPI_h(f.index), f.dpi);
        EXPECT_EQ(p.Qualitaetsbewertung(f.index), QString::fromUtf8(f.wort));
    }
}

struct SchnittFall {
    TPapierart papier;
    int w, h, format;
    bool quer;
    std::vector<TRect> ausschnitte;
};

TEST(Papier, SheetsOfACutHaveThePapersProportions)
{
    // One pixel per 0.1 mm: a Letter sheet is 2159 x 2794 pixels, a Legal
    // sheet 2159 x 3556.
    const SchnittFall faelle[] = {
        // The 2 x 2 Letter poster (431.8 x 558.8 mm) exactly.
        {TPapierart::Letter, 4318, 5588, 4, false,
         {{0, 0, 2159, 2794}, {2159, 0, 4318, 2794}, {0, 2794, 2159, 5588}, {2159, 2794, 4318, 5588}}},
        // Two sideways Letter sheets (279.4 x 431.8 mm); a wide picture
        // fills only the upper one.
        {TPapierart::Letter, 2794, 2000, 3, false, {{0, 0, 2794, 2000}, {0, 0, 0, 0}}},
        {TPapierart::Letter, 2794, 4318, 3, false, {{0, 0, 2794, 2159}, {0, 2159, 2794, 4318}}},
        // A picture taller than the poster: the area takes its height.
        {TPapierart::Legal, 2000, 7112, 4, false,
         {{0, 0, 2000, 3556}, {2159, 0, 2000, 3556}, {0, 3556, 2000, 7112}, {2159, 3556, 2000, 7112}}},
        // Landscape: the frame is the picture turned, the parts turned back.
        {TPapierart::Letter, 5588, 4318, 4, true,
         {{0, 0, 2794, 2159}, {0, 2159, 2794, 4318}, {2794, 0, 5588, 2159}, {2794, 2159, 5588, 4318}}},
    };
    for (const SchnittFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << PapierVon(f.papier).Name << " " << f.w << "x" << f.h << " format "
                                        << f.format);
        TPoster p;
        p.PapierSetzen(PapierVon(f.papier));
        QImage bild(f.w, f.h, QImage::Format_RGB32);
        bild.fill(Qt::red);
        p.BildSetzen(bild);
        ASSERT_TRUE(p.Aufteilen(f.format, f.quer, nullptr).isEmpty());
        std::vector<TRect> ist;
        for (const TEinzelbild &t : p.Einzelbilder) ist.push_back(t.Ausschnitt);
        EXPECT_EQ(ist, f.ausschnitte);
        EXPECT_EQ(p.AufteilPapier, f.papier);
    }
}

TEST(Papier, DinPapersCutAlikeAndKeepTheCutWhenSwapped)
{
    // A3 and A4 have the same proportions: the same grid cuts the same parts.
    for (const QSize g : {QSize(1000, 1414), QSize(3000, 2000), QSize(777, 2500)}) {
        for (int format = 2; format <= 9; ++format) {
            SCOPED_TRACE(testing::Message() << g.width() << "x" << g.height() << " format " << format);
            TPoster a4, a3;
            a3.PapierSetzen(PapierVon(TPapierart::A3));
            a4.BildSetzen(QImage(g, QImage::Format_RGB32));
            a3.BildSetzen(QImage(g, QImage::Format_RGB32));
            a4.Aufteilen(format, false, nullptr);
            a3.Aufteilen(format, false, nullptr);
            ASSERT_EQ(a4.Einzelbilder.size(), a3.Einzelbilder.size());
            for (std::size_t i = 0; i < a4.Einzelbilder.size(); ++i)
                EXPECT_EQ(a4.Einzelbilder[i].Ausschnitt, a3.Einzelbilder[i].Ausschnitt) << i;
        }
    }
    TPoster p;
    p.BildSetzen(QImage(1000, 1414, QImage::Format_RGB32));
    p.Aufteilen(4, false, nullptr);
    p.Einzelbilder[1].Gewaehlt = false;
    // A4 to A3: the sheets stand, with the user's choice; they print on A3.
    p.PapierSetzen(PapierVon(TPapierart::A3));
    EXPECT_TRUE(p.aufgeteilt);
    EXPECT_FALSE(p.Einzelbilder[1].Gewaehlt);
    EXPECT_EQ(p.AufteilPapier, TPapierart::A3);
    // To Letter the sheets change: cut anew.
    p.PapierSetzen(PapierVon(TPapierart::Letter));
    EXPECT_FALSE(p.aufgeteilt);
    EXPECT_EQ(p.Papier().Art, TPapierart::Letter);
}

TEST(Papier, SheetPreviewsInThePapersProportions)
{
    // 182 pixels wide: Letter 182 x 11 / 8.5 = 235.5 -> 236 high; Legal
    // would be 300 high, so it is 259 high and 259 x 8.5 / 14 = 157.25 -> 157 wide.
    const struct {
        TPapierart papier;
        int format;
        QSize vorschau;
    } faelle[] = {
        {TPapierart::A4, 4, {182, 259}},     {TPapierart::A3, 3, {182, 259}},
        {TPapierart::Letter, 4, {182, 236}}, {TPapierart::Letter, 3, {182, 236}},
        {TPapierart::Legal, 4, {157, 259}},  {TPapierart::Legal, 3, {157, 259}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << PapierVon(f.papier).Name << " format " << f.format);
        TPoster p;
        p.PapierSetzen(PapierVon(f.papier));
        // Red above, blue below: a sideways sheet shows red on the right.
        QImage bild(2000, 4000, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        for (int y = 0; y < 2000; ++y)
            for (int x = 0; x < 2000; ++x) bild.setPixelColor(x, y, Qt::red);
        p.BildSetzen(bild);
        ASSERT_TRUE(p.Aufteilen(f.format, false, nullptr).isEmpty());
        for (const TEinzelbild &t : p.Einzelbilder) EXPECT_EQ(t.Teilbild.size(), f.vorschau);
        // Sheet 0's part fills its preview to within a pixel at its long side.
        const TEinzelbild &t0 = p.Einzelbilder[0];
        const bool seitlich = f.format % 2 != 0;
        const QImage &v = t0.Teilbild;
        if (seitlich) {
            // Turned clockwise: the part's top-left corner lies top-right.
            EXPECT_EQ(v.pixelColor(v.width() - 3, 2), QColor(Qt::red));
            EXPECT_NE(v.pixelColor(v.width() / 2, v.height() - 3), QColor(Qt::white));
        } else {
            EXPECT_EQ(v.pixelColor(2, 2), QColor(Qt::red));
            EXPECT_NE(v.pixelColor(v.width() - 3, v.height() - 3), QColor(Qt::white));
        }
    }
}

TEST(Papier, MarginDiagramInThePapersProportions)
{
    // Letter drawn 121 x 157 pixels (121 x 11 / 8.5 = 156.6), Legal 102 x 168.
    EXPECT_EQ(PapierVon(TPapierart::Letter).ImKasten({121, 168}), QSize(121, 157));
    EXPECT_EQ(PapierVon(TPapierart::Legal).ImKasten({121, 168}), QSize(102, 168));
    EXPECT_EQ(PapierVon(TPapierart::A3).ImKasten({121, 168}), QSize(121, 168));
    EXPECT_EQ(TPoster::DruckflaecheText(PapierVon(TPapierart::Letter)), QStringLiteral("Druckfläche bei Letter"));
    EXPECT_EQ(TPoster::DruckflaecheText(PapierVon(TPapierart::A4)), QStringLiteral("Druckfläche bei DIN A4"));

    TPoster p;
    p.PapierSetzen(PapierVon(TPapierart::Letter));
    TDiagrammForm papier{0, 0, 121, 157};
    TDiagrammForm fl, rr, ru, mitte;
    TDiagrammText text;
    text.Width = 40;
    text.Height = 20;
    // 10 mm of 215.9 on 121 pixels: 5.6 -> 6; 20 of 279.4 on 157: 11.24 -> 11;
    // left + right 30 of 215.9: 16.8 -> 17; top + bottom 60 of 279.4: 33.7
    // -> 34; the glue strip 10 mm: 5.6 -> 6.
    p.Druckrandanzeigen(10, 20, 20, 40, 10, papier, fl, rr, ru, mitte, text, Qt::black, true, false, true);
    EXPECT_EQ(fl.Left, 8);
    EXPECT_EQ(fl.Top, 13);
    EXPECT_EQ(fl.Width, 121 - 17 - 2);
    EXPECT_EQ(fl.Height, 157 - 34 - 2);
    EXPECT_EQ(rr.Width, 6);
    EXPECT_EQ(ru.Height, 6);
}

} // namespace
