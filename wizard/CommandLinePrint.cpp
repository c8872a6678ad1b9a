// tafelix --print: load, cut, choose the sheets and the target, then the
// engine's print call, the same one the window's "Drucken" makes.
#include "wizard/CommandLine.h"

#include "platform/Printers.h"
#include "poster/PictureLoader.h"
#include "poster/mBild.h"
#include "poster/printerset.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace wizard {

namespace {

// "1,3-5" -> {1, 3, 4, 5}; numbers as in the page list (1..n).
QSet<int> parseSheets(const QString &text, int n)
{
    QSet<int> r;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString p = part.trimmed();
        const auto m = QRegularExpression(QStringLiteral("^(\\d+)(?:-(\\d+))?$")).match(p);
        if (!m.hasMatch())
            throw EAufrufFehler{QStringLiteral("--sheets erwartet Seitennummern wie 1,3-5, nicht „%1“.").arg(text)};
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).isEmpty() ? a : m.captured(2).toInt();
        if (a < 1 || b < a || b > n)
            throw EAufrufFehler{QStringLiteral("--sheets: „%1“ liegt nicht zwischen 1 und %2.").arg(p).arg(n)};
        for (int k = a; k <= b; ++k) r.insert(k);
    }
    return r;
}

} // namespace

int runPrint(const TAufruf &a)
{
    TStderrDialogs dialogs;
    TStderrProgress progress;
    TPoster poster;
    try {
        poster.Bildladen(a.Bild, &progress);
    } catch (const EVxError &e) {
        toStderr(QStringLiteral("Fehler beim Laden der Datei \"%1\". %2").arg(a.Bild, e.message()));
        return 1;
    } catch (const std::exception &e) {
        toStderr(QStringLiteral("Fehler beim Laden der Datei \"%1\". %2").arg(a.Bild, QString::fromUtf8(e.what())));
        return 1;
    }

    const bool quer = a.Quer.value_or(StandardQuerformat(poster.BildFormatX(), poster.BildFormatY()));
    poster.Aufteilen(FormatNummerZuIndex(a.Format), quer, &progress);
    if (!poster.aufgeteilt) return 1; // the message is out already

    const int n = static_cast<int>(poster.Einzelbilder.size());
    if (!a.Teilseiten.isEmpty()) {
        QSet<int> wahl;
        try {
            wahl = parseSheets(a.Teilseiten, n);
            for (int k : wahl)
                if (poster.Einzelbilder[static_cast<std::size_t>(k - 1)].Leer())
                    throw EAufrufFehler{QStringLiteral("--sheets: Teilseite %1 ist leer.").arg(k)};
        } catch (const EAufrufFehler &e) {
            toStderr(e.text);
            return 2;
        }
        for (int i = 0; i < n; ++i) {
            TEinzelbild &t = poster.Einzelbilder[static_cast<std::size_t>(i)];
            t.Gewaehlt = wahl.contains(i + 1) && !t.Leer();
        }
    }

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
            toStderr(QStringLiteral("Der Drucker „%1“ ist nicht vorhanden. Eingerichtet: %2")
                         .arg(a.Drucker, installed.isEmpty() ? QStringLiteral("keiner") : installed.join(QStringLiteral(", "))));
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

    TDruckErgebnis ergebnis;
    try {
        ergebnis = poster.Drucken(e, &progress);
    } catch (const platform::EPrintError &err) {
        toStderr(QStringLiteral("Fehler beim Drucken: %1").arg(err.message()));
        return 1;
    } catch (const std::exception &err) {
        toStderr(QStringLiteral("Fehler beim Drucken: %1").arg(QString::fromUtf8(err.what())));
        return 1;
    }
    if (ergebnis != TDruckErgebnis::Gedruckt) {
        if (dialogs.count() == 0) toStderr(QStringLiteral("Es wurde nichts gedruckt."));
        return 1;
    }
    if (!a.Pdf.isEmpty())
        toStderr(QStringLiteral("%1 Seite(n) in „%2“ geschrieben.").arg(poster.Gesamtseiten()).arg(QDir::toNativeSeparators(a.Pdf)));
    else
        toStderr(QStringLiteral("%1 Seite(n) an „%2“ übergeben.").arg(poster.Gesamtseiten()).arg(a.Drucker));
    return 0;
}

} // namespace wizard
