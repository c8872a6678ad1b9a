#pragma once

#include <QColor>
#include <QVector>
#include <QWidget>

// A separator bevel drawn as one thin line in a shade of the parent's colour
// (instead of the sunken double line), optionally as the multi-coloured band.
class TVxBevel : public QWidget {
    Q_OBJECT
public:
    enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
    enum class TBevelStyle { bsLowered, bsRaised };
    enum class TVxBevelStyle { vbsDefault = 0, vbsTarkon = 1 };

    explicit TVxBevel(QWidget *parent = nullptr);

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle style);
    TVxBevelStyle VxBevelStyle() const { return FVxBevelStyle; }
    void SetVxBevelStyle(TVxBevelStyle style);

    // The line colour: the parent's colour with 8 % black blended in.
    QColor LineColor() const;

    // One segment of the colour band: [left, right) and its colour.
    struct TBandSegment {
        int left;
        int right;
        QColor color;
    };
    static QVector<TBandSegment> BandSegments(int width);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool InToolbar() const;
    void FitToolbarWidth();
    void PaintPlatformBevel(class QPainter &p);

    TBevelShape FShape = TBevelShape::bsBox;
    TBevelStyle FStyle = TBevelStyle::bsLowered;
    TVxBevelStyle FVxBevelStyle = TVxBevelStyle::vbsDefault;
};
