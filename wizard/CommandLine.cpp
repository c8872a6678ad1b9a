/*
 * Runs the program without its window: it reads the arguments into a TAufruf, then answers with
 * help, the version, or a JSON description of the picture or its cut on stdout, or prints through
 * runPrint. A single option table feeds the parser, the per-mode checks, the missing-value message
 * and --help, and each option carries a bit mask of the modes it belongs to. runCommandLine sets
 * the platform and language and creates the QApplication. runCommandLineArgs keeps stderr dialogs
 * installed for the whole run, parses the arguments and dispatches by mode. Progress and messages
 * go to stderr, and the exit code is 0 on success, 1 on failure and 2 for a wrong call.
 */
#include "wizard/CommandLine.h"

#include "poster/Einstellungen.h"
#include "poster/Formate.h"
#include "poster/PdfSeite.h"
#include "poster/PictureLoader.h"
#include "poster/mBild.h"
#include "wizard/ProgramInfo.h"
#include "wizard/ProgramStart.h"
#include "wizard/MainDeps.h"
#include "vxlib/support/VxList.h"

#include "i18n/Sprache.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <vector>

namespace wizard {

// Writes the UTF-8 bytes directly and flushes after the newline, so each message appears at once,
// in order with the flushed JSON on stdout.
void toStderr(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// Prints the message followed by a pointer to --help, and returns 2, the code the usage text gives
// for a wrong call.
int aufrufFehler(const QString &text)
{
    toStderr(text);
    toStderr(QCoreApplication::translate("CommandLine", "Aufruf: siehe tafelix --help"));
    return 2;
}

// `%2` receives the reason, and the message is only printed. The caller decides the exit code.
void ladeFehler(const QString &datei, const QString &grund)
{
    toStderr(QCoreApplication::translate("CommandLine", "Fehler beim Laden der Datei \"%1\". %2").arg(datei, grund));
}

// Returns true only when Bildpruefen completes. EVxError and std::exception each end in a message
// and false; any other exception type passes through to the caller.
bool laden(TPoster &poster, const QString &datei, TProgressSink &progress, bool PruefenBeimDrucken)
{
    // The sizes need no pixels: a JPEG is checked, not kept, and the
    // command line makes no sheet previews.
    poster.OhneVorschauen = true;
    try {
        poster.Bildpruefen(datei, &progress, PruefenBeimDrucken);
        return true;
    } catch (const EVxError &e) {
        ladeFehler(datei, e.message());
    } catch (const std::exception &e) {
        ladeFehler(datei, QString::fromUtf8(e.what()));
    }
    return false;
}

namespace {

// Flushes so the output is complete before the process ends, even if it exits without unwinding.
void toStdout(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void toStdout(const QJsonObject &obj) { toStdout(QJsonDocument(obj).toJson(QJsonDocument::Indented)); }

// Which modes an option belongs to.
enum TGilt : unsigned {
    gNurModus = 0,  // the option names a mode itself
    // These are bit values, so one option can belong to several modes. For example, --page has
    // gInfo | gTiles | gPrint, which is 7.
    gTiles = 1,
    gPrint = 2,
    gInfo = 4,
    gImmer = 8,     // every mode and the window
};

// Pairs a parser option with the OR of the TGilt bits of the modes it is allowed in.
struct TOption {
    QCommandLineOption option;
    unsigned gilt;
};

// Builds the range text from the setting's limits; Min 1 and Max 9 give "1 bis 9".
QString bereichText(const TEinstellung &e)
{
    return QCoreApplication::translate("CommandLine", "%1 bis %2").arg(e.Min).arg(e.Max);
}

// A colour as on the command line: RRGGBB, red first.
QString vorgabeText(const TEinstellung &e)
{
    // QColor::name gives "#rrggbb" in lower case. mid(1) drops the '#' and toUpper raises the
    // letters, so "#ff0000" becomes "FF0000", the form --color accepts.
    if (e.Art == TEinstellungsart::Farbe)
        return TColorToQColor(e.VorgabeFarbe()).name(QColor::HexRgb).mid(1).toUpper();
    return QString::number(e.Vorgabe);
}

// The one option list: the parser, the checks and --help read it.
// Built anew at each call: its texts follow the language in force.
std::vector<TOption> optionen()
{
    // Because every call builds new QCommandLineOption objects with freshly translated texts, a
    // language set after an earlier call is still honoured.
    return [] {
        // QT_TRANSLATE_NOOP only marks the strings for extraction. The translation into the
        // current language happens here, when the option is built.
        auto o = [](QStringList namen, const char *text, const char *wert = nullptr) {
            return QCommandLineOption(namen, QCoreApplication::translate("CommandLine", text), wert ? QCoreApplication::translate("CommandLine", wert) : QString());
        };
        // %1 the range, %2 the default, from the settings table.
        auto ot = [o](QStringList namen, const char *text, const char *wert, const TEinstellung &e) {
            QCommandLineOption opt = o(std::move(namen), text, wert);
            // Literal replace is used instead of arg, so a description may use only %2, as --color
            // does, without the default being placed where %1 was expected.
            opt.setDescription(opt.description()
                                   .replace(QStringLiteral("%1"), bereichText(e))
                                   .replace(QStringLiteral("%2"), vorgabeText(e)));
            return opt;
        };
        return std::vector<TOption>{
            {o({"info"}, QT_TRANSLATE_NOOP("CommandLine", "Größe des Bildes und für jedes der 8 Formate Seitenzahl, Auflösung (dpi) und Qualität als JSON")), gNurModus},
            {o({"tiles"}, QT_TRANSLATE_NOOP("CommandLine", "das Bild für ein Format aufteilen und die Teilseiten als JSON ausgeben")), gNurModus},
            {o({"print"}, QT_TRANSLATE_NOOP("CommandLine", "das Poster auf einen Drucker oder in eine PDF-Datei drucken")), gNurModus},
            {o({"format"}, QT_TRANSLATE_NOOP("CommandLine", "Ausgabeformat als Listenindex I (0 = DIN A4 ... 7 = 8m²-Poster)"), "I"), gTiles | gPrint},
            {o({"page"}, QT_TRANSLATE_NOOP("CommandLine", "Seite N einer PDF-Datei (Vorgabe 1)"), "N"), gInfo | gTiles | gPrint},
            {o({"original-size"}, QT_TRANSLATE_NOOP("CommandLine", "statt --format: in Originalgröße (1:1) auf so viele Seiten wie nötig, für Bilder mit "
                                                                "Größe auf Papier (PDF-Seite, SVG in mm/cm/in/pt, Metadatei)")),
             gTiles | gPrint},
            {o({"landscape"}, QT_TRANSLATE_NOOP("CommandLine", "Poster im Querformat; ohne Angabe richtet es sich nach dem Bild (Hochformat, wenn es höher als breit ist)")), gTiles | gPrint},
            {o({"portrait"}, QT_TRANSLATE_NOOP("CommandLine", "Poster im Hochformat")), gTiles | gPrint},
            {o({"paper"}, QT_TRANSLATE_NOOP("CommandLine", "Papier der Teilseiten: a4, a3, letter oder legal (Vorgabe a4; mit --printer das "
                                                        "Standardpapier des Druckers, wenn es eines davon ist)"), "P"), gInfo | gTiles | gPrint},
            {o({"pdf"}, QT_TRANSLATE_NOOP("CommandLine", "in eine PDF-Datei drucken (Seiten im gewählten Papierformat ohne Druckrand)"), QT_TRANSLATE_NOOP("CommandLine", "DATEI")), gPrint},
            {o({"printer"}, QT_TRANSLATE_NOOP("CommandLine", "auf einem eingerichteten Drucker drucken"), "NAME"), gPrint},
            {ot({"copies"}, QT_TRANSLATE_NOOP("CommandLine", "Exemplare je Seite (%1, Vorgabe %2)"), "N", einstellung::Copies), gPrint},
            {ot({"margins"}, QT_TRANSLATE_NOOP("CommandLine", "zusätzliche Ränder in mm (links, oben, rechts, unten; je %1)"), QT_TRANSLATE_NOOP("CommandLine", "L,O,R,U"),
               einstellung::BorderLeft), gPrint},
            {ot({"glue"}, QT_TRANSLATE_NOOP("CommandLine", "Breite der Kleberänder in mm (%1, Vorgabe %2)"), "MM", einstellung::GlueBorderWidth), gPrint},
            {o({"no-glue"}, QT_TRANSLATE_NOOP("CommandLine", "keine Kleberänder")), gPrint},
            {o({"cut-lines"}, QT_TRANSLATE_NOOP("CommandLine", "Schnittlinien zeichnen")), gPrint},
            {ot({"color"}, QT_TRANSLATE_NOOP("CommandLine", "Farbe von Schnittlinien und Kleberändern (Vorgabe %2)"), "RRGGBB", einstellung::HelpLinesColor),
             gPrint},
            {o({"sheets"}, QT_TRANSLATE_NOOP("CommandLine", "nur diese Teilseiten drucken (Nummern wie in der Seitenliste)"), "1,3-5"), gPrint},
            {o({"language"}, QT_TRANSLATE_NOOP("CommandLine", "Sprache der Texte: de (Deutsch) oder en (Englisch); ohne Angabe "
                                                              "die des Systems, im Assistenten die dort gewählte"),
               QT_TRANSLATE_NOOP("CommandLine", "SPRACHE")),
             gImmer},
            {o({"h", "help"}, QT_TRANSLATE_NOOP("CommandLine", "zeigt diese Hilfe")), gNurModus},
            {o({"version"}, QT_TRANSLATE_NOOP("CommandLine", "zeigt die Programmversion")), gNurModus},
        };
    }();
}

// One-letter names get a single dash: "h" becomes "-h" and "help" becomes "--help".
QString strichName(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// A number within the range the settings table gives its setting.
int ganzeZahl(const QString &text, const QString &option, const TEinstellung &e)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || !e.ImBereich(v))
        throw EAufrufFehler{QCoreApplication::translate("CommandLine", "%1 erwartet eine ganze Zahl von %2, nicht „%3“.")
                                .arg(option, bereichText(e), text)};
    return v;
}

// QCommandLineParser names a missing value only in its own words; the
// option that lacks it is the last argument.
QString fehlenderWert(const QStringList &args)
{
    if (args.isEmpty())
        return QString();
    const QString letztes = args.last();
    for (const TOption &o : optionen()) {
        if (o.option.valueName().isEmpty())
            continue;
        for (const QString &n : o.option.names())
            if (letztes == strichName(n))
                return QCoreApplication::translate("CommandLine", "Nach %1 fehlt der Wert.").arg(letztes);
    }
    return QString();
}

} // namespace

// Numbers are gathered across pieces without repeats and returned sorted, so "5,2,5" with n = 8
// gives 2, 5. Every piece must lie within 1 to n, and the first bad piece throws.
QList<int> parseSheets(const QString &text, int n)
{
    if (text.trimmed().isEmpty())
        throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--sheets erwartet Seitennummern wie 1,3-5.")};
    // Each piece is read by the library's integer list, one at a time so
    // that a mistake names its piece. An unreadable piece gives -1, which no
    // number or range can; a range read backwards gives nothing.
    constexpr int Unlesbar = -1;
    QList<int> r;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString p = part.trimmed();
        TIntegerList teil;
        teil.FromString(p, Unlesbar, false);
        // An empty piece, as in "1,,3" or a trailing comma, makes the whole text an error.
        if (p.isEmpty() || teil.IndexOf(Unlesbar) >= 0)
            throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--sheets erwartet Seitennummern wie 1,3-5, nicht „%1“.").arg(text)};
        int erste = 0, letzte = 0;
        // MinValue and MaxValue fail on an empty list, so a piece that yields nothing is reported
        // as out of range.
        if (!teil.MinValue(erste) || !teil.MaxValue(letzte) || erste < 1 || letzte > n)
            throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--sheets: „%1“ liegt nicht zwischen 1 und %2.").arg(p).arg(n)};
        for (const int k : teil.Values())
            if (!r.contains(k)) r << k;
    }
    std::sort(r.begin(), r.end());
    return r;
}

// The checks run in this order: unknown or incomplete options, repeats, the picture names, the
// language, help and version, the mode and its options, and then each mode's own values. Each mode
// returns as soon as its values are read, and the first error throws EAufrufFehler.
TAufruf parseArguments(const QStringList &args)
{
    QCommandLineParser parser;
    for (const TOption &o : optionen())
        parser.addOption(o.option);
    parser.addPositionalArgument(QCoreApplication::translate("CommandLine", "BILD"), QCoreApplication::translate("CommandLine", "die Bilddatei"));
    // parse takes the first element as the program name, so a name is put in front. runCommandLine
    // has already removed the real one.
    if (!parser.parse(QStringList{QStringLiteral("tafelix")} + args)) {
        if (!parser.unknownOptionNames().isEmpty())
            throw EAufrufFehler{QCoreApplication::translate("CommandLine", "Unbekannte Option „%1“.").arg(strichName(parser.unknownOptionNames().first()))};
        if (const QString fehlt = fehlenderWert(args); !fehlt.isEmpty())
            throw EAufrufFehler{fehlt};
        throw EAufrufFehler{parser.errorText()};
    }

    // The same option twice is a mistake, not a choice of the last one.
    {
        QStringList gesehen;
        // optionNames lists the names as given, repeats included. Each name is mapped to its
        // option's last name, so "-h --help" counts as the same option twice.
        for (const QString &name : parser.optionNames()) {
            QString lang = name;
            for (const TOption &o : optionen())
                if (o.option.names().contains(name)) lang = o.option.names().last();
            if (gesehen.contains(lang))
                throw EAufrufFehler{QCoreApplication::translate("CommandLine", "%1 ist mehrfach angegeben.").arg(strichName(lang))};
            gesehen << lang;
        }
    }
    // Every positional argument is checked before the count check, so an empty name or "-" is
    // reported even when there are too many names.
    for (const QString &bild : parser.positionalArguments()) {
        if (bild.isEmpty())
            throw EAufrufFehler{QCoreApplication::translate("CommandLine", "Der Name der Bilddatei ist leer.")};
        if (bild == u"-")
            throw EAufrufFehler{QCoreApplication::translate("CommandLine", "Das Bild kann nicht von der Standardeingabe gelesen werden; bitte "
                                               "geben Sie eine Datei an.")};
    }

    TAufruf a;
    // The language is read before help and version, so "--help --language fr" still fails on the
    // language.
    if (parser.isSet(QStringLiteral("language"))) {
        const QString v = parser.value(QStringLiteral("language"));
        a.Sprache = sprache::AusKuerzel(v);
        if (!a.Sprache)
            throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--language erwartet de oder en, nicht „%1“.").arg(v)};
    }
    if (parser.isSet(QStringLiteral("help"))) {
        a.Modus = TModus::Help;
        return a;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        a.Modus = TModus::Version;
        return a;
    }
    // Counting the set mode options catches any two of them, whatever their order.
    const int modi = int(parser.isSet(QStringLiteral("info"))) + int(parser.isSet(QStringLiteral("tiles")))
                     + int(parser.isSet(QStringLiteral("print")));
    if (modi > 1)
        throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--info, --tiles und --print schließen einander aus.")};
    if (parser.isSet(QStringLiteral("info"))) a.Modus = TModus::Info;
    if (parser.isSet(QStringLiteral("tiles"))) a.Modus = TModus::Tiles;
    if (parser.isSet(QStringLiteral("print"))) a.Modus = TModus::Print;

    // Window mode gives 0, so only options marked gImmer pass there.
    const unsigned gilt = a.Modus == TModus::Tiles   ? gTiles
                          : a.Modus == TModus::Print ? gPrint
                          : a.Modus == TModus::Info  ? gInfo
                                                     : 0u;
    for (const TOption &o : optionen()) {
        // Skips options that name a mode themselves, options allowed in the current mode, and
        // options not given.
        if (o.gilt == gNurModus || (o.gilt & (gilt | gImmer)) || !parser.isSet(o.option))
            continue;
        const QString name = strichName(o.option.names().first());
        // The message names the widest set of modes in the option's mask. --page, which has gInfo,
        // gets "--info, --tiles und --print", --format gets "--tiles und --print", and --copies
        // gets "--print".
        throw EAufrufFehler{(o.gilt & gInfo)    ? QCoreApplication::translate("CommandLine", "%1 gilt nur für --info, --tiles und --print.").arg(name)
                            : (o.gilt & gTiles) ? QCoreApplication::translate("CommandLine", "%1 gilt nur für --tiles und --print.").arg(name)
                                                : QCoreApplication::translate("CommandLine", "%1 gilt nur für --print.").arg(name)};
    }

    const QStringList bilder = parser.positionalArguments();
    if (bilder.size() > 1)
        throw EAufrufFehler{QCoreApplication::translate("CommandLine", "Nur eine Bilddatei erlaubt: „%1“.").arg(bilder.at(1))};
    a.Bild = bilder.value(0);
    // The window accepts a missing picture; every other mode needs one.
    if (a.Modus == TModus::Fenster)
        return a;
    if (a.Bild.isEmpty())
        throw EAufrufFehler{QCoreApplication::translate("CommandLine", "Die Bilddatei fehlt.")};
    if (parser.isSet(QStringLiteral("page"))) {
        const QString v = parser.value(QStringLiteral("page"));
        bool ok = false;
        a.Seite = v.trimmed().toInt(&ok);
        if (!ok || a.Seite < 1 || a.Seite > pdfseite::MaxSeiten)
            throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--page erwartet eine Seitennummer ab 1, nicht „%1“.").arg(v)};
        // The suffix is compared in lower case, so "Plan.PDF" is accepted.
        if (QFileInfo(a.Bild).suffix().toLower() != u"pdf")
            throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--page gilt nur für PDF-Dateien.")};
    }
    if (parser.isSet(QStringLiteral("paper"))) {
        const QString v = parser.value(QStringLiteral("paper"));
        const TPapier *papier = PapierZuKennung(v);
        if (!papier) {
            // Builds the list of valid keys with all but the last joined by ", " and the last
            // after "oder". Keys k1 to k4 give "k1, k2, k3 oder k4".
            QStringList namen;
            for (const TPapier &p : Papiere) namen << p.Kennung();
            const QString liste =
                QCoreApplication::translate("CommandLine", "%1 oder %2").arg(namen.mid(0, namen.size() - 1).join(QStringLiteral(", ")), namen.last());
            throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--paper erwartet %1, nicht „%2“.").arg(liste, v)};
        }
        a.Papier = papier->Art;
    }
    // Info needs neither a format nor an orientation, so it stops after the paper.
    if (a.Modus == TModus::Info)
        return a;

    const bool original = parser.isSet(QStringLiteral("original-size"));
    if (original && parser.isSet(QStringLiteral("format")))
        throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--format und --original-size schließen einander aus.")};
    if (!original && !parser.isSet(QStringLiteral("format")))
        throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--format fehlt (%1).").arg(bereichText(einstellung::PagesFormat))};
    // With --original-size the index is OriginalListenIndex. Otherwise it must lie within the
    // range of the PagesFormat setting.
    a.ListenIndex = original ? OriginalListenIndex
                             : ganzeZahl(parser.value(QStringLiteral("format")), QStringLiteral("--format"),
                                         einstellung::PagesFormat);
    if (parser.isSet(QStringLiteral("landscape")) && parser.isSet(QStringLiteral("portrait")))
        throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--landscape und --portrait schließen einander aus.")};
    // When neither option is given, Quer stays empty, and runTiles then derives the orientation
    // from the picture.
    if (parser.isSet(QStringLiteral("landscape"))) a.Quer = true;
    if (parser.isSet(QStringLiteral("portrait"))) a.Quer = false;
    if (a.Modus == TModus::Tiles)
        return a;

    a.Pdf = parser.value(QStringLiteral("pdf"));
    a.Drucker = parser.value(QStringLiteral("printer"));
    if (parser.isSet(QStringLiteral("pdf")) && a.Pdf.isEmpty())
        throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--pdf erwartet einen Dateinamen.")};
    if (parser.isSet(QStringLiteral("printer")) && a.Drucker.isEmpty())
        throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--printer erwartet einen Druckernamen.")};
    if (a.Pdf.isEmpty() == a.Drucker.isEmpty())
        throw EAufrufFehler{QCoreApplication::translate("CommandLine", "Genau eines von --pdf DATEI und --printer NAME ist anzugeben.")};
    if (parser.isSet(QStringLiteral("copies")))
        a.Kopien = ganzeZahl(parser.value(QStringLiteral("copies")), QStringLiteral("--copies"), einstellung::Copies);
    if (parser.isSet(QStringLiteral("margins"))) {
        const QString v = parser.value(QStringLiteral("margins"));
        // Exactly four comma-separated values are required. Each is checked against its own side's
        // range, in the order left, top, right, bottom.
        const QStringList teile = v.split(QLatin1Char(','));
        if (teile.size() != 4)
            throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--margins erwartet vier Werte in mm: links,oben,rechts,unten.")};
        const QString m = QStringLiteral("--margins");
        a.Raender = TRect{ganzeZahl(teile[0], m, einstellung::BorderLeft), ganzeZahl(teile[1], m, einstellung::BorderTop),
                          ganzeZahl(teile[2], m, einstellung::BorderRight),
                          ganzeZahl(teile[3], m, einstellung::BorderBottom)};
    }
    if (parser.isSet(QStringLiteral("glue")) && parser.isSet(QStringLiteral("no-glue")))
        throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--glue und --no-glue schließen einander aus.")};
    if (parser.isSet(QStringLiteral("glue")))
        a.Kleberandbreite = ganzeZahl(parser.value(QStringLiteral("glue")), QStringLiteral("--glue"),
                                      einstellung::GlueBorderWidth);
    // The glue border is on unless --no-glue is given. Its width is set only when --glue is given.
    a.Kleberand = !parser.isSet(QStringLiteral("no-glue"));
    a.Schnittlinien = parser.isSet(QStringLiteral("cut-lines"));
    if (parser.isSet(QStringLiteral("color"))) {
        const QString v = parser.value(QStringLiteral("color"));
        // The anchored pattern must match the whole value, so "FF0000" passes while "#FF0000" and
        // "FF00001" fail. The static expression is compiled only once.
        static const QRegularExpression hex(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{6}")));
        if (!hex.match(v).hasMatch())
            throw EAufrufFehler{QCoreApplication::translate("CommandLine", "--color erwartet sechs Hexadezimalziffern RRGGBB, nicht „%1“.").arg(v)};
        // The '#' is added back in front of the digits for QColor to read.
        a.Farbe = QColor(QLatin1Char('#') + v);
    }
    // The original size's sheet count follows the picture and the paper:
    // checked once the poster is cut.
    if (parser.isSet(QStringLiteral("sheets")))
        a.Teilseiten = parseSheets(parser.value(QStringLiteral("sheets")),
                                   a.ListenIndex == OriginalListenIndex
                                       ? TPoster::MaxOriginalSeiten
                                       : Formattabelle[static_cast<std::size_t>(a.ListenIndex)].Seiten());
    return a;
}

// Each option line is padded on the right to 18 characters, so "--page N" lines up with "--info".
// A longer head pushes its description to the right.
QString usageText()
{
    QString text = QCoreApplication::translate("CommandLine", 
        "Tafelix druckt ein Bild als Poster auf Seiten in DIN A4, DIN A3, Letter oder Legal.\n"
        "\n"
        "Aufruf:\n"
        "  tafelix [BILD]\n"
        "      Öffnet den Assistenten (mit BILD im Dateifeld).\n"
        "  tafelix --info BILD [--paper P] [--page N]\n"
        "  tafelix --tiles BILD --format I [--landscape|--portrait] [--paper P] [--page N]\n"
        "  tafelix --print BILD --format I [--landscape|--portrait] (--pdf DATEI | --printer NAME)\n"
        "          [--paper P] [--page N] [--copies N] [--margins L,O,R,U] [--glue MM | --no-glue] [--cut-lines]\n"
        "          [--color RRGGBB] [--sheets 1,3-5]\n"
        "  tafelix --help | --version\n"
        "      Statt --format I druckt --original-size ein Bild, das seine Größe auf Papier nennt, in\n"
        "      Originalgröße (1:1) auf so vielen Seiten, wie die Druckbereiche brauchen.\n"
        "\n"
        "Optionen:\n");
    // The names of the options and their values, aligned for the longest.
    for (const TOption &o : optionen()) {
        QStringList namen;
        for (const QString &n : o.option.names())
            namen << strichName(n);
        QString kopf = namen.join(QStringLiteral(", "));
        if (!o.option.valueName().isEmpty())
            kopf += QLatin1Char(' ') + o.option.valueName();
        text += QStringLiteral("  %1  %2\n").arg(kopf, -18).arg(o.option.description());
    }
    QStringList formate;
    // Lists every format as "index = name", in index order.
    for (int i = 0; i < FormatAnzahl; ++i)
        formate << QStringLiteral("%1 = %2").arg(i).arg(Formattabelle[static_cast<std::size_t>(i)].Bezeichnung());
    text += QCoreApplication::translate("CommandLine", "\nListenindex I der Formate: %1.").arg(formate.join(QStringLiteral(", ")))
            + QCoreApplication::translate("CommandLine", "\nAuf DIN A3 heißen sie eine DIN-Stufe größer (0 = DIN A3 (eine Seite) ... 7 = "
                             "16m²-Poster), auf Letter und Legal nach Seitenzahl und Postergröße (2 = 4 Seiten "
                             "Letter (43 × 56 cm)).")
            + QCoreApplication::translate("CommandLine", "\n\nHilfe zum Assistenten: %1").arg(QDir::toNativeSeparators(deps::helpDocument()))
            + QCoreApplication::translate("CommandLine", "\n\n"
                             "Fortschritt und Meldungen erscheinen auf stderr. Rückgabewert: 0 erfolgreich,\n"
                             "1 Fehler, 2 falscher Aufruf.\n");
    return text;
}

QString versionText()
{
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(programinfo::ProductName), QString::fromUtf8(programinfo::Version));
}

namespace {

// The paper's entries of the JSON: its key and its name.
void papierAngeben(QJsonObject &obj, const TPapier &p)
{
    obj.insert(QStringLiteral("paper"), p.Kennung());
    obj.insert(QStringLiteral("paperName"), p.Bezeichnung());
    obj.insert(QStringLiteral("paperMm"), QJsonArray{p.KurzMm(), p.LangMm()});
}

// Loads the picture and sets the paper, A4 unless --paper was given. It lists all FormatAnzahl
// formats, plus the original size when the picture has a size on paper, and writes one JSON
// object. It returns 1 when loading fails.
int runInfo(const TAufruf &a)
{
    TPoster poster;
    TStderrProgress progress;
    // Seite is set before loading so that the chosen page of a PDF is the one read.
    poster.Seite = a.Seite;
    if (!laden(poster, a.Bild, progress))
        return 1;
    poster.PapierSetzen(PapierVon(a.Papier.value_or(TPapierart::A4)));
    QJsonArray formate;
    for (int i = 0; i < FormatAnzahl; ++i) {
        const TFormat &f = Formattabelle[static_cast<std::size_t>(i)];
        // A drawing has no dpi: it prints sharp at any size.
        formate.append(QJsonObject{
            {"index", i},
            {"text", f.Bezeichnung(poster.Papier())},
            {"sheets", f.Seiten()},
            {"dpi", poster.IstZeichnung() ? QJsonValue() : QJsonValue(poster.DPI_h(i))},
            {"quality", poster.Qualitaetsbewertung(i)},
        });
        // How large it prints against the picture's own size (the sheets of a PDF file).
        if (poster.HatOriginalgroesse()) {
            // Array elements are values, so a copy is changed and written back. scalePercent is
            // rounded to one decimal place: 123.456 times 10 is 1234.56, which rounds to 1235 and
            // gives 123.5.
            QJsonObject f = formate.last().toObject();
            f.insert(QStringLiteral("scalePercent"),
                     std::round(poster.MassstabProzent(i, StandardQuerformat(poster.BildFormatX(), poster.BildFormatY()))
                                * 10) / 10);
            formate[formate.size() - 1] = f;
        }
    }
    if (poster.HatOriginalgroesse()) {
        QJsonObject f{
            {"index", OriginalListenIndex},
            {"text", OriginalBezeichnung()},
            {"dpi", poster.IstZeichnung() ? QJsonValue() : QJsonValue(poster.DPI_h(OriginalListenIndex))},
            {"quality", poster.Qualitaetsbewertung(OriginalListenIndex)},
            {"scalePercent", 100.0},
        };
        // OriginalSchnitt may throw. The original entry is then still listed, but without columns,
        // rows or sheets.
        try {
            const TPoster::TOriginalSchnitt o =
                poster.OriginalSchnitt(StandardQuerformat(poster.BildFormatX(), poster.BildFormatY()));
            f.insert(QStringLiteral("columns"), o.Spalten);
            f.insert(QStringLiteral("rows"), o.Zeilen);
            f.insert(QStringLiteral("sheets"), o.Spalten * o.Zeilen);
        } catch (const std::exception &) {
            // too large for the sheets: no count
        }
        formate.append(f);
    }
    QJsonObject info{
        {"width", poster.BildFormatX()},
        {"height", poster.BildFormatY()},
        {"fileSize", static_cast<qint64>(poster.Dateigroesse())},
        {"formats", formate},
        {"vector", poster.IstZeichnung()},
    };
    papierAngeben(info, poster.Papier());
    // When Vektor() gives an object, its page count and current page are added. The sizes in mm
    // are added only when MitMass is set, rounded to 0.1 mm.
    if (poster.Vektor()) {
        info.insert(QStringLiteral("pages"), poster.Vektor()->Seiten);
        info.insert(QStringLiteral("page"), poster.Vektor()->Seite);
        if (poster.Vektor()->MitMass) {
            info.insert(QStringLiteral("widthMm"), std::round(poster.Vektor()->GroesseMm().width() * 10) / 10);
            info.insert(QStringLiteral("heightMm"), std::round(poster.Vektor()->GroesseMm().height() * 10) / 10);
        }
    }
    toStdout(info);
    return 0;
}

// Cuts the picture for the chosen format and writes one JSON object with the cut's layout and one
// entry per sheet.
int runTiles(const TAufruf &a)
{
    TPoster poster;
    TStderrProgress progress;
    poster.Seite = a.Seite;
    if (!laden(poster, a.Bild, progress))
        return 1;
    poster.PapierSetzen(PapierVon(a.Papier.value_or(TPapierart::A4)));
    // An explicit --landscape or --portrait wins; otherwise the orientation follows the picture's
    // dimensions.
    const bool quer = a.Quer.value_or(StandardQuerformat(poster.BildFormatX(), poster.BildFormatY()));
    // A non-empty text from Aufteilen is printed even when the cut succeeds. The exit code depends
    // only on aufgeteilt.
    if (const QString f = poster.Aufteilen(ListenIndexZuFormatNummer(a.ListenIndex), quer, &progress); !f.isEmpty())
        toStderr(QCoreApplication::translate("CommandLine", "Fehler: %1").arg(f));
    if (!poster.aufgeteilt)
        return 1; // the message went to stderr
    QJsonArray tiles;
    // index is each sheet's position in Einzelbilder, and source lists its Ausschnitt as left,
    // top, right, bottom.
    for (size_t i = 0; i < poster.Einzelbilder.size(); ++i) {
        const TEinzelbild &t = poster.Einzelbilder[i];
        tiles.append(QJsonObject{
            {"index", static_cast<int>(i)},
            {"source", QJsonArray{t.Ausschnitt.Left, t.Ausschnitt.Top, t.Ausschnitt.Right, t.Ausschnitt.Bottom}},
            {"width", t.Breite},
            {"height", t.Hoehe},
            {"selected", t.Gewaehlt},
            {"right", t.HatRechts},
            {"below", t.HatUnten},
        });
    }
    QJsonObject aufteilung{
        {"format", a.ListenIndex},
        {"formatNumber", ListenIndexZuFormatNummer(a.ListenIndex)},
        {"text", Formattabelle[static_cast<std::size_t>(a.ListenIndex)].Bezeichnung(poster.Papier())},
        {"landscape", quer},
        {"columns", poster.Teilseitenx},
        {"rows", poster.Teilseiteny},
        {"tiles", tiles},
    };
    papierAngeben(aufteilung, poster.Papier());
    toStdout(aufteilung);
    return 0;
}

} // namespace

// ---- progress and messages on stderr ----------------------------------------

void TStderrProgress::ShowOverMain(bool resetPos)
{
    // Forgetting the last tenth makes the next position print again.
    if (resetPos)
        m_lastTenth = -1;
}

void TStderrProgress::MainCaption(const QString &caption)
{
    m_lastTenth = -1;
    toStderr(caption);
}

void TStderrProgress::MainMax(std::int64_t max)
{
    m_max = max;
    m_lastTenth = -1;
}

// A line is printed only when the tenth changes, so each task prints about eleven lines. With a
// max of 200, position 47 gives tenth 2 and prints "23 %". A max of zero or less prints nothing
// and avoids the division.
void TStderrProgress::MainPosition(std::int64_t position)
{
    if (m_max <= 0)
        return;
    const int tenth = static_cast<int>(std::clamp<std::int64_t>(position * 10 / m_max, 0, 10));
    if (tenth != m_lastTenth) {
        m_lastTenth = tenth;
        toStderr(QStringLiteral("  %1 %").arg(position * 100 / m_max));
    }
}

// Stores the dialogs in force and installs this object. The destructor puts them back, so the
// replacement lasts exactly as long as the object.
TStderrDialogs::TStderrDialogs() : m_before(&platform::dialogs()) { platform::setDialogs(this); }
TStderrDialogs::~TStderrDialogs() { platform::setDialogs(m_before); }

// Each message goes to stderr, prefixed "Fehler: " for errors. The default answer for the buttons
// is returned at once, so nothing waits for input.
platform::MsgResult TStderrDialogs::message(const QString &text, platform::MsgIcon icon, platform::MsgButtons buttons,
                                            const QString &)
{
    toStderr(icon == platform::MsgIcon::Error ? QCoreApplication::translate("CommandLine", "Fehler: %1").arg(text) : text);
    return platform::defaultAnswer(buttons);
}

// ---- entry points ----------------------------------------------------------------

std::optional<sprache::TSprache> spracheDesAufrufs(const QStringList &args)
{
    std::optional<sprache::TSprache> s;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == u"--")
            break;
        if (a == u"--language" && i + 1 < args.size())
            s = sprache::AusKuerzel(args.at(++i));
        else if (a.startsWith(u"--language="))
            s = sprache::AusKuerzel(QStringView(a).mid(11));
    }
    return s;
}

// Leading "--language X" or "--language=X" arguments are skipped. Command-line mode is chosen when
// the next argument starts with '-' and is more than "-" alone. "--language en bild.png" opens the
// window, while "--language en --info x" does not, and neither does a trailing bare "--language".
bool isCommandLineMode(int argc, char **argv)
{
    // --language alone still opens the window: the first argument past it decides.
    int i = 1;
    while (i < argc && argv[i]) {
        const QByteArray a(argv[i]);
        if (a == "--language" && i + 1 < argc)
            i += 2;
        else if (a.startsWith("--language="))
            i += 1;
        else
            break;
    }
    return i < argc && argv[i] && argv[i][0] == '-' && argv[i][1] != '\0';
}

int runCommandLineArgs(const QStringList &args)
{
    // The dialogs stay replaced for parsing and for every mode, including runPrint.
    TStderrDialogs dialogs;
    TAufruf a;
    try {
        a = parseArguments(args);
    } catch (const EAufrufFehler &e) {
        return aufrufFehler(e.text);
    }
    switch (a.Modus) {
    case TModus::Help:
        toStdout(usageText().toUtf8());
        return 0;
    case TModus::Version:
        toStdout((versionText() + QLatin1Char('\n')).toUtf8());
        return 0;
    case TModus::Info:
        return runInfo(a);
    case TModus::Tiles:
        return runTiles(a);
    case TModus::Print:
        return runPrint(a);
    case TModus::Fenster:
        break;
    }
    // This is reached when the arguments name no mode, so a call with only a picture, made here,
    // is a wrong call with code 2.
    return aufrufFehler(QCoreApplication::translate("CommandLine", "Ohne --info, --tiles oder --print öffnet Tafelix den Assistenten."));
}

// Prepares a window-less QApplication with the program's names and the chosen language, then hands
// the arguments, without the program name, to runCommandLineArgs.
int runCommandLine(int argc, char **argv)
{
    // No window: without a chosen platform the offscreen one serves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(programinfo::ProductName));
    QApplication::setOrganizationName(QString::fromUtf8(programinfo::Vendor));
    QApplication::setApplicationVersion(QString::fromUtf8(programinfo::Version));
    QStringList args = QApplication::arguments();
    args.removeFirst();
    // A wrong --language is told in the system's language.
    sprache::Setzen(spracheDesAufrufs(args).value_or(sprache::AusSystem()));
    return runCommandLineArgs(args);
}

} // namespace wizard
