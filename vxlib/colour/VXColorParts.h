#pragma once

#include "vxlib/util/VxUtilColor.h"

#include <QFrame>
#include <QImage>
#include <QWidget>

// Small controls of the colour dialog.

// A flat colour panel; a click emits Clicked.
class TColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit TColorSwatch(QWidget *parent = nullptr);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TColor FColor = clBlack;
};

// A picture the user picks colours from by pressing and dragging. A strip
// also carries a small inverted circle that marks the picked row.
class TPickImage : public QWidget {
    Q_OBJECT
public:
    explicit TPickImage(QWidget *parent = nullptr);

    const QImage &Image() const { return FImage; }
    void SetImage(const QImage &image);
    // Top of the 5 x 5 circle (it may stand partly outside); hidden until set.
    int CursorTop() const { return FCursorTop; }
    void SetCursorTop(int top);
    bool CursorShown() const { return FCursorShown; }

signals:
    void Pressed(QPoint p);
    void Moved(QPoint p);
    void Released(QPoint p);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage FImage;
    int FCursorTop = 0;
    bool FCursorShown = false;
};
