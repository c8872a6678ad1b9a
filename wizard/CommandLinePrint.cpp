// tafelix --print: load, cut, choose the sheets and the target, then the
// engine's print call, the same one the window's "Drucken" makes.
#include "wizard/CommandLine.h"

#include "platform/Printers.h"
#include "poster/PictureLoader.h"
#include "poster/mBild.h"
#include "poster/printerset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace wizard {

int runPrint(const TAufruf &a)
{
    TStderrDialogs dialogs;
    TStderrProgress progress;
    // The sheets need only the picture's size; its pixels are decoded by
    // Drucken when the job cannot pass the JPEG data on. A JPEG is checked
    // meanwhile, from before the print system is asked for its printers;
    // nothing is written or sent before the check has passed.
    TPoster poster{TPoster::TDruckerSpaeter{}};
    poster.Seite = a.Seite;
    if (!laden(poster, a.Bild, progress, true))
        return 1;
    poster.PrinterINIT();
    // The sheets are cut for the paper: the one named, else what the printer
    // holds unless told otherwise, else A4.
    std::optional<TPapierart> papier = a.Papier;
    if (!papier && !a.Drucker.isEmpty()) papier = platform::TPrinter::DefaultPaperOf(a.Drucker);
    poster.PapierSetzen(PapierVon(papier.value_or(TPapierart::A4)));

    platform::TPrinter &printer = *poster.PrSet->Pr;
    TDruckEinstellungen e;
    if (!a.Pdf.isEmpty()) {
        e.PdfDatei = QFileInfo(a.Pdf).absoluteFilePath();
        e.Drucker = printer.PdfIndex();
    } else {
        e.Drucker = printer.IndexOf(a.Drucker);
        if (e.Drucker < 0) {
            QStringList installed = printer.Printers();
            installed.removeLast();
            toStderr(QCoreApplication::translate("CommandLine", "Der Drucker „%1“ ist nicht vorhanden. Eingerichtet: %2")
                         .arg(a.Drucker, installed.isEmpty() ? QCoreApplication::translate("CommandLine", "keiner") : installed.join(QStringLiteral(", "))));
            return 1;
        }
    }
    e.Kopien = a.Kopien;
    e.Raender = a.Raender.value_or(TRect{});
    e.Randberuecksichtigen = a.Raender.has_value();
    e.Schnittlinien = a.Schnittlinien;
    e.Farbe = a.Farbe;
    e.Kleberaender = a.Kleberand;
    e.Kleberandbreite = a.Kleberandbreite;

    // A poster at its original size is cut for these sheets.
    poster.Blatteinstellungen = [e] { return e; };

    const bool quer = a.Quer.value_or(StandardQuerformat(poster.BildFormatX(), poster.BildFormatY()));
    if (const QString f = poster.Aufteilen(ListenIndexZuFormatNummer(a.ListenIndex), quer, &progress); !f.isEmpty())
        toStderr(QCoreApplication::translate("CommandLine", "Fehler: %1").arg(f));
    if (!poster.aufgeteilt) return 1; // the message is out already

    // The numbers were checked against the format's sheet count already
    // (the original size's count is known now); only the picture tells
    // which sheets stay empty.
    if (!a.Teilseiten.isEmpty()) {
        const int n = static_cast<int>(poster.Einzelbilder.size());
        if (a.Teilseiten.last() > n) {
            toStderr(QCoreApplication::translate("CommandLine", "--sheets: „%1“ liegt nicht zwischen 1 und %2.").arg(a.Teilseiten.last()).arg(n));
            return 2;
        }
        for (int k : a.Teilseiten)
            if (poster.Einzelbilder[static_cast<std::size_t>(k - 1)].Leer()) {
                toStderr(QCoreApplication::translate("CommandLine", "--sheets: Teilseite %1 ist leer.").arg(k));
                return 2;
            }
        for (std::size_t i = 0; i < poster.Einzelbilder.size(); ++i) {
            TEinzelbild &t = poster.Einzelbilder[i];
            t.Gewaehlt = a.Teilseiten.contains(int(i) + 1) && !t.Leer();
        }
    }

    TDruckAusgang ausgang;
    try {
        ausgang = poster.Drucken(e, progress);
    } catch (const platform::EPrintError &err) {
        toStderr(QCoreApplication::translate("CommandLine", "Fehler beim Drucken: %1").arg(err.message()));
        return 1;
    } catch (const EPosterError &err) {
        ladeFehler(a.Bild, err.message());
        return 1;
    } catch (const std::exception &err) {
        toStderr(QCoreApplication::translate("CommandLine", "Fehler beim Drucken: %1").arg(QString::fromUtf8(err.what())));
        return 1;
    }
    for (const TDruckMeldung &m : ausgang.Meldungen)
        toStderr(m.Fehler ? QCoreApplication::translate("CommandLine", "Fehler: %1").arg(m.Text) : m.Text);
    if (ausgang.Ergebnis != TDruckErgebnis::Gedruckt) {
        if (ausgang.Meldungen.empty()) toStderr(QCoreApplication::translate("CommandLine", "Es wurde nichts gedruckt."));
        return 1;
    }
    // A PDF holds every copy itself; a printer makes its copies from one page.
    if (!a.Pdf.isEmpty())
        toStderr(QCoreApplication::translate("CommandLine", "%n Seite(n) in „%1“ geschrieben.", nullptr, poster.Gesamtseiten() * a.Kopien)
                     .arg(QDir::toNativeSeparators(a.Pdf)));
    else
        toStderr(QCoreApplication::translate("CommandLine", "%n Seite(n) an „%1“ übergeben.", nullptr, poster.Gesamtseiten()).arg(a.Drucker));
    return 0;
}

} // namespace wizard
