#pragma once

#include "poster/mBild.h"

#include <QWidget>

// The printer page's sketch of a sheet of the chosen paper: the sheet (Shape10), the printed
// area (Shape11) with its label, and the glue-strip marks. The poster model
// lays the shapes out (Druckrandanzeigen); this widget only draws them.
class TMarginSketch : public QWidget {
    Q_OBJECT
public:
    explicit TMarginSketch(QWidget *parent = nullptr);

    static constexpr int SketchWidth = 123;
    static constexpr int SketchHeight = 174;

    TDiagrammForm Shape10;            // the sheet, 121 x 168 for 210 x 297 mm (A4)
    TDiagrammForm Shape11;            // the printed area
    TDiagrammForm Shape_Randrechts;   // glue strip along the right edge
    TDiagrammForm Shape_Randunten;    // glue strip along the bottom edge
    TDiagrammForm shpKlebRandMiddle;  // where the two strips meet
    TDiagrammText lDruckflaeche;

    // The label's extent in this widget's font, set before each layout.
    void MeasureLabel();
    // The sheet in the paper's proportions and the caption naming it; the
    // page lays the sketch out again afterwards.
    void SetPaper(const TPapier &paper);

protected:
    void paintEvent(QPaintEvent *event) override;
};
