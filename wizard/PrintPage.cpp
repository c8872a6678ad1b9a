// The printer page "Drucker und Ränder" and the print run.
#include "wizard/PrintPage.h"

#include "wizard/WizardControls.h"
#include "wizard/MarginSketch.h"
#include "platform/DialogService.h"
#include "vxlib/colour/ColorPickerButton.h"
#include "vxlib/colour/VXColorDlg.h"
#include "vxlib/app/RegMaster.h"
#include "poster/Einstellungen.h"
#include "poster/PictureLoader.h"
#include "vxlib/controls/VxLinkLabel.h"
#include "vxlib/progress/ProgressDlg.h"
#include "vxlib/util/VxUtilColor.h"
#include "poster/mBild.h"

#include "platform/PrinterDialog.h"
#include "platform/Printers.h"
#include "poster/printerset.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QListWidget>
#include <QSignalBlocker>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace wizard;

// When set, ChoosePrintTarget calls this instead of the file dialog, passing the page and the
// proposed file name. An empty string it returns counts as cancelled, just as with the dialog.
std::function<QString(QWidget *, const QString &)> wizard::savePdfDlgExecutor;

namespace {

// "Weitere Farben...": the colour dialog with its own settings file and the
// program's picture loader for "Bild laden...". True when the user chose OK.
bool runColourDialog(QWidget *owner, TColor &colour, TColor defaultColour, const QString &vendor)
{
    // The dialog starts on the current colour and offers the picker's default colour. Its settings
    // file lies under the roaming application-data directory, in a folder named after the vendor.
    TVXColorDlg dlg(owner);
    dlg.Color = colour;
    dlg.DefaultColor = defaultColour;
    dlg.PickerIcon = false;
    dlg.IniName = TRegMasterDlg::RoamingAppDataDir() + QLatin1Char('/') + vendor
                + QStringLiteral("/ColorDlg/Settings.ini");
    // "Bild laden..." in the dialog gets the loader's image and the loader's file filter, so it
    // opens the same picture types as the rest of the program.
    dlg.Pictures = {[](const QString &file) { return TPictureLoader::Laden(file).Bild; },
                    TPictureLoader::DateiFilter()};
    // On cancel the colour stays untouched, so a caller can pass its current colour and apply it
    // only when this returns true.
    if (!dlg.Execute(true))
        return false;
    colour = dlg.Color;
    return true;
}

} // namespace

// Poster is held as a reference to the window's unique_ptr, so the page sees a poster that is
// loaded or replaced later. This is why most methods first check !Poster. The progress dialog and
// the action are kept as given.
TPrintPage::TPrintPage(const std::unique_ptr<TPoster> &poster, TProgressDlg *progress, QAction *printerSettings,
                       QWidget *parent)
    : QWidget(parent), Poster(poster), ProgressDlg(progress), acPrinterSettings(printerSettings)
{
    setObjectName(QStringLiteral("tsPrint"));
    setAutoFillBackground(true);
    // createControls also connects all signals and runs both checkbox handlers once, so enable
    // states match the check states from the start.
    createControls();
}

// Drucker receives the list's index. PdfDatei receives a path only when the PDF entry is chosen. A
// false result means the user cancelled or the path was refused, and the caller must not print.
bool TPrintPage::ChoosePrintTarget(int &Drucker, QString &PdfDatei)
{
    // The passport page may print before the printer page was ever shown.
    FillPrinterListOnce();
    Drucker = Druckerliste->currentIndex();
    PdfDatei.clear();
    const platform::TPrinter &pr = *Poster->PrSet->Pr;
    // A real printer, or no selection (-1, the default printer), needs no file, so PdfDatei stays
    // empty. Example: with PdfIndex 3 and selection 1, this returns true at once.
    if (Drucker < 0 || Drucker != pr.PdfIndex())
        return true;
    // completeBaseName drops only the last suffix. A poster file "a.b.pst" proposes
    // "a.b-Poster.pdf".
    const QString vorschlag = QFileInfo(Poster->Dateiname()).completeBaseName() + QStringLiteral("-Poster.pdf");
    if (savePdfDlgExecutor) {
        PdfDatei = savePdfDlgExecutor(this, vorschlag);
    } else {
        const QString ordner = QFileInfo(Poster->Dateiname()).absolutePath();
        PdfDatei = QFileDialog::getSaveFileName(this, tr("Als PDF-Datei drucken"),
                                                QDir(ordner).filePath(vorschlag),
                                                tr("PDF-Dateien (*.pdf)"));
    }
    if (PdfDatei.isEmpty())
        return false;
    // Only a name with no suffix at all gets ".pdf": "plakat" becomes "plakat.pdf", while
    // "plakat.png" keeps its suffix.
    if (QFileInfo(PdfDatei).suffix().isEmpty())
        PdfDatei += QStringLiteral(".pdf");
    // When the poster gives a reason why this file may not be the target, the reason is shown and
    // printing is cancelled.
    if (const QString verboten = Poster->PdfZielVerboten(PdfDatei); !verboten.isEmpty()) {
        platform::dialogs().message(verboten, platform::MsgIcon::Error, platform::MsgButtons::Ok);
        return false;
    }
    return true;
}


void TPrintPage::createControls()
{
    auto *tsPrint = this;
    auto *h = new QHBoxLayout(tsPrint);
    h->setContentsMargins(0, 8, 0, 8);
    h->setSpacing(8);

    auto *gSet = new QGroupBox(tr("Einstellungen"), tsPrint);
    gSet->setObjectName(QStringLiteral("gbEinstellungen"));
    gSet->setFixedWidth(251);
    gSet->setMinimumHeight(201);
    auto *v = new QVBoxLayout(gSet);
    v->addWidget(new QLabel(tr("Drucker"), gSet));
    Druckerliste = new QComboBox(gSet);
    Druckerliste->setObjectName(QStringLiteral("Druckerliste"));
    Druckerliste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Druckerliste->setMinimumContentsLength(10);
    v->addWidget(Druckerliste);
    btnPrinterSetup = new QPushButton(gSet);
    btnPrinterSetup->setObjectName(QStringLiteral("btnPrinterSetup"));
    // The button is bound to acPrinterSettings. The action's triggered signal is connected at the
    // end of this method to acPrinterSettingsExecute.
    bindButton(btnPrinterSetup, acPrinterSettings);
    auto *setupRow = new QHBoxLayout;
    setupRow->addWidget(btnPrinterSetup);
    setupRow->addStretch(1);
    setupRow->addWidget(new QLabel(tr("Papier"), gSet));
    cbPapier = new QComboBox(gSet);
    cbPapier->setObjectName(QStringLiteral("cbPapier"));
    // Each item carries its paper type as int data. paper() and setPaper find items by this data,
    // not by their position.
    for (const TPapier &p : Papiere) cbPapier->addItem(p.Bezeichnung(), static_cast<int>(p.Art));
    setupRow->addWidget(cbPapier);
    v->addLayout(setupRow);
    v->addSpacing(4);
    auto *copies = new QGridLayout;
    copies->setHorizontalSpacing(6);
    copies->addWidget(new QLabel(tr("Exemplare"), gSet), 0, 0);
    udCopies = upDown("udCopies", 3, gSet);
    copies->addWidget(udCopies, 1, 0);
    copies->addWidget(new QLabel(tr("Gesamtseiten:"), gSet), 1, 1, Qt::AlignRight);
    Label_gesseiten = new QLabel(QStringLiteral("0"), gSet);
    Label_gesseiten->setObjectName(QStringLiteral("Label_gesseiten"));
    copies->addWidget(Label_gesseiten, 1, 2);
    copies->setColumnStretch(2, 1);
    v->addLayout(copies);
    v->addSpacing(4);
    v->addWidget(new QLabel(tr("Gewählte Druckgröße:"), gSet));
    formatanzeige = new QLabel(gSet);
    formatanzeige->setObjectName(QStringLiteral("formatanzeige"));
    QFont bold = formatanzeige->font();
    bold.setBold(true);
    formatanzeige->setFont(bold);
    formatanzeige->setWordWrap(true);
    v->addWidget(formatanzeige);
    lPapierHinweis = new QLabel(gSet);
    lPapierHinweis->setObjectName(QStringLiteral("lPapierHinweis"));
    lPapierHinweis->setWordWrap(true);
    // The red hint stays hidden until Druckerwertelesen finds that the printer does not offer the
    // chosen paper.
    lPapierHinweis->setStyleSheet(QStringLiteral("color: #b00000"));
    lPapierHinweis->setVisible(false);
    v->addWidget(lPapierHinweis);
    v->addStretch(1);
    h->addWidget(gSet, 0, Qt::AlignTop);

    auto *gBorders = new QGroupBox(tr("Ränder"), tsPrint);
    gBorders->setObjectName(QStringLiteral("gbRaender"));
    gBorders->setFixedWidth(331);
    auto *vb = new QVBoxLayout(gBorders);
    vb->setSpacing(3);
    VxLinkLabel1 = new TVxLinkLabel(tr("<a>Hilfe - Was kann ich hier einstellen?</a>"), gBorders);
    VxLinkLabel1->setObjectName(QStringLiteral("VxLinkLabel1"));
    vb->addWidget(VxLinkLabel1);
    cbPrintGlueBorder = new QCheckBox(tr("Kleberänder rechts und unten"), gBorders);
    cbPrintGlueBorder->setObjectName(QStringLiteral("cbPrintGlueBorder"));
    vb->addWidget(cbPrintGlueBorder);
    udGlueBorderWidth = upDown("udGlueBorderWidth", 2, gBorders);
    auto *glueRow = new QHBoxLayout;
    glueRow->addSpacing(18);
    glueRow->addWidget(unitRow(udGlueBorderWidth, gBorders, tr("mm Breite")));
    vb->addLayout(glueRow);
    cbPrintBorder = new QCheckBox(tr("Zusätzliche Ränder"), gBorders);
    cbPrintBorder->setObjectName(QStringLiteral("cbPrintBorder"));
    vb->addWidget(cbPrintBorder);
    cbPrintHelpLines = new QCheckBox(tr("Hilfslinen für Schnitte"), gBorders);
    cbPrintHelpLines->setObjectName(QStringLiteral("cbPrintHelpLines"));
    auto *indent = new QHBoxLayout;
    indent->addSpacing(18);
    indent->addWidget(cbPrintHelpLines);
    vb->addLayout(indent);
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(tr("Farbe für Hilfslinien/Kleberänder"), gBorders));
    cpbHelpLines = new TColorPickerButton(gBorders);
    cpbHelpLines->setObjectName(QStringLiteral("cpbHelpLines"));
    cpbHelpLines->setFixedSize(76, 23);
    cpbHelpLines->SetCustomText(tr("Weitere Farben..."));
    cpbHelpLines->SetShowSystemColors(false);
    cpbHelpLines->SetDefaultColor(clBlack);
    cpbHelpLines->SetButtonWidth(23);
    // "Weitere Farben..." opens the colour dialog on the current selection. Only OK changes the
    // button, and the sketch is then redrawn directly here.
    connect(cpbHelpLines, &TColorPickerButton::OnMoreColors, this, [this] {
        TColor c = cpbHelpLines->SelectionColor();
        if (runColourDialog(this, c, cpbHelpLines->DefaultColor(), m_vendor)) {
            cpbHelpLines->SetSelectionColor(c);
            UpdateMarginSketch();
        }
    });
    // The button starts on the setting's default colour.
    cpbHelpLines->SetSelectionColor(einstellung::HelpLinesColor.VorgabeFarbe());
    colourRow->addWidget(cpbHelpLines);
    colourRow->addStretch(1);
    vb->addLayout(colourRow);

    auto *lower = new QHBoxLayout;
    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(4);
    rows->setVerticalSpacing(4);
    rows->addWidget(new QLabel(tr("Druckrand + zusätzlicher Rand"), gBorders), 0, 0, 1, 4);
    const QString captions[4] = {tr("Rand links"), tr("Rand oben"), tr("Rand rechts"), tr("Rand unten")};
    const char *edgeNames[4] = {"Left", "Top", "Right", "Bottom"};
    // Pointers to the members let one loop create all four edges in the order left, top, right,
    // bottom. Blatteinstellungen and UpdateMarginSketch read index i in that same order.
    QSpinBox **uds[4] = {&udBorders[0], &udBorders[1], &udBorders[2], &udBorders[3]};
    QLabel **hw[4] = {&lPrinterBorders[0], &lPrinterBorders[1], &lPrinterBorders[2], &lPrinterBorders[3]};
    for (int i = 0; i < 4; ++i) {
        // Row 0 holds the heading. Edge i puts its caption on row 2i+1 and its printer margin,
        // spin box and "mm" on row 2i+2. Edge 0 uses rows 1–2; edge 3 uses rows 7–8.
        rows->addWidget(new QLabel(captions[i], gBorders), 2 * i + 1, 0, 1, 4);
        *hw[i] = new QLabel(QStringLiteral("0 mm +"), gBorders);
        (*hw[i])->setObjectName(QStringLiteral("lPrinterBorder%1").arg(QLatin1String(edgeNames[i])));
        (*hw[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows->addWidget(*hw[i], 2 * i + 2, 0);
        *uds[i] = upDown(QStringLiteral("udBorder%1").arg(QLatin1String(edgeNames[i])).toLatin1().constData(), 2, gBorders);
        rows->addWidget(*uds[i], 2 * i + 2, 1);
        lBorderMM[size_t(i)] = new QLabel(QStringLiteral("mm"), gBorders);
        lBorderMM[size_t(i)]->setObjectName(QStringLiteral("lBorder%1MM").arg(QLatin1String(edgeNames[i])));
        rows->addWidget(lBorderMM[size_t(i)], 2 * i + 2, 2);
    }
    rows->setColumnStretch(3, 1);
    lower->addLayout(rows, 1);
    MarginSketch = new TMarginSketch(gBorders);
    lower->addWidget(MarginSketch, 0, Qt::AlignBottom);
    vb->addLayout(lower);
    vb->addStretch(1);
    h->addWidget(gBorders);
    h->addStretch(1);

    // activated is emitted only on a user's choice. The setCurrentIndex calls in
    // FillPrinterListOnce and setPaper therefore do not run these handlers; those callers invoke
    // what they need themselves.
    connect(Druckerliste, qOverload<int>(&QComboBox::activated), this, [this] { DruckerlisteChange(); });
    connect(cbPapier, qOverload<int>(&QComboBox::activated), this, [this] { PapierChange(); });
    // A change in copies only recounts the total pages; the sketch and printer values stay as they
    // are.
    connect(udCopies, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
        try { BerechneGesamtseiten(); } catch (...) {}
    });
    connect(cbPrintBorder, &QCheckBox::toggled, this, [this] { cbPrintBorderClick(); });
    connect(cbPrintGlueBorder, &QCheckBox::toggled, this, [this] { cbPrintGlueBorderClick(); });
    connect(cbPrintHelpLines, &QCheckBox::toggled, this, [this] { UpdateMarginSketch(); });
    connect(cpbHelpLines, &TColorPickerButton::OnChange, this, [this] { UpdateMarginSketch(); });
    for (QSpinBox *sb : udBorders)
        connect(sb, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
            try { UpdateMarginSketch(); } catch (...) {}
        });
    connect(udGlueBorderWidth, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdateMarginSketch(); });
    connect(acPrinterSettings, &QAction::triggered, this, [this] { acPrinterSettingsExecute(); });
    connect(VxLinkLabel1, &TVxLinkLabel::OnClick, this, [this] { VxLinkLabel1Click(); });
    // Both run once so the dependent controls are enabled or disabled to match the initial check
    // states. Each also redraws the sketch, which returns early while no poster is set.
    cbPrintBorderClick();
    cbPrintGlueBorderClick();
}

// The format text is kept because BerechneGesamtseiten and OriginalAnpassen rebuild the label from
// it. Pages are counted first; then the list is filled, which reads the printer's margins; then
// the sketch is drawn with them.
void TPrintPage::Show(const QString &formatText)
{
    if (!Poster) return;
    m_formatText = formatText;
    formatanzeige->setText(formatText);
    BerechneGesamtseiten();
    FillPrinterListOnce();
    UpdateMarginSketch();
}

TDruckEinstellungen TPrintPage::Blatteinstellungen() const
{
    TDruckEinstellungen e;
    // Before the list is filled its stored choice stands, as the list takes it.
    e.Drucker = !PrinterListPending                                   ? Druckerliste->currentIndex()
                : IniPrinterIdx < Poster->PrSet->Pr->Printers().size() ? IniPrinterIdx
                                                                        : -1;
    // The four extra margins go in edge order left, top, right, bottom. They are the spin box
    // values alone, without the printer's margins.
    e.Raender = TRect{udBorders[0]->value(), udBorders[1]->value(), udBorders[2]->value(), udBorders[3]->value()};
    e.Randberuecksichtigen = cbPrintBorder->isChecked();
    e.Schnittlinien = cbPrintHelpLines->isChecked();
    e.Kleberaender = cbPrintGlueBorder->isChecked();
    e.Kleberandbreite = udGlueBorderWidth->value();
    return e;
}

void TPrintPage::OriginalAnpassen()
{
    // The sheets of a poster at its original size follow the printer's
    // paper and the margins chosen here.
    if (!Poster || PrinterListPending || !IstOriginalFormat(Poster->WelchesFormat()) || !Poster->aufgeteilt) return;
    try {
        // A false result means nothing changed, so the labels stay and no signal goes out. An
        // error is shown, and the tiles are left as they were.
        if (!Poster->OriginalAnpassen(Blatteinstellungen(), ProgressDlg)) return;
    } catch (const EPosterError &e) {
        platform::showError(e.message());
        return;
    }
    formatanzeige->setText(m_formatText);
    BerechneGesamtseiten();
    // The window learns that the sheets were cut anew.
    emit tilesChanged();
}

// Only the first call builds the list; later calls just clear the flag again. The blocker keeps
// the list from emitting any signal while it is rebuilt.
void TPrintPage::FillPrinterListOnce()
{
    // The list holds the installed printers in the system's order and, last,
    // "PDF-Datei", so a machine without a printer can still make a poster.
    if (PrinterListPending) {
        const QSignalBlocker block(Druckerliste);
        Druckerliste->clear();
        Druckerliste->addItems(Poster->PrSet->Pr->Printers());
        // A stored position beyond the list leaves no selection: the default printer.
        Druckerliste->setCurrentIndex(IniPrinterIdx < Druckerliste->count() ? IniPrinterIdx : -1);
        // The printer's values are read here explicitly, because the blocked list emitted no
        // signal.
        Druckerwertelesen();
    }
    PrinterListPending = false;
}

// The selected printer and the current paper are set on the printer settings. The printer's four
// margins in mm are read, then the labels, the paper hint and the settings action are updated, and
// the sketch is redrawn.
void TPrintPage::Druckerwertelesen()
{
    const int drucker = Druckerliste->currentIndex();
    // A job on paper the printer does not name may come out on another
    // sheet: the user is told before printing.
    bool angeboten = true;
    try {
        Poster->PrSet->DruckerSetzen(drucker);
        Poster->PrSet->PapierSetzen(paper());
        // PrinterMargins[i] is later added to spin box i in UpdateMarginSketch.
        PrinterMargins = {Poster->PrSet->DrRand1mm(), Poster->PrSet->DrRand2mm(), Poster->PrSet->DrRand3mm(),
                          Poster->PrSet->DrRand4mm()};
        // When an exception comes before this line, angeboten stays true, so no hint is shown for
        // a printer that could not be set.
        angeboten = Poster->PrSet->Pr->OffersPaper(paper());
    } catch (const platform::EPrintError &) {
        // No default printer (no selection) or one that has gone: no margins to show.
        PrinterMargins = {0, 0, 0, 0};
    }
    // Each label reads, for example, "3 mm +" in front of its edge's extra-margin spin box.
    for (int i = 0; i < 4; ++i) lPrinterBorders[size_t(i)]->setText(QStringLiteral("%1 mm +").arg(PrinterMargins[size_t(i)]));
    lPapierHinweis->setText(
        tr("Der Drucker nennt %1 nicht unter seinen Papierformaten.").arg(paper().Bezeichnung()));
    lPapierHinweis->setVisible(!angeboten);
    // The printer's own dialog exists for printers, not for a PDF file.
    acPrinterSettings->setEnabled(drucker != Poster->PrSet->Pr->PdfIndex());
    UpdateMarginSketch();
}

void TPrintPage::BerechneGesamtseiten()
{
    if (!Poster) return;
    // The total is the poster's pages times the copies: 6 sheets and 2 copies show "12".
    Label_gesseiten->setText(QString::number(Poster->Gesamtseiten() * udCopies->value()));
    // The original size's grid follows the sheets: it is said beside the size.
    if (IstOriginalFormat(Poster->WelchesFormat()) && Poster->aufgeteilt)
        formatanzeige->setText(tr("%1, %2 × %3 Seiten").arg(m_formatText).arg(Poster->Teilseitenx).arg(Poster->Teilseiteny));
}

int TPrintPage::printerIndex()
{
    // Unlike selectedPrinterIndex, this fills the list first. selectedPrinterIndex reports -1
    // while the list is still pending.
    FillPrinterListOnce();
    return Druckerliste->currentIndex();
}

int TPrintPage::selectedPrinterIndex() const
{
    return Druckerliste->currentIndex();
}

TColor TPrintPage::helpLinesColour() const
{
    return cpbHelpLines->SelectionColor();
}

void TPrintPage::setHelpLinesColour(TColor colour)
{
    cpbHelpLines->SetSelectionColor(colour);
}

QColor TPrintPage::HelpLinesQColor() const
{
    const QColor c = TColorToQColor(cpbHelpLines->SelectionColor());
    // No colour (a damaged setting) prints as it is stored: white.
    return c.isValid() ? c : QColor(Qt::white);
}

void TPrintPage::UpdateMarginSketch()
{
    if (!Poster || !MarginSketch) return;
    // A re-cut happens before drawing, so the sketch shows the new sheets.
    OriginalAnpassen();
    TMarginSketch &s = *MarginSketch;
    s.MeasureLabel();
    // Each edge passes the printer margin plus the extra margin: a printer margin of 4 and an
    // extra margin of 5 give 9 mm. The poster places the sketch's shapes and area label from these
    // values.
    Poster->Druckrandanzeigen(udBorders[0]->value() + PrinterMargins[0], udBorders[1]->value() + PrinterMargins[1],
                              udBorders[2]->value() + PrinterMargins[2], udBorders[3]->value() + PrinterMargins[3],
                              udGlueBorderWidth->value(), s.Shape10, s.Shape11, s.Shape_Randrechts,
                              s.Shape_Randunten, s.shpKlebRandMiddle, s.lDruckflaeche, HelpLinesQColor(),
                              cbPrintBorder->isChecked(), cbPrintHelpLines->isChecked(),
                              cbPrintGlueBorder->isChecked());
    s.update();
}

void TPrintPage::DruckerlisteChange()
{
    Druckerwertelesen();
    // A printer proposes its own paper (A4 where it is none of ours); the
    // PDF file keeps the paper chosen.
    const platform::TPrinter &pr = *Poster->PrSet->Pr;
    // With no selection or the PDF entry, the paper stays as chosen.
    if (Druckerliste->currentIndex() < 0 || Druckerliste->currentIndex() == pr.PdfIndex()) return;
    const TPapier &eigenes = PapierVon(pr.DefaultPaper().value_or(TPapierart::A4));
    if (eigenes == paper()) return;
    // setPaper blocks the combo box's signals, so PapierChange is called explicitly. It reads the
    // printer's values again for the new paper.
    setPaper(eigenes);
    PapierChange();
}

const TPapier &TPrintPage::paper() const
{
    const int i = cbPapier->currentIndex();
    // With no item selected, the paper is A4.
    return i < 0 ? StandardPapierA4() : PapierVon(static_cast<TPapierart>(cbPapier->itemData(i).toInt()));
}

void TPrintPage::setPaper(const TPapier &paper)
{
    const QSignalBlocker block(cbPapier);
    // A paper type not in the list makes findData return -1, which clears the selection; paper()
    // then answers A4. Callers that need the page to react must call PapierChange themselves.
    cbPapier->setCurrentIndex(cbPapier->findData(static_cast<int>(paper.Art)));
    MarginSketch->SetPaper(paper);
}

void TPrintPage::PapierChange()
{
    // The order matters. The sketch takes the paper's proportions, the window re-cuts, and then
    // the margins and the paper hint are read for the new paper.
    MarginSketch->SetPaper(paper());
    // The window cuts the sheets anew and shows this page again.
    emit paperChosen(paper().Art);
    Druckerwertelesen();
}

void TPrintPage::cbPrintBorderClick()
{
    const bool c = cbPrintBorder->isChecked();
    cbPrintHelpLines->setEnabled(c);
    // The values of disabled margins stay as they are. Blatteinstellungen still reports them,
    // together with the checkbox state.
    for (QLabel *l : lBorderMM) l->setEnabled(c);
    // The spin boxes grey their field themselves when disabled.
    for (QSpinBox *sb : udBorders) sb->setEnabled(c);
    UpdateMarginSketch();
}

void TPrintPage::cbPrintGlueBorderClick()
{
    udGlueBorderWidth->setEnabled(cbPrintGlueBorder->isChecked());
    UpdateMarginSketch();
}

void TPrintPage::acPrinterSettingsExecute()
{
    platform::TPrinter &pr = *Poster->PrSet->Pr;
    try {
        // The listed printer is set first, so the properties dialog opens for it. -1 means the
        // default printer.
        Poster->PrSet->DruckerSetzen(Druckerliste->currentIndex());
    } catch (const platform::EPrintError &) {
        return;   // the printer cannot be opened: nothing happens
    }
    if (pr.IsPdf()) return;
    platform::ShowPrinterProperties(this, pr);
}

void TPrintPage::VxLinkLabel1Click()
{
    platform::dialogs().message(
        tr("Der sogenannte \"Druckrand\" ist durch den Drucker vorgegeben und kann nicht geändert werden. "
                       "Einige Drucker benötigen aus technischen Gründen einen Rand um z.B. das Papier festhalten zu "
                       "können. Sogenannte Fotodrucker können hingegen meist randlos drucken.\r\n\r\n"
                       "Der \"zusätzlichen Rand\" kann von Ihnen verwendet werden, wenn Sie einen breiteren Rand "
                       "wünschen. Die von Ihnen eingestellte Randbreite ergibt zusammen mit dem Druckrand die gesamte "
                       "Randbreite. Den \"zusätzlichen Rand\" können Sie auf Wunsch deaktivieren.\r\n\r\n"
                       "Kleberänder werden auf Wunsch zusätzlich unten und rechts gedruckt, um das überlappende "
                       "Zusammenkleben der Seiten zu ermöglichen."),
        platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

void TPrintPage::PrintRun()
{
    if (!Poster) return;
    if (Poster->Gesamtseiten() < 1) {
        platform::dialogs().message(tr("Bitte wählen Sie mindestens eine Seite zum Drucken aus!"),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return;
    }
    // Pending events, such as repaints, run before the target dialog and the print job.
    QApplication::processEvents();
    TDruckEinstellungen e = Blatteinstellungen();
    // Drucker is overwritten from the filled list, so a stored index used while the list was
    // pending gives way to the list's selection.
    if (!ChoosePrintTarget(e.Drucker, e.PdfDatei)) return;
    e.Kopien = udCopies->value();
    e.Farbe = HelpLinesQColor();
    try {
        // Each message the print run returns is shown as an error or as information, according to
        // its Fehler flag.
        for (const TDruckMeldung &m : Poster->Drucken(e, *ProgressDlg).Meldungen)
            m.Fehler ? platform::showError(m.Text) : platform::showInfo(m.Text);
    } catch (const EPosterError &err) {
        // The picture's pixels could not be read again (file gone, memory).
        platform::dialogs().message(tr("Fehler beim Drucken! %1").arg(err.message()),
                                    platform::MsgIcon::Error, platform::MsgButtons::Ok);
    } catch (...) {
        // Any other exception ends printing with the general message and no detail.
        platform::dialogs().message(tr("Fehler beim Drucken!"), platform::MsgIcon::Error,
                                    platform::MsgButtons::Ok);
    }
}
