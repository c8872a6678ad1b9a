/*
 * Converts between the library's packed colours and hue, saturation and lightness in 0..1.
 * ColorToHSL scales the bytes to 0..1, takes L as the mean of the largest and smallest channel, S
 * from their spread and H from which channel is largest. HSLToColor rebuilds the channels from two
 * levels m1 and m2 through hueToChannel, with the hue shifted a third up for red and a third down
 * for blue.
 */
#include "HSLUtils.h"

#include "vxlib/util/VxRound.h"

#include <algorithm>
#include <cmath>

void ColorToHSL(TColor color, double &h, double &s, double &l)
{
    const double r = RedOf(color) / 255.0;
    const double g = GreenOf(color) / 255.0;
    const double b = BlueOf(color) / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    l = (mx + mn) / 2;
    if (mx == mn) {
        h = s = 0;
        return;
    }
    const double d = mx - mn;
    // Dark colours divide the spread by max + min, light ones by 2 - max - min; #FF8080 gives L =
    // 0.751 and S = 0.498 / 0.498 = 1.
    s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    if (mx == r)
        h = (g - b) / d;
    else if (mx == g)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    // H was counted in sixths of the circle; red with blue above green comes out negative and
    // wraps into 0..1. Pure blue: 4 / 6 = 2/3.
    h /= 6;
    if (h < 0)
        h += 1;
}

namespace {

int hueToChannel(double m1, double m2, double h)
{
    if (h < 0)
        h += 1;
    else if (h > 1)
        h -= 1;
    double v;
    if (6 * h < 1)
        v = m1 + (m2 - m1) * 6 * h;
    else if (2 * h < 1)
        v = m2;
    else if (3 * h < 2)
        v = m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6;
    else
        v = m1;
    // Out-of-range input must not wrap into another byte.
    if (!(v > 0))
        return 0;
    if (v >= 1)
        return 255;
    return int(RoundHalfEven(v * 255));
}

} // namespace

TColor HSLToColor(double h, double s, double l)
{
    l = l > 1 ? 1.0 : (l >= 0 ? l : 0.0); // NaN counts as 0
    if (s == 0) {
        const int grey = int(RoundHalfEven(l * 255));
        return MakeColor(grey, grey, grey);
    }
    // (0, 1, 0.5): m2 = 1 and m1 = 0. Red reads hue 1/3 and gets m2 = 255, green reads hue 0 and
    // gets m1 = 0, and blue reads -1/3 + 1 = 2/3 and gets m1 = 0.
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    return MakeColor(hueToChannel(m1, m2, h + 1.0 / 3.0), hueToChannel(m1, m2, h),
                     hueToChannel(m1, m2, h - 1.0 / 3.0));
}
