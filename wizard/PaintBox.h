#pragma once

#include <QWidget>

// An area whose content the owner paints: OnPaint is emitted from within the
// paint event, so a handler may open a QPainter on the box.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void OnPaint();

protected:
    void paintEvent(QPaintEvent *) override { emit OnPaint(); }
};
