// The printer page driven for real (offscreen), printing onto the private
// print server of tests/cups and into PDF files.
#include "wizard/CommandLine.h"
#include "wizard/Main.h"
#include "wizard/MarginSketch.h"
#include "wizard/ProgramStart.h"

#include "platform/PrinterDialog.h"
#include "platform/Printers.h"
#include "poster/mBild.h"
#include "poster/printerset.h"
#include "tests/common/TestDialogs.h"
#include "tests/poster/print/PrintTestSupport.h"
#include "vxlib/colour/ColorPickerButton.h"
#include "vxlib/colour/VxColorTabs.h"
#include "vxlib/controls/VxLinkLabel.h"
#include "vxlib/util/VxUtilColor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixture for the printer page. It skips when there is no print server and points HOME and
// XDG_CONFIG_HOME at a temporary folder, so the settings file is absent unless a test writes one.
// It answers the PDF save dialog with pdfAnswer.
class PrintPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            GTEST_SKIP() << "CUPS_SERVER is not set: no test print server (scripts/test starts one)";
        ASSERT_TRUE(tmp.isValid());
        wizard::installDesignFont();   // as the program starts
        qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toUtf8());
        qputenv("HOME", tmp.path().toUtf8());
        wizard::savePdfDlgExecutor = [this](QWidget *, const QString &) { return pdfAnswer; };
    }
    void TearDown() override
    {
        wizard::savePdfDlgExecutor = nullptr;
        // Tests set the properties hook with lambdas that capture their locals by reference, so
        // the hook must not survive the test.
        platform::propertiesDialogExecutor = nullptr;
    }

    // Where the program keeps its settings under the temporary config folder; tests write this
    // file before a window starts and read it after the window is destroyed.
    QString iniPath() const
    {
        return tmp.filePath(QStringLiteral("config/Lumora/Tafelix/Settings.ini"));
    }

    // A window with a picture loaded and the printer page shown for the
    // format at list index `format`.
    std::unique_ptr<TMainDlg> pageFor(int w, int h, int format)
    {
        const QString path = tmp.filePath(QStringLiteral("bild.png"));
        // The picture is saved as bild.png each time, so a second call in one test overwrites it.
        EXPECT_TRUE(TestBild(w, h).save(path));
        auto win = std::make_unique<TMainDlg>();
        win->show();
        win->tsChoseFile->fileNameBox()->setEditText(path);
        win->acNext->trigger();
        EXPECT_TRUE(win->PicLoaded);
        win->tsPageFormat->formatBox()->setCurrentIndex(format);
        showPrintPage(*win);
        return win;
    }
    void showPrintPage(TMainDlg &w)
    {
        // Goes straight to the printer page through the tab control and skips the pages in
        // between, as a click on its tab would.
        w.ColorTabs->SetActivePageIndexFromPageControl(w.pcMain->indexOf(w.tsPrint));
        ASSERT_EQ(w.pcMain->currentWidget(), w.tsPrint);
    }
    void choose(TMainDlg &w, const QString &printer)
    {
        const int i = w.tsPrint->printerList()->findText(printer);
        ASSERT_GE(i, 0) << printer.toStdString();
        w.tsPrint->printerList()->setCurrentIndex(i);
        // Calls the page's handler for a changed printer after setting the index, so the margins,
        // paper list and sketch follow the new printer before the test reads them.
        w.tsPrint->DruckerlisteChange();
    }

    QTemporaryDir tmp;
    TestDialogs dialogs;
    QString pdfAnswer;
};

TEST_F(PrintPage, TotalSheetsFollowTheCopiesAtOnce)
{
    // A2 gives 4 sheets, and 3 copies make 4 × 3 = 12 in total.
    auto w = pageFor(1000, 1300, 2);   // A2: 4 sheets
    EXPECT_EQ(w->tsPrint->formatLabel()->text(), QStringLiteral("DIN A2 (4 Seiten)"));
    w->tsPrint->copiesBox()->setValue(3);
    EXPECT_EQ(w->tsPrint->totalPagesLabel()->text(), QStringLiteral("12"));
    w->tsPrint->copiesBox()->setFocus();
    // Ctrl+A selects the box's text, so the typed 1 replaces the 3. The total must follow while
    // typing, giving 4 × 1 = 4, without the box losing focus.
    QTest::keyClick(w->tsPrint->copiesBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->tsPrint->copiesBox(), QStringLiteral("1"));
    EXPECT_EQ(w->tsPrint->totalPagesLabel()->text(), QStringLiteral("4"));
}

TEST_F(PrintPage, FirstShowingCutsEvenWhenThePageListWasSkipped)
{
    // A 1000 × 1414 picture has about the 1 : √2 shape of DIN paper; format index 3 is A1, cut
    // into 2 × 4 sheets.
    auto w = pageFor(1000, 1414, 3);   // A1: 2 x 4
    EXPECT_TRUE(w->Poster->aufgeteilt);
    EXPECT_EQ(w->Poster->WelchesFormat(), 5);
    // The pages list holds all 8 sheets although it was never shown, and the total counts them
    // once per copy.
    EXPECT_EQ(w->tsPagesToPrint->checklist()->count(), 8);
    EXPECT_EQ(w->tsPrint->totalPagesLabel()->text(), QString::number(8 * w->tsPrint->copiesBox()->value()));
}

TEST_F(PrintPage, EnablingRulesAndTheSketch)
{
    auto w = pageFor(1000, 1300, 2);
    choose(*w, QStringLiteral("TafelixRand"));   // hardware margins 4, 8, 6, 13 mm
    EXPECT_EQ(w->tsPrint->printerMarginLabel(0)->text(), QStringLiteral("4 mm +"));
    EXPECT_EQ(w->tsPrint->printerMarginLabel(1)->text(), QStringLiteral("8 mm +"));
    EXPECT_EQ(w->tsPrint->printerMarginLabel(2)->text(), QStringLiteral("6 mm +"));
    EXPECT_EQ(w->tsPrint->printerMarginLabel(3)->text(), QStringLiteral("13 mm +"));

    w->tsPrint->borderCheck()->setChecked(true);
    w->tsPrint->borderBox(0)->setValue(10);
    // 14 mm of 210 on a 121-pixel sheet, 2 pixels inside its outline.
    const TMarginSketch &s = *w->tsPrint->marginSketch();
    // Worked: 4 mm printer margin + 10 mm border = 14 mm; 14 × 121 / 210 ≈ 8.07, which rounds to
    // 8, and adding the 2-pixel offset gives 10.
    EXPECT_EQ(s.Shape11.Left, 10);
    EXPECT_TRUE(w->tsPrint->helpLinesCheck()->isEnabled());
    EXPECT_TRUE(w->tsPrint->borderBox(0)->isEnabled());

    // Without a border, the help lines, all four border boxes and their unit labels are disabled.
    w->tsPrint->borderCheck()->setChecked(false);
    EXPECT_FALSE(w->tsPrint->helpLinesCheck()->isEnabled());
    for (QSpinBox *sb : {w->tsPrint->borderBox(0), w->tsPrint->borderBox(1), w->tsPrint->borderBox(2), w->tsPrint->borderBox(3)})
        EXPECT_FALSE(sb->isEnabled());
    for (QLabel *l : w->tsPrint->borderUnitLabels()) EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(s.Shape11.Left, 2);           // the printed area covers the sheet
    // The sheet's 121 pixels less the 2-pixel offset.
    EXPECT_EQ(s.Shape11.Width, 121 - 2);
    w->tsPrint->borderCheck()->setChecked(true);
    EXPECT_EQ(s.Shape11.Left, 10);

    w->tsPrint->glueCheck()->setChecked(true);
    EXPECT_TRUE(s.Shape_Randrechts.Visible);
    // Turning glue off disables its width box but leaves the help lines usable, and it hides both
    // glue marks of the sketch.
    w->tsPrint->glueCheck()->setChecked(false);
    EXPECT_FALSE(w->tsPrint->glueWidthBox()->isEnabled());
    EXPECT_TRUE(w->tsPrint->helpLinesCheck()->isEnabled());
    EXPECT_FALSE(s.Shape_Randrechts.Visible);
    EXPECT_FALSE(s.Shape_Randunten.Visible);

    // The glue marks take the colour of the button.
    w->tsPrint->glueCheck()->setChecked(true);
    w->tsPrint->helpLinesColourButton()->SetSelectionColor(MakeColor(255, 0, 0));
    // The change signal is emitted by hand so that the page's reaction to a picked colour runs;
    // the sketch's glue marks then take that red.
    emit w->tsPrint->helpLinesColourButton()->OnChange(w->tsPrint->helpLinesColourButton());
    EXPECT_EQ(s.Shape_Randrechts.Randfarbe, QColor(255, 0, 0));
}

TEST_F(PrintPage, StoredPrinterOutsideTheListLeavesNoSelectionAndIsKept)
{
    QDir().mkpath(QFileInfo(iniPath()).absolutePath());
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes a stored printer index of 99, beyond the entries the list ends up with.
        f.write("[Settings]\r\nPrinterIndex=99\r\n");
    }
    {
        auto w = pageFor(1000, 1300, 0);
        EXPECT_EQ(w->tsPrint->printerList()->currentIndex(), -1);
        // PDF-Datei stays the list's last entry.
        EXPECT_EQ(w->tsPrint->printerList()->itemText(w->tsPrint->printerList()->count() - 1), QStringLiteral("PDF-Datei"));
        // The default printer stands in; it has no unprintable margin.
        EXPECT_EQ(w->tsPrint->printerMarginLabel(0)->text(), QStringLiteral("0 mm +"));
    }
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read after the window is gone: the first two bytes are skipped and the rest is read as
    // UTF-16. The unusable index must be written back unchanged rather than reset.
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t *>(f.readAll().constData() + 2))
                    .contains(QStringLiteral("PrinterIndex=99")));
}

TEST_F(PrintPage, NothingSelectedPrintsNothing)
{
    auto w = pageFor(1000, 1300, 2);
    w->acPagesSelNone->trigger();
    // Earlier messages are dropped, so the check below sees only what pressing Next produced.
    dialogs.clear();
    w->acNext->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Bitte wählen Sie mindestens eine Seite zum Drucken aus!")});
    // The wizard stays on the printer page instead of moving on.
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPrint);
}

TEST_F(PrintPage, PrintsOntoAPrinterWithCopiesAndItsOwnSettings)
{
    auto w = pageFor(1000, 1300, 2);
    choose(*w, QStringLiteral("TafelixVoll"));
    // The printer's own dialog: two-sided, accepted.
    platform::propertiesDialogExecutor = [](platform::TPrinterPropertiesDlg &dlg) {
        QComboBox *duplex = dlg.Choice(QStringLiteral("Duplex"));
        EXPECT_NE(duplex, nullptr);
        if (duplex) duplex->setCurrentIndex(duplex->findData(QStringLiteral("DuplexNoTumble")));
        return int(QDialog::Accepted);
    };
    w->acPrinterSettings->trigger();
    // Leaving the page and coming back keeps the printer's settings.
    w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPagesToPrint));
    showPrintPage(*w);
    // Unchecking the second sheet leaves 3 of the 4 to print.
    w->tsPagesToPrint->checklist()->item(1)->setCheckState(Qt::Unchecked);
    w->tsPrint->copiesBox()->setValue(2);
    dialogs.clear();
    w->acNext->trigger();
    // A job sent to a real printer produces no message and leaves the wizard on the printer page.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPrint);

    const int job = w->Poster->PrSet->Pr->LastJobId();
    ASSERT_GT(job, 0);
    // An empty path fails the test here, before any pages are counted.
    const QString pdf = WarteAufAuftrag(QStringLiteral("TafelixVoll"), job);
    ASSERT_FALSE(pdf.isEmpty());
    // The print system makes the copies; two-sided, each copy of the three
    // sheets gets a blank back page to end on.
    EXPECT_EQ(PdfSeiten(pdf), 8);
    // The job's options sit in a file beside the PDF, with the same name but .opts in place of
    // .pdf.
    QFile opts(pdf.chopped(4) + QStringLiteral(".opts"));
    ASSERT_TRUE(opts.open(QIODevice::ReadOnly));
    const QString o = QString::fromUtf8(opts.readAll());
    EXPECT_TRUE(o.contains(QStringLiteral("copies=2"))) << o.toStdString();
    EXPECT_TRUE(o.contains(QStringLiteral("Duplex=DuplexNoTumble"))) << o.toStdString();
}

// "Eigenschaften..." shows the chosen printer's own settings, nothing of the
// print itself; what is chosen there goes with the next job, and a cancel
// keeps what was there.
TEST_F(PrintPage, PropertiesAreThePrintersOwnSettingsOnly)
{
    auto w = pageFor(1000, 1300, 0);
    choose(*w, QStringLiteral("TafelixRand"));
    QStringList titel, eintraege, knoepfe, beschriftungen;
    int zahlenfelder = 0;
    // Collects everything the dialog offers: the entries of each combo box with | between boxes,
    // every button text, the number of spin boxes and line edits, and every label. It then picks
    // entry 2 for InputSlot and entry 1 for TafelixTonerSparen and accepts.
    platform::propertiesDialogExecutor = [&](platform::TPrinterPropertiesDlg &dlg) {
        titel << dlg.windowTitle();
        for (QComboBox *c : dlg.findChildren<QComboBox *>()) {
            for (int i = 0; i < c->count(); ++i) eintraege << c->itemText(i);
            eintraege << QStringLiteral("|");
        }
        for (QAbstractButton *b : dlg.findChildren<QAbstractButton *>()) knoepfe << b->text();
        zahlenfelder += int(dlg.findChildren<QAbstractSpinBox *>().size() + dlg.findChildren<QLineEdit *>().size());
        for (QLabel *l : dlg.findChildren<QLabel *>()) beschriftungen << l->text();
        dlg.Choice(QStringLiteral("InputSlot"))->setCurrentIndex(2);
        dlg.Choice(QStringLiteral("TafelixTonerSparen"))->setCurrentIndex(1);
        return int(QDialog::Accepted);
    };
    w->acPrinterSettings->trigger();
    EXPECT_EQ(titel, QStringList{QStringLiteral("Eigenschaften von „TafelixRand“")});
    // Paper source and type, quality, two-sided, colour and the driver's own option.
    for (const char *s : {"Papierquelle:", "Papiersorte:", "Druckqualität:", "Beidseitig drucken:", "Farbe:",
                          "Toner sparen:"})
        EXPECT_TRUE(beschriftungen.contains(QString::fromUtf8(s))) << s << beschriftungen.join('|').toStdString();
    EXPECT_TRUE(eintraege.contains(QStringLiteral("Schacht 2"))) << eintraege.join(',').toStdString();
    // What is built into the printer is no setting of the job.
    EXPECT_FALSE(beschriftungen.contains(QStringLiteral("Zweites Fach eingebaut:")));
    // No printer list, page range, copies or print button.
    EXPECT_FALSE(eintraege.contains(QStringLiteral("TafelixVoll")));
    EXPECT_FALSE(eintraege.contains(QStringLiteral("PDF-Datei")));
    // The dialog has no numeric or text fields, so no copies or page range can be entered.
    EXPECT_EQ(zahlenfelder, 0);
    // Exactly two buttons, in this order.
    EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen")}));
    for (const QString &l : beschriftungen) {
        EXPECT_FALSE(l.contains(QStringLiteral("Seiten"))) << l.toStdString();
        EXPECT_FALSE(l.contains(QStringLiteral("Kopien"))) << l.toStdString();
        EXPECT_FALSE(l.contains(QStringLiteral("Exemplare"))) << l.toStdString();
        EXPECT_FALSE(l.contains(QStringLiteral("Drucker:"))) << l.toStdString();
    }

    // Opened again: the choices stand; cancelled, they stay as they were.
    QString quelle;
    // This run reads the stored paper source, then sets entry 0 and cancels, which must not change
    // what the job uses.
    platform::propertiesDialogExecutor = [&](platform::TPrinterPropertiesDlg &dlg) {
        quelle = dlg.Choice(QStringLiteral("InputSlot"))->currentData().toString();
        dlg.Choice(QStringLiteral("InputSlot"))->setCurrentIndex(0);
        return int(QDialog::Rejected);
    };
    w->acPrinterSettings->trigger();
    // Entry 2, chosen in the first run, carries the data Tray2.
    EXPECT_EQ(quelle, QStringLiteral("Tray2"));

    dialogs.clear();
    w->acNext->trigger();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    const QString pdf = WarteAufAuftrag(QStringLiteral("TafelixRand"), w->Poster->PrSet->Pr->LastJobId());
    ASSERT_FALSE(pdf.isEmpty());
    QFile opts(pdf.chopped(4) + QStringLiteral(".opts"));
    ASSERT_TRUE(opts.open(QIODevice::ReadOnly));
    const QString o = QString::fromUtf8(opts.readAll());
    // The cancelled choice of entry 0 did not reach the job.
    EXPECT_TRUE(o.contains(QStringLiteral("InputSlot=Tray2"))) << o.toStdString();
    // A true Boolean travels as its bare name.
    EXPECT_TRUE(o.contains(QStringLiteral(" TafelixTonerSparen "))) << o.toStdString();
    // The no-prefixed form, which would mean false, must not appear.
    EXPECT_FALSE(o.contains(QStringLiteral("noTafelixTonerSparen"))) << o.toStdString();
}

// The window on a printer whose own paper is Letter (TafelixZoll of
// tests/cups: Letter by default, Legal, A4 and A3 with margins of their own).
TEST_F(PrintPage, APrinterWithLetterPaperProposesLetterAndPrintsOnIt)
{
    // The stored index is TafelixZoll's position in Qt's list of available printers, so the window
    // starts with that printer.
    const int zoll = QPrinterInfo::availablePrinterNames().indexOf(QStringLiteral("TafelixZoll"));
    ASSERT_GE(zoll, 0);
    QDir().mkpath(QFileInfo(iniPath()).absolutePath());
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Settings]\r\nPrinterIndex=%1\r\n").arg(zoll).toLatin1());
    }
    const QString vier = QStringLiteral("4 Seiten Letter (43 × 56 cm)");
    {
        // A 1000 × 1294 picture matches Letter's 11 / 8.5 ≈ 1.294 shape; index 2 is the four-sheet
        // format.
        auto w = pageFor(1000, 1294, 2);
        EXPECT_EQ(w->tsPrint->printerList()->currentText(), QStringLiteral("TafelixZoll"));
        EXPECT_EQ(w->tsPrint->paperList()->currentText(), QStringLiteral("Letter"));
        // Four papers: Letter, Legal, A4 and A3, the ones this printer names.
        EXPECT_EQ(w->tsPrint->paperList()->count(), 4);
        EXPECT_EQ(w->tsPageFormat->formatBox()->itemText(0), QStringLiteral("1 Seite Letter (22 × 28 cm)"));
        EXPECT_EQ(w->tsPageFormat->formatBox()->itemText(2), vier);
        EXPECT_EQ(w->tsPrint->formatLabel()->text(), vier);
        // The PPD's Letter area: 12, 24, 18 and 30 pt from the edges.
        const QStringList letter{QStringLiteral("4 mm +"), QStringLiteral("8 mm +"), QStringLiteral("6 mm +"),
                                 QStringLiteral("11 mm +")};
        // Worked: 12, 24, 18 and 30 pt are 4.23, 8.47, 6.35 and 10.58 mm, shown rounded as 4, 8, 6
        // and 11.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(w->tsPrint->printerMarginLabel(i)->text(), letter[i]) << i;
        EXPECT_TRUE(w->tsPrint->paperNoteLabel()->isHidden());
        const TMarginSketch &s = *w->tsPrint->marginSketch();
        EXPECT_EQ(s.Shape10.Width, 121);
        EXPECT_EQ(s.Shape10.Height, 157); // 121 x 11 / 8.5
        EXPECT_EQ(s.lDruckflaeche.Text, QStringLiteral("Druckfläche bei Letter"));
        ASSERT_EQ(w->Poster->Einzelbilder.size(), 4u);
        // The first of the four sheets covers the top-left quarter: 1000 / 2 = 500 wide and 1294 /
        // 2 = 647 high.
        EXPECT_EQ(w->Poster->Einzelbilder[0].Ausschnitt, (TRect{0, 0, 500, 647}));
        EXPECT_EQ(w->Poster->Einzelbilder[0].Teilbild.size(), QSize(182, 236));

        dialogs.clear();
        w->acNext->trigger();
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        const QString pdf = WarteAufAuftrag(QStringLiteral("TafelixZoll"), w->Poster->PrSet->Pr->LastJobId());
        ASSERT_FALSE(pdf.isEmpty());
        QFile opts(pdf.chopped(4) + QStringLiteral(".opts"));
        ASSERT_TRUE(opts.open(QIODevice::ReadOnly));
        EXPECT_TRUE(opts.readAll().contains("media=Letter"));
        const auto seiten = PdfSeitenGroessen(pdf);
        ASSERT_EQ(seiten.size(), 4u);
        // 612 × 792 pt is 8.5 × 11 inches at 72 pt per inch.
        for (const QSizeF &g : seiten) EXPECT_EQ(g.toSize(), QSize(612, 792));

        // Another paper: the sheets are cut anew for it, names and margins follow.
        w->tsPrint->paperList()->setCurrentIndex(w->tsPrint->paperList()->findText(QStringLiteral("DIN A3")));
        // The paper handler is called after setting the index, as choose does for printers.
        w->tsPrint->PapierChange();
        EXPECT_TRUE(w->Poster->aufgeteilt);
        EXPECT_EQ(w->Poster->AufteilPapier, TPapierart::A3);
        // Four A3 sheets make an A1 poster, and the format list's first entry now names A3.
        EXPECT_EQ(w->tsPrint->formatLabel()->text(), QStringLiteral("DIN A1 (4 Seiten)"));
        EXPECT_EQ(w->tsPageFormat->formatBox()->itemText(0), QStringLiteral("DIN A3 (eine Seite)"));
        EXPECT_EQ(w->tsPagesToPrint->checklist()->count(), 4);
        EXPECT_EQ(w->Poster->Einzelbilder[0].Teilbild.size(), QSize(182, 259));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(w->tsPrint->printerMarginLabel(i)->text(), QStringLiteral("8 mm +")) << i;
        EXPECT_EQ(s.Shape10.Height, 168);
        EXPECT_EQ(s.lDruckflaeche.Text, QStringLiteral("Druckfläche bei DIN A3"));

        // A printer whose own paper is A4 brings A4 along.
        choose(*w, QStringLiteral("TafelixRand"));
        EXPECT_EQ(w->tsPrint->paperList()->currentText(), QStringLiteral("DIN A4"));
        // The A4 printer's sheets make A2 again, its 13 mm bottom margin returns, and no note is
        // shown.
        EXPECT_EQ(w->tsPrint->formatLabel()->text(), QStringLiteral("DIN A2 (4 Seiten)"));
        EXPECT_EQ(w->tsPrint->printerMarginLabel(3)->text(), QStringLiteral("13 mm +"));
        EXPECT_TRUE(w->tsPrint->paperNoteLabel()->isHidden());

        // A paper the printer does not name is chosen with a note; the PDF
        // file takes every paper and keeps the one chosen.
        w->tsPrint->paperList()->setCurrentIndex(w->tsPrint->paperList()->findText(QStringLiteral("Legal")));
        w->tsPrint->PapierChange();
        EXPECT_FALSE(w->tsPrint->paperNoteLabel()->isHidden());
        EXPECT_EQ(w->tsPrint->paperNoteLabel()->text(),
                  QStringLiteral("Der Drucker nennt Legal nicht unter seinen Papierformaten."));
        // The PDF target hides the note and keeps Legal rather than proposing another paper.
        choose(*w, QStringLiteral("PDF-Datei"));
        EXPECT_TRUE(w->tsPrint->paperNoteLabel()->isHidden());
        EXPECT_EQ(w->tsPrint->paperList()->currentText(), QStringLiteral("Legal"));
        EXPECT_EQ(w->tsPrint->formatLabel()->text(), QStringLiteral("4 Seiten Legal (43 × 71 cm)"));
        pdfAnswer = tmp.filePath(QStringLiteral("legal.pdf"));
        w->acNext->trigger();
        const auto legal = PdfSeitenGroessen(pdfAnswer);
        ASSERT_EQ(legal.size(), 4u);
        // 612 × 1008 pt is 8.5 × 14 inches.
        EXPECT_EQ(legal[0].toSize(), QSize(612, 1008));
    }
    // The paper is kept for the next start.
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The settings file is again read as UTF-16 after its first two bytes; the paper is stored
    // under a lower-case name.
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t *>(f.readAll().constData() + 2))
                    .contains(QStringLiteral("Paper=legal")));
}

// The window and the command line print the same settings alike.
TEST_F(PrintPage, PdfFromTheWindowMatchesTheCommandLine)
{
    auto w = pageFor(1000, 1300, 2);
    choose(*w, QStringLiteral("PDF-Datei"));
    // The printer properties action has nothing to show for the PDF target, so it is disabled.
    EXPECT_FALSE(w->acPrinterSettings->isEnabled());
    w->tsPrint->borderCheck()->setChecked(true);
    w->tsPrint->helpLinesCheck()->setChecked(true);
    w->tsPrint->glueCheck()->setChecked(true);
    w->tsPrint->glueWidthBox()->setValue(12);
    w->tsPrint->borderBox(0)->setValue(5);
    w->tsPrint->borderBox(1)->setValue(7);
    w->tsPrint->helpLinesColourButton()->SetSelectionColor(MakeColor(255, 0, 0));
    // Unchecking the fourth sheet leaves sheets 1 to 3, which matches --sheets 1-3 below.
    w->tsPagesToPrint->checklist()->item(3)->setCheckState(Qt::Unchecked);

    // Cancelling the save dialog prints nothing.
    pdfAnswer.clear();
    // An empty answer from the save dialog writes no file at all.
    w->acNext->trigger();
    EXPECT_TRUE(QDir(tmp.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());

    pdfAnswer = tmp.filePath(QStringLiteral("fenster.pdf"));
    w->acNext->trigger();
    ASSERT_TRUE(QFile::exists(pdfAnswer)) << dialogs.texts().join('|').toStdString();

    const QString cli = tmp.filePath(QStringLiteral("aufruf.pdf"));
    // The same settings given as options: border boxes 0 and 1 (5 and 7 mm) become --margins
    // 5,7,0,0, plus glue 12, cut lines in FF0000, sheets 1-3 and the box's copy count. Status 0
    // means the run succeeded.
    ASSERT_EQ(wizard::runCommandLineArgs({QStringLiteral("--print"), tmp.filePath(QStringLiteral("bild.png")),
                                          QStringLiteral("--format"), QStringLiteral("2"), QStringLiteral("--pdf"), cli,
                                          QStringLiteral("--margins"), QStringLiteral("5,7,0,0"),
                                          QStringLiteral("--glue"), QStringLiteral("12"), QStringLiteral("--cut-lines"),
                                          QStringLiteral("--color"), QStringLiteral("FF0000"),
                                          QStringLiteral("--sheets"), QStringLiteral("1-3"),
                                          QStringLiteral("--copies"), QString::number(w->tsPrint->copiesBox()->value())}),
              0);

    // Three sheets per copy.
    EXPECT_EQ(PdfSeiten(pdfAnswer), 3 * w->tsPrint->copiesBox()->value());
    EXPECT_EQ(PdfSeitenGroessen(pdfAnswer), PdfSeitenGroessen(cli));
    EXPECT_EQ(PdfBilder(pdfAnswer), PdfBilder(cli));
    // Text is compared word by word, with positions matched to within 0.01.
    const auto a = PdfWoerter(pdfAnswer), b = PdfWoerter(cli);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_NEAR(a[i].box.left(), b[i].box.left(), 0.01);
        EXPECT_NEAR(a[i].box.top(), b[i].box.top(), 0.01);
    }
    // The cut line in the chosen colour: left of the picture, which starts
    // 5 mm from the printable area's left edge.
    const QImage seite = PdfSeiteRendern(pdfAnswer, 1, 72);
    ASSERT_FALSE(seite.isNull());
    // At 72 dpi 5 mm is about 14.2 pt, so red pixels within two of x = 14 in the left half are
    // counted; more than 50 of them mean a line.
    int rot = 0;
    for (int y = 0; y < seite.height(); ++y)
        for (int x = 0; x < seite.width() / 2; ++x) {
            const QColor c = seite.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90 && std::abs(x - 14) <= 2) ++rot;
        }
    EXPECT_GT(rot, 50);
}

// The save dialog answered with the picture's own name, or a link to it:
// refused with a message, the photo stays as it was.
TEST_F(PrintPage, ThePdfNeverOverwritesThePicture)
{
    auto w = pageFor(600, 800, 0);
    choose(*w, QStringLiteral("PDF-Datei"));
    const QString bild = tmp.filePath(QStringLiteral("bild.png"));
    const QString link = tmp.filePath(QStringLiteral("verweis.png"));
    // A symbolic link to the picture, giving a second name for the same file.
    ASSERT_TRUE(QFile::link(bild, link));
    QFile f(bild);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray vorher = f.readAll();
    f.close();
    // Three names for one file: the path itself, the link, and a path through config/.. ; each one
    // must be refused.
    for (const QString &ziel : {bild, link, tmp.filePath(QStringLiteral("config/../bild.png"))}) {
        SCOPED_TRACE(ziel.toStdString());
        pdfAnswer = ziel;
        dialogs.clear();
        w->acNext->trigger();
        // Exactly one message per attempt, naming the file as the loaded picture.
        ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("ist die geladene Bilddatei selbst und wird nicht "
                                                               "überschrieben")))
            << dialogs.texts()[0].toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The picture's bytes are unchanged after each refusal.
        EXPECT_EQ(f.readAll(), vorher);
        f.close();
    }
    // No PDF was written under any of the names.
    EXPECT_TRUE(QDir(tmp.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

TEST_F(PrintPage, HelpTextOfTheLink)
{
    auto w = pageFor(400, 500, 0);
    // Emitting the link's click signal shows the help as one message dialog.
    emit w->tsPrint->helpLink()->OnClick(w->tsPrint->helpLink());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // The text's paragraphs are separated by blank CRLF lines; there must be three, shown with the
    // information icon.
    const QStringList absaetze = dialogs.shown()[0].text.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(absaetze.size(), 3);
    EXPECT_TRUE(absaetze[0].startsWith(QStringLiteral("Der sogenannte \"Druckrand\" ist durch den Drucker")));
    EXPECT_TRUE(absaetze[2].endsWith(QStringLiteral("Zusammenkleben der Seiten zu ermöglichen.")));
    EXPECT_EQ(dialogs.shown()[0].icon, platform::MsgIcon::Information);
}

} // namespace
