/*
 * Sets how many bytes one decoded picture may take and makes the loader's bitmaps within that
 * bound. A bound set through setzeSpeichergrenze wins. Otherwise the budget from the environment,
 * or TPictureLoader::StandardBudget, is capped by the memory the system reports. pruefeGroesse
 * checks each size against this before a bitmap is made and reports the pixel count to the
 * callback set with setzeZeichenflaeche.
 */
#include "poster/LadeSpeicher.h"

#include "platform/SystemMemory.h"
#include "poster/LadeRegeln.h"
#include "poster/PictureLoader.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <QCoreApplication>

namespace ladung {

namespace {
// 0 means no bound has been set; only a value above 0 overrides the budget.
std::atomic<qint64> g_speichergrenze{0};
std::function<void(qint64)> g_zeichenflaeche;
} // namespace

void setzeSpeichergrenze(qint64 bytes) { g_speichergrenze = bytes; }
void setzeZeichenflaeche(std::function<void(qint64)> meldung) { g_zeichenflaeche = std::move(meldung); }

qint64 budget()
{
    bool ok = false;
    const qint64 mb = qEnvironmentVariable("TAFELIX_PICTURE_MEMORY_MB").toLongLong(&ok);
    // Given in megabytes and accepted only above 0 and below 2^42, so the shift by 20 stays inside
    // qint64; e.g. 512 gives 536870912 bytes. Anything else, an unparsable value included, gives
    // the standard budget.
    return ok && mb > 0 && mb < (Q_INT64_C(1) << 42) ? mb << 20 : TPictureLoader::StandardBudget;
}

qint64 verfuegbarerSpeicher()
{
    if (const qint64 g = g_speichergrenze.load(); g > 0)
        return g;
    return std::min<qint64>(budget(), platform::AvailableMemory());
}

void pruefeGroesse(qint64 breite, qint64 hoehe, qint64 bytesJePunkt)
{
    if (breite <= 0 || hoehe <= 0)
        throw EPosterError(QCoreApplication::translate("Poster", "Das Bild hat keine Bildpunkte (Breite oder Höhe ist 0)."));
    // QImage addresses lines with int widths; a line of the widest
    // intermediate form must fit.
    const qint64 zeile = std::clamp<qint64>(bytesJePunkt, 4, 8);
    const bool zuBreit = breite > (std::numeric_limits<int>::max() - 64) / zeile
                         || hoehe > std::numeric_limits<int>::max();
    // Divides the bound instead of multiplying all three factors, which could overflow. breite *
    // hoehe itself stays inside qint64 because of the width and height checks before it.
    if (zuBreit || breite * hoehe > verfuegbarerSpeicher() / bytesJePunkt)
        zuGross(breite, hoehe);
    if (g_zeichenflaeche)
        g_zeichenflaeche(breite * hoehe);
}

QImage leeresBild(int breite, int hoehe)
{
    pruefeGroesse(breite, hoehe);
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    // A null bitmap means the allocation failed despite the check; it is reported as too large.
    if (bild.isNull())
        zuGross(breite, hoehe);
    bild.fill(Qt::white);
    return bild;
}

QImage aufWeiss(QImage bild)
{
    // Without alpha, only the format changes.
    if (!bild.hasAlphaChannel()) {
        if (bild.format() != QImage::Format_RGB32)
            bild.convertTo(QImage::Format_RGB32);
        return bild;
    }
    // Premultiplied, each channel already holds colour times alpha, so adding 255 − alpha blends
    // onto white. E.g. half-transparent red (alpha 128, red 128) becomes (255, 127, 127).
    bild.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bild.height(); ++y) {
        auto *p = reinterpret_cast<QRgb *>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb c = p[x];
            const int rest = 255 - qAlpha(c);
            if (rest != 0)
                p[x] = qRgb(qRed(c) + rest, qGreen(c) + rest, qBlue(c) + rest);
        }
    }
    // The alpha bytes are now ignored; opaque pixels were left as they were.
    bild.reinterpretAsFormat(QImage::Format_RGB32);
    return bild;
}

} // namespace ladung
