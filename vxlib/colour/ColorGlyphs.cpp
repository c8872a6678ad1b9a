/*
 * Draws the colour dialog's cursors and icons in code onto transparent 32- or 16-pixel pixmaps.
 * EyedropCursor and PickerTrayIcon share the pipette outline from DrawPipette, and the tray icon
 * sets it over a hue wheel at nine tenths of its size. PickerCursor and CopyGlyph use only lines
 * and rectangles. Each function paints inside its own block, so the painter is finished before the
 * pixmap becomes a QCursor or QIcon.
 */
#include "ColorGlyphs.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A pipette with its tip at the lower left of a 32 x 32 box, scaled by s.
void DrawPipette(QPainter &p, qreal s, QColor outline, QColor fill)
{
    // Saving and restoring keeps the scale, pen and brush from leaking into the caller's painter,
    // which may go on drawing afterwards.
    p.save();
    p.scale(s, s);
    QPainterPath body;
    body.moveTo(1, 31);        // tip
    body.lineTo(3, 25);
    body.lineTo(18, 10);
    body.lineTo(22, 14);
    body.lineTo(7, 29);
    body.closeSubpath();
    p.setPen(QPen(outline, 1.5));
    p.setBrush(fill);
    p.drawPath(body);
    // The bulb.
    p.setBrush(outline);
    QPainterPath bulb;
    bulb.moveTo(16, 8);
    bulb.lineTo(24, 16);
    bulb.lineTo(28, 12);
    bulb.cubicTo(33, 7, 25, -1, 20, 4);
    bulb.closeSubpath();
    p.drawPath(bulb);
    p.restore();
}

} // namespace

QCursor EyedropCursor()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        DrawPipette(p, 1.0, Qt::black, Qt::white);
    }
    // The hot spot (1, 30) lies next to the tip at (1, 31), so the pixel picked is the one under
    // the tip.
    return QCursor(pm, 1, 30);
}

QCursor PickerCursor()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        // Black lines with a white rim, so the cross shows on any colour.
        for (int pass = 0; pass < 2; ++pass) {
            p.setPen(QPen(pass == 0 ? Qt::white : Qt::black, pass == 0 ? 3 : 1));
            // Each arm stops short of the centre (11 to 19 on both axes), which leaves the hollow
            // middle around the hot spot (15, 15).
            p.drawLine(15, 2, 15, 11);
            p.drawLine(15, 19, 15, 28);
            p.drawLine(2, 15, 11, 15);
            p.drawLine(19, 15, 28, 15);
        }
    }
    return QCursor(pm, 15, 15);
}

QIcon CopyGlyph()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setPen(QColor(60, 60, 60));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(1, 1, 8, 10);
        p.setBrush(Qt::white);
        p.drawRect(6, 4, 8, 10);
        p.setPen(QColor(120, 120, 120));
        for (int y = 7; y <= 11; y += 2)
            p.drawLine(8, y, 12, y);
    }
    return QIcon(pm);
}

QIcon PickerTrayIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QConicalGradient wheel(QPointF(16, 16), 0);
        // There are seven stops, for hues 0, 60, ..., 300 and then 360 % 360 = 0, so the last stop
        // matches the first and the wheel shows no seam where the gradient starts.
        for (int i = 0; i <= 6; ++i)
            wheel.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 255, 255));
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(wheel);
        p.drawEllipse(QRectF(1, 1, 30, 30));
        DrawPipette(p, 0.9, QColor(20, 20, 20), Qt::white);
    }
    return QIcon(pm);
}
