#include "wizard/CommandLine.h"

#include "poster/PictureLoader.h"
#include "poster/mBild.h"
#include "wizard/CommandLinePrint.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <exception>

namespace wizard {

void toStderr(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

namespace {

void toStdout(const QJsonObject &obj)
{
    const QByteArray json = QJsonDocument(obj).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    std::fflush(stdout);
}

int usageError(const QString &text)
{
    toStderr(text);
    toStderr(QStringLiteral("Aufruf: siehe tafelix --help"));
    return 2;
}

// Loads the picture as the wizard does and reports a failure in its words.
bool laden(TPoster &poster, const QString &datei, TProgressDlg &progress)
{
    try {
        poster.Bildladen(datei, &progress);
        return true;
    } catch (const EVxError &e) {
        toStderr(QStringLiteral("Fehler beim Laden der Datei \"%1\". %2").arg(datei, e.message()));
    } catch (const std::exception &e) {
        toStderr(QStringLiteral("Fehler beim Laden der Datei \"%1\". %2").arg(datei, QString::fromLocal8Bit(e.what())));
    }
    return false;
}

struct Optionen {
    QString bild;
    int format = -1;
    int quer = -1; // -1: from the picture, 0 portrait, 1 landscape
};

// Parses PICTURE and, where allowed, --format I, --landscape, --portrait.
// Returns an error text, empty when fine.
QString parse(const QStringList &args, bool mitFormat, Optionen &o)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (mitFormat && a == u"--format") {
            if (i + 1 >= args.size())
                return QStringLiteral("--format verlangt eine Zahl von 0 bis 7.");
            bool ok = false;
            o.format = args[++i].toInt(&ok);
            if (!ok || o.format < 0 || o.format >= TPoster::FormatAnzahl)
                return QStringLiteral("--format verlangt eine Zahl von 0 bis 7, nicht \"%1\".").arg(args[i]);
        } else if (mitFormat && (a == u"--landscape" || a == u"--portrait")) {
            const int q = a == u"--landscape" ? 1 : 0;
            if (o.quer != -1 && o.quer != q)
                return QStringLiteral("--landscape und --portrait schließen einander aus.");
            o.quer = q;
        } else if (a.startsWith(u"--")) {
            return QStringLiteral("Unbekannte Option \"%1\".").arg(a);
        } else if (o.bild.isEmpty()) {
            o.bild = a;
        } else {
            return QStringLiteral("Nur eine Bilddatei erlaubt: \"%1\".").arg(a);
        }
    }
    if (o.bild.isEmpty())
        return QStringLiteral("Die Bilddatei fehlt.");
    if (mitFormat && o.format < 0)
        return QStringLiteral("--format fehlt (0 bis 7).");
    return QString();
}

int runInfo(const QStringList &args)
{
    Optionen o;
    if (const QString fehler = parse(args, false, o); !fehler.isEmpty())
        return usageError(fehler);
    TPoster poster;
    TStderrProgress progress;
    if (!laden(poster, o.bild, progress))
        return 1;
    QJsonArray formate;
    for (int i = 0; i < TPoster::FormatAnzahl; ++i) {
        const int dpi = poster.DPI_h(i); // also sets the sheet counts of format i
        formate.append(QJsonObject{
            {"index", i},
            {"text", TPoster::FormatText(i)},
            {"sheets", poster.Teilseitenx * poster.Teilseiteny},
            {"dpi", dpi},
            {"quality", poster.Qualitaetsbewertung(i)},
        });
    }
    toStdout(QJsonObject{
        {"width", poster.BildFormatX()},
        {"height", poster.BildFormatY()},
        {"fileSize", static_cast<qint64>(poster.Dateigroesse())},
        {"formats", formate},
    });
    return 0;
}

int runTiles(const QStringList &args)
{
    Optionen o;
    if (const QString fehler = parse(args, true, o); !fehler.isEmpty())
        return usageError(fehler);
    TPoster poster;
    TStderrProgress progress;
    if (!laden(poster, o.bild, progress))
        return 1;
    // As the wizard: upright when the picture is taller than wide, else landscape.
    bool quer = o.quer == 1;
    if (o.quer == -1) {
        const int w = poster.BildFormatX();
        const int h = poster.BildFormatY();
        quer = !(w > 0 && static_cast<double>(h) / w > 1);
    }
    poster.Aufteilen(o.format + 2, quer, &progress);
    if (!poster.aufgeteilt)
        return 1; // the message went to stderr
    QJsonArray tiles;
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
    toStdout(QJsonObject{
        {"format", o.format},
        {"formatNumber", o.format + 2},
        {"landscape", quer},
        {"columns", poster.Teilseitenx},
        {"rows", poster.Teilseiteny},
        {"tiles", tiles},
    });
    return 0;
}

} // namespace

// ---- progress and messages on stderr ----------------------------------------

void TStderrProgress::Show(QWidget *, bool resetPos)
{
    m_shown = true;
    FCancel = false;
    if (resetPos)
        m_lastTenth = -1;
}

void TStderrProgress::ShowOverMain(bool resetPos) { Show(nullptr, resetPos); }

void TStderrProgress::Close() { m_shown = false; }

void TStderrProgress::MainCaption(const QString &caption)
{
    TProgressDlg::MainCaption(caption);
    m_lastTenth = -1;
    toStderr(caption);
}

void TStderrProgress::MainMax(std::int64_t max)
{
    TProgressDlg::MainMax(max);
    m_max = max;
    m_lastTenth = -1;
}

void TStderrProgress::MainPosition(std::int64_t position)
{
    TProgressDlg::MainPosition(position);
    if (m_max <= 0)
        return;
    const int tenth = static_cast<int>(std::clamp<std::int64_t>(position * 10 / m_max, 0, 10));
    if (tenth != m_lastTenth) {
        m_lastTenth = tenth;
        toStderr(QStringLiteral("  %1 %").arg(position * 100 / m_max));
    }
}

TStderrDialogs::TStderrDialogs() : m_before(&platform::dialogs()) { platform::setDialogs(this); }
TStderrDialogs::~TStderrDialogs() { platform::setDialogs(m_before); }

platform::MsgResult TStderrDialogs::message(const QString &text, platform::MsgIcon icon, platform::MsgButtons buttons,
                                            const QString &)
{
    ++m_count;
    toStderr(icon == platform::MsgIcon::Error ? QStringLiteral("Fehler: ") + text : text);
    return platform::defaultAnswer(buttons);
}

// ---- entry points ----------------------------------------------------------------

QString usageText()
{
    QString text = QStringLiteral(
        "Tafelix druckt ein Bild als Poster auf DIN-A4-Seiten.\n"
        "\n"
        "Aufruf:\n"
        "  tafelix [BILD]\n"
        "      Öffnet den Assistenten (mit BILD im Dateifeld).\n"
        "  tafelix --info BILD\n"
        "      Gibt Größe des Bildes und für jedes der 8 Formate Seitenzahl, Auflösung (dpi)\n"
        "      und Qualität als JSON aus.\n"
        "  tafelix --tiles BILD --format I [--landscape|--portrait]\n"
        "      Teilt das Bild für Format I (0 = DIN A4 ... 7 = 8m²-Poster) auf und gibt die\n"
        "      Teilseiten als JSON aus. Ohne Angabe folgt die Ausrichtung dem Bild\n"
        "      (Hochformat, wenn es höher als breit ist).\n"
        "  tafelix --print BILD --format I [--landscape|--portrait] (--pdf DATEI | --printer NAME)\n"
        "          [--copies N] [--margins L,T,R,B] [--glue MM | --no-glue] [--cut-lines]\n"
        "          [--color RRGGBB] [--sheets 1,3-5]\n"
        "      Druckt das Poster auf einen Drucker oder in eine PDF-Datei: Kopien je Seite,\n"
        "      zusätzliche Ränder in mm (links, oben, rechts, unten), Kleberänder in mm oder\n"
        "      keine, Schnittlinien, Farbe von Schnittlinien und Klebestreifen, Auswahl der\n"
        "      Teilseiten (Nummern ab 1).\n"
        "  tafelix --help\n"
        "      Zeigt diese Hilfe.\n"
        "\n"
        "Formate I: ");
    QStringList formate;
    for (int i = 0; i < TPoster::FormatAnzahl; ++i)
        formate << QStringLiteral("%1 = %2").arg(i).arg(TPoster::FormatText(i));
    text += formate.join(QStringLiteral(", ")) + QStringLiteral(".\n"
        "\n"
        "Fortschritt und Meldungen erscheinen auf stderr. Rückgabewert: 0 erfolgreich,\n"
        "1 Fehler, 2 falscher Aufruf.\n");
    return text;
}

bool isCommandLineMode(int argc, char **argv)
{
    return argc > 1 && argv[1] && argv[1][0] == '-' && argv[1][1] != '\0';
}

int runCommandLineArgs(const QStringList &args)
{
    TStderrDialogs dialogs;

    const QString modus = args.value(0);
    if (modus == u"--help" || modus == u"-h") {
        const QByteArray text = usageText().toUtf8();
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
        return 0;
    }
    if (modus == u"--info")
        return runInfo(args);
    if (modus == u"--tiles")
        return runTiles(args);
    if (modus == u"--print")
        return runPrintCommand(args);
    return usageError(QStringLiteral("Unbekannte Option \"%1\".").arg(modus));
}

int runCommandLine(int argc, char **argv)
{
    // No window: without a chosen platform the offscreen one serves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tafelix"));
    QApplication::setOrganizationName(QStringLiteral("Lumora"));
    QStringList args = QApplication::arguments();
    args.removeFirst();
    return runCommandLineArgs(args);
}

} // namespace wizard
