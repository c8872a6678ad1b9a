// "Weitere Farben..." on the printer page: the colour chosen in the colour
// dialog becomes the colour of the cut lines and glue marks, on screen and
// on paper (a PDF through the real window).
#include "wizard/Main.h"
#include "wizard/MarginSketch.h"
#include "wizard/ProgramStart.h"

#include "poster/mBild.h"
#include "tests/common/TestDialogs.h"
#include "tests/poster/print/PrintTestSupport.h"
#include "vxlib/colour/ColorPickerButton.h"
#include "vxlib/colour/ColorPopup.h"
#include "vxlib/colour/VXColorDlg.h"
#include "vxlib/colour/VxColorTabs.h"
#include "vxlib/ini/VxIni.h"
#include "vxlib/util/VxUtilColor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixture that drives the real main window to its printer page, with the colour dialog and the PDF
// save dialog replaced by hooks that the test sets.
class ColourDialogPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipped rather than failed when no print server is configured.
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            GTEST_SKIP() << "CUPS_SERVER is not set: no test print server (scripts/test starts one)";
        ASSERT_TRUE(tmp.isValid());
        wizard::installDesignFont();
        // Settings go under the temporary folder, so the colour dialog's settings file checked
        // later lies under tmp/config and nothing from an earlier run is read.
        qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toUtf8());
        qputenv("HOME", tmp.path().toUtf8());
        // The save dialog answers with whatever pdfAnswer holds when printing starts.
        wizard::savePdfDlgExecutor = [this](QWidget *, const QString &) { return pdfAnswer; };
    }
    void TearDown() override
    {
        // Both hooks outlive the fixture and the first one captures this, so they are cleared
        // before the fixture is destroyed and the next test gets the real dialogs.
        wizard::savePdfDlgExecutor = nullptr;
        TVXColorDlg::FormRunner = nullptr;
    }

    // Loads a 1000 × 1300 test picture through the first page, picks format index 2 (A2, four
    // sheets) and switches to the printer page through the tab control, as a click on its tab
    // would.
    std::unique_ptr<TMainDlg> printPage()
    {
        const QString path = tmp.filePath(QStringLiteral("bild.png"));
        EXPECT_TRUE(TestBild(1000, 1300).save(path));
        auto w = std::make_unique<TMainDlg>();
        w->show();
        w->tsChoseFile->fileNameBox()->setEditText(path);
        w->acNext->trigger();
        EXPECT_TRUE(w->PicLoaded);
        w->tsPageFormat->formatBox()->setCurrentIndex(2); // A2: 4 sheets
        w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPrint));
        EXPECT_EQ(w->pcMain->currentWidget(), w->tsPrint);
        return w;
    }

    // Opens the button's popup and chooses "Weitere Farben..." with the mouse.
    static void chooseMoreColours(TColorPickerButton *button)
    {
        // A click inside the button opens its colour popup.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        TColorPopup *popup = button->Popup();
        ASSERT_TRUE(popup->isVisible());
        const QPoint p = popup->Model().CustomTextRect().center();
        // Sends a press and then a release at the centre of the custom-colour text straight to the
        // popup; the release carries no held buttons, as a real release does.
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(p), QPointF(popup->mapToGlobal(p)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(popup, &e);
        }
    }

    // The dialog as the user fills it: a hex colour typed, then OK or Abbrechen.
    static void answerDialog(const QString &hex, bool ok, TColor *shown = nullptr)
    {
        // Replaces running the colour form. It records the colour the form opened with, waits
        // until the form is active, overwrites the hex field and presses OK or Abbrechen. It then
        // returns the form's result, so the caller sees an accept or a reject.
        TVXColorDlg::FormRunner = [=](TVXColorForm &f) {
            if (shown)
                *shown = f.GetUserColor();
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            f.eColorRGB->setFocus();
            f.eColorRGB->selectAll();
            QTest::keyClicks(f.eColorRGB, hex);
            QTest::mouseClick(ok ? f.btnOK : f.btnCancel, Qt::LeftButton);
            return f.result();
        };
    }

    QTemporaryDir tmp;
    TestDialogs dialogs;
    QString pdfAnswer;
};

TEST_F(ColourDialogPrint, ColourFromTheDialogReachesSketchAndPrintedCutLines)
{
    auto w = printPage();
    const int pdf = w->tsPrint->printerList()->findText(QStringLiteral("PDF-Datei"));
    ASSERT_GE(pdf, 0);
    w->tsPrint->printerList()->setCurrentIndex(pdf);
    w->tsPrint->DruckerlisteChange();
    w->tsPrint->borderCheck()->setChecked(true);
    w->tsPrint->helpLinesCheck()->setChecked(true);
    w->tsPrint->glueCheck()->setChecked(true);
    w->tsPrint->borderBox(0)->setValue(5);
    w->tsPrint->borderBox(1)->setValue(7);
    const TColor start = w->tsPrint->helpLinesColourButton()->SelectionColor();

    // Abbrechen keeps the colour.
    TColor shown = 0;
    // Green is typed and then cancelled: if the cancel leaked through, the button would turn
    // green.
    answerDialog(QStringLiteral("00FF00"), false, &shown);
    chooseMoreColours(w->tsPrint->helpLinesColourButton());
    EXPECT_EQ(shown, start); // the dialog started from the button's colour
    EXPECT_EQ(w->tsPrint->helpLinesColourButton()->SelectionColor(), start);

    // OK with blue: the button, the sketch's glue marks, the dialog's settings file.
    answerDialog(QStringLiteral("0000FF"), true);
    chooseMoreColours(w->tsPrint->helpLinesColourButton());
    ASSERT_EQ(w->tsPrint->helpLinesColourButton()->SelectionColor(), MakeColor(0, 0, 255));
    EXPECT_EQ(w->tsPrint->marginSketch()->Shape_Randrechts.Randfarbe, QColor(0, 0, 255));
    const QString dlgIni = tmp.filePath(QStringLiteral("config/Lumora/ColorDlg/Settings.ini"));
    ASSERT_TRUE(QFile::exists(dlgIni));
    // Accepting also saved the dialog's palette settings under the temporary config folder.
    EXPECT_TRUE(TVxIni(dlgIni).ValueExists(QStringLiteral("ColorPal"), QStringLiteral("ActivePal")));

    pdfAnswer = tmp.filePath(QStringLiteral("blau.pdf"));
    w->acNext->trigger();
    ASSERT_TRUE(QFile::exists(pdfAnswer)) << dialogs.texts().join('|').toStdString();
    // The cut line left of the picture, 5 mm into the printable area, is blue.
    const QImage seite = PdfSeiteRendern(pdfAnswer, 1, 72);
    ASSERT_FALSE(seite.isNull());
    // At 72 dpi one pixel is one point, and 5 mm is about 14.2 pt. The cut line should therefore
    // sit near x = 14, and the test allows two pixels either side within the page's left half.
    int blau = 0;
    for (int y = 0; y < seite.height(); ++y)
        for (int x = 0; x < seite.width() / 2; ++x) {
            const QColor c = seite.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 90 && c.green() < 90 && std::abs(x - 14) <= 2)
                ++blau;
        }
    // More than 50 matching pixels means a line along the page, not a few stray blue dots.
    EXPECT_GT(blau, 50);
}

} // namespace
