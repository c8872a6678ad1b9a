/*
 * Computes where copies of a passport photo go on a sheet and draws them. PassbildBogen turns the
 * user's mm settings into 0.1 mm, takes the printable rectangle from PassbildDruckflaeche and
 * fills it through PassbilderAnordnen. DrawPassImages paints the same layout, so preview and print
 * share one arithmetic. TUnitConverter scales the printable area onto a preview box.
 */
#include "poster/Passbilder.h"

#include "vxlib/util/VxRound.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstdlib>

double TUnitConverter::ValueAToBD(int ValueA) const
{
    // A scale without length maps nothing (a division by zero otherwise).
    if (FMaxA == 0) return 0.0;
    // The quotient is taken first, in long double, e.g. FMaxA 210, FMaxB 300, ValueA 297 gives 300
    // / 210 · 297 ≈ 424.29, which ValueAToBI makes 424.
    const long double quotient = static_cast<long double>(FMaxB) / FMaxA;
    return static_cast<double>(quotient * ValueA);
}

int TUnitConverter::ValueAToBI(int ValueA) const
{
    return static_cast<int>(RoundHalfAway(ValueAToBD(ValueA)));
}

TPassbildAnordnung PassbilderAnordnen(QSize Bild, int W, int D, const TRect &Area, int MaxCount, int Sign)
{
    TPassbildAnordnung a;
    if (Bild.width() <= 0 || Bild.height() <= 0) return a;
    const long double seitenverhaeltnis = static_cast<long double>(Bild.width()) / Bild.height();
    // The height is truncated toward zero, e.g. a 600 × 800 picture at W 500 gives 500 / 0.75 =
    // 666.
    a.H = static_cast<int>(W / seitenverhaeltnis);

    const int areaW = std::abs(Area.Right - Area.Left);
    const int areaH = std::abs(Area.Bottom - Area.Top);
    // A photo without height (or width) would divide by zero with no gap and
    // places nothing worth printing anyway.
    if (W <= 0 || a.H <= 0) return a;
    // Each photo needs W + D except the last, which needs no gap; adding D to the area allows for
    // that. E.g. area 1800, W 500, D 100: (1800 + 100) / 600 = 3 columns, taking 1700.
    a.Cols = (areaW + D) / (W + D);
    a.Rows = (areaH + D) / (a.H + D);
    // No columns means no rows and the other way round, so a layout is empty in both or in
    // neither.
    if (a.Cols == 0) a.Rows = 0;
    if (a.Rows == 0) a.Cols = 0;

    int n = 0;
    for (int r = 0; r < a.Rows && n < MaxCount; ++r) {
        for (int c = 0; c < a.Cols; ++c) {
            // Placement stops at MaxCount; the outer condition then ends the rows as well.
            if (++n > MaxCount) break;
            a.Count = n;
            const int x = Area.Left + c * (W + D);
            const int y = Area.Top + r * (a.H + D);
            // With Sign −1 the y values are negated for a canvas whose y rises upward; x is
            // unchanged.
            a.Fotos.push_back(TRect{x, y * Sign, x + W, (y + a.H) * Sign});
        }
    }
    return a;
}

TPassbildAnordnung DrawPassImages(const QImage &Graphic, QPainter &Canvas, int W, int D, const TRect &Area,
                                  int MaxCount, int Sign)
{
    TPassbildAnordnung a = PassbilderAnordnen(Graphic.size(), W, D, Area, MaxCount, Sign);
    for (const TRect &f : a.Fotos) {
        // Sign may have swapped Top and Bottom, so the smaller becomes the top and their distance
        // the height.
        const QRect ziel(f.Left, std::min(f.Top, f.Bottom), f.Right - f.Left, std::abs(f.Bottom - f.Top));
        Canvas.drawImage(ziel, Graphic);
    }
    return a;
}

TPassbildBogen PassbildBogen(QSize Bild, const TPassbildMasse &Masse, int HorzSizeMm, int VertSizeMm)
{
    TPassbildBogen b;
    b.BreiteMm = HorzSizeMm;
    b.HoeheMm = VertSizeMm;
    b.Area = PassbildDruckflaeche(HorzSizeMm, VertSizeMm, Masse.Raender);
    // mm times 10 gives 0.1 mm, the unit of Area; Sign +1 because this layout has y pointing down.
    b.Anordnung = PassbilderAnordnen(Bild, Masse.Breite * 10, Masse.Abstand * 10, b.Area, Masse.MaxAnzahl, +1);
    return b;
}

int PassbildVorschauHoehe(int BoxBreite, int HorzSizeMm, int VertSizeMm)
{
    // Without a width the proportion is undefined; one pixel is the floor.
    if (HorzSizeMm <= 0) return 1;
    return std::max(1, TUnitConverter{HorzSizeMm, BoxBreite}.ValueAToBI(VertSizeMm));
}

TRect PassbildDruckflaeche(int HorzSizeMm, int VertSizeMm, const TRect &RaenderMm)
{
    return TRect{RaenderMm.Left * 10, RaenderMm.Top * 10, HorzSizeMm * 10 - RaenderMm.Right * 10,
                 VertSizeMm * 10 - RaenderMm.Bottom * 10};
}

int PassbildHoeheMm(int BreiteMm, QSize Bild)
{
    if (Bild.width() <= 0 || Bild.height() <= 0) return 0;
    // Truncated, e.g. 50 mm wide with a 600 × 800 picture gives 66 mm.
    return static_cast<int>(static_cast<long double>(BreiteMm) * Bild.height() / Bild.width());
}
