/*
 * Integer rectangle helpers and an aspect-preserving fit of one size into another.
 * FitSizeKeepAspect computes in float and converts its results through a clamping round helper.
 */
#include "VxUtilGeometry.h"

#include "VxRound.h"

#include <climits>
#include <cstdlib>

namespace {

int roundToInt(float v)
{
    // The negated comparison is also true for NaN, which therefore maps to INT_MIN. Values beyond
    // the int range are clamped instead of overflowing the cast.
    if (!(v > float(INT_MIN))) return INT_MIN;   // also NaN
    if (v >= float(INT_MAX)) return INT_MAX;
    return int(RoundHalfEven(v));
}

} // namespace

int WidthOfRect(const QRect &r)
{
    // QRect keeps an inclusive right edge: the exclusive one is right() + 1.
    return std::abs(r.right() + 1 - r.left());
}

int HeightOfRect(const QRect &r)
{
    return std::abs(r.bottom() + 1 - r.top());
}

void OffsetRectBy(QRect &r, int dx, int dy)
{
    r.translate(dx, dy);
}

bool FitSizeKeepAspect(int srcW, int srcH, int maxW, int maxH, int &newW, int &newH, bool shrink, bool enlarge)
{
    // Only zero is rejected; the output references stay untouched then.
    if (srcW == 0 || srcH == 0 || maxW == 0 || maxH == 0)
        return false;
    // Height per unit of width, used to derive each side from the other.
    const float r = float(srcH) / float(srcW);
    float w = float(srcW), h = float(srcH);
    // Height is limited first, then width. Example: 400x200 into 100x100 gives h=100, w=200, then
    // w=100, h=50.
    if (shrink) {
        if (h > float(maxH)) {
            h = float(maxH);
            w = h / r;
        }
        if (w > float(maxW)) {
            w = float(maxW);
            h = w * r;
        }
    }
    // Grows to full width if the height still fits, then to full height if the width fits.
    // Example: 50x25 into 100x100 gives 100x50.
    if (enlarge) {
        float t = float(maxW) * r;
        if (t <= float(maxH) && t >= float(srcH)) {
            w = float(maxW);
            h = t;
        }
        t = float(maxH) / r;
        if (t <= float(maxW) && t >= float(srcW)) {
            h = float(maxH);
            w = t;
        }
    }
    newW = roundToInt(w);
    newH = roundToInt(h);
    return true;
}
