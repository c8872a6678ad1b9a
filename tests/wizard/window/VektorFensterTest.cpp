// The window with drawings: a PDF's page is chosen on the first page, and
// the format page rates a drawing as such.
#include "wizard/Main.h"
#include "wizard/PagesPage.h"
#include "wizard/PrintPage.h"
#include "wizard/ProgramStart.h"

#include "PrintTestSupport.h"
#include "poster/mBild.h"
#include "tests/common/TestDialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QFileDialog>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// Gives each test a fresh temporary folder and points the configuration, data and home folders
// into it, so any settings the window reads or writes stay inside that folder. The dialogs member
// stays alive for the whole test, next to every window the test creates.
class VektorFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every path below is built from tmp, so a folder that could not be created stops the test
        // here rather than letting it write beside the working directory.
        ASSERT_TRUE(tmp.isValid());
        wizard::installDesignFont();
        // These variables have to be set before mitDatei builds the window, because the window
        // looks up its settings folder while it is constructed.
        qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", tmp.filePath(QStringLiteral("data")).toUtf8());
        qputenv("HOME", tmp.path().toUtf8());
    }
    // The hook is a static that outlives the test, and its lambda captures this test's file path,
    // so it is cleared so that the next test starts without it.
    void TearDown() override { wizard::openPicDlgExecutor = nullptr; }

    // Installs a hook that answers the open-file dialog by selecting datei and reporting
    // acceptance, then shows a new window and fires the choose-file action. As the first test
    // checks, that loads the file at once and leaves the window on the first page. The path is
    // captured by value because the hook runs after this call has returned and is still used by
    // later triggers.
    std::unique_ptr<TMainDlg> mitDatei(const QString &datei)
    {
        wizard::openPicDlgExecutor = [datei](QFileDialog *dlg) {
            dlg->selectFile(datei);
            return true;
        };
        auto w = std::make_unique<TMainDlg>();
        w->show();
        w->acChoseFile->trigger();
        return w;
    }

    QTemporaryDir tmp;
    TestDialogs dialogs;
};

// Three pages of different sizes (A4 upright, A4 lying and A3), each stamped with its page number,
// so that switching pages gives each one a different size.
TEST_F(VektorFenster, APdfsPageIsChosenOnTheFirstPage)
{
    const QString pdf = tmp.filePath(QStringLiteral("plan.pdf"));
    const QSizeF a4 = QPageSize(QPageSize::A4).sizePoints();
    // Sizes are given in points; transposed() swaps width and height, which turns the A4 page into
    // a landscape sheet.
    TestPdfSchreiben(pdf, {a4, a4.transposed(), QPageSize(QPageSize::A3).sizePoints()},
                     [](QPainter &p, int seite, QSizeF) { p.drawText(QPointF(40, 40), QStringLiteral("Blatt %1").arg(seite)); });
    auto w = mitDatei(pdf);
    // The page box is 1-based and runs from 1 to the page count, and the resolution label gives
    // the paper size of the current page in millimetres instead of pixels: page 1 is A4, so 210 x
    // 297 mm.
    ASSERT_TRUE(w->PicLoaded);
    QSpinBox *seite = w->tsChoseFile->pageBox();
    EXPECT_TRUE(seite->isVisibleTo(w.get()));
    EXPECT_EQ(seite->value(), 1);
    EXPECT_EQ(seite->maximum(), 3);
    EXPECT_EQ(w->tsChoseFile->pageCountLabel()->text(), QStringLiteral("von 3"));
    EXPECT_EQ(w->tsChoseFile->resolutionLabel()->text(), QStringLiteral("Vektorgrafik, 210 x 297 mm"));

    // Another page loads at once and stands on the first page.
    seite->setValue(2);
    ASSERT_TRUE(w->PicLoaded);
    // Seite matches the spin box value, which shows the vector picture is counted from 1 as well.
    EXPECT_EQ(w->Poster->Vektor()->Seite, 2);
    EXPECT_EQ(w->tsChoseFile->resolutionLabel()->text(), QStringLiteral("Vektorgrafik, 297 x 210 mm"));
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsChoseFile);
    // The orientation follows the page.
    EXPECT_TRUE(w->tsPageFormat->landscapeButton()->isChecked());

    // A picture that is no PDF has no pages to choose.
    const QString png = tmp.filePath(QStringLiteral("b.png"));
    // A 300 x 200 pixel PNG is loaded through the same hook after it has been replaced. seite is
    // the same box pointer as before, so the box is hidden, not rebuilt.
    ASSERT_TRUE(TestBild(300, 200).save(png));
    wizard::openPicDlgExecutor = [png](QFileDialog *dlg) {
        dlg->selectFile(png);
        return true;
    };
    w->acChoseFile->trigger();
    ASSERT_TRUE(w->PicLoaded);
    EXPECT_FALSE(seite->isVisibleTo(w.get()));
}

// One A2 page with a diagonal line; the format page is reached through Next after the file has
// been chosen.
TEST_F(VektorFenster, TheFormatPageRatesADrawingAsVectors)
{
    const QString pdf = tmp.filePath(QStringLiteral("a2.pdf"));
    TestPdfSchreiben(pdf, {QPageSize(QPageSize::A2).sizePoints()},
                     [](QPainter &p, int, QSizeF pt) { p.drawLine(QPointF(0, 0), QPointF(pt.width(), pt.height())); });
    auto w = mitDatei(pdf);
    ASSERT_TRUE(w->PicLoaded);
    w->acNext->trigger();
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    // Indices 0, 4 and 7 range from the smallest to the larger table sizes. A vector drawing has
    // no pixel density, so each of them gives the same resolution word and the best quality.
    for (int i : {0, 4, 7}) {
        w->tsPageFormat->formatBox()->setCurrentIndex(i);
        EXPECT_EQ(w->tsPageFormat->resolutionLabel()->text(), QStringLiteral("Vektorgrafik"));
        EXPECT_EQ(w->tsPageFormat->qualityLabel()->text(), QStringLiteral("Optimal"));
    }
    // The picture's size shows as the page's paper size, A2 = 420 x 594 mm, and not as pixels.
    EXPECT_EQ(w->tsPageFormat->widthLabel()->text(), QStringLiteral("420 mm"));
    EXPECT_EQ(w->tsPageFormat->heightLabel()->text(), QStringLiteral("594 mm"));
}

TEST_F(VektorFenster, OriginalSizeIsOfferedCutAndFollowsTheMargins)
{
    // 36 x 48 in, a sewing pattern's size.
    const QString pdf = tmp.filePath(QStringLiteral("muster.pdf"));
    // 36 x 72 = 2592 and 48 x 72 = 3456 points. The rectangle stays 10 points in from each edge,
    // so the page holds visible content right up to its border.
    TestPdfSchreiben(pdf, {QSizeF(36 * 72, 48 * 72)},
                     [](QPainter &p, int, QSizeF pt) { p.drawRect(QRectF(QPointF(10, 10), pt - QSizeF(20, 20))); });
    auto w = mitDatei(pdf);
    ASSERT_TRUE(w->PicLoaded);
    QComboBox *formate = w->tsPageFormat->formatBox();
    // Eight table sizes plus the appended 1:1 entry, which is only offered for a picture that has
    // a size on paper; the PNG at the end brings the count back to 8.
    ASSERT_EQ(formate->count(), 9);
    EXPECT_EQ(formate->itemText(8), QStringLiteral("Originalgröße (1:1)"));
    w->acNext->trigger();
    formate->setCurrentIndex(8);
    EXPECT_EQ(w->tsPageFormat->qualityLabel()->text(), QStringLiteral("Optimal"));
    const QString masstab = w->tsPageFormat->scaleLabel()->text();
    // 36 in x 25.4 = 914.4 mm and 48 in x 25.4 = 1219.2 mm, shown rounded as 914 × 1219. The tail
    // of the text, after "auf", is left unchecked.
    EXPECT_TRUE(masstab.startsWith(QStringLiteral("Maßstab 1:1: 914 × 1219 mm auf "))) << masstab.toStdString();
    // A table size switches the label to the plain scale form. The switch back to 8 afterwards
    // makes the cut on the next page use the original size.
    formate->setCurrentIndex(4);
    EXPECT_TRUE(w->tsPageFormat->scaleLabel()->text().startsWith(QStringLiteral("Maßstab: "))) << w->tsPageFormat->scaleLabel()->text().toStdString();
    formate->setCurrentIndex(8);

    // The page list has the sheets the printable areas need.
    w->acNext->trigger();
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPagesToPrint);
    // The grid that the original size produces on the page list; its product is what the later
    // checks compare against.
    const int spalten = w->Poster->Teilseitenx, zeilen = w->Poster->Teilseiteny;
    EXPECT_EQ(w->tsPagesToPrint->checklist()->count(), spalten * zeilen);
    EXPECT_GE(spalten * zeilen, 25);
    // The first tile is unticked before the printer page is reached, so the list holds a user
    // change when the glue settings cut it again.
    w->tsPagesToPrint->checklist()->item(0)->setCheckState(Qt::Unchecked);

    // Wider glue strips leave less of each sheet: the poster is cut again
    // for them, on the printer page and in the page list alike.
    w->acNext->trigger();
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPrint);
    EXPECT_TRUE(w->tsPrint->formatLabel()->text().startsWith(QStringLiteral("Originalgröße (1:1), ")));
    // Glue strips are switched on and widened to 50, which shrinks each sheet's usable area. The
    // grid must then grow, and the list and the total label must follow without returning to the
    // page list.
    w->tsPrint->glueCheck()->setChecked(true);
    w->tsPrint->glueWidthBox()->setValue(50);
    EXPECT_GT(w->Poster->Teilseitenx * w->Poster->Teilseiteny, spalten * zeilen);
    EXPECT_EQ(w->tsPagesToPrint->checklist()->count(), w->Poster->Teilseitenx * w->Poster->Teilseiteny);
    EXPECT_EQ(w->tsPrint->totalPagesLabel()->text(), QString::number(w->Poster->Teilseitenx * w->Poster->Teilseiteny));

    // A picture without a size on paper takes the entry away again and the
    // table's size chosen last stands; the settings keep that one.
    const QString png = tmp.filePath(QStringLiteral("b.png"));
    ASSERT_TRUE(TestBild(300, 200).save(png));
    wizard::openPicDlgExecutor = [png](QFileDialog *dlg) {
        dlg->selectFile(png);
        return true;
    };
    // The PNG has no paper size, so the 1:1 entry is removed from the list. The box falls back to
    // index 4, the table size chosen last before the switch to 8.
    w->acChoseFile->trigger();
    ASSERT_TRUE(w->PicLoaded);
    EXPECT_EQ(formate->count(), 8);
    EXPECT_EQ(w->tsPageFormat->formatIndex(), 4);
}

// One A1 page. Index 3 is the entry whose DIN size matches the page, so the scale label says the
// entry equals the original. Either of two wordings is accepted.
TEST_F(VektorFenster, ADinPageSaysItsDinEntryIsItsOwnSize)
{
    const QString pdf = tmp.filePath(QStringLiteral("a1.pdf"));
    TestPdfSchreiben(pdf, {QPageSize(QPageSize::A1).sizePoints()},
                     [](QPainter &p, int, QSizeF pt) { p.drawLine(QPointF(0, 0), QPointF(pt.width(), pt.height())); });
    auto w = mitDatei(pdf);
    ASSERT_TRUE(w->PicLoaded);
    w->acNext->trigger();
    w->tsPageFormat->formatBox()->setCurrentIndex(3);
    const QString text = w->tsPageFormat->scaleLabel()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("DIN A1 wie das Original")) || text == QStringLiteral("Maßstab 1:1: DIN A1 wie das Original"))
        << text.toStdString();
}

} // namespace
