#pragma once

#include <QPageSize>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>

// The papers a poster can be printed on. Sheets, ratings, margins, labels,
// the margin sketch, the previews, the jobs and the passport sheets all read
// the paper from here.

enum class TPapierart { A4, A3, Letter, Legal };

struct TPapier {
    TPapierart Art;
    const char *Schluessel;     // "a4": --paper and the settings file
    const char *Name;           // what the user reads: "DIN A4", "Letter"
    int KurzZehntelMm;          // short side in 0.1 mm
    int LangZehntelMm;          // long side in 0.1 mm
    int DinNummer;              // 4 for A4, 3 for A3; 0 outside the DIN series
    QPageSize::PageSizeId QtId; // the paper in Qt's list
    const char *Medium;         // the print system's name of the paper (CUPS "media")

    bool IstDin() const { return DinNummer > 0; }
    QString Bezeichnung() const { return QString::fromUtf8(Name); }
    QString Kennung() const { return QString::fromLatin1(Schluessel); }
    double KurzMm() const { return KurzZehntelMm / 10.0; }
    double LangMm() const { return LangZehntelMm / 10.0; }
    // The sides in hundredths of an inch, cut (not rounded) to the
    // hundredth: A4 is 8.26 x 11.69 in, Letter 8.50 x 11.00 in.
    int KurzHundertstelZoll() const { return KurzZehntelMm * 100 / 254; }
    int LangHundertstelZoll() const { return LangZehntelMm * 100 / 254; }
    // The upright sheet in PostScript points, as Qt's page size has it.
    QSizeF GroessePt() const { return QPageSize(QtId).sizePoints(); }
    // A drawing of the upright sheet in a box drawn for DIN paper (the
    // sheet previews, the margin sketch): DIN paper fills the box, another
    // paper gets its own proportions within it, in whole pixels (halves to
    // even).
    QSize ImKasten(QSize DinKasten) const;
    bool operator==(const TPapier &o) const { return Art == o.Art; }
};

inline constexpr std::array<TPapier, 4> Papiere{{
    {TPapierart::A4, "a4", "DIN A4", 2100, 2970, 4, QPageSize::A4, "A4"},
    {TPapierart::A3, "a3", "DIN A3", 2970, 4200, 3, QPageSize::A3, "A3"},
    {TPapierart::Letter, "letter", "Letter", 2159, 2794, 0, QPageSize::Letter, "Letter"},
    {TPapierart::Legal, "legal", "Legal", 2159, 3556, 0, QPageSize::Legal, "Legal"},
}};

inline const TPapier &PapierVon(TPapierart Art) { return Papiere[static_cast<std::size_t>(Art)]; }
inline const TPapier &StandardPapierA4() { return PapierVon(TPapierart::A4); }

// The paper of a key ("a4", "Letter"; case does not count), or none.
const TPapier *PapierZuKennung(const QString &Kennung);
// The paper a printer's page size stands for, by its name or its size
// (within a millimetre, either way round), or none.
const TPapier *PapierZuSeitengroesse(const QPageSize &Seite);
