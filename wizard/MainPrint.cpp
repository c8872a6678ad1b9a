// The printer page "Drucker und Ränder" and the print run.
#include "wizard/Main.h"

#include "wizard/MainDeps.h"
#include "wizard/WizardControls.h"
#include "poster/mBild.h"

#include "platform/Printers.h"
#include "poster/printerset.h"

#include <QAction>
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

// Test hook for the save dialog. It receives the window and the proposed file name and returns the
// chosen path, or an empty string for cancel.
std::function<QString(QWidget *, const QString &)> wizard::savePdfDlgExecutor;

// Drucker receives the selected list index. Only when the selection is the PDF entry does the user
// pick a file. The result is false only when that file dialog is cancelled, and PdfDatei stays
// empty for real printers. Poster and its PrSet->Pr must exist.
bool TMainDlg::ChoosePrintTarget(int &Drucker, QString &PdfDatei)
{
    Drucker = Druckerliste->currentIndex();
    PdfDatei.clear();
    const platform::TPrinter &pr = *Poster->PrSet->Pr;
    // No selection (-1) and any real printer go straight to printing.
    if (Drucker < 0 || Drucker != pr.PdfIndex())
        return true;
    // The suggestion is built from the picture's name without its last suffix: "urlaub.neu.jpg"
    // gives "urlaub.neu-Poster.pdf".
    const QString vorschlag = QFileInfo(Poster->Dateiname()).completeBaseName() + QStringLiteral("-Poster.pdf");
    if (savePdfDlgExecutor) {
        PdfDatei = savePdfDlgExecutor(this, vorschlag);
    } else {
        // The real dialog opens in the picture's folder; the hook receives only the bare suggested
        // name.
        const QString ordner = QFileInfo(Poster->Dateiname()).absolutePath();
        PdfDatei = QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF-Datei drucken"),
                                                QDir(ordner).filePath(vorschlag),
                                                QStringLiteral("PDF-Dateien (*.pdf)"));
    }
    // An empty path means the dialog was cancelled.
    if (PdfDatei.isEmpty())
        return false;
    // The suffix is added only when there is none: "plakat" becomes "plakat.pdf", while
    // "plakat.png" stays as it is.
    if (QFileInfo(PdfDatei).suffix().isEmpty())
        PdfDatei += QStringLiteral(".pdf");
    return true;
}


// Builds the left group (printer list, copies, chosen size) and the right group (glue and extra
// margins). acPrinterSettings must exist, because the setup button copies its icon and text.
void TMainDlg::createPrintPage()
{
    auto *h = new QHBoxLayout(tsPrint);
    h->setContentsMargins(0, 8, 0, 8);
    h->setSpacing(8);

    auto *gSet = new QGroupBox(QStringLiteral("Einstellungen"), tsPrint);
    gSet->setObjectName(QStringLiteral("gbEinstellungen"));
    gSet->setFixedWidth(251);
    auto *v = new QVBoxLayout(gSet);
    v->addWidget(new QLabel(QStringLiteral("Drucker"), gSet));
    Druckerliste = new QComboBox(gSet);
    Druckerliste->setObjectName(QStringLiteral("Druckerliste"));
    v->addWidget(Druckerliste);
    auto *btnPrinterSetup = new QPushButton(acPrinterSettings->icon(), acPrinterSettings->text(), gSet);
    btnPrinterSetup->setObjectName(QStringLiteral("btnPrinterSetup"));
    btnPrinterSetup->setEnabled(false);   // the printer's dialog comes with the print run
    v->addWidget(btnPrinterSetup, 0, Qt::AlignLeft);
    v->addWidget(new QLabel(QStringLiteral("Exemplare"), gSet));
    udCopies = upDown("udCopies", 3, gSet);
    // The copies box is placed through the unit row with an empty unit, so it lines up like the
    // others.
    v->addWidget(unitRow(udCopies, gSet, QString()));
    v->addWidget(new QLabel(QStringLiteral("Gewählte Druckgröße:"), gSet));
    formatanzeige = new QLabel(gSet);
    formatanzeige->setObjectName(QStringLiteral("formatanzeige"));
    v->addWidget(formatanzeige);
    v->addStretch(1);
    h->addWidget(gSet, 0, Qt::AlignTop);

    auto *gBorders = new QGroupBox(QStringLiteral("Ränder"), tsPrint);
    gBorders->setObjectName(QStringLiteral("gbRaender"));
    gBorders->setFixedWidth(331);
    auto *vb = new QVBoxLayout(gBorders);
    cbPrintGlueBorder = new QCheckBox(QStringLiteral("Kleberänder rechts und unten"), gBorders);
    cbPrintGlueBorder->setObjectName(QStringLiteral("cbPrintGlueBorder"));
    vb->addWidget(cbPrintGlueBorder);
    udGlueBorderWidth = upDown("udGlueBorderWidth", 2, gBorders);
    vb->addWidget(unitRow(udGlueBorderWidth, gBorders, QStringLiteral("mm Breite")));
    cbPrintBorder = new QCheckBox(QStringLiteral("Zusätzliche Ränder"), gBorders);
    cbPrintBorder->setObjectName(QStringLiteral("cbPrintBorder"));
    vb->addWidget(cbPrintBorder);
    cbPrintHelpLines = new QCheckBox(QStringLiteral("Hilfslinen für Schnitte"), gBorders);
    cbPrintHelpLines->setObjectName(QStringLiteral("cbPrintHelpLines"));
    // The indent of 18 px places the help-lines box under "Zusätzliche Ränder", the box that
    // enables it.
    auto *indent = new QHBoxLayout;
    indent->addSpacing(18);
    indent->addWidget(cbPrintHelpLines);
    vb->addLayout(indent);
    vb->addWidget(new QLabel(QStringLiteral("Druckrand + zusätzlicher Rand"), gBorders));
    auto *form = new QFormLayout;
    udBorderLeft = upDown("udBorderLeft", 2, gBorders);
    udBorderTop = upDown("udBorderTop", 2, gBorders);
    udBorderRight = upDown("udBorderRight", 2, gBorders);
    udBorderBottom = upDown("udBorderBottom", 2, gBorders);
    form->addRow(QStringLiteral("Rand links"), unitRow(udBorderLeft, gBorders));
    form->addRow(QStringLiteral("Rand oben"), unitRow(udBorderTop, gBorders));
    form->addRow(QStringLiteral("Rand rechts"), unitRow(udBorderRight, gBorders));
    form->addRow(QStringLiteral("Rand unten"), unitRow(udBorderBottom, gBorders));
    vb->addLayout(form);
    vb->addStretch(1);
    h->addWidget(gBorders);
    h->addStretch(1);

    // The handlers are connected first and then run once, so the enabled state of the dependent
    // controls matches the boxes' initial check state. They must run after every control they
    // touch has been created.
    connect(cbPrintBorder, &QCheckBox::toggled, this, [this] { cbPrintBorderClick(); });
    connect(cbPrintGlueBorder, &QCheckBox::toggled, this, [this] { cbPrintGlueBorderClick(); });
    cbPrintBorderClick();
    cbPrintGlueBorderClick();
}

// The help-lines box and the four margin boxes follow "Zusätzliche Ränder"; their values are kept
// while they are disabled.
void TMainDlg::cbPrintBorderClick()
{
    const bool c = cbPrintBorder->isChecked();
    cbPrintHelpLines->setEnabled(c);
    for (QSpinBox *sb : {udBorderLeft, udBorderTop, udBorderRight, udBorderBottom}) sb->setEnabled(c);
}

void TMainDlg::cbPrintGlueBorderClick()
{
    // The glue width can only be edited while glue margins are chosen.
    udGlueBorderWidth->setEnabled(cbPrintGlueBorder->isChecked());
}
