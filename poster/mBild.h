#pragma once

#include "poster/BildSpeicher.h"
#include "poster/Einzelbild.h"
#include "poster/Formate.h"
#include "poster/Vektorbild.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class TPrinterSettings;
struct TDruckEinstellungen;
struct TDruckAusgang;
class TProgressSink;

// One shape of the printer-page diagram (sheet, printable area, glue strips),
// plain geometry in the pixels of the widget that draws it.
struct TDiagrammForm {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    QColor Fuellfarbe = Qt::white;             // brush
    QColor Randfarbe = Qt::black;              // pen
    Qt::PenStyle Randstil = Qt::SolidLine;     // Qt::NoPen: no outline
};

// The label "Druckfläche bei DIN A4" (or the paper chosen) inside the
// printable area. Width and Height are the label's text extent, set by the
// widget before the layout.
struct TDiagrammText {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    QString Text = QStringLiteral("Druckfläche bei DIN A4");
};

// The poster model: the picture, its preview, the chosen output format and
// paper and the division into sheets of that paper with their previews. No window of its own: the
// progress goes to the caller's sink, and failures come back to the caller
// (an exception, a result, a text), which tells the user its own way.
class TPoster {
public:
    TPoster();
    // Without the printer settings until PrinterINIT: asking the print
    // system for its printers takes a while the command line can use.
    struct TDruckerSpaeter {};
    explicit TPoster(TDruckerSpaeter);
    ~TPoster();
    TPoster(const TPoster &) = delete;
    TPoster &operator=(const TPoster &) = delete;

    // Fields, in the order the wizard and the tile printer know them.
    TEinzelbildListe Einzelbilder;           // tiles of the last Aufteilen
    bool aufgeteilt = false;                 // Einzelbilder match picture, format and orientation
    std::int32_t Teilseitenx = 0;            // sheet columns of the current format
    std::int32_t Teilseiteny = 0;            // sheet rows of the current format
    std::unique_ptr<TPrinterSettings> PrSet; // the tile printer
    TProgressSink *FProgressDlg = nullptr;   // progress of the load in progress; not owned
    std::int32_t FormatNummer = 0;           // format number (2..9) of the last Aufteilen
    std::int32_t BildGrX = 0;                // picture width in the poster's frame
    std::int32_t BildGrY = 0;                // picture height in the poster's frame
    std::int64_t Dateigr = 0;                // file size in bytes, -1 if unknown
    bool gedreht = false;                    // format number of the last Aufteilen is odd
    bool Querformat = false;                 // last Aufteilen laid the poster out in landscape
    TPapierart PapierArt = TPapierart::A4;   // the paper chosen for the sheets
    TPapierart AufteilPapier = TPapierart::A4; // the paper of the last Aufteilen
    bool OhneVorschauen = false;             // Aufteilen leaves the sheet previews out (command line)
    int Seite = 1; // the page of a PDF the next load takes, from 1
    // The print settings a poster at its original size is cut for: its
    // sheets follow the printer, its paper, the margins and glue strips.
    // Unset: the PDF file's sheets with the default glue strips.
    std::function<TDruckEinstellungen()> Blatteinstellungen;

    // The picture in the form it is held in, its preview for the format
    // page and the file's data a print may pass on. A large JPEG is not
    // decoded in full at load: the previews come from a decode at a
    // fraction of each side until something needs every pixel
    // (BildVollstaendigLaden).
    const TBildSpeicher &Bild() const { return m_Bild; }
    // Takes a picture that comes from no file (tests, measurements); the
    // frame (BildGrX, BildGrY) follows it.
    void BildSetzen(QImage Bild);
    // Prints draw the decoded picture from now on, never the file's data.
    void QuelleVerwerfen() { m_Bild.QuelleVerwerfen(); }
    // A drawing (PDF page, SVG, metafile): the form the print carries
    // instead of the picture's pixels; empty for a raster picture.
    const std::shared_ptr<const TVektorbild> &Vektor() const { return m_Bild.Vektor(); }

    void PrinterINIT();

    // Loads a picture file. Throws EPosterError (German message) when the
    // file cannot be read; the model is then unchanged. A JPEG larger than
    // VollMaximal pixels is checked in full but decoded only as far as the
    // format page's preview needs.
    void Bildladen(const QString &Datei, TProgressSink *ProgressDlg);
    static constexpr qint64 VollMaximal = 16'000'000;
    // What the command line needs of a picture file: a JPEG is checked in
    // full but its pixels are not kept (its size is known), everything
    // else is loaded. No preview. Throws like Bildladen.
    // ImHintergrund: a JPEG whose header reads well is checked on a second
    // thread while the sheets are cut and printed; the print waits for the
    // check before it writes its file or sends its job (PruefungAbwarten).
    void Bildpruefen(const QString &Datei, TProgressSink *ProgressDlg, bool ImHintergrund = false);
    // Waits for a check Bildpruefen left running; throws its EPosterError.
    void PruefungAbwarten(TProgressSink *ProgressDlg);
    // Waits until the finer preview source a load prepares is ready (a cut
    // waits by itself; this is for measuring the cut alone).
    void VorbereitungAbwarten();
    // Decodes every pixel a Bildpruefen or a large JPEG's load left out.
    // Throws like Bildladen.
    void BildVollstaendigLaden(TProgressSink *ProgressDlg);
    void Vorschauerzeugen();
    // Format: format number 2..9. Answers empty when cut; on failure the
    // German text the front end shows, and aufgeteilt stays False.
    QString Aufteilen(int Format, bool Quer, TProgressSink *ProgressDlg);
    void Teilbilderfreiegen();
    void Teilseitenausrechnen(int Format);

    // The paper chosen; resolution, rating, the next cut and the diagram
    // follow it. Another paper marks the tiles as out of date, unless both
    // are DIN papers (the same sheets in the same proportions).
    const TPapier &Papier() const { return PapierVon(PapierArt); }
    void PapierSetzen(const TPapier &P);

    // Format: list index 0..7, or OriginalListenIndex. The poster's size on
    // the chosen paper counts.
    int DPI_h(int Format);
    QString Qualitaetsbewertung(int Format);
    // The picture is a drawing: it prints sharp at any size, and the
    // format page shows "Vektorgrafik" instead of its dpi. A PDF page that
    // is one embedded picture is no drawing: its pixels are rated.
    bool IstZeichnung() const { return Vektor() && Vektor()->IstZeichnung(); }
    static QString VektorgrafikText();
    // Every word Qualitaetsbewertung can give, for the room it needs.
    static QStringList Bewertungen();

    // ---- the original size ("Originalgröße (1:1)", OriginalFormatNummer)
    // The picture says its size on paper, so the entry is offered.
    bool HatOriginalgroesse() const { return Vektor() && Vektor()->MitMass; }
    // 0.1 mm on paper per picture pixel at the original size.
    double OriginalMassstab() const;
    // A cut at the original size: the picture pixels one sheet holds in the
    // poster's frame, and the grid. Each sheet adds its usable area (the
    // printable area less margins and glue strip), in whole pixels.
    struct TOriginalSchnitt {
        std::int64_t tw = 0, th = 0;
        int Spalten = 0, Zeilen = 0;
        bool operator==(const TOriginalSchnitt &) const = default;
    };
    static constexpr int MaxOriginalSeiten = 1000;
    // Throws EPosterError (no size on paper, no room on the sheet, too many
    // sheets). A printer that cannot be asked lends the PDF file's sheets
    // meanwhile; the print cuts again for its own.
    TOriginalSchnitt OriginalSchnitt(bool Quer);
    // How large the table format ListenIndex prints the picture, in percent
    // of its original size, with the sheet settings; 0 without one.
    double MassstabProzent(int ListenIndex, bool Quer);
    // The table entry whose poster has the picture's own DIN size (within
    // 1 %), or -1: a DIN A0 page and "DIN A0 (16 Seiten, 1m²-Poster)".
    int DinEintragDesOriginals() const;
    // After a change of the print settings: a poster cut at the original
    // size whose sheets no longer fit them is cut again, its selection kept
    // while the grid stays. True when it was cut again.
    bool OriginalAnpassen(const TDruckEinstellungen &Einstellungen, TProgressSink *ProgressDlg);
    int DPI_v(int Format) const;

    // The picture's size, also while only its file was checked.
    QSize Bildgroesse() const { return m_Bild.Groesse(); }
    int BildFormatX() const { return Bildgroesse().width(); }
    int BildFormatY() const { return Bildgroesse().height(); }
    std::int64_t Dateigroesse() const { return Dateigr; }
    QString Dateiname() const { return m_Bild.Datei(); }
    bool IstQuerformat() const { return Querformat; }
    int WelchesFormat() const { return FormatNummer; }
    int Gesamtseiten() const;

    // Lays out the printer-page diagram. R1..R4: unprintable margins left,
    // top, right, bottom in mm; KlebeRanddicke: glue width in mm. Papier
    // stands for a sheet of the chosen paper (210 x 297 mm for A4).
    void Druckrandanzeigen(int R1, int R2, int R3, int R4, int KlebeRanddicke,
                           const TDiagrammForm &Papier, TDiagrammForm &DrFlae,
                           TDiagrammForm &Rrechts, TDiagrammForm &Runten,
                           TDiagrammForm &KlebRandMiddle, TDiagrammText &AlDruckflaeche,
                           const QColor &Rand, bool Aktiv, bool Ra, bool Kleberand) const;

    // Prints the selected sheets of the last Aufteilen through PrSet with the
    // poster's own format, orientation and sheet grid. Errors while choosing
    // the printer or starting the job are thrown (platform::EPrintError),
    // and so is a PDF target that is the loaded picture file itself; a
    // picture that cannot be decoded again throws EPosterError. Failures
    // while drawing come back in the result for the front end to show.
    TDruckAusgang Drucken(const TDruckEinstellungen &Einstellungen, TProgressSink &Fortschritt);
    // The German refusal when Ziel (a PDF to write) is the loaded picture
    // file, through any name or link; empty when it may be written.
    QString PdfZielVerboten(const QString &Ziel) const;

    // A quarter turn clockwise of the picture; prints show it turned from then on.
    void Bilddrehen90();
    void Bilddrehenvirtuell();

    static constexpr int VorschauBreite = 182; // tile preview, upright, on DIN paper
    static constexpr int VorschauHoehe = 259;
    // The tile preview of a paper, upright: 182 x 259 on DIN paper, else
    // the paper's proportions within that box.
    static QSize VorschauGroesse(const TPapier &P);
    // The diagram's caption: "Druckfläche bei DIN A4", "Druckfläche bei Letter".
    static QString DruckflaecheText(const TPapier &P);

private:
    QString aufteilen(int Format, bool Quer, TProgressSink *ProgressDlg, const TDruckEinstellungen *Blatt);
    TOriginalSchnitt originalSchnitt(bool Quer, const TDruckEinstellungen &Blatt);
    TDruckEinstellungen blatteinstellungen() const;
    TOriginalSchnitt m_OriginalSchnitt; // of the last cut at the original size
    static QImage VorschauVon(const QImage &Quelle, QSize Voll);
    static double VorschauDichte(QSize Voll);
    // Sheet width and height in frame pixels for a frame of X x Y pixels
    // and a poster of height / width Verhaeltnis.
    static std::pair<std::int64_t, std::int64_t> Blattgroesse(std::int64_t X, std::int64_t Y, int Spalten, int Zeilen,
                                                              long double Verhaeltnis);
    // Preview pixels per picture pixel of the sheet previews of a cut
    // (format number 2..9) on a paper, and what the preview source must have
    // of the picture along each side for them.
    static long double VorschauMassstab(QSize Groesse, int Format, bool Quer, const TPapier &P);
    static double VorschauDichte(QSize Groesse, int Format, bool Quer, const TPapier &P);
    // Long side / short side of a paper; sqrt(2) for the DIN series.
    static long double Seitenverhaeltnis(const TPapier &P);
    // After the picture changed: its frame and the file's size follow it.
    void Angenommen();
    // The finest divisor any cut of a picture of this size asks of its
    // preview source, below Teiler: what a load at 1/Teiler prepares on a
    // second thread while the format page is looked at. A full decode
    // stays with the cut that needs it (Qt's reader is not for a second thread).
    static int VorbereitungsTeiler(QSize Groesse, int Teiler);
    // The picture the sheet previews are drawn from, with at least Dichte
    // of the full picture's pixels along each side; decoded again finer
    // when the one at hand is too coarse. Throws like Bildladen.
    const QImage &VorschauQuelle(double Dichte, TProgressSink *ProgressDlg);

    TBildSpeicher m_Bild;
};
