#pragma once

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QPaintDevice>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace platform {

// Parts of a picture cut straight out of the JPEG file it was loaded from,
// without decoding (lossless): each part is the smallest rectangle aligned to
// the file's blocks that holds the part asked for.
class TJpegTeile {
public:
    struct TTeil {
        QRect Quelle;     // the part asked for, in the picture's pixels
        QRect Ausschnitt; // what the JPEG data holds: Quelle, widened up and left to the blocks
        QByteArray Jpeg;
    };

    // Cuts the parts from Datei. False, with nothing kept, when the file is
    // not a JPEG of exactly this picture (size, orientation, content), is a
    // CMYK JPEG, a part lies outside the picture, or a cut fails.
    bool Schneiden(const QString &Datei, const QImage &Bild, const std::vector<QRect> &Teile);

    // The part cut for Quelle of this picture, or null.
    const TTeil *Finden(const QImage &Bild, const QRectF &Quelle) const;
    bool Grau() const { return m_grau; }
    bool Leer() const { return m_teile.empty(); }

private:
    std::vector<TTeil> m_teile;
    qint64 m_bildKey = 0;
    QSize m_bildGroesse;
    bool m_grau = false;
};

// A PDF of our own for the print jobs: A4 pages that show the picture's parts
// as the JPEG data cut from its file (no new compression), with lines,
// rectangles and Helvetica text around them. It takes what the tile printer
// draws: images (with source rectangle), paths and polygons with solid,
// dashed or dotted pens, plain fills, and text under any affine transform.
// Images other than the cut parts are compressed as JPEG here.
class TPdfJpegWriter : public QPaintDevice {
public:
    TPdfJpegWriter(QIODevice *out, QPageLayout::Orientation orientation, int dpi, const QString &title,
                   const QString &creator, std::shared_ptr<const TJpegTeile> teile);
    ~TPdfJpegWriter() override;

    QPaintEngine *paintEngine() const override;
    // Ends the page in progress and starts the next; false when writing failed.
    bool newPage();
    QSizeF pageSizePoints() const { return m_pagePt; }
    int dpi() const { return m_dpi; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF m_pagePt;
    int m_dpi;
    std::unique_ptr<class PdfJpegEngine> m_engine;
};

} // namespace platform
