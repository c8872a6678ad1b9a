/*
 * Converts a colour into the numbers and texts that the dialog's editors, text fields and copy
 * buttons show, parses the text fields back, and paints the spectrum and strip pictures. The
 * functions keep no state. Editor values out of range wrap modulo 256, while a bad text makes a
 * parser return false without touching out.
 */
#include "VXColorCalc.h"

#include "vxlib/util/HSLUtils.h"
#include "vxlib/util/VxRound.h"
#include "vxlib/util/VxUtilText.h"

#include <QPainter>
#include <algorithm>

namespace {

bool AllHex(const QString &s)
{
    for (QChar ch : s) {
        const char c = ch.toLatin1();
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Empty counts as "0"; padded on the right to six digits.
bool PaddedHex(const QString &text, QString &out)
{
    const QString t = text.isEmpty() ? QStringLiteral("0") : text;
    if (t.size() > 6 || !AllHex(t))
        return false;
    // Examples: "ABC" becomes "ABC000" and "" becomes "000000", while seven characters or a
    // non-hex letter such as "G1" give false before any padding.
    out = t.leftJustified(6, QLatin1Char('0'));
    return true;
}

int Channel(int inkPlusK)
{
    // A sum of exactly 255 also gives 0. A larger sum is possible because ink and K each reach
    // 255, and it is held at 0 instead of going negative, so c = 200 and k = 100 give 0.
    return inkPlusK <= 254 ? 255 - inkPlusK : 0;
}

} // namespace

TCmyk RgbToCmyk(TColor rgb)
{
    const int c = 255 - RedOf(rgb), m = 255 - GreenOf(rgb), y = 255 - BlueOf(rgb);
    // #336699 gives inks 204, 153 and 102 with K = 102, so the result is (102, 51, 0, 102), which
    // CmykToColor turns back into #336699.
    const int k = std::min({c, m, y});
    return TCmyk{c - k, m - k, y - k, k};
}

TColor CmykToColor(int c, int m, int y, int k)
{
    // Non-negative modulo, so that a stray negative value stays in range.
    auto mod = [](int v) { return ((v % 256) + 256) % 256; };
    c = mod(c), m = mod(m), y = mod(y), k = mod(k);
    return MakeColor(Channel(c + k), Channel(m + k), Channel(y + k));
}

TColor RgbToColor(int r, int g, int b)
{
    auto mod = [](int v) { return ((v % 256) + 256) % 256; };
    return MakeColor(mod(r), mod(g), mod(b));
}

void HslPercent(TColor rgb, int &h, int &s, int &l)
{
    double hh, ss, ll;
    ColorToHSL(rgb, hh, ss, ll);
    h = int(RoundHalfEven(hh * 100.0L));
    s = int(RoundHalfEven(ss * 100.0L));
    l = int(RoundHalfEven(ll * 100.0L));
    if (h >= 100)
        h = 0;
}

TColor HslPercentToColor(double h, double s, double l)
{
    return HSLToColor(h / 100.0, s / 100.0, l / 100.0);
}

QString HexRGBText(TColor rgb)
{
    // arg writes hex digits in lower case, hence toUpper: red 255, green 128, blue 0 gives
    // "FF8000".
    return QStringLiteral("%1%2%3")
        .arg(RedOf(rgb), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(rgb), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(rgb), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString HexBGRText(TColor rgb)
{
    // The mask keeps the value from reading as a system colour.
    return ColorToHex(rgb & 0xFFFFFF);
}

QString DecimalText(TColor rgb)
{
    return QString::number(rgb & 0xFFFFFF);
}

bool ParseHexRGB(const QString &text, TColor &out)
{
    QString t;
    if (!PaddedHex(text, t))
        return false;
    // Every digit has already passed the hex check, so toInt cannot fail here: "FF" pads to
    // "FF0000" and gives red 255 with green and blue 0.
    out = MakeColor(t.mid(0, 2).toInt(nullptr, 16), t.mid(2, 2).toInt(nullptr, 16), t.mid(4, 2).toInt(nullptr, 16));
    return true;
}

bool ParseHexBGR(const QString &text, TColor &out)
{
    QString t;
    if (!PaddedHex(text, t))
        return false;
    out = HexToColor(t, clNone); // six hex digits "BBGGRR" after the padding
    return true;
}

bool ParseDecimal(const QString &text, TColor &out)
{
    const QString t = text.isEmpty() ? QStringLiteral("0") : text;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // 16777215 is 0xFFFFFF, the largest 24-bit colour. A negative number, or any text toLongLong
    // cannot read, is refused.
    if (!ok || n < 0 || n > 16777215)
        return false;
    out = TColor(n);
    return true;
}

QString CopyHexText(const QString &field, bool withNumSign)
{
    // Padding only lengthens: "FF" is copied as "FF0000" or "#FF0000", and a longer text is kept
    // whole.
    const QString t = field.leftJustified(6, QLatin1Char('0'));
    return withNumSign ? QLatin1Char('#') + t : t;
}

QString CopyDecimalText(const QString &field)
{
    return field.isEmpty() ? QStringLiteral("0") : field;
}

QString CopyTripleText(const QString &a, const QString &b, const QString &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(a, b, c);
}

QImage SpectrumImage()
{
    QImage img(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        // Row 0 has lightness 1 and row 255 has lightness 0. Column 255 gives hue 1.0, which is
        // red again.
        const double l = 1.0 - y / 255.0;
        for (int x = 0; x < 256; ++x) {
            const TColor c = HSLToColor(x / 255.0, 1.0, l);
            line[x] = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
        }
    }
    return img;
}

QImage StripImage(TColor top, TColor middle, TColor bottom, int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    // The black fill matters for an odd height, because the two halves cover 2 * (height / 2)
    // rows: with height 257 the last row is never painted and stays black.
    img.fill(Qt::black);
    const int half = height / 2;
    QPainter p(&img);
    auto band = [&](TColor from, TColor to, int offset) {
        for (int i = 0; i < 256; ++i) {
            const int y0 = offset + MulDiv(i, half, 256);
            const int y1 = offset + MulDiv(i + 1, half, 256);
            // A half shorter than 256 rows maps several bands onto one start row. Those bands give
            // an empty rectangle and are skipped, so only some of the 256 steps appear.
            if (y1 <= y0)
                continue;
            // Dividing by 255 instead of 256 makes band 0 the from colour and band 255 exactly the
            // to colour.
            const int r = RedOf(from) + MulDiv(i, RedOf(to) - RedOf(from), 255);
            const int g = GreenOf(from) + MulDiv(i, GreenOf(to) - GreenOf(from), 255);
            const int b = BlueOf(from) + MulDiv(i, BlueOf(to) - BlueOf(from), 255);
            p.fillRect(QRect(0, y0, width, y1 - y0), QColor(r, g, b));
        }
    };
    band(ColorToRGB(top), ColorToRGB(middle), 0);
    band(ColorToRGB(middle), ColorToRGB(bottom), half);
    return img;
}

TColor ImagePixel(const QImage &image, int x, int y)
{
    if (image.isNull())
        return clBlack;
    // Clamping moves a point outside the picture onto its edge, so x = -5 reads column 0.
    const QRgb px = image.pixel(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
    return MakeColor(qRed(px), qGreen(px), qBlue(px));
}
