/*
 * Drawable graphics (bitmap, icon, recorded picture) behind the TGraphic interface, plus raster
 * helpers. GraphicToBitmap copies a bitmap graphic directly and renders any other kind through
 * draw() onto a white image. TextOutAngle rotates the painter temporarily. TintBitmap recolours
 * pixels through HSL, caching each source colour's result.
 */
#include "VxUtilGraphics.h"

#include "VxRound.h"
#include "vxlib/util/HSLUtils.h"

#include <QFontMetrics>
#include <QPainter>

#include <unordered_map>

void TBitmapGraphic::draw(QPainter &painter, const QPoint &at) const
{
    painter.drawImage(at, m_image);
}

void TIconGraphic::draw(QPainter &painter, const QPoint &at) const
{
    // The icon is painted scaled into the rectangle of the stored size.
    m_icon.paint(&painter, QRect(at, m_size));
}

void TPictureGraphic::draw(QPainter &painter, const QPoint &at) const
{
    // drawPicture replays at the picture's own coordinates: move its corner to At.
    painter.drawPicture(at - m_picture.boundingRect().topLeft(), m_picture);
}

void GraphicToBitmap(const TGraphic *graphic, QImage &bitmap)
{
    if (!graphic) {
        bitmap = QImage();
        return;
    }
    if (const QImage *image = graphic->bitmap()) {
        bitmap = *image;
        return;
    }
    const QSize size = graphic->size();
    if (size.isEmpty()) {
        bitmap = QImage();
        return;
    }
    // The white fill shows through wherever the graphic draws nothing.
    QImage result(size, QImage::Format_RGB32);
    result.fill(Qt::white);
    {
        // The painter lives in its own scope so it has ended on the image before the image is
        // moved out.
        QPainter painter(&result);
        graphic->draw(painter, QPoint(0, 0));
    }
    bitmap = std::move(result);
}

void TextOutAngle(QPainter &canvas, int x, int y, int angle, const QString &text)
{
    // The painter's state comes back also when drawing throws.
    struct Restore {
        QPainter &p;
        ~Restore() { p.restore(); }
    };
    canvas.save();
    Restore restore{canvas};
    canvas.translate(x, y);
    // Qt rotates clockwise for positive degrees on a downward y axis, so the negated tenths turn
    // counter-clockwise; 900 is a quarter turn.
    canvas.rotate(-angle / 10.0);
    // drawText takes the baseline; moving down by the ascent puts the text's top at the origin.
    canvas.drawText(QPoint(0, QFontMetrics(canvas.font(), canvas.device()).ascent()), text);
}

void TintBitmap(QImage &bitmap, TColor tint, TColor mixColor, TColor transparent)
{
    if (bitmap.isNull())
        return;
    tint = ColorToRGB(tint);
    if (mixColor != clNone)
        mixColor = ColorToRGB(mixColor);
    if (transparent != clNone)
        transparent = ColorToRGB(transparent);
    bitmap = bitmap.convertToFormat(QImage::Format_RGB32);

    double th, ts, tl;
    ColorToHSL(tint, th, ts, tl);
    // Icons and glyphs have few distinct colours: remember each result.
    std::unordered_map<TColor, QRgb> done;
    for (int y = 0; y < bitmap.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb px = line[x];
            const TColor c = MakeColor(qRed(px), qGreen(px), qBlue(px));
            if (transparent != clNone && c == (transparent & 0xFFFFFF))
                continue;
            const auto hit = done.find(c);
            if (hit != done.end()) {
                line[x] = hit->second;
                continue;
            }
            double h, s, l;
            ColorToHSL(c, h, s, l);
            // Hue and saturation come from the tint, lightness from the pixel.
            TColor n = HSLToColor(th, ts, l);
            if (mixColor != clNone) {
                // Each channel becomes the rounded mean of the tinted and the mix colour.
                auto mix = [](int a, int b) { return int(RoundHalfEven(0.5L * a + 0.5L * b)); };
                n = MakeColor(mix(RedOf(n), RedOf(mixColor)), mix(GreenOf(n), GreenOf(mixColor)),
                              mix(BlueOf(n), BlueOf(mixColor)));
            }
            const QRgb out = qRgb(RedOf(n), GreenOf(n), BlueOf(n));
            done.emplace(c, out);
            line[x] = out;
        }
    }
}
