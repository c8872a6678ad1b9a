#include "poster/printerset.h"

#include "platform/DialogService.h"
#include "platform/Printers.h"
#include "poster/BandLeser.h"
#include "poster/BildQuelle.h"
#include "poster/BlattPdf.h"
#include "poster/DurchreichPdf.h"
#include "poster/PdfPraediktoren.h"
#include "poster/PictureLoader.h"
#include "poster/TileLayout.h"
#include "poster/VektorPdf.h"
#include "vxlib/util/VxRound.h"
#include "vxlib/progress/ProgressSink.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <system_error>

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
    // A picture read band by band goes in as each sheet's own JPEG.
    const bool baender = !durchreichen && V.Baender != nullptr;
    QIODevice *roh = nullptr;
    if (durchreichen || baender) {
        roh = &pr.BeginRawDoc();
    } else {
        // Lossless sheets get the PNG predictors Qt's writer leaves out.
        pr.BeginDoc(V.Verlustfrei ? platform::TPrinter::TNachbearbeitung(PngPraediktorenEinsetzen)
                                  : platform::TPrinter::TNachbearbeitung());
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
    std::unique_ptr<TBlattPdf> blattPdf;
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
            } else if (baender) {
                blattPdf = std::make_unique<TBlattPdf>(*roh, pr.JobPageSizePt(), pr.JobOriginPt(), pr.Title(),
                                                       QCoreApplication::applicationName());
                blattPdf->Beginnen();
            }
            // The compressed parts of the sheets of one row of the poster,
            // decoded together as one band; a row's sheets follow one another.
            const int tx = V.TeilseitenX > 0 ? V.TeilseitenX : count;
            std::map<int, QByteArray> reihe;
            int reiheBis = 0;
            const auto reiheLesen = [&](int von, int bis) {
                std::map<int, QByteArray> teile;
                std::map<int, std::unique_ptr<TBlattJpeg>> blaetter;
                QRect band;
                for (int j = von; j < bis; ++j) {
                    const TEinzelbild &t = Druckdaten[static_cast<std::size_t>(j)];
                    const QRect q(t.Ausschnitt.Left, t.Ausschnitt.Top, t.Ausschnitt.Width(), t.Ausschnitt.Height());
                    if (!t.Gewaehlt || q.isEmpty()) continue;
                    blaetter[j] = std::make_unique<TBlattJpeg>(q.width(), q.height());
                    band |= q;
                }
                if (band.isEmpty()) return teile;
                // Each strip is compressed on a second thread while the next
                // one is decoded; one strip at a time, in order.
                std::future<void> vorher;
                const auto komprimieren = [&](int y, const QImage &streifen) {
                    for (auto &[j, blatt] : blaetter) {
                        const TRect &a = Druckdaten[static_cast<std::size_t>(j)].Ausschnitt;
                        const int von = std::max(y, a.Top), bis = std::min(y + streifen.height(), a.Bottom);
                        if (von < bis) blatt->Zeilen(streifen, a.Left - band.left(), von - y, bis - von);
                    }
                };
                try {
                    V.Baender->Lesen(
                        band,
                        [&](int y, const QImage &streifen) {
                            if (vorher.valid()) vorher.get();
                            try {
                                vorher = std::async(std::launch::async, komprimieren, y, streifen);
                            } catch (const std::system_error &) {
                                komprimieren(y, streifen); // no second thread
                            }
                        },
                        [&dlg] { return dlg.Cancelled(); });
                    if (vorher.valid()) vorher.get();
                } catch (const EPosterError &) {
                    if (vorher.valid()) vorher.wait();
                    if (dlg.Cancelled()) return teile;
                    throw;
                }
                for (auto &[j, blatt] : blaetter) teile[j] = blatt->Fertig();
                return teile;
            };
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
                    if (blattPdf) {
                        if (i >= reiheBis) {
                            const int von = i / tx * tx;
                            reiheBis = std::min(count, von + tx);
                            reihe = reiheLesen(von, reiheBis);
                            if (dlg.Cancelled()) break;
                        }
                        int bild = 0;
                        if (seite.MitBild) {
                            const auto teil = reihe.find(i);
                            if (teil == reihe.end()) throw SeitenFehler{QString::fromUtf8(kDruckFehler)};
                            bild = blattPdf->Bild(QSize(seite.Quelle.Width(), seite.Quelle.Height()), teil->second);
                            reihe.erase(teil);
                        }
                        const int inhalt = blattPdf->Inhalt(seite, bild, Randfarbe, Kleberand.Dicke);
                        for (int k = 0; k < wiederholen; ++k) {
                            if (gedruckt > 0) pr.NewPage();
                            blattPdf->Seite(inhalt, bild);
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
        // The picture file could not be read again; a check of it still
        // running says best what is wrong with it.
        if (baender && VorAbschluss) {
            try {
                VorAbschluss();
            } catch (...) {
                dlg.Close();
                pr.Abort();
                throw;
            }
        }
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
        if (blattPdf) blattPdf->Abschliessen();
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
