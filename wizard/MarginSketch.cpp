#include "wizard/MarginSketch.h"

#include <QPainter>

TMarginSketch::TMarginSketch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MarginSketch"));
    setFixedSize(SketchWidth, SketchHeight);
    Shape10 = {0, 0, 121, 168, true, Qt::white, Qt::black, Qt::SolidLine};
    Shape11 = {2, 2, 119, 166, true, QColor(204, 226, 244), QColor(0xC0, 0xC0, 0xC0), Qt::DashLine};
    for (TDiagrammForm *f : {&Shape_Randrechts, &Shape_Randunten, &shpKlebRandMiddle})
        *f = {0, 0, 0, 0, false, Qt::white, Qt::white, Qt::SolidLine};
    MeasureLabel();
}

void TMarginSketch::SetPaper(const TPapier &paper)
{
    const QSize blatt = paper.ImKasten({121, 168});
    Shape10.Width = blatt.width();
    Shape10.Height = blatt.height();
    lDruckflaeche.Text = TPoster::DruckflaecheText(paper);
    MeasureLabel();
    update();
}

namespace {

// The label sits inside a sheet of 121 pixels: a small font, in two lines
// where one would not fit.
QFont labelFont(const QFont &base)
{
    QFont f = base;
    f.setPointSizeF(qMax(6.0, base.pointSizeF() - 2));
    return f;
}

constexpr int kLabelFlags = Qt::AlignCenter | Qt::TextWordWrap;

} // namespace

void TMarginSketch::MeasureLabel()
{
    const QRect r = QFontMetrics(labelFont(font())).boundingRect(QRect(0, 0, 62, 200), kLabelFlags, lDruckflaeche.Text);
    lDruckflaeche.Width = r.width();
    lDruckflaeche.Height = r.height();
}

namespace {

void zeichne(QPainter &p, const TDiagrammForm &f, bool fuellen = true)
{
    if (!f.Visible || f.Width <= 0 || f.Height <= 0)
        return;
    p.setBrush(fuellen ? QBrush(f.Fuellfarbe) : QBrush(Qt::NoBrush));
    if (f.Randstil == Qt::NoPen) {
        p.setPen(Qt::NoPen);
    } else {
        QPen pen(f.Randfarbe.isValid() ? f.Randfarbe : QColor(Qt::black));
        pen.setStyle(f.Randstil);
        pen.setJoinStyle(Qt::MiterJoin);   // square corners, also when a pixel is two

        p.setPen(pen);
    }
    // A shape's outline covers its first and last pixel row and column, as
    // with the shapes of a form: a line one pixel wide through their middles
    // fills exactly those pixels at any screen scaling (through their edges,
    // half of it would fall outside at 200 %). Without an outline the fill
    // stops one pixel short, as there.
    if (f.Randstil == Qt::NoPen)
        p.drawRect(QRect(f.Left, f.Top, f.Width - 1, f.Height - 1));
    else
        p.drawRect(QRectF(f.Left + 0.5, f.Top + 0.5, f.Width - 1, f.Height - 1));
}

} // namespace

void TMarginSketch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    zeichne(p, Shape10);
    zeichne(p, Shape11);
    zeichne(p, Shape_Randrechts);
    zeichne(p, Shape_Randunten);
    zeichne(p, shpKlebRandMiddle);
    // The printed area and the glue strips reach the sheet's last pixel row
    // and column; the sheet's edge stays visible over them.
    zeichne(p, Shape10, false);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(labelFont(font()));
    p.drawText(QRect(lDruckflaeche.Left, lDruckflaeche.Top, lDruckflaeche.Width, lDruckflaeche.Height),
               kLabelFlags, lDruckflaeche.Text);
}
