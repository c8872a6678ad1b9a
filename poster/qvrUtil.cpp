#include "poster/qvrUtil.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

QRect toQRect(const TRect &r)
{
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// A QImage over the pixels of a part of img, without copying them. It lives
// no longer than img and is only read.
QImage teilAnsicht(const QImage &img, const QRect &r)
{
    if (img.depth() < 8)
        return img.copy(r);
    const int bytesPerPixel = img.depth() / 8;
    const uchar *p = img.constBits() + static_cast<qsizetype>(r.y()) * img.bytesPerLine()
                     + static_cast<qsizetype>(r.x()) * bytesPerPixel;
    QImage view(p, r.width(), r.height(), img.bytesPerLine(), img.format());
    if (img.format() == QImage::Format_Indexed8)
        view.setColorTable(img.colorTable());
    return view;
}

// Clips the source rectangle to the picture and moves the destination edges
// with it, so that an overhanging source maps the same way as before.
bool clipSource(const QImage &img, QRect &src, QRectF &dst)
{
    if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0)
        return false;
    const QRect clipped = src & img.rect();
    if (clipped.isEmpty())
        return false;
    if (clipped != src) {
        const qreal sx = dst.width() / src.width();
        const qreal sy = dst.height() / src.height();
        dst = QRectF(dst.left() + (clipped.left() - src.left()) * sx,
                     dst.top() + (clipped.top() - src.top()) * sy,
                     clipped.width() * sx, clipped.height() * sy);
        src = clipped;
    }
    return true;
}

QImage skaliere(const QImage &view, int w, int h)
{
    if (view.width() == w && view.height() == h)
        return view.copy(); // detach from the picture's memory
    return view.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void BitmapDrehen90(QImage &Bitmap)
{
    const QImage::Format f32 = Bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (Bitmap.format() != f32)
        Bitmap.convertTo(f32);
    if (Bitmap.isNull())
        return;
    // An exact quarter turn: Qt takes its lossless rotation path for it.
    QImage gedreht = Bitmap.transformed(QTransform().rotate(90));
    if (gedreht.format() != f32)
        gedreht.convertTo(f32);
    Bitmap = std::move(gedreht);
}

void RechteckTauschen(const TRect &Quelle, TRect &Ziel)
{
    const TRect q = Quelle; // Quelle and Ziel may be the same record
    Ziel.Left = q.Top;
    Ziel.Top = q.Left;
    Ziel.Right = q.Bottom;
    Ziel.Bottom = q.Right;
}

QImage TeilSkaliert(const QImage &Quelle, const TRect &QuellRect, int Breite, int Hoehe)
{
    QRect src = toQRect(QuellRect);
    QRectF dst(0, 0, Breite, Hoehe);
    if (Breite <= 0 || Hoehe <= 0 || !clipSource(Quelle, src, dst))
        return QImage();
    return skaliere(teilAnsicht(Quelle, src), Breite, Hoehe);
}

void BitmapTeilKopieren(QImage &Ziel, const QImage &Quelle, const TRect &ZielRect,
                        const TRect &QuellRect)
{
    QRect src = toQRect(QuellRect);
    QRectF dst = toQRect(ZielRect);
    if (Ziel.isNull() || !clipSource(Quelle, src, dst))
        return;
    const QRect ziel = dst.toRect();
    if (ziel.width() <= 0 || ziel.height() <= 0)
        return;
    const QImage teil = skaliere(teilAnsicht(Quelle, src), ziel.width(), ziel.height());
    QPainter p(&Ziel);
    p.setBrushOrigin(0, 0);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(ziel.topLeft(), teil);
}

void CanvasTeilKopieren(QPainter &Ziel, const QImage &Quelle, const TRect &ZielRect,
                        const TRect &QuellRect)
{
    QRect src = toQRect(QuellRect);
    QRectF dst = toQRect(ZielRect);
    if (!clipSource(Quelle, src, dst))
        return;
    // Normalise: the printer's mapping may flip y, so ask for absolute sizes.
    const QRectF geraet = Ziel.deviceTransform().mapRect(dst).normalized();
    const int gw = std::max(1, static_cast<int>(std::lround(geraet.width())));
    const int gh = std::max(1, static_cast<int>(std::lround(geraet.height())));
    const QImage view = teilAnsicht(Quelle, src);
    Ziel.save();
    Ziel.setBrushOrigin(0, 0);
    Ziel.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (gw < src.width() || gh < src.height())
        Ziel.drawImage(dst, skaliere(view, std::min(gw, src.width()), std::min(gh, src.height())));
    else
        Ziel.drawImage(dst, view);
    Ziel.restore();
}
