/*
 * Draws the window's pictures with QPainter at run time. actionIcon paints one icon, chosen by
 * index, into transparent pixmaps at device pixel ratios 1, 2 and 3, all in 16 x 16 logical units.
 * The format-page pictures (division grid, sheet symbol and arrows) are each drawn once, at the
 * ratio the caller passes. newPixmap supplies every canvas.
 */
#include "wizard/WizardArt.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace wizard::art {
namespace {

const QColor kBlue(41, 113, 185);
const QColor kDarkBlue(28, 71, 140);
const QColor kRed(200, 30, 30);
const QColor kGreen(40, 150, 60);

// Every icon is drawn in a 16 x 16 coordinate system.
void drawArrow(QPainter &p, bool right)
{
    // Right arrow: the shaft covers x 2 to 8 and y 6 to 10, and the head runs from x 8 to the tip
    // at (14.5, 8). The left arrow is the same shape mirrored.
    QPolygonF poly;
    if (right)
        poly << QPointF(2, 6) << QPointF(8, 6) << QPointF(8, 2) << QPointF(14.5, 8)
             << QPointF(8, 14) << QPointF(8, 10) << QPointF(2, 10);
    else
        poly << QPointF(14, 6) << QPointF(8, 6) << QPointF(8, 2) << QPointF(1.5, 8)
             << QPointF(8, 14) << QPointF(8, 10) << QPointF(14, 10);
    // The half-pixel coordinates put the 1-pixel outline on pixel centres, so the edges stay
    // crisp.
    p.setPen(QPen(kDarkBlue, 1));
    p.setBrush(kBlue);
    p.drawPolygon(poly);
}

void drawPrinter(QPainter &p)
{
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));   // paper in
    p.setBrush(QColor(120, 120, 130));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));  // paper out
    p.setPen(QPen(kGreen, 1));
    p.drawPoint(QPointF(12.5, 8.5));
}

void drawCheckBox(QPainter &p, QRectF r, bool checked)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    if (checked) {
        p.setPen(QPen(kGreen, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPolygonF tick;
        // Example for r = (1.5, 1.5, 6, 6): the tick goes through (2.7, 4.5), (4.2, 6.2) and (6.5,
        // 2.7).
        tick << QPointF(r.left() + 1.2, r.center().y()) << QPointF(r.center().x() - 0.3, r.bottom() - 1.3)
             << QPointF(r.right() - 1, r.top() + 1.2);
        p.drawPolyline(tick);
    }
}

void paintIcon(QPainter &p, int index)
{
    // Each pixmap gets a fresh painter from actionIcon, so pens and brushes set in one case never
    // carry over to another icon.
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case imgExit: {
        p.setPen(QPen(QColor(110, 80, 40), 1));
        p.setBrush(QColor(200, 160, 100));
        p.drawRect(QRectF(2.5, 1.5, 8, 13));            // door
        p.setBrush(QColor(110, 80, 40));
        p.drawEllipse(QPointF(8.5, 8.5), 0.8, 0.8);
        p.setPen(QPen(kRed, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(9, 8), QPointF(15, 8));
        p.drawLine(QPointF(12.5, 5.5), QPointF(15, 8));
        p.drawLine(QPointF(12.5, 10.5), QPointF(15, 8));
        break;
    }
    case imgPrint:
        drawPrinter(p);
        break;
    case imgPrintOptions: {
        drawPrinter(p);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(240, 200, 60));
        p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 12), 1.1, 1.1);
        break;
    }
    case imgAbout: {
        p.setPen(QPen(kDarkBlue, 1));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
        p.drawRoundedRect(QRectF(6.9, 6.8, 2.2, 6), 0.6, 0.6);
        break;
    }
    case imgOpen: {
        p.setPen(QPen(QColor(150, 110, 20), 1));
        p.setBrush(QColor(235, 190, 80));
        p.drawRect(QRectF(1.5, 4.5, 12, 9));
        p.drawRect(QRectF(1.5, 3, 5, 1.5));
        p.setBrush(QColor(250, 215, 120));
        QPolygonF front;
        front << QPointF(3.5, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5) << QPointF(1.5, 13.5);
        p.drawPolygon(front);
        break;
    }
    case imgArrowLeft:
        drawArrow(p, false);
        break;
    case imgArrowRight:
        drawArrow(p, true);
        break;
    case imgUser: {
        p.setPen(QPen(kDarkBlue, 1));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(8, 5), 3, 3);
        QPainterPath body;
        body.moveTo(2, 15);
        body.cubicTo(2, 8.5, 14, 8.5, 14, 15);
        body.closeSubpath();
        p.drawPath(body);
        break;
    }
    case imgShoppingCart: {
        p.setPen(QPen(QColor(60, 60, 60), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPolygonF cart;
        cart << QPointF(1, 2.5) << QPointF(3.5, 2.5) << QPointF(5.5, 10.5) << QPointF(13, 10.5)
             << QPointF(14.5, 5) << QPointF(4.3, 5);
        p.drawPolyline(cart);
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(QPointF(6.5, 13.5), 1.2, 1.2);
        p.drawEllipse(QPointF(12, 13.5), 1.2, 1.2);
        break;
    }
    case imgDownload: {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(QRectF(1.5, 11.5, 13, 3));
        QPolygonF arrow;
        arrow << QPointF(6, 1.5) << QPointF(10, 1.5) << QPointF(10, 6.5) << QPointF(13, 6.5)
              << QPointF(8, 11.5) << QPointF(3, 6.5) << QPointF(6, 6.5);
        p.setPen(QPen(QColor(20, 110, 40), 1));
        p.setBrush(kGreen);
        p.drawPolygon(arrow);
        break;
    }
    case imgSelectAll:
        drawCheckBox(p, QRectF(1.5, 1.5, 6, 6), true);
        drawCheckBox(p, QRectF(8.5, 1.5, 6, 6), true);
        drawCheckBox(p, QRectF(1.5, 8.5, 6, 6), true);
        drawCheckBox(p, QRectF(8.5, 8.5, 6, 6), true);
        break;
    case imgSelectNone:
        drawCheckBox(p, QRectF(1.5, 1.5, 6, 6), false);
        drawCheckBox(p, QRectF(8.5, 1.5, 6, 6), false);
        drawCheckBox(p, QRectF(1.5, 8.5, 6, 6), false);
        drawCheckBox(p, QRectF(8.5, 8.5, 6, 6), false);
        break;
    case imgSelectInvert:
        drawCheckBox(p, QRectF(1.5, 1.5, 6, 6), true);
        drawCheckBox(p, QRectF(8.5, 1.5, 6, 6), false);
        drawCheckBox(p, QRectF(1.5, 8.5, 6, 6), false);
        drawCheckBox(p, QRectF(8.5, 8.5, 6, 6), true);
        break;
    // An unknown index draws nothing, which leaves the pixmap fully transparent.
    default:
        break;
    }
}

QPixmap newPixmap(QSizeF logical, qreal dpr)
{
    // Example: 16 x 16 at ratio 2 gives 32 x 32 device pixels. Because of the ratio set next, the
    // painter still draws in 16 logical units. Sizes are rounded by toSize.
    QPixmap pm((logical * dpr).toSize());
    pm.setDevicePixelRatio(dpr);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
    pm.fill(Qt::transparent);
    return pm;
}

// A red bold "A" filling `r`, optionally on its side (turned to the left, as
// the sheet stands in a landscape grid).
void drawLetterA(QPainter &p, const QRectF &r, bool sideways, const QString &family)
{
    p.save();
    // Rotating by -90 around the centre and swapping the box's sides makes the turned text fill r.
    // Example: r of 16 x 25 sideways gives a 25 x 16 box and a 15-pixel font.
    p.translate(r.center());
    QSizeF box = r.size();
    if (sideways) {
        p.rotate(-90);
        box.transpose();
    }
    QFont f(family);
    f.setBold(true);
    // The text is 95 % of the box height, but never smaller than 4 pixels.
    f.setPixelSize(qMax(4, int(box.height() * 0.95)));
    p.setFont(f);
    p.setPen(kRed);
    p.drawText(QRectF(-box.width() / 2, -box.height() / 2, box.width(), box.height()), Qt::AlignCenter,
               QStringLiteral("A"));
    p.restore();
}

} // namespace

QIcon actionIcon(int index)
{
    QIcon icon;
    for (qreal dpr : {1.0, 2.0, 3.0}) {
        QPixmap pm = newPixmap(QSizeF(16, 16), dpr);
        QPainter p(&pm);
        paintIcon(p, index);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QPixmap divisionPicture(int cols, int rows, bool sideways, qreal dpr)
{
    // Each sheet cell is about 9.5 x 13.5 logical pixels; the grids give the
    // sizes 18 x 27, 38 x 27, 38 x 54, 78 x 54 and 78 x 108.
    const QSize size(cols == 1 ? 18 : cols * 19 + 2, rows * 27);
    QPixmap pm = newPixmap(size, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // One pixel is subtracted, so the right and bottom edges of the last cells fall inside the
    // pixmap. For 4 x 2 this gives cells of 19.25 x 26.5.
    const qreal cw = (size.width() - 1.0) / cols;
    const qreal ch = (size.height() - 1.0) / rows;
    drawLetterA(p, QRectF(1, 1, size.width() - 2, size.height() - 2), sideways,
                QStringLiteral("Liberation Sans"));
    // The letter is drawn first, and the grid lines over it are drawn without antialiasing. Pen
    // width 0 is a cosmetic pen of one device pixel at every ratio.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            p.drawRect(QRectF(c * cw, r * ch, cw, ch));
    return pm;
}

QPixmap sheetSymbol(qreal dpr)
{
    QPixmap pm = newPixmap(QSizeF(41, 57), dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(QColor(128, 128, 128), 0));
    p.setBrush(Qt::white);
    // The 40 x 56 frame, with its one-pixel pen, needs the 41 x 57 canvas to show its right and
    // bottom edges.
    p.drawRect(QRectF(0, 0, 40, 56));
    QFont f(QStringLiteral("Liberation Sans"));   // stands in for Arial
    f.setBold(true);
    f.setPixelSize(40);
    p.setFont(f);
    p.setPen(kRed);
    // The letter is centred on the whole canvas, so it lines up with the frame.
    p.drawText(QRectF(0, 0, 41, 57), Qt::AlignCenter, QStringLiteral("A"));
    return pm;
}

QPixmap downArrow(qreal dpr)
{
    QPixmap pm = newPixmap(QSizeF(13, 14), dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF arrow;
    arrow << QPointF(4.5, 0.5) << QPointF(8.5, 0.5) << QPointF(8.5, 7) << QPointF(12.5, 7)
          << QPointF(6.5, 13.5) << QPointF(0.5, 7) << QPointF(4.5, 7);
    p.setPen(QPen(kDarkBlue, 1));
    p.setBrush(kBlue);
    p.drawPolygon(arrow);
    return pm;
}

QPixmap sizeArrow(bool vertical, qreal dpr)
{
    QPixmap pm = newPixmap(QSizeF(16, 16), dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (vertical) {
        // Rotation is about the centre (8, 8), so the vertical arrow stays inside the 16 x 16
        // canvas.
        p.translate(8, 8);
        p.rotate(90);
        p.translate(-8, -8);
    }
    p.setPen(QPen(kDarkBlue, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shaft spans x 2 to 14, and the two heads have their tips at x 1 and x 15.
    p.drawLine(QPointF(2, 8), QPointF(14, 8));
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF() << QPointF(1, 8) << QPointF(5, 5) << QPointF(5, 11));
    p.drawPolygon(QPolygonF() << QPointF(15, 8) << QPointF(11, 5) << QPointF(11, 11));
    return pm;
}

} // namespace wizard::art
