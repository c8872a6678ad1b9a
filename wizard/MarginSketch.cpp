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

void zeichne(QPainter &p, const TDiagrammForm &f)
{
    if (!f.Visible || f.Width <= 0 || f.Height <= 0)
        return;
    p.setBrush(f.Fuellfarbe);
    if (f.Randstil == Qt::NoPen) {
        p.setPen(Qt::NoPen);
    } else {
        QPen pen(f.Randfarbe.isValid() ? f.Randfarbe : QColor(Qt::black));
        pen.setStyle(f.Randstil);
        p.setPen(pen);
    }
    // A shape's outline lies on its last pixel row and column, as with the
    // shapes of a form.
    p.drawRect(QRect(f.Left, f.Top, f.Width - 1, f.Height - 1));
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
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(labelFont(font()));
    p.drawText(QRect(lDruckflaeche.Left, lDruckflaeche.Top, lDruckflaeche.Width, lDruckflaeche.Height),
               kLabelFlags, lDruckflaeche.Text);
}
