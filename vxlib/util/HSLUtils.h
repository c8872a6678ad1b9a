#pragma once

#include "vxlib/util/VxUtilColor.h"

// Hue, saturation and lightness, each 0..1 (H = 0 and 1 are red).

// Reads the colour's bytes as stored (system colours are not resolved).
// #808080 -> H = 0, S = 0, L = 128/255.
void ColorToHSL(TColor color, double &h, double &s, double &l);
// L is clamped to 0..1; channels are rounded halves to even.
// (0, 1, 0.5) -> pure red, (2/3, 1, 0.5) -> pure blue.
TColor HSLToColor(double h, double s, double l);
