/*
 * Draws a separator widget in one of several shapes. Top, bottom, left and right lines are one
 * pixel wide, in the parent's background colour darkened to 92 %. Top and bottom lines instead
 * become a multi-coloured band in the vbsTarkon style. Box and frame use the palette's Dark and
 * Light colours, and a spacer draws nothing. Each setter stores its value and repaints only on a
 * real change. A left line whose parent's object name contains "toolbar" is kept 5 pixels wide,
 * which is checked again on a shape change, on every resize and on every parent change.
 */
#include "vxlib/controls/VXBevel.h"

#include "vxlib/util/VxRound.h"

#include <QEvent>
#include <QPainter>

namespace {

// One band segment: its RGB colour and its width as a percentage of the whole control.
struct TBandDef {
    int r, g, b, share;
};

// Left to right; the last segment takes the rest up to the right edge.
constexpr TBandDef kBand[] = {
    {235, 32, 58, 16}, {199, 31, 54, 13}, {152, 37, 105, 7}, {76, 84, 161, 9},
    {0, 173, 213, 17}, {109, 198, 185, 5}, {79, 125, 69, 5}, {129, 176, 73, 10},
    {242, 195, 65, 5}, {240, 233, 78, 0},
};

// Scales one 0..255 channel by 0.92 and rounds it, so 240 becomes 220.8 and then 221; the result
// stays within 0..255.
int Darken(int channel)
{
    return static_cast<int>(RoundHalfEven(channel * 0.92L));
}

} // namespace

TVxBevel::TVxBevel(QWidget *parent) : QWidget(parent)
{
    resize(50, 50);
}

void TVxBevel::SetShape(TBevelShape shape)
{
    // An unchanged shape returns early, so there is no refit and no repaint.
    if (shape == FShape) return;
    FShape = shape;
    FitToolbarWidth();
    update();
}

void TVxBevel::SetStyle(TBevelStyle style)
{
    if (style == FStyle) return;
    FStyle = style;
    update();
}

void TVxBevel::SetVxBevelStyle(TVxBevelStyle style)
{
    if (style == FVxBevelStyle) return;
    FVxBevelStyle = style;
    update();
}

QColor TVxBevel::LineColor() const
{
    const QWidget *p = parentWidget();
    // Without a parent, the widget's own Window colour is the base.
    const QColor base = p ? p->palette().color(p->backgroundRole()) : palette().color(QPalette::Window);
    return QColor(Darken(base.red()), Darken(base.green()), Darken(base.blue()));
}

// Each right edge is the previous edge plus width * share / 100, in integer division, and the last
// segment runs to width. For width 200 the edges are 32, 58, 72, 90, 124, 134, 144, 164 and 174,
// and the last segment covers 174..200. The segments always touch and cover 0..width.
QVector<TVxBevel::TBandSegment> TVxBevel::BandSegments(int width)
{
    QVector<TBandSegment> result;
    int x = 0;
    const int n = static_cast<int>(std::size(kBand));
    for (int i = 0; i < n; ++i) {
        const int right = (i == n - 1) ? width : x + width * kBand[i].share / 100;
        result.push_back({x, right, QColor(kBand[i].r, kBand[i].g, kBand[i].b)});
        x = right;
    }
    return result;
}

bool TVxBevel::InToolbar() const
{
    const QWidget *p = parentWidget();
    // The toolbar test is a case-insensitive search for "toolbar" in the parent's object name;
    // with no parent the result is false.
    return p && p->objectName().contains(QLatin1String("toolbar"), Qt::CaseInsensitive);
}

// A left line inside a toolbar is a 5 pixel wide divider.
void TVxBevel::FitToolbarWidth()
{
    // The width() != 5 test stops the loop: resize() raises a resize event that calls this method
    // again, and that call sees width 5 and does nothing.
    if (FShape == TBevelShape::bsLeftLine && InToolbar() && width() != 5)
        resize(5, height());
}

void TVxBevel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitToolbarWidth();
}

bool TVxBevel::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    // Runs after the base class has handled the new parent, so InToolbar sees that parent.
    if (event->type() == QEvent::ParentChange) FitToolbarWidth();
    return result;
}

void TVxBevel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    // The band replaces the single line only for the top and bottom shapes.
    const bool band = FVxBevelStyle == TVxBevelStyle::vbsTarkon;
    const QColor line = LineColor();
    // Lines include their start point and exclude their end point.
    switch (FShape) {
    case TBevelShape::bsTopLine:
    case TBevelShape::bsBottomLine:
        if (band) {
            for (const auto &s : BandSegments(w))
                p.fillRect(s.left, 0, s.right - s.left, h, s.color);
        } else {
            p.fillRect(0, FShape == TBevelShape::bsTopLine ? 0 : h - 1, w, 1, line);
        }
        break;
    case TBevelShape::bsLeftLine:
        // In a toolbar the line sits in column 2, which is the middle of the 5 pixel width. It
        // starts 2 pixels below the top and ends 4 pixels above the bottom.
        if (InToolbar())
            p.fillRect(2, 2, 1, h - 6, line);
        else
            p.fillRect(0, 0, 1, h, line);
        break;
    case TBevelShape::bsRightLine:
        p.fillRect(w - 1, 0, 1, h, line);
        break;
    default:
        // Reached by bsBox, bsFrame and bsSpacer.
        PaintPlatformBevel(p);
        break;
    }
}

// Box and frame keep the classic double line; a spacer paints nothing.
void TVxBevel::PaintPlatformBevel(QPainter &p)
{
    const int w = width();
    const int h = height();
    QColor c1 = palette().color(QPalette::Dark);
    QColor c2 = palette().color(QPalette::Light);
    // Lowered has Dark at top and left and Light at bottom and right; raised swaps them.
    if (FStyle == TBevelStyle::bsRaised) std::swap(c1, c2);
    if (FShape == TBevelShape::bsBox) {
        p.fillRect(0, 0, w, 1, c1);
        p.fillRect(0, 0, 1, h, c1);
        p.fillRect(0, h - 1, w, 1, c2);
        p.fillRect(w - 1, 0, 1, h, c2);
    } else if (FShape == TBevelShape::bsFrame) {
        p.setPen(c2);
        p.setBrush(Qt::NoBrush);
        // The frame is two outlines one pixel apart: the light one at (1,1), then the dark one at
        // (0,0) drawn over it.
        p.drawRect(1, 1, w - 2, h - 2);
        p.setPen(c1);
        p.drawRect(0, 0, w - 2, h - 2);
    }
}
