#pragma once

#include "VxUtilColor.h"

#include <QIcon>
#include <QImage>
#include <QPicture>
#include <QSize>
#include <QString>

class QPainter;

// Any picture the program can draw: a raster image (kept as it is by
// GraphicToBitmap), an icon or a recorded vector picture.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual QSize size() const = 0;
    virtual void draw(QPainter &painter, const QPoint &at) const = 0;
    // The image itself when the graphic already is a bitmap.
    virtual const QImage *bitmap() const { return nullptr; }
};

class TBitmapGraphic final : public TGraphic {
public:
    explicit TBitmapGraphic(QImage image) : m_image(std::move(image)) {}
    QSize size() const override { return m_image.size(); }
    void draw(QPainter &painter, const QPoint &at) const override;
    const QImage *bitmap() const override { return &m_image; }

private:
    QImage m_image;
};

class TIconGraphic final : public TGraphic {
public:
    TIconGraphic(QIcon icon, QSize size) : m_icon(std::move(icon)), m_size(size) {}
    QSize size() const override { return m_size; }
    void draw(QPainter &painter, const QPoint &at) const override;

private:
    QIcon m_icon;
    QSize m_size;
};

// A vector picture (metafile, SVG rendered into a QPicture), drawn at its
// bounding rectangle's size.
class TPictureGraphic final : public TGraphic {
public:
    explicit TPictureGraphic(QPicture picture) : m_picture(std::move(picture)) {}
    QSize size() const override { return m_picture.boundingRect().size(); }
    void draw(QPainter &painter, const QPoint &at) const override;

private:
    QPicture m_picture;
};

// Turns a graphic into a bitmap: none gives an empty image, a bitmap is
// copied unchanged, anything else is drawn at (0, 0) onto a white RGB image
// of its size (transparent parts show white).
void GraphicToBitmap(const TGraphic *graphic, QImage &bitmap);

// Draws Text with its top-left corner at (X, Y) in the painter's font turned
// by Angle tenths of a degree counter-clockwise. The painter's state is
// restored afterwards.
void TextOutAngle(QPainter &canvas, int x, int y, int angle, const QString &text);

// Recolours a bitmap: every pixel (except those equal to Transparent; clNone
// means none) takes the hue and saturation of Tint and keeps its lightness;
// unless MixColor is clNone the result is mixed 50:50 with it. System colours
// are resolved first; the bitmap loses its alpha channel.
void TintBitmap(QImage &bitmap, TColor tint, TColor mixColor, TColor transparent);
