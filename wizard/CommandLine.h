#pragma once

#include "i18n/Sprache.h"
#include "platform/DialogService.h"
#include "poster/Einstellungen.h"
#include "poster/Einzelbild.h"
#include "vxlib/progress/ProgressSink.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TPoster;

namespace wizard {

// The program's arguments, read by one option list for every mode:
//   tafelix [BILD]                 the wizard, with BILD in the file box
//   tafelix --info BILD [--paper P] [--page N]  size and the eight formats as JSON
//   tafelix --tiles BILD (--format I | --original-size) [--landscape|--portrait] [--paper P] [--page N]
//   tafelix --print BILD (--format I | --original-size) ... (--pdf DATEI | --printer NAME) [--paper P] [--page N]
//   tafelix --help | --version
// JSON goes to stdout, progress and messages to stderr. Exit codes: 0 done,
// 1 failure, 2 usage error.

enum class TModus { Fenster, Info, Tiles, Print, Help, Version };

struct TAufruf {
    TModus Modus = TModus::Fenster;
    QString Bild;
    int ListenIndex = -1;            // --format: position in the size list, 0..7
    std::optional<bool> Quer;        // unset: from the picture
    std::optional<TPapierart> Papier; // unset: A4, or the printer's own paper for --printer
    QString Pdf;
    QString Drucker;
    int Kopien = einstellung::Copies.Vorgabe;
    std::optional<TRect> Raender;    // mm
    bool Kleberand = einstellung::PrintGlueBorder.VorgabeSchalter();
    int Kleberandbreite = einstellung::GlueBorderWidth.Vorgabe; // mm
    bool Schnittlinien = false;      // only with --cut-lines
    QColor Farbe = TColorToQColor(einstellung::HelpLinesColor.VorgabeFarbe());
    QList<int> Teilseiten;           // --sheets "1,3-5": sheet numbers from 1, ascending; empty: all
    int Seite = 1;                   // --page: the page of a PDF, from 1
    std::optional<sprache::TSprache> Sprache; // --language: unset, the setting's or the system's
};

// A mistake in the arguments; the text is in the language in force.
struct EAufrufFehler {
    QString text;
};

// args without the program name. Throws EAufrufFehler.
TAufruf parseArguments(const QStringList &args);

// "1,3-5" -> 1, 3, 4, 5: sheet numbers of a poster of n sheets. Throws EAufrufFehler.
QList<int> parseSheets(const QString &text, int n);

// The whole help (--help), written from the option list.
QString usageText();
// The language the arguments ask for with --language (the last one named);
// nothing when they name none or one that is no language of the program.
std::optional<sprache::TSprache> spracheDesAufrufs(const QStringList &args);
QString versionText();

// The first argument is an option: run the command line, not the wizard.
bool isCommandLineMode(int argc, char **argv);

// Creates the (offscreen) application and runs the mode the arguments name.
int runCommandLine(int argc, char **argv);

// The same for an application that already runs; args without the program name.
int runCommandLineArgs(const QStringList &args);

// One line to stderr: the text as UTF-8 and a line feed, flushed at once.
void toStderr(const QString &text);
// A usage mistake: its text and where help is, on stderr; the exit code 2.
int aufrufFehler(const QString &text);

// Progress of loading, cutting and printing as lines on stderr: each new
// caption, then every tenth of the bar.
class TStderrProgress final : public TProgressSink {
public:
    void ShowOverMain(bool resetPos) override;
    void Close() override {}
    void MainCaption(const QString &caption) override;
    void MainMax(std::int64_t max) override;
    void MainPosition(std::int64_t position) override;
    void SetCancelOffered(bool) override {}
    bool Cancelled() const override { return false; }

private:
    std::int64_t m_max = 0;
    int m_lastTenth = -1;
};

// Message boxes of the engine as lines on stderr, answered as if closed.
// Installs itself for its lifetime and counts what it showed.
class TStderrDialogs final : public platform::DialogService {
public:
    TStderrDialogs();
    ~TStderrDialogs() override;
    platform::MsgResult message(const QString &text, platform::MsgIcon icon,
                                platform::MsgButtons buttons, const QString &caption) override;
private:
    platform::DialogService *m_before;
};

// The load of every mode: the wizard's message on failure.
void ladeFehler(const QString &datei, const QString &grund);
// PruefenBeimDrucken: a JPEG's full check runs beside the cut and the
// print, which waits for it before it writes or sends anything.
bool laden(TPoster &poster, const QString &datei, TProgressSink &progress, bool PruefenBeimDrucken = false);

// The print run of --print.
int runPrint(const TAufruf &a);

} // namespace wizard
