// The wizard window by keyboard alone (offscreen): Tab and Shift+Tab on
// every page, the accelerators of the bottom buttons and of the Extras menu,
// Enter and Space on the help link, and a visible focus at every stop.
#include "wizard/Main.h"
#include "wizard/ProgramStart.h"

#include "platform/Printers.h"
#include "poster/mBild.h"
#include "poster/printerset.h"
#include "tests/common/ModalWatch.h"
#include "tests/common/TestDialogs.h"
#include "vxlib/colour/VxColorTabs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include "vxlib/controls/VxLinkLabel.h"
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class WizardKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        wizard::installDesignFont();
        qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", tmp.filePath(QStringLiteral("data")).toUtf8());
        qputenv("HOME", tmp.path().toUtf8());
        // A print would first ask for the PDF file (or go to a printer).
        wizard::savePdfDlgExecutor = [this](QWidget *, const QString &) {
            ++pdfAsked;
            return QString();
        };
    }
    void TearDown() override { wizard::savePdfDlgExecutor = nullptr; }

    std::unique_ptr<TMainDlg> window()
    {
        auto w = std::make_unique<TMainDlg>();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        win = w.get();
        return w;
    }

    QString picture()
    {
        const QString path = tmp.filePath(QStringLiteral("bild.png"));
        QImage img(300, 424, QImage::Format_RGB32);
        img.fill(QColor(30, 120, 200));
        EXPECT_TRUE(img.save(path));
        return path;
    }

    std::unique_ptr<TMainDlg> loaded()
    {
        auto w = window();
        w->tsChoseFile->fileNameBox()->setEditText(picture());
        w->acNext->trigger();
        EXPECT_TRUE(w->PicLoaded);
        activate(*w);
        return w;
    }

    // The progress dialog of a load or cut takes the activation with it.
    static void activate(TMainDlg &w)
    {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target) target = QApplication::activeWindow();
        if (!target) target = win;
        QTest::keyClick(target, k, mods);
    }

    // The control that holds the keyboard, named (the edit inside a spin or
    // combo box counts as its box).
    static QString focusName(const TMainDlg &w)
    {
        QWidget *f = QApplication::focusWidget();
        for (QWidget *s : w.tabStops())
            if (f && (s == f || s->isAncestorOf(f))) {
                // A part of a composite control (the "..." of the colour button) by the control's name.
                while (s->objectName().isEmpty() && s->parentWidget()) s = s->parentWidget();
                return s->objectName();
            }
        return f ? QStringLiteral("?") + f->metaObject()->className() + QLatin1Char(':') + f->objectName()
                 : QStringLiteral("(none)");
    }

    // Names visited by `count` presses of Tab (or Shift+Tab) from the focus as it is.
    QStringList walk(const TMainDlg &w, int count, bool back = false)
    {
        QStringList seen;
        for (int i = 0; i < count; ++i) {
            key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            seen << focusName(w);
        }
        return seen;
    }

    QTemporaryDir tmp;
    TestDialogs dialogs;
    int pdfAsked = 0;
    QWidget *win = nullptr;
};

QStringList reversed(QStringList l)
{
    std::reverse(l.begin(), l.end());
    return l;
}

const QStringList kBottom{QStringLiteral("btnExtras"), QStringLiteral("btnPrevX"), QStringLiteral("btnNextX")};

// Each page in reading order: the strip, the page's controls, the bottom
// buttons; Tab runs round and comes back, Shift+Tab runs the other way.
TEST_F(WizardKeyboard, TabVisitsEveryControlOfEachPageAndTheBottomButtonsInARing)
{
    struct Case {
        const char *page;
        QStringList controls;   // between the strip and the bottom buttons
    };
    const QList<Case> cases = {
        {"tsChoseFile", {"cbSprache", "cbFileName", "btnChoseFile"}},
        {"tsPageFormat", {"Formatbox"}},
        {"tsPagesToPrint", {"Checklist", "btnPrintAll", "btnPrintNone", "btnPrintInvert"}},
        // "Zusätzliche Ränder" is off: its rows and "Hilfslinen" take no keyboard.
        {"tsPrint",
         {"Druckerliste", "btnPrinterSetup", "cbPapier", "udCopies", "VxLinkLabel1", "cbPrintGlueBorder", "udGlueBorderWidth",
          "cbPrintBorder", "cpbHelpLines"}},
        {"tsPassImages",
         {"udPassImgWidth", "udPassImgDistance", "udPassImgMaxCnt", "udPassImgBorderLeft", "udPassImgBorderTop",
          "udPassImgBorderRight", "udPassImgBorderBottom", "Button1"}},
    };
    auto w = loaded();
    const QString name = w->tsChoseFile->fileNameBox()->currentText();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        QWidget *page = w->pcMain->findChild<QWidget *>(QLatin1String(c.page));
        ASSERT_NE(page, nullptr);
        if (page == w->tsPassImages) w->acPassImages->trigger();
        else w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(page));
        ASSERT_EQ(w->pcMain->currentWidget(), page);
        activate(*w);
        w->ColorTabs->setFocus(Qt::OtherFocusReason);

        // A disabled control is no stop ("Eigenschaften..." for a PDF file).
        QStringList controls;
        for (const QString &n : c.controls)
            if (w->findChild<QWidget *>(n)->isEnabled()) controls << n;
        const QStringList ring = controls + kBottom + QStringList{QStringLiteral("ColorTabs")};
        EXPECT_EQ(walk(*w, int(ring.size())).join(' '), ring.join(' '));
        // Twice round: nothing sticks.
        EXPECT_EQ(walk(*w, int(ring.size())).join(' '), ring.join(' '));
        EXPECT_EQ(walk(*w, int(ring.size()), true).join(' '),
                  reversed(QStringList{QStringLiteral("ColorTabs")} + controls + kBottom).join(' '));
        EXPECT_EQ(w->pcMain->currentWidget(), page);
    }
    // Walking never typed into the file box.
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->currentText(), name);
    EXPECT_TRUE(w->PicLoaded);
}

TEST_F(WizardKeyboard, TabAndSpaceOnTheFirstPageKeepTheFileName)
{
    auto w = window();
    const QString path = picture();
    w->tsChoseFile->fileNameBox()->setEditText(path);
    w->tsChoseFile->fileNameBox()->setFocus(Qt::OtherFocusReason);
    // Without a picture only the first page's controls and the bottom buttons.
    EXPECT_EQ(walk(*w, 7).join(' '), QStringLiteral("btnChoseFile btnExtras btnPrevX btnNextX ColorTabs cbSprache cbFileName"));
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->currentText(), path);
    // Space on "Weiter" loads the picture and goes on.
    w->btnNextX->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    activate(*w);
    EXPECT_TRUE(w->PicLoaded);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
}

TEST_F(WizardKeyboard, AcceleratorsReachTheBottomButtonsAndTheExtrasMenu)
{
    auto w = window();
    w->tsChoseFile->fileNameBox()->setEditText(picture());
    w->tsChoseFile->fileNameBox()->setFocus();
    // Alt+W: Next loads the picture and goes on; Alt+Z goes back.
    // (A mnemonic presses its button the way a click looks: a moment later.)
    key(Qt::Key_W, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->PicLoaded; }, 10000));
    activate(*w);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->pcMain->currentWidget() == w->tsPageFormat; }, 10000));
    key(Qt::Key_Z, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->pcMain->currentWidget() == w->tsChoseFile; }, 10000));

    // Alt+X drops the Extras menu; P in it opens the passport page.
    key(Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }, 10000));
    QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_EQ(menu, w->popExtras);
    QTest::keyClick(menu, Qt::Key_P);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->pcMain->currentWidget() == w->tsPassImages; }, 10000));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Every entry of the menu has its own letter.
    QList<int> letters;
    for (QAction *a : w->popExtras->actions()) {
        if (a->isSeparator()) continue;
        const QKeySequence m = QKeySequence::mnemonic(a->text());
        EXPECT_FALSE(m.isEmpty()) << a->text().toStdString();
        EXPECT_FALSE(letters.contains(m[0].toCombined())) << a->text().toStdString();
        letters << m[0].toCombined();
    }
}

// On every page, the letters of the controls one can see differ.
TEST_F(WizardKeyboard, AcceleratorsDoNotClashOnAnyPage)
{
    auto w = loaded();
    for (int p = 0; p < w->pcMain->count(); ++p) {
        if (w->pcMain->widget(p) == w->tsPassImages) w->acPassImages->trigger();
        else w->ColorTabs->SetActivePageIndexFromPageControl(p);
        ASSERT_EQ(w->pcMain->currentIndex(), p);
        QMap<int, QString> seen;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            if (!b->isVisibleTo(w.get())) continue;
            const QKeySequence m = QKeySequence::mnemonic(b->text());
            if (m.isEmpty()) continue;
            const int k = m[0].toCombined();
            EXPECT_FALSE(seen.contains(k)) << "page " << p << ": " << b->text().toStdString() << " and "
                                           << seen.value(k).toStdString();
            seen.insert(k, b->text());
        }
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(w->btnExtras), static_cast<QAbstractButton *>(w->btnPrevX),
                                   static_cast<QAbstractButton *>(w->btnNextX)})
            EXPECT_FALSE(QKeySequence::mnemonic(b->text()).isEmpty()) << b->text().toStdString();
    }
}

// The help link opens its text by Enter and Space as by a click, and Enter
// there never prints.
TEST_F(WizardKeyboard, EnterAndSpaceOnTheHelpLinkShowItsText)
{
    auto w = loaded();
    w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPrint));
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPrint);
    activate(*w);
    w->tsPrint->copiesBox()->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w->tsPrint->helpLink()));
    const int jobs = w->Poster->PrSet->Pr->LastJobId();
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space}) {
        dialogs.clear();
        key(k);
        ASSERT_EQ(dialogs.texts().size(), 1) << k;
        EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Der sogenannte \"Druckrand\"")));
        EXPECT_EQ(dialogs.shown().front().icon, platform::MsgIcon::Information);
    }
    EXPECT_EQ(pdfAsked, 0);
    EXPECT_EQ(w->Poster->PrSet->Pr->LastJobId(), jobs);
}

// Every stop shows that it has the keyboard: it looks different with the
// focus than without.
TEST_F(WizardKeyboard, EveryStopShowsTheFocus)
{
    auto w = loaded();
    w->tsPrint->borderCheck()->setChecked(true);   // all rows of the printer page take the keyboard
    for (QWidget *page : QList<QWidget *>{w->tsChoseFile, w->tsPageFormat, w->tsPagesToPrint, w->tsPrint, w->tsPassImages}) {
        SCOPED_TRACE(page->objectName().toStdString());
        if (page == w->tsPassImages) w->acPassImages->trigger();
        else w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(page));
        ASSERT_EQ(w->pcMain->currentWidget(), page);
        activate(*w);
        const QList<QWidget *> stops = w->tabStops();
        ASSERT_GE(stops.size(), 5);
        // Unfocused looks, with the keyboard parked on the last stop.
        stops.last()->setFocus(Qt::OtherFocusReason);
        QList<QImage> ohne;
        for (QWidget *s : stops) ohne << s->grab().toImage();
        for (qsizetype i = 0; i < stops.size(); ++i) {
            key(Qt::Key_Tab);
            ASSERT_TRUE(stops[i]->isAncestorOf(QApplication::focusWidget()) || stops[i] == QApplication::focusWidget())
                << focusName(*w).toStdString();
            if (i == stops.size() - 1) break;   // the parked stop looked focused before
            EXPECT_NE(stops[i]->grab().toImage(), ohne[i]) << focusName(*w).toStdString() << " shows no focus";
        }
    }
}

} // namespace
