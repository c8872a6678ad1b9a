/*
 * Finds a paper by its key or by a printer's page size, and fits a non-DIN sheet's proportions
 * into a box drawn for DIN paper.
 */
#include "platform/Papier.h"

#include "vxlib/util/VxRound.h"

#include <cmath>

const TPapier *PapierZuKennung(const QString &Kennung)
{
    const QString k = Kennung.trimmed();
    for (const TPapier &p : Papiere)
        if (k.compare(p.Kennung(), Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const TPapier *PapierZuSeitengroesse(const QPageSize &Seite)
{
    if (!Seite.isValid()) return nullptr;
    for (const TPapier &p : Papiere)
        if (Seite.id() == p.QtId) return &p;
    // A driver's own name for the same sheet ("Letter.Fullbleed", "iso_a4_210x297mm").
    QSizeF mm = Seite.size(QPageSize::Millimeter);
    // Turned upright so the width compares with the short side, whatever orientation the driver
    // reports.
    if (mm.width() > mm.height()) mm.transpose();
    for (const TPapier &p : Papiere)
        if (std::abs(mm.width() - p.KurzMm()) <= 1.0 && std::abs(mm.height() - p.LangMm()) <= 1.0) return &p;
    return nullptr;
}

QSize TPapier::ImKasten(QSize DinKasten) const
{
    if (IstDin()) return DinKasten;
    // For Letter r is about 1.2941: a 210 x 297 box gives 210 x 272. For Legal, 210 x 1.647
    // exceeds 297, so the result is 180 x 297.
    const long double r = static_cast<long double>(LangZehntelMm) / KurzZehntelMm;
    const int hoehe = static_cast<int>(RoundHalfEven(DinKasten.width() * r));
    if (hoehe <= DinKasten.height()) return {DinKasten.width(), hoehe};
    return {static_cast<int>(RoundHalfEven(DinKasten.height() / r)), DinKasten.height()};
}
