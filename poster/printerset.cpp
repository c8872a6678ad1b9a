#include "poster/printerset.h"

#include "platform/DialogService.h"
#include "platform/Printers.h"
#include "poster/BildQuelle.h"
#include "poster/DurchreichPdf.h"
#include "poster/PictureLoader.h"
#include "poster/TileLayout.h"
#include "poster/VektorPdf.h"
#include "vxlib/util/VxRound.h"
#include "vxlib/progress/ProgressSink.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

namespace {

int randMm(int dots, int dpi)
{
    if (dpi == 0) return 0;
    return static_cast<int>(RoundHalfEven(static_cast<double>(dots) / dpi * 25.4));
}

// A printer that cannot be asked (gone from the system) reports no figures,
// like a device whose resolution is 0: the margins read 0.
platform::TPrinterCaps caps(const platform::TPrinter &pr)
{
    try {
        return pr.Caps();
    } catch (const platform::EPrintError &) {
        return {};
    }
}

// A failure while laying out or drawing the pages, with its own text.
struct SeitenFehler {
    QString text;
};

} // namespace

TPrinterSettings::TPrinterSettings(platform::TPrinter *pPr) : Pr(pPr ? pPr : &platform::Printer()) {}

void TPrinterSettings::DruckerSetzen(int Drucker) { Pr->SetPrinterIndex(Drucker); }

void TPrinterSettings::PapierSetzen(const TPapier &Papier) { Pr->SetPaper(Papier); }

QSize TPrinterSettings::Nutzflaeche(const TDruckEinstellungen &E, const TPapier &Papier, int Druckformat, bool Quer)
{
    if (!E.PdfDatei.isEmpty())
        Pr->SetPdfFileName(E.PdfDatei);
    DruckerSetzen(E.Drucker);
    Pr->SetPaper(Papier);
    const bool seitlich = BlattSeitlich(Druckformat, Quer);
    Pr->SetOrientation(seitlich ? platform::TPrinterOrientation::poLandscape
                                : platform::TPrinterOrientation::poPortrait);
    const platform::TPrinterCaps c = Pr->Caps();
    const Record_Kleberand kleb{E.Kleberandbreite, E.Kleberaender, 0, 0};
    const TDruckRaender R = DruckRaenderBerechnen(E.Raender, E.Randberuecksichtigen, E.Schnittlinien, seitlich,
                                                  Druckformat, kleb, c.HorzSizeMm * 10, c.VertSizeMm * 10);
    if (R.aw <= 0 || R.ah <= 0) return {};
    return {R.aw, R.ah};
}

int TPrinterSettings::DrRand1mm() const
{
    const platform::TPrinterCaps c = caps(*Pr);
    return randMm(c.PhysicalOffsetX, c.LogPixelsX);
}

int TPrinterSettings::DrRand2mm() const
{
    const platform::TPrinterCaps c = caps(*Pr);
    return randMm(c.PhysicalOffsetY, c.LogPixelsY);
}

int TPrinterSettings::DrRand3mm() const
{
    const platform::TPrinterCaps c = caps(*Pr);
    return randMm(c.PhysicalWidth - c.PhysicalOffsetX - c.HorzRes, c.LogPixelsX);
}

int TPrinterSettings::DrRand4mm() const
{
    const platform::TPrinterCaps c = caps(*Pr);
    return randMm(c.PhysicalHeight - c.PhysicalOffsetY - c.VertRes, c.LogPixelsY);
}

bool TPrinterSettings::IstGrenzseiteleer(int Aktuell, int Tx, int /*Ty*/, const TEinzelbildListe &Daten,
                                         TRichtung Richtung) const
{
    if (Richtung == TRichtung::rechts) return NachbarLeer(Aktuell, Tx, Daten, true);
    if (Richtung == TRichtung::unten) return NachbarLeer(Aktuell, Tx, Daten, false);
    return false;
}

TDruckAusgang TPrinterSettings::Drucken(const TDruckEinstellungen &E, const TDruckVorlage &V,
                                        TProgressSink &dlg, const std::function<void()> &VorAbschluss)
{
    const TEinzelbildListe &Druckdaten = V.Druckdaten;
    const QImage &Bilddaten = V.Bild;
    const bool Quer = V.Quer;
    const int Druckformat = V.Druckformat;
    const bool Randzeichnen = E.Schnittlinien;
    const QColor &Randfarbe = E.Farbe;
    const Record_Kleberand Kleberand{E.Kleberandbreite, E.Kleberaender, V.TeilseitenX, V.TeilseitenY};
    TDruckAusgang aus;
    const auto melden = [&aus](const QString &text, bool fehler = true) { aus.Meldungen.push_back({text, fehler}); };

    dlg.MainCaption(QCoreApplication::translate("Poster", "Bereite Druckdaten auf..."));
    dlg.MainMax(100);
    dlg.SetCancelOffered(true);
    dlg.ShowOverMain(true);
    // Whatever happens: cancel button off, dialog closed.
    struct DialogSchliessen {
        TProgressSink &dlg;
        ~DialogSchliessen()
        {
            dlg.SetCancelOffered(false);
            dlg.Close();
        }
    } schliessen{dlg};

    platform::TPrinter &pr = *Pr;
    // A failure that leaves nothing of the job usable: no file, no job.
    const auto verwerfen = [&](const QString &text) {
        dlg.Close();
        pr.Abort();
        melden(text);
        aus.Ergebnis = TDruckErgebnis::Fehler;
        return aus;
    };

    // Steps up to the page size: failures reach the caller.
    if (!E.PdfDatei.isEmpty())
        pr.SetPdfFileName(E.PdfDatei);
    DruckerSetzen(E.Drucker);
    pr.SetPaper(PapierVon(V.Papier));
    pr.SetCopies(E.Kopien);
    const bool seitlich = BlattSeitlich(Druckformat, Quer);
    pr.SetOrientation(seitlich ? platform::TPrinterOrientation::poLandscape
                               : platform::TPrinterOrientation::poPortrait);
    pr.SetTitle(platform::programTitle());
    // A drawing goes in as its form, a JPEG or PNG as its file's data: both
    // write the PDF themselves.
    const bool durchreichen = V.Durchreichen != nullptr || V.Vektor != nullptr;
    QIODevice *roh = nullptr;
    if (durchreichen) {
        roh = &pr.BeginRawDoc();
    } else {
        pr.BeginDoc();
        pr.Canvas().setRenderHint(QPainter::LosslessImageRendering, V.Verlustfrei);
    }
    int W = 0, H = 0;
    try {
        const platform::TPrinterCaps caps = pr.Caps();
        W = caps.HorzSizeMm * 10;
        H = caps.VertSizeMm * 10;
    } catch (...) {
        pr.Abort();
        throw;
    }

    bool fehler = false;
    int gedruckt = 0;
    std::unique_ptr<TDurchreichPdf> durchreichPdf;
    std::unique_ptr<TVektorPdf> vektorPdf;
    try {
        const TDruckRaender R = DruckRaenderBerechnen(E.Raender, E.Randberuecksichtigen, Randzeichnen, seitlich,
                                                      Druckformat, Kleberand, W, H);
        if (!Druckdaten.empty()) {
            // Margins wider than the page would turn the picture over or shrink it to nothing.
            if (R.aw <= 0 || R.ah <= 0)
                throw SeitenFehler{QCoreApplication::translate("Poster", 
                    "Die Ränder sind zu breit: Auf der Seite bleibt kein Platz für das Bild. Es wurde nichts gedruckt.")};
            const double s = V.Massstab > 0 ? V.Massstab : DruckMassstab(Druckdaten.front(), R);
            if (s <= 0.0)
                throw SeitenFehler{QCoreApplication::translate("Poster", "Das Bild ist leer. Es wurde nichts gedruckt.")};
            const int count = static_cast<int>(Druckdaten.size());
            const int wiederholen = pr.ProgramCopies();
            if (V.Vektor) {
                vektorPdf = std::make_unique<TVektorPdf>(*roh, V.Vektor,
                                                         Bilddaten.isNull() ? V.Bildpunkte : Bilddaten.size(),
                                                         pr.JobPageSizePt(),
                                                         pr.JobOriginPt(), pr.Title(), QCoreApplication::applicationName());
                vektorPdf->Beginnen();
            } else if (durchreichen) {
                durchreichPdf = std::make_unique<TDurchreichPdf>(*roh, *V.Durchreichen, pr.JobPageSizePt(), pr.JobOriginPt(), pr.Title(),
                                                     QCoreApplication::applicationName());
                durchreichPdf->Beginnen();
            }
            bool massstabOffen = V.Massstab > 0;
            for (int i = 0; i < count; ++i) {
                if (dlg.Cancelled()) break;
                if (Druckdaten[static_cast<std::size_t>(i)].Gewaehlt) {
                    const TSeitenInhalt seite =
                        SeiteAnlegen(i, Druckdaten, R, s, Randzeichnen, seitlich, Quer, Kleberand);
                    if (vektorPdf) {
                        // The first page with the picture carries the scale check.
                        TMassstabLage massstab;
                        if (massstabOffen && seite.MitBild) {
                            massstab = MassstabLage(seite, W, H);
                            massstabOffen = false;
                        }
                        const int inhalt = vektorPdf->Inhalt(seite, Randfarbe, Kleberand.Dicke, massstab);
                        for (int k = 0; k < wiederholen; ++k) {
                            if (gedruckt > 0) pr.NewPage();
                            vektorPdf->Seite(inhalt);
                            ++gedruckt;
                        }
                        dlg.MainPosition(RoundHalfEven((i + 1) * 100.0 / count));
                        continue;
                    }
                    if (durchreichPdf) {
                        // The copies share one drawing, all pages the one picture.
                        const int inhalt = durchreichPdf->Inhalt(seite, Randfarbe, Kleberand.Dicke);
                        for (int k = 0; k < wiederholen; ++k) {
                            if (gedruckt > 0) pr.NewPage();
                            durchreichPdf->Seite(inhalt);
                            ++gedruckt;
                        }
                        dlg.MainPosition(RoundHalfEven((i + 1) * 100.0 / count));
                        continue;
                    }
                    // Copies the program makes itself share one image of the part.
                    const QImage teil = wiederholen > 1 ? SeitenAusschnitt(seite, Bilddaten) : QImage();
                    for (int k = 0; k < wiederholen; ++k) {
                        if (gedruckt > 0) pr.NewPage();
                        SeiteZeichnen(pr.Canvas(), seite, Bilddaten, Randfarbe, Kleberand.Dicke,
                                      teil.isNull() ? nullptr : &teil);
                        ++gedruckt;
                    }
                }
                dlg.MainPosition(RoundHalfEven((i + 1) * 100.0 / count));
            }
        }
    } catch (const SeitenFehler &e) {
        return verwerfen(e.text);
    } catch (const EPosterError &e) {
        // The picture file could not be read again.
        return verwerfen(e.message());
    } catch (...) {
        dlg.Close();
        melden(QCoreApplication::translate("Poster", kDruckFehler));
        fehler = true;
    }

    // A cancelled job is dropped; so is one without a page (it would print a blank sheet).
    if (dlg.Cancelled() || gedruckt == 0) {
        pr.Abort();
        if (dlg.Cancelled()) {
            dlg.Close();
            melden(QCoreApplication::translate("Poster", "Der Druck wurde abgebrochen. Es wurde nichts gedruckt."), false);
        }
        aus.Ergebnis = fehler ? TDruckErgebnis::Fehler : TDruckErgebnis::Abgebrochen;
        return aus;
    }
    if (VorAbschluss) {
        // Whatever stops the job here (the picture's check failed) leaves
        // no file and sends nothing; the caller reports it.
        try {
            VorAbschluss();
        } catch (...) {
            dlg.Close();
            pr.Abort();
            throw;
        }
    }
    try {
        if (durchreichPdf) durchreichPdf->Abschliessen();
        if (vektorPdf) vektorPdf->Abschliessen();
        pr.EndDoc();
    } catch (const platform::EPrintError &e) {
        dlg.Close();
        melden(e.message());
        aus.Ergebnis = TDruckErgebnis::Fehler;
        return aus;
    } catch (const EPosterError &e) {
        return verwerfen(e.message());
    }
    aus.Ergebnis = fehler ? TDruckErgebnis::Fehler : TDruckErgebnis::Gedruckt;
    return aus;
}

bool TPrinterSettings::Durchreichen(const TBildQuelle *Quelle, QSize Bild, bool Pdf,
                                        const TEinzelbildListe &Druckdaten)
{
    if (!Quelle || !Quelle->Unveraendert(Bild)) return false;
    if (Pdf) return true;
    // A printer's filters decode the whole picture for every page that
    // shows part of it: for a 16-sheet poster of 90 megapixels that took
    // 7.8 s a page at 300 dpi against 0.5 s for the sheet's own data. So a
    // printer gets the picture itself only when one page shows it.
    const auto mitBild = std::count_if(Druckdaten.begin(), Druckdaten.end(),
                                       [](const TEinzelbild &t) { return t.Gewaehlt && !t.Leer(); });
    return mitBild == 1;
}
