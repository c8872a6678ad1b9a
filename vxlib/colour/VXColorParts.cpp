/*
 * Paints two small controls of the colour dialog and turns their mouse input into signals.
 * TColorSwatch fills its inside with its colour and draws a one-pixel box on top. TPickImage draws
 * its picture at the top left over the window colour and, once SetCursorTop was called, an
 * inverted circle centred across its width. Each setter stores the value and schedules a repaint.
 */
#include "VXColorParts.h"

#include <QMouseEvent>
#include <QPainter>

TColorSwatch::TColorSwatch(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void TColorSwatch::SetColor(TColor value)
{
    FColor = value;
    update();
}

void TColorSwatch::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        const QColor c = TColorToQColor(FColor);
        // A colour with no valid QColor, such as clNone, shows the window background instead.
        p.fillRect(contentsRect(), c.isValid() ? c : palette().color(QPalette::Window));
    }
    QFrame::paintEvent(event);
}

void TColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the swatch cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

TPickImage::TPickImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPickImage::SetImage(const QImage &image)
{
    FImage = image;
    update();
}

void TPickImage::SetCursorTop(int top)
{
    FCursorTop = top;
    FCursorShown = true;
    update();
}

void TPickImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.drawImage(0, 0, FImage);
    if (FCursorShown) {
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRect(width() / 2 - 2, FCursorTop, 4, 4));
    }
}

void TPickImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit Pressed(event->position().toPoint());
}

void TPickImage::mouseMoveEvent(QMouseEvent *event)
{
    emit Moved(event->position().toPoint());
}

void TPickImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit Released(event->position().toPoint());
}
