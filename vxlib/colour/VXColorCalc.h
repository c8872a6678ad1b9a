#pragma once

#include "vxlib/util/VxUtilColor.h"

#include <QImage>
#include <QString>

// The colour dialog's conversions between a colour and what its editors,
// text fields, strips and copy buttons show.

struct TCmyk {
    int C = 0, M = 0, Y = 0, K = 0;
    bool operator==(const TCmyk &) const = default;
};

// Undercolour removal: K is the smallest of the three inks, the inks keep
// what is left above it. #FF8000 -> (0, 127, 255, 0).
TCmyk RgbToCmyk(TColor rgb);
// Each value taken modulo 256; a channel is 255 - (ink + K), 0 when the sum
// passes 254. (255, 0, 0, 0) -> cyan, (0, 0, 0, 255) -> black.
TColor CmykToColor(int c, int m, int y, int k);
// The RGB editors: each value taken modulo 256.
TColor RgbToColor(int r, int g, int b);

// HSL in percent as the editors show it: Round(x * 100) of ColorToHSL.
// Pure red -> (0, 100, 50). A hue that rounds to 100 is shown as 0, the same
// place on the colour circle, since the hue editor ends at 99.
void HslPercent(TColor rgb, int &h, int &s, int &l);
TColor HslPercentToColor(double h, double s, double l);

// "RRGGBB" (web order), "BBGGRR" (the colour value) and B*65536 + G*256 + R.
QString HexRGBText(TColor rgb);
QString HexBGRText(TColor rgb);
QString DecimalText(TColor rgb);

// The text fields. An empty text counts as "0"; hex texts are padded on the
// right with "0" to six digits, so "FF" is red as RRGGBB and blue as BBGGRR.
// False for a text that is no colour of the form.
bool ParseHexRGB(const QString &text, TColor &out);
bool ParseHexBGR(const QString &text, TColor &out);
bool ParseDecimal(const QString &text, TColor &out);

// What the copy buttons put on the clipboard.
QString CopyHexText(const QString &field, bool withNumSign);
QString CopyDecimalText(const QString &field);
QString CopyTripleText(const QString &a, const QString &b, const QString &c);

// 256 x 256: hue left to right once around the circle (red at both ends),
// white at the top row, the pure hues in the middle, black at the bottom.
QImage SpectrumImage();
// A brightness or saturation strip: bands from top to middle and from
// middle to bottom, 256 bands per half.
QImage StripImage(TColor top, TColor middle, TColor bottom, int width = 26, int height = 256);
// The pixel's colour; x and y clamped into the picture.
TColor ImagePixel(const QImage &image, int x, int y);
