#pragma once

#include "poster/Einzelbild.h"
#include "vxlib/progress/ProgressSink.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;

// Tiles as the poster model cuts them (picture W x H, format number 2..9),
// cut by the model itself.
TEinzelbildListe TestKacheln(int W, int H, int Format, bool Quer, int *Tx = nullptr, int *Ty = nullptr);
Record_Kleberand TestKleberand(int Dicke, bool Randan, int Format);
class TPrinterSettings;
struct TDruckAusgang;
enum class TDruckErgebnis;

// Prints Kacheln of Bild through Ps with the settings given one by one.
TDruckAusgang TestDrucken(TPrinterSettings &Ps, int Drucker, int Kopien, const TEinzelbildListe &Kacheln,
                          const QImage &Bild, const TRect &Raender, bool Rand, bool Zeichnen, bool Quer, int Format,
                          const QColor &Farbe, const Record_Kleberand &Kleb, TProgressSink &Progress);
// Tells the user a print's messages the way the window does (message
// boxes through the dialog service) and gives how it ended.
TDruckErgebnis Gezeigt(const TDruckAusgang &Ausgang);

// A picture in one flat colour.
QImage TestBild(int W, int H, QColor Farbe = QColor(220, 30, 30));

// A PDF written with QPdfWriter: one page per size (points), each drawn by
// Zeichnen in points with y downward from the page's top-left corner.
void TestPdfSchreiben(const QString &Pfad, const std::vector<QSizeF> &SeitenPt,
                      const std::function<void(QPainter &, int Seite, QSizeF Pt)> &Zeichnen);

// Progress without a window that records what the printer told it and can
// play the user pressing "Abbrechen" once the bar reaches a position.
class TestProgress : public TProgressSink {
public:
    std::int64_t abbrechenBei = -1;
    std::vector<std::int64_t> positionen;
    int gezeigt = 0;
    int geschlossen = 0;
    bool knopfBeimZeigen = false;
    bool knopf = false;
    bool FCancel = false;
    bool sichtbar = false;
    QString caption;
    std::int64_t max = 0;
    void ShowOverMain(bool) override
    {
        ++gezeigt;
        sichtbar = true;
        FCancel = false;
        knopfBeimZeigen = knopf;
    }
    void Close() override
    {
        ++geschlossen;
        sichtbar = false;
    }
    bool Visible() const { return sichtbar; }
    void MainCaption(const QString &c) override { caption = c; }
    void MainMax(std::int64_t m) override { max = m; }
    void MainPosition(std::int64_t p) override
    {
        positionen.push_back(p);
        if (abbrechenBei >= 0 && p >= abbrechenBei) FCancel = true;
    }
    void SetCancelOffered(bool offered) override { knopf = offered; }
    bool Cancelled() const override { return FCancel; }
};

// poppler-utils on a PDF file.
struct PdfWort {
    int seite = 0;   // 1-based
    QString text;
    QRectF box;      // points, y downward from the page's top
};
QString Werkzeug(const QString &programm, const QStringList &args, int *rc = nullptr);
int PdfSeiten(const QString &pdf);
std::vector<QSizeF> PdfSeitenGroessen(const QString &pdf); // points, as shown (rotation applied)
std::vector<QSize> PdfBilder(const QString &pdf);          // embedded images in page order
std::vector<int> PdfBildSeiten(const QString &pdf);        // page of each image
std::vector<PdfWort> PdfWoerter(const QString &pdf);
QImage PdfSeiteRendern(const QString &pdf, int seite, double dpi);

// The test print server (tests/cups/cupsd-start), or empty.
QString CupsOrdner();
// Waits for the backend's file of a job; empty when it does not come.
QString WarteAufAuftrag(const QString &queue, int jobId);

constexpr double kPunkteJeZehntelMm = 72.0 / 254.0;
