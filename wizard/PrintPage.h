#pragma once

#include "platform/Papier.h"
#include "vxlib/util/VxUtilColor.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TColorPickerButton;
class TMarginSketch;
class TPoster;
class TProgressDlg;
class TVxLinkLabel;
struct TDruckEinstellungen;

namespace wizard {

// Asks for the PDF file to print into; empty when the user cancelled.
// Tests replace the save dialog by setting this.
extern std::function<QString(QWidget *parent, const QString &suggestion)> savePdfDlgExecutor;

} // namespace wizard

// The page "Drucker und Ränder": the printer or PDF file, its paper, copies,
// the extra margins and glue strips, and the print run itself.
class TPrintPage : public QWidget {
    Q_OBJECT
public:
    // `printerSettings` opens the chosen printer's own dialog; the page's
    // button follows it.
    TPrintPage(const std::unique_ptr<TPoster> &poster, TProgressDlg *progress, QAction *printerSettings,
               QWidget *parent = nullptr);

    // OnShow, with the caption of the size chosen on the format page (the
    // cut for it is the window's business and stands already).
    void Show(const QString &formatText);
    // Next ("Drucken") on this page.
    void PrintRun();

    // The print target chosen here, for the poster and the passport photos
    // alike: an index into platform::TPrinter::Printers() (-1: the system's
    // default printer). For the entry "PDF-Datei" the user names the file
    // first. False when the user cancelled.
    bool ChoosePrintTarget(int &Drucker, QString &PdfDatei);
    // The list index of the chosen printer (-1: none); the list is filled
    // at its first use, with the stored selection.
    int printerIndex();
    // The list index as it stands, without filling the list (-1: none).
    int selectedPrinterIndex() const;
    // The user chose another printer in the list; a printer whose own paper
    // is another of ours brings that paper along.
    void DruckerlisteChange();
    // The settings of the sheets as they stand on this page (printer,
    // margins, glue strips, cut lines), without the print target's file:
    // what a poster at its original size is cut for.
    TDruckEinstellungen Blatteinstellungen() const;

    // The paper chosen in "Papier".
    const TPapier &paper() const;
    // As the settings or the window set it: no edit of the user, no signal.
    void setPaper(const TPapier &paper);
    // The user chose another paper in the list.
    void PapierChange();

    // The stored selection, used when the list is first filled.
    int storedPrinterIndex() const { return IniPrinterIdx; }
    void setStoredPrinterIndex(int index) { IniPrinterIdx = index; }
    // The colour of cut lines, glue strips and their labels, as stored.
    TColor helpLinesColour() const;
    void setHelpLinesColour(TColor colour);
    // The colour dialog keeps its settings in the vendor's folder.
    void setVendor(const QString &vendorId) { m_vendor = vendorId; }

    // For tests: the controls a test drives or reads. Edges count left, top,
    // right, bottom.
    QComboBox *printerList() const { return Druckerliste; }
    QComboBox *paperList() const { return cbPapier; }
    QSpinBox *copiesBox() const { return udCopies; }
    QLabel *totalPagesLabel() const { return Label_gesseiten; }
    QLabel *formatLabel() const { return formatanzeige; }
    // Shown when the printer does not name the chosen paper among its sizes.
    QLabel *paperNoteLabel() const { return lPapierHinweis; }
    TVxLinkLabel *helpLink() const { return VxLinkLabel1; }
    QCheckBox *borderCheck() const { return cbPrintBorder; }
    QCheckBox *glueCheck() const { return cbPrintGlueBorder; }
    QCheckBox *helpLinesCheck() const { return cbPrintHelpLines; }
    TColorPickerButton *helpLinesColourButton() const { return cpbHelpLines; }
    QSpinBox *glueWidthBox() const { return udGlueBorderWidth; }
    QSpinBox *borderBox(int edge) const { return udBorders[size_t(edge)]; }
    QLabel *printerMarginLabel(int edge) const { return lPrinterBorders[size_t(edge)]; }
    const std::array<QLabel *, 4> &borderUnitLabels() const { return lBorderMM; }
    TMarginSketch *marginSketch() const { return MarginSketch; }

signals:
    // A poster at its original size was cut again for this page's settings.
    void tilesChanged();
    // The user chose a paper, directly or with a printer: the window hands it
    // to the poster and the other pages before this page reads its margins.
    void paperChosen(TPapierart paper);

private:
    void createControls();
    void OriginalAnpassen();
    void FillPrinterListOnce();
    void Druckerwertelesen();
    void BerechneGesamtseiten();
    void UpdateMarginSketch();
    void cbPrintBorderClick();
    void cbPrintGlueBorderClick();
    void acPrinterSettingsExecute();
    void VxLinkLabel1Click();
    QColor HelpLinesQColor() const;

    const std::unique_ptr<TPoster> &Poster;
    TProgressDlg *ProgressDlg;
    QAction *acPrinterSettings;
    QString m_vendor;
    int IniPrinterIdx = 0;
    QString m_formatText;
    bool PrinterListPending = true;
    std::array<int, 4> PrinterMargins{0, 0, 0, 0};

    QComboBox *Druckerliste = nullptr;
    QPushButton *btnPrinterSetup = nullptr;
    QComboBox *cbPapier = nullptr;
    QSpinBox *udCopies = nullptr;
    QLabel *Label_gesseiten = nullptr;
    QLabel *formatanzeige = nullptr;
    QLabel *lPapierHinweis = nullptr;
    TVxLinkLabel *VxLinkLabel1 = nullptr;
    QCheckBox *cbPrintBorder = nullptr;
    QCheckBox *cbPrintGlueBorder = nullptr;
    QCheckBox *cbPrintHelpLines = nullptr;
    TColorPickerButton *cpbHelpLines = nullptr;
    QSpinBox *udGlueBorderWidth = nullptr;
    std::array<QSpinBox *, 4> udBorders{};          // udBorderLeft .. udBorderBottom
    std::array<QLabel *, 4> lPrinterBorders{};      // lPrinterBorderLeft .. lPrinterBorderBottom
    std::array<QLabel *, 4> lBorderMM{};            // lBorderLeftMM .. lBorderBottomMM
    TMarginSketch *MarginSketch = nullptr;
};
