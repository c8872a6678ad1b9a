#pragma once

#include "poster/Einstellungen.h"
#include "poster/Einzelbild.h"
#include "poster/TileLayout.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TProgressSink;
struct TBildQuelle;
struct TVektorbild;
class TBandLeser;
namespace platform { class TPrinter; }

// Neighbour directions of a sheet; only rechts and unten are asked for.
enum class TRichtung { oben, rechts, unten, links };

// What the user reads when drawing a job fails for a reason the printer
// does not name.
inline constexpr char kDruckFehler[] = QT_TRANSLATE_NOOP(
    "Poster", "Fehler beim Druckvorgang: Der Drucker ist evtl. nicht bereit. Bitte versuchen Sie es erneut.");

// How a print run ended. The caller needs it to tell the user (and the
// command line its exit code) whether anything reached the printer.
enum class TDruckErgebnis {
    Gedruckt,     // the job was handed to the printer / the PDF file written
    Abgebrochen,  // cancelled by the user (or nothing to print): nothing printed
    Fehler        // a failure the user is to be told of; pages before it are printed
};

// The user's choices for one print of a cut poster: the same for the
// window's "Drucken" and the command line's --print.
struct TDruckEinstellungen {
    int Drucker = -1;                  // index into TPrinter::Printers(); -1: the default printer
    QString PdfDatei;                  // target when Drucker is TPrinter::PdfIndex()
    int Kopien = einstellung::Copies.Vorgabe;
    TRect Raender;                     // extra margins, mm (Left, Top, Right, Bottom)
    bool Randberuecksichtigen = false; // the extra margins count
    bool Schnittlinien = false;        // dashed cut lines
    QColor Farbe = TColorToQColor(einstellung::HelpLinesColor.VorgabeFarbe()); // cut lines, glue strips and their labels
    bool Kleberaender = einstellung::PrintGlueBorder.VorgabeSchalter();
    int Kleberandbreite = einstellung::GlueBorderWidth.Vorgabe; // mm
};

// What one print draws: the sheets of a cut and the picture they show.
struct TDruckVorlage {
    const TEinzelbildListe &Druckdaten;
    // The decoded picture; may be null when Durchreichen is set (the
    // command line decodes nothing then).
    const QImage &Bild;
    bool Quer = false;        // the poster is laid out in landscape
    int Druckformat = 0;      // format number 2..9
    std::int32_t TeilseitenX = 0;
    std::int32_t TeilseitenY = 0;
    // The JPEG or PNG file whose compressed data the job carries as they
    // are instead of drawing Bild; the caller decides with Durchreichen().
    const TBildQuelle *Durchreichen = nullptr;
    // The paper the sheets were cut for: the pages' size and the paper the
    // printer is asked for.
    TPapierart Papier = TPapierart::A4;
    // The picture came without loss (PNG, TIFF, a drawing, ...): its sheets
    // are stored Flate-compressed, not as JPEG.
    bool Verlustfrei = false;
    // A drawing (PDF page, SVG, metafile) whose form the job carries
    // instead of Bild's pixels; the sheets still count in Bild's pixels.
    std::shared_ptr<const TVektorbild> Vektor = nullptr;
    // The picture's size in pixels when Bild is null (a drawing checked only).
    QSize Bildpunkte = {};
    // 0.1 mm per picture pixel on every page instead of the scale that
    // fits tile 0 (a poster at the picture's own size); its first printed
    // page carries the scale check.
    double Massstab = 0;
    // The picture read from its file one band of sheet rows at a time
    // instead of Bild (null then): each sheet keeps only its compressed part.
    TBandLeser *Baender = nullptr;
};

// One thing the user is to read about a print run.
struct TDruckMeldung {
    QString Text;
    bool Fehler = true; // a failure; else a notice
};

// How a print run ended and what the user is to read about it, in order.
struct TDruckAusgang {
    TDruckErgebnis Ergebnis = TDruckErgebnis::Abgebrochen;
    std::vector<TDruckMeldung> Meldungen;
};

// Prints the poster's tiles, one page per selected sheet, and answers how
// wide the printer's unprintable margins are.
//
// The printer number Drucker indexes platform::TPrinter::Printers(): the
// installed printers first (the system's order), then one entry for a PDF
// file (TPrinter::PdfIndex(); the file name is set with
// TPrinter::SetPdfFileName before printing). -1 selects the system's default
// printer.
class TPrinterSettings {
public:
    // Without an argument the application's printer object is used.
    explicit TPrinterSettings(platform::TPrinter *pPr = nullptr);

    platform::TPrinter *Pr = nullptr; // not owned

    void DruckerSetzen(int Drucker);
    // The paper whose margins DrRand1mm..DrRand4mm read (A4 until set).
    void PapierSetzen(const TPapier &Papier);

    // Unprintable margins of the current printer, whole mm (left, top, right, bottom).
    int DrRand1mm() const;
    int DrRand2mm() const;
    int DrRand3mm() const;
    int DrRand4mm() const;

    // The neighbour of tile Aktuell in direction Richtung exists and shows nothing.
    bool IstGrenzseiteleer(int Aktuell, int Tx, int Ty, const TEinzelbildListe &Daten,
                           TRichtung Richtung) const;

    // Prints the sheets of Vorlage with Gewaehlt as Einstellungen say (the
    // printer, its PDF file, copies, margins, lines, glue strips). Errors
    // while selecting the printer or beginning the job are thrown
    // (platform::EPrintError); errors while drawing end the job and come
    // back in the result with the text the user is to read: the engine
    // shows nothing itself, each front end tells the user its own way.
    // VorAbschluss runs before the file is written or the job sent; what it
    // throws aborts the job and reaches the caller.
    TDruckAusgang Drucken(const TDruckEinstellungen &Einstellungen, const TDruckVorlage &Vorlage,
                          TProgressSink &Fortschritt, const std::function<void()> &VorAbschluss = {});

    // The usable area of one sheet on a paper in 0.1 mm (width x height as
    // the sheet lies on the page): the printer's printable area less the
    // extra margins, the glue strips and the cut lines' room, as Drucken
    // lays out the pages of format Druckformat (2..9) in orientation Quer.
    // Empty when the margins leave no room. Throws platform::EPrintError
    // when the printer cannot be chosen.
    QSize Nutzflaeche(const TDruckEinstellungen &Einstellungen, const TPapier &Papier, int Druckformat, bool Quer);

    // Whether a print of this picture passes the file's compressed data on:
    // the one place that chooses between the two ways of drawing the pages.
    // Pdf: the job goes into a PDF file (else to a printer).
    static bool Durchreichen(const TBildQuelle *Quelle, QSize Bild, bool Pdf, const TEinzelbildListe &Druckdaten);
};
