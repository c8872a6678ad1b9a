/*
 * Integer conversions between RGB and the picker's HSV, plus mappings between positions in the
 * gradient panels and hue, saturation and value. The picker uses these to draw its gradients, turn
 * clicks into values and place markers for values.
 */
#include "zqColorPickerMath.h"

#include "vxlib/util/VxRound.h"

#include <algorithm>

void HSVToRGB(int h, int s, int v, int &r, int &g, int &b)
{
    h = std::clamp(h, 0, 360);
    s = std::clamp(s, 0, 255);
    v = std::clamp(v, 0, 255);
    // Zero saturation is grey: all channels equal the value, and the hue is ignored.
    if (s == 0) {
        r = g = b = v;
        return;
    }
    // Hue 360 wraps to sector 0, so it gives the same colour as hue 0.
    const int hh = h % 360;
    const int sector = hh / 60;
    const int f = hh % 60;
    const int p = v - s * v / 255;
    // 15300 is 255 × 60, scaling both S and the offset f within the sector. For example, h 30, s
    // 255, v 255 gives p 0 and t 255 − 1950750/15300 = 128, so the result is (255, 128, 0).
    const int q = v - s * v * f / 15300;
    const int t = v - s * v * (60 - f) / 15300;
    switch (sector) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
}

TColor HSVToColor(const THSL &hsl)
{
    int r, g, b;
    HSVToRGB(hsl.H, hsl.S, hsl.L, r, g, b);
    return MakeColor(r, g, b);
}

THSL RGBToHSV(int r, int g, int b)
{
    const int v = std::max({r, g, b});
    const int m = std::min({r, g, b});
    THSL out;
    out.L = v;
    // Greys return hue and saturation 0.
    if (v == m)
        return out;
    const int d = v - m;
    out.S = MulDiv(d, 255, v);
    if (r == v)
        out.H = MulDiv(60, g - b, d);
    else if (g == v)
        out.H = MulDiv(60, b - r, d) + 120;
    else
        out.H = MulDiv(60, r - g, d) + 240;
    // When red is largest and blue exceeds green, the hue is negative, so 360 is added to bring it
    // into 0..360.
    if (out.H < 0)
        out.H += 360;
    return out;
}

THSL ColorToHSV(TColor color)
{
    const TColor c = ColorToRGB(color);
    return RGBToHSV(RedOf(c), GreenOf(c), BlueOf(c));
}

QImage HueGradient(QSize size)
{
    if (size.isEmpty())
        return {};
    QImage img(size, QImage::Format_RGB32);
    for (int x = 0; x < size.width(); ++x) {
        int r, g, b;
        HSVToRGB(MulDiv(360, x, size.width()), 255, 255, r, g, b);
        const QRgb px = qRgb(r, g, b);
        for (int y = 0; y < size.height(); ++y)
            reinterpret_cast<QRgb *>(img.scanLine(y))[x] = px;
    }
    return img;
}

QImage SatLumGradient(int hue, QSize size)
{
    if (size.isEmpty())
        return {};
    QImage img(size, QImage::Format_RGB32);
    const int w = size.width(), h = size.height();
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        // The top row has value 255, and the value falls toward the bottom row.
        const int v = MulDiv(255, h - y, h);
        for (int x = 0; x < w; ++x) {
            int r, g, b;
            HSVToRGB(hue, MulDiv(255, x, w), v, r, g, b);
            line[x] = qRgb(r, g, b);
        }
    }
    return img;
}

int HueMarkerX(int hue, int width)
{
    return MulDiv(hue, width, 360);
}

QPoint SatLumMarker(int s, int l, QSize size)
{
    // This inverts the field's layout: value 255 is y 0, and value 0 is y equal to the height, one
    // past the last row, which MarkerPos clamps.
    return QPoint(MulDiv(s, size.width(), 255), MulDiv(255 - l, size.height(), 255));
}

int HueAt(int x, int width)
{
    return MulDiv(360, x, width);
}

void SatLumAt(QPoint p, QSize size, int &s, int &l)
{
    s = MulDiv(255, p.x(), size.width());
    l = MulDiv(255, size.height() - p.y(), size.height());
}
