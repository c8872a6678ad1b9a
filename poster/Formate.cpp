#include "poster/Formate.h"

#include "vxlib/util/VxRound.h"

#include "i18n/Sprache.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The DIN series keeps its proportion on every DIN paper; the root is taken
// in extended precision like every other floating value of the engine.
const long double Wurzel2 = std::sqrt(2.0L);

// The list index of a row: each step doubles the sheets.
int indexVon(const TFormat &f) { return std::countr_zero(static_cast<unsigned>(f.Seiten())); }

// Sheet width and height as they stand in the upright poster.
std::pair<int, int> blattImPoster(int ListenIndex, const TPapier &P)
{
    return BlaetterSeitlich(ListenIndex) ? std::pair{P.LangZehntelMm, P.KurzZehntelMm}
                                         : std::pair{P.KurzZehntelMm, P.LangZehntelMm};
}

// Whole numbers as a reader of the texts' language writes them, whatever the
// system's locale.
QString zahl(std::int64_t n) { return sprache::Formate().toString(static_cast<qlonglong>(n)); }

} // namespace

QString TFormat::Bezeichnung(const TPapier &Papier) const
{
    const int i = indexVon(*this);
    const int n = Seiten();
    if (Papier.IstDin()) {
        const QString seiten = n == 1 ? QCoreApplication::translate("Poster", "eine Seite") : QCoreApplication::translate("Poster", "%1 Seiten").arg(zahl(n));
        const int a = Papier.DinNummer - i;
        if (a > 0) return QCoreApplication::translate("Poster", "DIN A%1 (%2)").arg(a).arg(seiten);
        if (a == 0) return QCoreApplication::translate("Poster", "DIN A0 (%1, 1m²-Poster)").arg(seiten);
        return QCoreApplication::translate("Poster", "%1m²-Poster (%2)").arg(zahl(std::int64_t{1} << -a), seiten);
    }
    const QSize g = PosterGroesseZehntelMm(i, Papier);
    const auto cm = [](int zehntelMm) { return zahl(RoundHalfEven(zehntelMm / 100.0L)); };
    return (n == 1 ? QCoreApplication::translate("Poster", "%1 Seite %2 (%3 × %4 cm)") : QCoreApplication::translate("Poster", "%1 Seiten %2 (%3 × %4 cm)"))
        .arg(zahl(n), Papier.Bezeichnung(), cm(g.width()), cm(g.height()));
}

QString OriginalBezeichnung() { return QCoreApplication::translate("Poster", OriginalText); }

QStringList FormatBezeichnungen(const TPapier &Papier)
{
    QStringList texte;
    for (const TFormat &f : Formattabelle) texte << f.Bezeichnung(Papier);
    return texte;
}

QSize PosterGroesseZehntelMm(int ListenIndex, const TPapier &Papier)
{
    const TFormat *f = ListenIndexZuFormat(ListenIndex);
    if (!f) return {};
    const auto [b, h] = blattImPoster(ListenIndex, Papier);
    return {f->Spalten * b, f->Zeilen * h};
}

long double PosterLangeSeiteZoll(int ListenIndex, const TPapier &Papier)
{
    const TFormat *f = ListenIndexZuFormat(ListenIndex);
    if (!f) return 0;
    const long double kurz = Papier.KurzHundertstelZoll() / 100.0L;
    const long double lang = Papier.LangHundertstelZoll() / 100.0L;
    const bool seitlich = BlaetterSeitlich(ListenIndex);
    const long double breite = f->Spalten * (seitlich ? lang : kurz);
    const long double hoehe = f->Zeilen * (seitlich ? kurz : lang);
    return std::max(breite, hoehe);
}

long double PosterVerhaeltnis(int ListenIndex, const TPapier &Papier)
{
    if (Papier.IstDin()) return Wurzel2;
    const QSize g = PosterGroesseZehntelMm(ListenIndex, Papier);
    if (g.isEmpty()) return Wurzel2;
    return static_cast<long double>(g.height()) / g.width();
}
