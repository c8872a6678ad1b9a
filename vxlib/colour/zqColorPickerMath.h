#pragma once

#include "vxlib/util/VxUtilColor.h"

#include <QImage>
#include <QPoint>
#include <QSize>

// Hue, saturation and value of the harmonic picker in whole numbers: H in
// degrees 0..360, S 0..255, L the value (the largest of R, G, B) 0..255.
struct THSL {
    int H = 0;
    int S = 0;
    int L = 0;
    bool operator==(const THSL &) const = default;
};

// Integer HSV to RGB: H is clamped to 0..360, S and V to 0..255.
void HSVToRGB(int h, int s, int v, int &r, int &g, int &b);
TColor HSVToColor(const THSL &hsl);
// Ties between equal largest channels go to red, then green.
THSL RGBToHSV(int r, int g, int b);
// System colours are resolved first.
THSL ColorToHSV(TColor color);

// The hue strip: column x has hue MulDiv(360, x, width) at full saturation
// and value. Empty for an empty size.
QImage HueGradient(QSize size);
// The field of one hue: saturation grows to the right, value to the top.
QImage SatLumGradient(int hue, QSize size);

// Where the markers stand for a value.
int HueMarkerX(int hue, int width);
QPoint SatLumMarker(int s, int l, QSize size);
// The values a mouse point on the strip or the field stands for (the point
// is not clamped; conversion clamps).
int HueAt(int x, int width);
void SatLumAt(QPoint p, QSize size, int &s, int &l);
