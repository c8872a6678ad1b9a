#include "wizard/CommandLinePrint.h"
#include "wizard/CommandLine.h"

#include "platform/DialogService.h"
#include "platform/Printers.h"
#include "poster/mBild.h"
#include "poster/printerset.h"
#include "vxlib/progress/ProgressDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace wizard {

namespace {

struct UsageError {
    QString text;
};

struct Options {
    QString picture;
    int format = -1; // list index 0..7
    std::optional<bool> landscape;
    QString pdf;
    QString printer;
    int copies = 1;
    std::optional<TRect> margins;
    bool glue = true;
    int glueMm = 10;
    bool cutLines = false;
    QColor color = QColor(0xC0, 0xC0, 0xC0);
    QString sheets;
};

int wholeNumber(const QString &text, const QString &option, int min, int max)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < min || v > max)
        throw UsageError{QStringLiteral("%1 erwartet eine ganze Zahl von %2 bis %3, nicht „%4“.")
                             .arg(option).arg(min).arg(max).arg(text)};
    return v;
}

Options parse(const QStringList &args)
{
    Options o;
    if (args.isEmpty() || args.first() != QLatin1String("--print"))
        throw UsageError{QStringLiteral("Der Aufruf muss mit --print beginnen.")};
    auto value = [&](int &i) -> QString {
        if (i + 1 >= args.size())
            throw UsageError{QStringLiteral("Nach %1 fehlt der Wert.").arg(args.at(i))};
        return args.at(++i);
    };
    bool glueSet = false, noGlue = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--format")) {
            o.format = wholeNumber(value(i), a, 0, TPoster::FormatAnzahl - 1);
        } else if (a == QLatin1String("--landscape") || a == QLatin1String("--portrait")) {
            const bool l = a == QLatin1String("--landscape");
            if (o.landscape && *o.landscape != l)
                throw UsageError{QStringLiteral("--landscape und --portrait schließen einander aus.")};
            o.landscape = l;
        } else if (a == QLatin1String("--pdf")) {
            o.pdf = value(i);
            if (o.pdf.isEmpty()) throw UsageError{QStringLiteral("--pdf erwartet einen Dateinamen.")};
        } else if (a == QLatin1String("--printer")) {
            o.printer = value(i);
            if (o.printer.isEmpty()) throw UsageError{QStringLiteral("--printer erwartet einen Druckernamen.")};
        } else if (a == QLatin1String("--copies")) {
            o.copies = wholeNumber(value(i), a, 1, 999);
        } else if (a == QLatin1String("--margins")) {
            const QString v = value(i);
            const QStringList parts = v.split(QLatin1Char(','));
            if (parts.size() != 4)
                throw UsageError{QStringLiteral("--margins erwartet vier Werte in mm: links,oben,rechts,unten.")};
            o.margins = TRect{wholeNumber(parts[0], a, 0, 100), wholeNumber(parts[1], a, 0, 100),
                              wholeNumber(parts[2], a, 0, 100), wholeNumber(parts[3], a, 0, 100)};
        } else if (a == QLatin1String("--glue")) {
            o.glueMm = wholeNumber(value(i), a, 0, 100);
            glueSet = true;
        } else if (a == QLatin1String("--no-glue")) {
            noGlue = true;
        } else if (a == QLatin1String("--cut-lines")) {
            o.cutLines = true;
        } else if (a == QLatin1String("--color")) {
            const QString v = value(i);
            if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{6}$")).match(v).hasMatch())
                throw UsageError{QStringLiteral("--color erwartet sechs Hexadezimalziffern RRGGBB, nicht „%1“.").arg(v)};
            o.color = QColor(QLatin1Char('#') + v);
        } else if (a == QLatin1String("--sheets")) {
            o.sheets = value(i);
        } else if (a.startsWith(QLatin1String("--"))) {
            throw UsageError{QStringLiteral("Unbekannte Option „%1“.").arg(a)};
        } else if (o.picture.isEmpty()) {
            o.picture = a;
        } else {
            throw UsageError{QStringLiteral("Es kann nur ein Bild gedruckt werden („%1“).").arg(a)};
        }
    }
    if (glueSet && noGlue) throw UsageError{QStringLiteral("--glue und --no-glue schließen einander aus.")};
    o.glue = !noGlue;
    if (o.picture.isEmpty()) throw UsageError{QStringLiteral("Es ist kein Bild angegeben.")};
    if (o.format < 0) throw UsageError{QStringLiteral("Das Format fehlt (--format 0 bis 7).")};
    if (o.pdf.isEmpty() == o.printer.isEmpty())
        throw UsageError{QStringLiteral("Genau eines von --pdf DATEI und --printer NAME ist anzugeben.")};
    return o;
}

// "1,3-5" -> {1, 3, 4, 5}; numbers as in the page list (1..n).
QSet<int> parseSheets(const QString &text, int n)
{
    QSet<int> r;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString p = part.trimmed();
        const auto m = QRegularExpression(QStringLiteral("^(\\d+)(?:-(\\d+))?$")).match(p);
        if (!m.hasMatch())
            throw UsageError{QStringLiteral("--sheets erwartet Seitennummern wie 1,3-5, nicht „%1“.").arg(text)};
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).isEmpty() ? a : m.captured(2).toInt();
        if (a < 1 || b < a || b > n)
            throw UsageError{QStringLiteral("--sheets: „%1“ liegt nicht zwischen 1 und %2.").arg(p).arg(n)};
        for (int k = a; k <= b; ++k) r.insert(k);
    }
    return r;
}

} // namespace

QString printUsage()
{
    return QStringLiteral(
        "Aufruf: tafelix --print BILD --format I [--landscape|--portrait]\n"
        "                (--pdf DATEI | --printer NAME) [--copies N] [--margins L,O,R,U]\n"
        "                [--glue MM | --no-glue] [--cut-lines] [--color RRGGBB] [--sheets 1,3-5]\n"
        "  --format I     Ausgabeformat 0 (DIN A4, eine Seite) bis 7 (8m²-Poster, 128 Seiten)\n"
        "  --landscape    Poster im Querformat; ohne Angabe richtet es sich nach dem Bild\n"
        "  --pdf DATEI    in eine PDF-Datei drucken (A4-Seiten ohne Druckrand)\n"
        "  --printer NAME auf einem eingerichteten Drucker drucken\n"
        "  --margins      zusätzliche Ränder in mm (links, oben, rechts, unten)\n"
        "  --glue MM      Breite der Kleberänder (Vorgabe 10), --no-glue: keine Kleberänder\n"
        "  --cut-lines    Schnittlinien zeichnen; --color: Farbe der Linien (Vorgabe C0C0C0)\n"
        "  --sheets       nur diese Teilseiten drucken (Nummern wie in der Seitenliste)\n");
}

int runPrintCommand(const QStringList &args)
{
    TStderrDialogs dialogs;
    Options o;
    try {
        o = parse(args);
    } catch (const UsageError &e) {
        toStderr(e.text);
        toStderr(printUsage().chopped(1)); // the text ends with its own line feed
        return 2;
    }

    TStderrProgress progress;
    TPoster poster;
    try {
        poster.Bildladen(o.picture, &progress);
    } catch (const std::exception &e) {
        toStderr(QStringLiteral("Fehler beim Laden von „%1“: %2").arg(o.picture, QString::fromUtf8(e.what())));
        return 1;
    }
    if (poster.Bild.isNull() || poster.Bild.width() <= 0 || poster.Bild.height() <= 0) {
        toStderr(QStringLiteral("Das Bild „%1“ ist leer.").arg(o.picture));
        return 1;
    }

    const bool quer = o.landscape.value_or(
        !(static_cast<double>(poster.Bild.height()) / poster.Bild.width() > 1.0));
    const int formatNummer = o.format + 2;
    poster.Aufteilen(formatNummer, quer, &progress);
    if (!poster.aufgeteilt) return 1; // the message is out already

    const int n = static_cast<int>(poster.Einzelbilder.size());
    if (!o.sheets.isEmpty()) {
        QSet<int> wahl;
        try {
            wahl = parseSheets(o.sheets, n);
            for (int k : wahl) {
                const TEinzelbild &t = poster.Einzelbilder[static_cast<std::size_t>(k - 1)];
                if (static_cast<std::int64_t>(t.Breite) * t.Hoehe <= 0)
                    throw UsageError{QStringLiteral("--sheets: Teilseite %1 ist leer.").arg(k)};
            }
        } catch (const UsageError &e) {
            toStderr(e.text);
            return 2;
        }
        for (int i = 0; i < n; ++i) {
            TEinzelbild &t = poster.Einzelbilder[static_cast<std::size_t>(i)];
            t.Gewaehlt = wahl.contains(i + 1) && static_cast<std::int64_t>(t.Breite) * t.Hoehe > 0;
        }
    }

    platform::TPrinter &printer = *poster.PrSet->Pr;
    int drucker = 0;
    if (!o.pdf.isEmpty()) {
        printer.SetPdfFileName(QFileInfo(o.pdf).absoluteFilePath());
        drucker = printer.PdfIndex();
    } else {
        drucker = printer.IndexOf(o.printer);
        if (drucker < 0) {
            QStringList installed = printer.Printers();
            installed.removeLast();
            toStderr(QStringLiteral("Der Drucker „%1“ ist nicht vorhanden. Eingerichtet: %2")
                         .arg(o.printer, installed.isEmpty() ? QStringLiteral("keiner") : installed.join(QStringLiteral(", "))));
            return 1;
        }
    }

    TRect raender = o.margins.value_or(TRect{});
    Record_Kleberand kleberand{o.glueMm, o.glue, poster.Teilseitenx, poster.Teilseiteny};
    TDruckErgebnis ergebnis;
    try {
        ergebnis = poster.PrSet->Drucken(drucker, o.copies, poster.Einzelbilder, poster.Bild, raender,
                                         o.margins.has_value(), o.cutLines, poster.IstQuerformat(),
                                         poster.WelchesFormat(), o.color, kleberand, &progress);
    } catch (const platform::EPrintError &e) {
        toStderr(QStringLiteral("Fehler beim Drucken: %1").arg(e.message()));
        return 1;
    } catch (const std::exception &e) {
        toStderr(QStringLiteral("Fehler beim Drucken: %1").arg(QString::fromUtf8(e.what())));
        return 1;
    }
    if (ergebnis != TDruckErgebnis::Gedruckt) {
        if (dialogs.count() == 0) toStderr(QStringLiteral("Es wurde nichts gedruckt."));
        return 1;
    }
    int seiten = 0;
    for (const TEinzelbild &t : poster.Einzelbilder) seiten += t.Gewaehlt ? 1 : 0;
    if (!o.pdf.isEmpty())
        toStderr(QStringLiteral("%1 Seite(n) in „%2“ geschrieben.").arg(seiten).arg(QDir::toNativeSeparators(o.pdf)));
    else
        toStderr(QStringLiteral("%1 Seite(n) an „%2“ übergeben.").arg(seiten).arg(o.printer));
    return 0;
}

} // namespace wizard
