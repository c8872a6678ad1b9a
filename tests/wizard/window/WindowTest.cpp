// The wizard window driven for real (offscreen): settings, navigation,
// loading, the format page and the page list.
#include "wizard/Main.h"
#include "wizard/MainDeps.h"
#include "wizard/ProgramStart.h"
#include "i18n/Sprache.h"

#include "tests/common/TestDialogs.h"
#include "poster/mBild.h"
#include "vxlib/colour/VxColorTabs.h"
#include "vxlib/colour/ColorPickerButton.h"
#include "vxlib/ini/VxIni.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QMimeData>
#include <QSpinBox>
#include <QUrl>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>

using platform::MsgResult;

namespace {

// Gives each test its own temporary folder holding the user folders, the settings file and the
// pictures, so tests never share settings. dialogs is used by the tests to read the messages the
// window showed and to preset the answers to its questions.
class WizardWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ini path, the picture folder and the user folders all derive from tmp, so nothing
        // may run without it.
        ASSERT_TRUE(tmp.isValid());
        wizard::installDesignFont();   // as the program starts
        // The settings folder follows the user's folders; point them here.
        qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", tmp.filePath(QStringLiteral("data")).toUtf8());
        qputenv("HOME", tmp.path().toUtf8());
        // picture() writes into pics/ but does not create the folder, so the folder must exist
        // before the first picture is saved.
        QDir().mkpath(tmp.filePath(QStringLiteral("pics")));
        // Cleared at the start as well as at the end, so a test that installs no hook of its own
        // never runs a file dialog hook from elsewhere.
        wizard::openPicDlgExecutor = nullptr;
    }
    void TearDown() override { wizard::openPicDlgExecutor = nullptr; }

    // Computed on each call, after SetUp has set the variables, so it always names the
    // Settings.ini inside tmp.
    QString iniPath() const { return wizard::deps::settingsFolder() + QStringLiteral("/Settings.ini"); }

    // Creates the folder if needed and replaces the whole file with text. The texts use CRLF line
    // ends. An ASSERT here only returns from this helper, so a failed open leaves the test running
    // without its settings file.
    void writeIni(const QString &text)
    {
        QDir().mkpath(QFileInfo(iniPath()).absolutePath());
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
    }

    // Saves a solid-coloured RGB32 image of w x h pixels under pics/name; Qt chooses the file
    // format from the suffix. EXPECT is used because an ASSERT cannot stand in a function that
    // returns a value.
    QString picture(const QString &name, int w, int h)
    {
        const QString path = tmp.filePath(QStringLiteral("pics/") + name);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(QColor(30, 120, 200));
        EXPECT_TRUE(img.save(path));
        return path;
    }

    // The window is shown, because the tests check visibility and key focus, and close() and Back
    // act on a visible window.
    std::unique_ptr<TMainDlg> create()
    {
        auto w = std::make_unique<TMainDlg>();
        w->show();
        return w;
    }

    void typeFileName(TMainDlg &w, const QString &name)
    {
        w.tsChoseFile->fileNameBox()->setEditText(name);   // an edit of the user, like typing
    }

    // Loads through the first page's Next.
    void loadByNext(TMainDlg &w, const QString &file)
    {
        typeFileName(w, file);
        w.acNext->trigger();
    }

    // Lists the text of each row in the page list in row order, such as "Teilseite 1  (100x500)".
    QStringList rows(const TMainDlg &w) const
    {
        QStringList out;
        for (int i = 0; i < w.tsPagesToPrint->checklist()->count(); ++i) out << w.tsPagesToPrint->checklist()->item(i)->text();
        return out;
    }

    // One entry per row, true only for Qt::Checked; a partly checked row would count as false.
    QList<bool> checks(const TMainDlg &w) const
    {
        QList<bool> out;
        for (int i = 0; i < w.tsPagesToPrint->checklist()->count(); ++i) out << (w.tsPagesToPrint->checklist()->item(i)->checkState() == Qt::Checked);
        return out;
    }

    // Indices of the pcMain pages whose tab the strip shows; a hidden tab still counts in
    // pcMain->count(), so the indices can have gaps.
    QList<int> visibleTabs(const TMainDlg &w) const
    {
        QList<int> out;
        for (int i = 0; i < w.pcMain->count(); ++i)
            if (w.stripTabVisible(i)) out << i;
        return out;
    }

    QTemporaryDir tmp;
    TestDialogs dialogs;
};

// ---------------------------------------------------------------- settings

TEST_F(WizardWindow, FirstStartWithoutSettingsFileUsesDefaults)
{
    // No ini exists yet, so every value checked below is the built-in default.
    ASSERT_FALSE(QFile::exists(iniPath()));
    auto w = create();
    EXPECT_EQ(w->size(), QSize(631, 471));
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->count(), 0);
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->currentText(), QString());
    EXPECT_EQ(w->tsPageFormat->formatBox()->currentText(), QStringLiteral("DIN A4 (eine Seite)"));
    EXPECT_EQ(w->tsPrint->copiesBox()->value(), 1);
    EXPECT_FALSE(w->tsPrint->borderCheck()->isChecked());
    EXPECT_TRUE(w->tsPrint->glueCheck()->isChecked());
    EXPECT_TRUE(w->tsPrint->helpLinesCheck()->isChecked());
    // The help line colour is held as a packed integer; 0xC0C0C0 is written back to the file as
    // the hex text C0C0C0.
    EXPECT_EQ(w->tsPrint->helpLinesColourButton()->SelectionColor(), 0xC0C0C0u);
    EXPECT_EQ(w->tsPrint->glueWidthBox()->value(), 10);
    for (QSpinBox *sb : {w->tsPrint->borderBox(0), w->tsPrint->borderBox(1), w->tsPrint->borderBox(2), w->tsPrint->borderBox(3)})
        EXPECT_EQ(sb->value(), 0);
    // Extra margins off: their rows and the help lines are disabled.
    EXPECT_FALSE(w->tsPrint->borderBox(0)->isEnabled());
    EXPECT_FALSE(w->tsPrint->helpLinesCheck()->isEnabled());
    // The passport page's width, distance and count, followed by its four borders, each 15.
    EXPECT_EQ(w->tsPassImages->widthBox()->value(), 50);
    EXPECT_EQ(w->tsPassImages->distanceBox()->value(), 10);
    EXPECT_EQ(w->tsPassImages->maxCountBox()->value(), 9);
    for (QSpinBox *sb : {w->tsPassImages->borderBox(0), w->tsPassImages->borderBox(1), w->tsPassImages->borderBox(2),
                         w->tsPassImages->borderBox(3)})
        EXPECT_EQ(sb->value(), 15);
    // Only checks that a stored printer index exists and is not negative; the actual printers
    // depend on the machine.
    EXPECT_GE(w->tsPrint->storedPrinterIndex(), 0);
    // State "No picture": only the first tab, on the first page.
    EXPECT_FALSE(w->PicLoaded);
    EXPECT_EQ(visibleTabs(*w), QList<int>{0});
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsChoseFile);
    EXPECT_TRUE(w->tsChoseFile->isVisible());
    EXPECT_EQ(w->btnPrevX->text(), QStringLiteral("&Beenden"));
    EXPECT_EQ(w->btnNextX->text(), QStringLiteral("&Weiter"));
    EXPECT_EQ(w->btnExtras->text(), QStringLiteral("E&xtras..."));
    // The title is set by an explicit call, so it is compared after that call.
    w->SetTitle();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumora Tafelix 1.5"));

    // Destroying the window writes the settings file, so the file can be read back afterwards.
    w.reset();
    // Destruction writes every value, in range.
    TVxIni ini(iniPath());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("HelpLinesColor"), {}), QStringLiteral("C0C0C0"));
    // 0 is the index of the default A4 entry; Count 0 is the empty history.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Settings"), QStringLiteral("PagesFormat"), -1), 0);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Settings"), QStringLiteral("GlueBorderWidth"), -1), 10);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ImgFile"), QStringLiteral("Count"), -1), 0);
}

TEST_F(WizardWindow, DamagedSettingsValuesAreClampedOrDefaulted)
{
    // Each entry is damaged in its own way: too high, too low, negative, not a number, a colour as
    // decimal text, an index beyond the list, a count of 0, a border of 100 and a boolean written
    // as "yes".
    QString text = QStringLiteral("[Settings]\r\nCopies=5000\r\nGlueBorderWidth=2\r\nBorderLeft=-3\r\n"
                                  "BorderTop=abc\r\nPrinterIndex=-1\r\nHelpLinesColor=12345\r\n"
                                  "PagesFormat=12\r\nudPassImgMaxCnt=0\r\nPassImgBorderRight=100\r\n"
                                  "PrintGlueBorder=yes\r\n[ImgFile]\r\nCount=30\r\n");
    // 30 history entries with numbered keys, more than the window keeps.
    for (int i = 0; i < 30; ++i) text += QStringLiteral("%1=C:/bilder/bild%1.jpg\r\n").arg(i);
    writeIni(text);

    auto w = create();
    // Out-of-range numbers are clamped to the nearest limit: 5000 becomes 999, 2 becomes 5, 0
    // becomes 1 and 100 becomes 99.
    EXPECT_EQ(w->tsPrint->copiesBox()->value(), 999);
    EXPECT_EQ(w->tsPrint->glueWidthBox()->value(), 5);
    EXPECT_EQ(w->tsPrint->borderBox(0)->value(), 0);
    EXPECT_EQ(w->tsPrint->borderBox(1)->value(), 0);             // not a number: the default
    EXPECT_EQ(w->tsPrint->storedPrinterIndex(), 0);                     // negative counts as 0
    EXPECT_EQ(w->tsPrint->helpLinesColourButton()->SelectionColor(), 0x1FFFFFFFu);          // clNone
    EXPECT_EQ(w->tsPageFormat->formatBox()->currentIndex(), 0);         // outside the list: the first size
    EXPECT_EQ(w->tsPassImages->maxCountBox()->value(), 1);
    EXPECT_EQ(w->tsPassImages->borderBox(2)->value(), 99);
    EXPECT_FALSE(w->tsPrint->glueCheck()->isChecked());    // only "1" is True
    EXPECT_FALSE(w->tsPrint->glueWidthBox()->isEnabled());
    // Of the 30 stored names only 21 are read, and the first one becomes the box's text; nothing
    // is loaded from it.
    ASSERT_EQ(w->tsChoseFile->fileNameBox()->count(), 21);
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->currentText(), QStringLiteral("C:/bilder/bild0.jpg"));
    EXPECT_FALSE(w->PicLoaded);

    // Loading a new picture cuts the history to 8, the new one first.
    const QString pic = picture(QStringLiteral("neu.png"), 200, 283);
    loadByNext(*w, pic);
    ASSERT_TRUE(w->PicLoaded);
    // The new picture is entered at index 0 and the list shrinks from 21 to 8.
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->count(), 8);
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->itemText(0), pic);

    w.reset();
    TVxIni ini(iniPath());
    const QString s = QStringLiteral("Settings");
    // The file gets the clamped and defaulted values, not the damaged text it was read from.
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("HelpLinesColor"), {}), QStringLiteral("FFFFFF"));
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Copies"), -1), 999);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("GlueBorderWidth"), -1), 5);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("BorderLeft"), -1), 0);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("PagesFormat"), -1), 0);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ImgFile"), QStringLiteral("Count"), -1), 8);
    EXPECT_EQ(ini.ReadString(QStringLiteral("ImgFile"), QStringLiteral("0"), {}), pic);
}

TEST_F(WizardWindow, SettingsSurviveARestart)
{
    const QString pic = picture(QStringLiteral("a.png"), 300, 424);
    {
        auto w = create();
        loadByNext(*w, pic);
        ASSERT_TRUE(w->PicLoaded);
        w->tsPageFormat->formatBox()->setCurrentIndex(3);
        w->tsPrint->copiesBox()->setValue(7);
        w->tsPrint->borderCheck()->setChecked(true);
        w->tsPrint->helpLinesCheck()->setChecked(false);
        w->tsPrint->glueCheck()->setChecked(false);
        w->tsPrint->glueWidthBox()->setValue(22);
        w->tsPrint->borderBox(0)->setValue(4);
        w->tsPrint->borderBox(1)->setValue(5);
        w->tsPrint->borderBox(2)->setValue(6);
        w->tsPrint->borderBox(3)->setValue(7);
        w->tsPrint->helpLinesColourButton()->SetSelectionColor(0x0000FF);   // pure red
        w->tsPassImages->widthBox()->setValue(35);
        w->tsPassImages->distanceBox()->setValue(0);
        w->tsPassImages->maxCountBox()->setValue(4);
        w->tsPassImages->borderBox(0)->setValue(1);
        w->tsPassImages->borderBox(1)->setValue(2);
        w->tsPassImages->borderBox(2)->setValue(3);
        w->tsPassImages->borderBox(3)->setValue(4);
        // The second name filter of the open dialog is chosen, so the restart can check that the
        // filter is restored as well.
        ASSERT_GE(w->OpenPicDlg->nameFilters().size(), 2);
        w->OpenPicDlg->selectNameFilter(w->OpenPicDlg->nameFilters().at(1));
        w->close();
    }
    {
        // Read between the two windows, so the value comes from the first window's save alone.
        TVxIni ini(iniPath());
        EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("HelpLinesColor"), {}),
                  QStringLiteral("0000FF"));
    }
    auto w = create();
    // The last loaded picture's name stands in the file box after the restart.
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->currentText(), pic);
    EXPECT_EQ(w->OpenPicDlg->selectedNameFilter(), w->OpenPicDlg->nameFilters().at(1));
    EXPECT_EQ(w->tsPageFormat->formatBox()->currentIndex(), 3);
    EXPECT_EQ(w->tsPrint->copiesBox()->value(), 7);
    EXPECT_TRUE(w->tsPrint->borderCheck()->isChecked());
    // Border check on, so its rows are enabled; glue off, so its width box is disabled, though the
    // width of 22 is still kept.
    EXPECT_TRUE(w->tsPrint->borderBox(0)->isEnabled());
    EXPECT_FALSE(w->tsPrint->helpLinesCheck()->isChecked());
    EXPECT_FALSE(w->tsPrint->glueCheck()->isChecked());
    EXPECT_FALSE(w->tsPrint->glueWidthBox()->isEnabled());
    EXPECT_EQ(w->tsPrint->glueWidthBox()->value(), 22);
    EXPECT_EQ(QList<int>({w->tsPrint->borderBox(0)->value(), w->tsPrint->borderBox(1)->value(), w->tsPrint->borderBox(2)->value(),
                          w->tsPrint->borderBox(3)->value()}),
              QList<int>({4, 5, 6, 7}));
    EXPECT_EQ(w->tsPrint->helpLinesColourButton()->SelectionColor(), 0x0000FFu);
    EXPECT_EQ(QList<int>({w->tsPassImages->widthBox()->value(), w->tsPassImages->distanceBox()->value(), w->tsPassImages->maxCountBox()->value(),
                          w->tsPassImages->borderBox(0)->value(), w->tsPassImages->borderBox(1)->value(),
                          w->tsPassImages->borderBox(2)->value(), w->tsPassImages->borderBox(3)->value()}),
              QList<int>({35, 0, 4, 1, 2, 3, 4}));
    // A stored name is no loaded picture.
    EXPECT_FALSE(w->PicLoaded);
    EXPECT_EQ(visibleTabs(*w), QList<int>{0});
}

TEST_F(WizardWindow, ExtrasMenuOffersHelpAndTheOnlineServices)
{
    auto w = create();
    QStringList entries;
    QList<bool> enabled;
    // Separators are recorded as "-", so the menu layout and the enabled states can be compared as
    // two lists.
    for (QAction *a : w->popExtras->actions()) {
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        enabled << a->isEnabled();
    }
    // "Passbilder..." waits for a picture (see PassImagesTest).
    EXPECT_EQ(entries, QStringList({QStringLiteral("&Hilfe..."), QStringLiteral("&Passbilder..."), QStringLiteral("-"),
                                    QStringLiteral("Nach &neuer Version suchen..."),
                                    QStringLiteral("&Wünsche/Feedback..."), QStringLiteral("-"),
                                    QStringLiteral("&Info über...")}));
    // Only the second entry is off, because no picture is loaded yet.
    EXPECT_EQ(enabled, QList<bool>({true, false, true, true, true, true, true}));
    EXPECT_EQ(w->acHelp->shortcut(), QKeySequence(Qt::Key_F1));

    // Help through the application master: the help document is not installed here.
    w->acHelp->trigger();
    // Exactly one message: the help file's error, whose text starts with the quoted file name.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Die Hilfedatei \"")));
    // The online services open their dialogs (tests/wizard/online drives them).
}

// The window shows the program's title; every other window keeps its own
// caption. Qt appends an application display name to the caption of every
// window whose caption does not end with it, so the title is kept as the
// program's own and never handed to Qt as that name.
TEST_F(WizardWindow, TheTitleIsTheWindowsAloneAndDialogsKeepTheirCaptions)
{
    // The display name before any window exists, used to check that setting the title leaves it as
    // it was.
    const QString alt = QGuiApplication::applicationDisplayName();
    auto w = create();
    w->SetTitle();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumora Tafelix 1.5"));
    // programTitle() yields the same text as the window title, and that text does not flow into
    // the application display name.
    EXPECT_EQ(platform::programTitle(), QStringLiteral("Lumora Tafelix 1.5"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), alt);
    EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains(QStringLiteral("1.5")));
}

// ---------------------------------------------------------------- navigation

TEST_F(WizardWindow, NextLoadsAndWalksThePagesBackReturns)
{
    auto w = create();
    // A 300 x 424 picture: Next loads it and moves straight on to the format page, index 1.
    loadByNext(*w, picture(QStringLiteral("p.png"), 300, 424));
    ASSERT_TRUE(w->PicLoaded);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(visibleTabs(*w), QList<int>({0, 1, 2, 3}));   // the passport tab stays hidden
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    // For a raster picture the resolution label gives pixels, unlike the paper size shown for a
    // PDF.
    EXPECT_EQ(w->tsChoseFile->resolutionLabel()->text(), QStringLiteral("300 x 424 Pixel"));
    EXPECT_FALSE(w->tsChoseFile->sizeLabel()->text().isEmpty());
    EXPECT_TRUE(w->tsPageFormat->portraitButton()->isChecked());               // portrait picture
    EXPECT_EQ(w->btnPrevX->text(), QStringLiteral("&Zurück"));

    // Format page, then page list, then printer page; on the last one Next reads "Drucken" and its
    // icon index becomes 1.
    w->acNext->trigger();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPagesToPrint);
    w->acNext->trigger();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPrint);
    EXPECT_EQ(w->btnNextX->text(), QStringLiteral("&Drucken"));
    EXPECT_EQ(w->acNext->property("imageIndex").toInt(), 1);
    w->acPrev->trigger();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPagesToPrint);
    EXPECT_EQ(w->btnNextX->text(), QStringLiteral("&Weiter"));
    // Two steps back, from the page list through the format page to page 0, where Back turns into
    // "Beenden" again.
    w->acPrev->trigger();
    w->acPrev->trigger();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsChoseFile);
    EXPECT_TRUE(w->tsChoseFile->isVisible());
    EXPECT_EQ(w->btnPrevX->text(), QStringLiteral("&Beenden"));
    EXPECT_EQ(w->acPrev->property("imageIndex").toInt(), 0);
    // Next from page 0 with the loaded picture advances without a new load.
    w->Poster->aufgeteilt = true;
    w->acNext->trigger();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    EXPECT_TRUE(w->Poster->aufgeteilt);
    // The strip's active index follows the page, so it is 1 for the format page.
    EXPECT_EQ(w->stripActivePageIndex(), 1);
}

TEST_F(WizardWindow, LoadingFailuresStayOnTheFirstPage)
{
    const QString folder = tmp.filePath(QStringLiteral("pics"));
    const QString missing = tmp.filePath(QStringLiteral("pics/fehlt.png"));
    const QString noPicture = tmp.filePath(QStringLiteral("pics/kein-bild.png"));
    {
        QFile f(noPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists but holds plain text bytes, so it is found but cannot be decoded as a
        // picture.
        f.write("das ist kein Bild");
    }
    const QString existing = QStringLiteral("Bitte geben Sie im Feld \"Datei, die als Poster, Plakat oder Banner "
                                            "gedruckt werden soll\" eine existierende Datei an.");
    // A folder, a missing file and an empty name all get the same "existing file" message. Only
    // the undecodable file names itself in its message.
    struct Case {
        QString name;
        QString messageStart;
    } cases[] = {
        {folder, existing},
        {missing, existing},
        {QString(), existing},
        {noPicture, QStringLiteral("Fehler beim Laden der Datei \"%1\". ").arg(noPicture)},
    };
    auto w = create();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Cleared for each case, so the count of 1 below refers to this case's message only.
        dialogs.clear();
        typeFileName(*w, c.name);
        w->acNext->trigger();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.texts().first().startsWith(c.messageStart)) << dialogs.texts().first().toStdString();
        EXPECT_GT(dialogs.texts().first().size(), c.messageStart.size() - 1);
        // An error icon with a single OK button.
        EXPECT_EQ(dialogs.shown().front().icon, platform::MsgIcon::Error);
        EXPECT_EQ(dialogs.shown().front().buttons, platform::MsgButtons::Ok);
        EXPECT_FALSE(w->PicLoaded);
        EXPECT_EQ(w->pcMain->currentWidget(), w->tsChoseFile);
        EXPECT_TRUE(w->tsChoseFile->isVisible());
        EXPECT_EQ(visibleTabs(*w), QList<int>{0});
        // A failed load leaves the first page with no picture data showing: the resolution label
        // is empty and only tab 0 is visible.
        EXPECT_TRUE(w->tsChoseFile->resolutionLabel()->text().isEmpty());
    }
    // A failed load after a good one also returns to "No picture".
    const QString good = picture(QStringLiteral("gut.png"), 100, 141);
    // A good load first, then Back. LoadPicture is called directly with the bad file, and the
    // window drops back to the "No picture" state.
    loadByNext(*w, good);
    ASSERT_TRUE(w->PicLoaded);
    w->acPrev->trigger();
    dialogs.clear();
    w->LoadPicture(noPicture);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_FALSE(w->PicLoaded);
    EXPECT_EQ(visibleTabs(*w), QList<int>{0});
}

TEST_F(WizardWindow, EditingTheFileNameHidesThePagesAndNextLoadsTheNewName)
{
    const QString first = picture(QStringLiteral("erstes.png"), 300, 424);
    // Its name is the first name plus "x", the text left after one key press at the end, so the
    // later name is easy to tell apart.
    const QString second = picture(QStringLiteral("erstes.pngx.png"), 400, 300);
    auto w = create();
    loadByNext(*w, first);
    ASSERT_TRUE(w->PicLoaded);
    w->acPrev->trigger();
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsChoseFile);

    // One typed character is an edit.
    w->tsChoseFile->fileNameBox()->lineEdit()->setFocus();
    // The cursor moves to the end without selecting, so the key appends a character instead of
    // replacing the text.
    w->tsChoseFile->fileNameBox()->lineEdit()->end(false);
    QTest::keyClick(w->tsChoseFile->fileNameBox()->lineEdit(), Qt::Key_X);
    // Any edit of the name unloads the picture and hides every tab but the first.
    EXPECT_FALSE(w->PicLoaded);
    EXPECT_EQ(visibleTabs(*w), QList<int>{0});

    // Next then loads the name that is now in the box, not the picture loaded before.
    typeFileName(*w, second);
    w->acNext->trigger();
    ASSERT_TRUE(w->PicLoaded);
    EXPECT_EQ(w->Poster->Dateiname(), second);
    EXPECT_EQ(w->tsChoseFile->resolutionLabel()->text(), QStringLiteral("400 x 300 Pixel"));
    EXPECT_TRUE(w->tsPageFormat->landscapeButton()->isChecked());   // landscape picture
    // The history runs newest first, with the earlier picture moved to index 1.
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->itemText(0), second);
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->itemText(1), first);

    // Choosing from the history is an edit too.
    w->acPrev->trigger();
    // setCurrentIndex alone is a change by the program, so the activated signal is sent by hand as
    // a user's choice would send it.
    w->tsChoseFile->fileNameBox()->setCurrentIndex(1);
    emit w->tsChoseFile->fileNameBox()->activated(1);
    EXPECT_FALSE(w->PicLoaded);
}

TEST_F(WizardWindow, ChoosingAFileLoadsItAndStaysOnTheFirstPage)
{
    const QString pic = picture(QStringLiteral("gewaehlt.png"), 200, 283);
    // The hook captures pic by reference; pic lives until the end of the test, after the last
    // trigger.
    wizard::openPicDlgExecutor = [&](QFileDialog *dlg) {
        dlg->selectFile(pic);
        return true;
    };
    auto w = create();
    // The choose-file action loads at once and stays on page 0, unlike Next, which loads and moves
    // on.
    w->acChoseFile->trigger();
    ASSERT_TRUE(w->PicLoaded);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsChoseFile);
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->currentText(), pic);
    EXPECT_EQ(w->tsChoseFile->resolutionLabel()->text(), QStringLiteral("200 x 283 Pixel"));
    // The file is overwritten with a 50 x 50 image; the width of 200 pixels after Next shows the
    // picture already loaded was used.
    picture(QStringLiteral("gewaehlt.png"), 50, 50);   // a new load would see this
    w->acNext->trigger();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    EXPECT_EQ(w->tsPageFormat->widthLabel()->text(), QStringLiteral("200 Pixel"));

    // The chosen folder is remembered for the dialog.
    w.reset();
    TVxIni ini(iniPath());
    // The remembered folder is saved with a trailing slash.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("OpenPicDlgDir"), {}),
              QFileInfo(pic).absolutePath() + QLatin1Char('/'));
}

TEST_F(WizardWindow, PictureFromTheCommandLineStandsInTheFileBox)
{
    const QString pic = picture(QStringLiteral("start.png"), 300, 424);
    // The second constructor argument is the name given on the command line; it only fills the
    // file box, and the picture loads on the first Next.
    TMainDlg w(nullptr, pic);
    w.show();
    EXPECT_EQ(w.tsChoseFile->fileNameBox()->currentText(), pic);
    EXPECT_FALSE(w.PicLoaded);
    EXPECT_EQ(visibleTabs(w), QList<int>{0});
    w.acNext->trigger();
    EXPECT_TRUE(w.PicLoaded);
    EXPECT_EQ(w.pcMain->currentWidget(), w.tsPageFormat);
}

TEST_F(WizardWindow, BackOnTheFirstPageEndsTheProgram)
{
    {
        auto w = create();
        // A name of whitespace alone counts as empty, so Back closes at once without asking.
        typeFileName(*w, QStringLiteral("  \t "));
        w->acPrev->trigger();
        EXPECT_TRUE(dialogs.texts().isEmpty());
        EXPECT_FALSE(w->isVisible());
        // Closing releases the poster, so the pointer is null while the window object still
        // exists.
        EXPECT_EQ(w->Poster, nullptr);   // released at closing
    }
    {
        auto w = create();
        typeFileName(*w, QStringLiteral("irgendwas.png"));
        // The answer is set before the trigger, because the question is shown during it. No keeps
        // the window open; the second Back, answered Yes, closes it.
        dialogs.answer(MsgResult::No);
        w->acPrev->trigger();
        ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Programm beenden?")});
        EXPECT_EQ(dialogs.shown().front().buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(dialogs.shown().front().icon, platform::MsgIcon::Question);
        EXPECT_TRUE(w->isVisible());
        dialogs.answer(MsgResult::Yes);
        w->acPrev->trigger();
        EXPECT_FALSE(w->isVisible());
    }
}

// Keys go where a person's keyboard sends them: to the focused widget of the
// active window (or the open list). A closed progress window hands the
// activation back to the main window, as the window manager does.
void press(Qt::Key key)
{
    // With no active window and no open list, for example after a progress dialog has closed, each
    // visible main window is activated and awaited, so that the key has a receiver.
    if (!QApplication::activePopupWidget() && !QApplication::activeWindow()) {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<TMainDlg *>(top) && top->isVisible()) {
                top->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(top));
            }
    }
    // The focused widget inside the open list comes first, then the application's focus widget,
    // and last the list itself when nothing inside it has focus.
    QWidget *target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()->focusWidget()
                                                        : QApplication::focusWidget();
    if (!target) target = QApplication::activePopupWidget();
    // Inside a void helper this ASSERT only returns from press; the key is then not sent.
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
}

TEST_F(WizardWindow, EnterConfirmsTheFocusedControlAndGoesOnOnlyWhereItHasNoUseOfItsOwn)
{
    auto w = create();
    // Keys only reach a window that is active, so the test waits for that first.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    // A history entry picked from the open list with Enter stands in the box; nothing loads.
    const QString missing = tmp.filePath(QStringLiteral("pics/gone.png"));
    // The entry names a file that does not exist. No error appears below, which shows that picking
    // it loaded nothing.
    w->tsChoseFile->fileNameBox()->addItem(missing);
    w->tsChoseFile->fileNameBox()->setFocus();
    w->tsChoseFile->fileNameBox()->showPopup();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    // Down moves to the added entry and Return takes it; Return is used up by the list and does
    // not reach Next.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->currentText(), missing);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(w->PicLoaded);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsChoseFile);

    // A typed name confirmed with Enter: the box has no use for it, so Next loads.
    typeFileName(*w, picture(QStringLiteral("k.png"), 300, 424));
    w->tsChoseFile->fileNameBox()->lineEdit()->setFocus();
    press(Qt::Key_Return);
    ASSERT_TRUE(w->PicLoaded);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);

    // Choosing a size in the open list with Down + Enter picks the size and stays.
    w->tsPageFormat->formatBox()->setCurrentIndex(0);
    w->tsPageFormat->formatBox()->setFocus();
    w->tsPageFormat->formatBox()->showPopup();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(w->tsPageFormat->formatBox()->currentIndex(), 1);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    EXPECT_FALSE(w->Poster->aufgeteilt);

    // Enter in the number of copies confirms the number; it never prints.
    w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPrint));
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPrint);
    dialogs.clear();
    w->tsPrint->copiesBox()->setFocus();
    // Ctrl+A selects the whole number, so the typed 3 replaces it instead of being appended to it.
    QTest::keyClick(w->tsPrint->copiesBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->tsPrint->copiesBox(), QStringLiteral("3"));
    // Return only commits the 3: there is no change of page and no message.
    press(Qt::Key_Return);
    EXPECT_EQ(w->tsPrint->copiesBox()->value(), 3);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPrint);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

TEST_F(WizardWindow, EscapeNeverGoesBackNorClosesTheWindow)
{
    auto w = create();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Page 0 with an empty file box: Back would end the program at once.
    ASSERT_TRUE(w->tsChoseFile->fileNameBox()->currentText().isEmpty());
    w->tsChoseFile->fileNameBox()->setFocus();
    // Escape in the empty file box must not act as Back, which would end the program at once.
    press(Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    // The poster is still there, so the window was not closed, since closing releases it.
    EXPECT_NE(w->Poster, nullptr);

    loadByNext(*w, picture(QStringLiteral("e.png"), 300, 424));
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    // Escape closes the open list and nothing more.
    w->tsPageFormat->formatBox()->setFocus();
    // The first Escape closes the open list; the second finds no list and leaves the page and the
    // window unchanged.
    w->tsPageFormat->formatBox()->showPopup();
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    press(Qt::Key_Escape);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(WizardWindow, TheStripKeepsTheKeyboardAcrossACut)
{
    auto w = create();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    loadByNext(*w, picture(QStringLiteral("s.png"), 300, 424));
    // Next and Back leave the keyboard on Next.
    w->acPrev->trigger();
    EXPECT_EQ(w->focusWidget(), w->btnNextX);
    w->acNext->trigger();
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    EXPECT_EQ(w->focusWidget(), w->btnNextX);

    // A click on the tab "Format festlegen", then Right: the next page cuts
    // the picture under the progress dialog, and the arrows keep working.
    w->repaint();
    // Maps the pcMain index of the format page to its position in the strip, then takes that tab's
    // rectangle.
    const int pos = w->ColorTabs->Pages().IndexOfSourceIndex(w->pcMain->indexOf(w->tsPageFormat));
    const QRect tab = w->ColorTabs->Pages()[pos]->Area();
    ASSERT_FALSE(tab.isEmpty());
    QTest::mouseClick(w->ColorTabs, Qt::LeftButton, Qt::NoModifier, tab.center());
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    // The click leaves the keyboard on the strip, so the arrow keys that follow go to the strip.
    EXPECT_EQ(w->focusWidget(), w->ColorTabs);
    // Right moves to the page list, which cuts the poster. The keyboard stays on the strip even
    // though a progress dialog was open in between.
    press(Qt::Key_Right);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPagesToPrint);
    EXPECT_TRUE(w->Poster->aufgeteilt);
    EXPECT_EQ(w->focusWidget(), w->ColorTabs);
    const Qt::CheckState first = w->tsPagesToPrint->checklist()->item(0)->checkState();
    // Space goes to the strip, not the list, so the first row keeps its check.
    press(Qt::Key_Space);
    EXPECT_EQ(w->tsPagesToPrint->checklist()->item(0)->checkState(), first);
    press(Qt::Key_Right);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPrint);
    // Right on the printer page finds only the hidden passport tab beyond it and stays where it
    // is.
    press(Qt::Key_Right);   // the passport tab is hidden
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPrint);
    EXPECT_EQ(w->btnNextX->text(), QStringLiteral("&Drucken"));
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
}

TEST_F(WizardWindow, EveryFormatEntryAndQualityWordFitsInFull)
{
    auto w = create();
    loadByNext(*w, picture(QStringLiteral("m.png"), 1600, 1200));
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    // Works out the width of the combo box's text field in the current style, which is the space
    // each entry must fit into.
    QStyleOptionComboBox opt;
    opt.initFrom(w->tsPageFormat->formatBox());
    const QRect text = w->tsPageFormat->formatBox()->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                             QStyle::SC_ComboBoxEditField, w->tsPageFormat->formatBox());
    for (int i = 0; i < w->tsPageFormat->formatBox()->count(); ++i)
        EXPECT_LE(w->tsPageFormat->formatBox()->fontMetrics().horizontalAdvance(w->tsPageFormat->formatBox()->itemText(i)), text.width())
            << w->tsPageFormat->formatBox()->itemText(i).toStdString();
    // "Mittelmäßig" (DIN A0 of a 1600-pixel picture) keeps the groups apart.
    const QWidget *orig = w->findChild<QWidget *>(QStringLiteral("gbOriginalbild"));
    const QWidget *fmt = w->findChild<QWidget *>(QStringLiteral("gbFormat"));
    const QWidget *data = w->findChild<QWidget *>(QStringLiteral("gbOriginaldaten"));
    for (int i = 0; i < w->tsPageFormat->formatBox()->count(); ++i) {
        w->tsPageFormat->formatBox()->setCurrentIndex(i);
        // Lets the layouts settle after the quality text changes, before the positions are
        // compared.
        QApplication::processEvents();
        EXPECT_LE(orig->geometry().right(), fmt->geometry().left()) << i;
        EXPECT_LE(fmt->geometry().right(), data->geometry().left()) << i;
        EXPECT_LE(w->tsPageFormat->qualityLabel()->fontMetrics().horizontalAdvance(w->tsPageFormat->qualityLabel()->text()), w->tsPageFormat->qualityLabel()->width())
            << w->tsPageFormat->qualityLabel()->text().toStdString();
    }
    // The last entry of the 1600 x 1200 picture gives the lowest quality word.
    EXPECT_EQ(w->tsPageFormat->qualityLabel()->text(), QStringLiteral("Schlecht"));
}

TEST_F(WizardWindow, ADroppedPictureCountsAsTyped)
{
    auto w = create();
    loadByNext(*w, picture(QStringLiteral("alt.png"), 300, 424));
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    const QString neu = picture(QStringLiteral("neu.png"), 424, 300);
    // Sends a drag-enter and then a drop carrying the URLs or text; the result is true only if
    // both events were accepted.
    auto drop = [&](const QList<QUrl> &urls, const QString &text = QString()) {
        QMimeData data;
        if (!urls.isEmpty()) data.setUrls(urls);
        if (!text.isEmpty()) data.setText(text);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &dropped);
        return enter.isAccepted() && dropped.isAccepted();
    };
    // Two files, a web address or plain text: refused, nothing changes.
    EXPECT_FALSE(drop({QUrl::fromLocalFile(neu), QUrl::fromLocalFile(neu)}));
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://www.lumora.example/bild.png"))}));
    EXPECT_FALSE(drop({}, neu));
    EXPECT_TRUE(w->PicLoaded);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // A single local file is accepted. It is put in the file box as if typed, unloads the current
    // picture and returns to page 0.
    EXPECT_TRUE(drop({QUrl::fromLocalFile(neu)}));
    EXPECT_EQ(w->tsChoseFile->fileNameBox()->currentText(), neu);
    EXPECT_FALSE(w->PicLoaded);                          // as typed: Next loads it
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsChoseFile);
    w->acNext->trigger();
    EXPECT_TRUE(w->PicLoaded);
    EXPECT_EQ(w->Poster->BildFormatX(), 424);
}

TEST_F(WizardWindow, QtsOwnDialogsSpeakGerman)
{
    // Fails with a hint when Qt's German translation files are not installed.
    ASSERT_TRUE(sprache::Setzen(sprache::TSprache::Deutsch)) << "Qt's German translation (qt6-translations-l10n) is missing";
    auto w = create();
    // A non-native dialog is made of Qt widgets, so its buttons can be found as children.
    w->OpenPicDlg->setOption(QFileDialog::DontUseNativeDialog, true);
    w->OpenPicDlg->open();
    QStringList buttons;
    // The ampersands that mark the shortcut letters are removed before the texts are compared.
    for (QPushButton *b : w->OpenPicDlg->findChildren<QPushButton *>()) buttons << b->text().remove('&');
    w->OpenPicDlg->reject();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Öffnen"))) << buttons.join('|').toStdString();
}

// ---------------------------------------------------------------- format page

TEST_F(WizardWindow, FormatPageValuesForPortraitAndLandscapePictures)
{
    auto w = create();
    // 2480 x 3508 pixels is A4 at 300 dpi: 210 mm is 8.27 in, and 2480 / 8.27 ≈ 300.
    loadByNext(*w, picture(QStringLiteral("a4.png"), 2480, 3508));
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    EXPECT_EQ(w->tsPageFormat->widthLabel()->text(), QStringLiteral("2480 Pixel"));
    EXPECT_EQ(w->tsPageFormat->heightLabel()->text(), QStringLiteral("3508 Pixel"));
    // 3508 / 2480 = 1.41451…, shown with four decimals and a decimal comma.
    EXPECT_EQ(w->tsPageFormat->ratioLabel()->text(), QStringLiteral("1 : 1,4145"));
    EXPECT_EQ(w->tsPageFormat->resolutionLabel()->text(), QStringLiteral("300 dpi"));
    EXPECT_EQ(w->tsPageFormat->qualityLabel()->text(), QStringLiteral("Sehr gut"));
    EXPECT_FALSE(w->tsPageFormat->preview()->pixmap().isNull());
    // The default format index 0 shows division picture 0.
    EXPECT_EQ(w->tsPageFormat->visibleDivisionPicture(), 0);

    w->acPrev->trigger();
    loadByNext(*w, picture(QStringLiteral("quer.png"), 400, 300));
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    // 300 / 400 = 0.75, and a picture wider than tall selects landscape.
    EXPECT_EQ(w->tsPageFormat->ratioLabel()->text(), QStringLiteral("1 : 0,7500"));
    EXPECT_TRUE(w->tsPageFormat->landscapeButton()->isChecked());
}

TEST_F(WizardWindow, FormatChangesPickTheDivisionPictureAndForceANewCut)
{
    auto w = create();
    loadByNext(*w, picture(QStringLiteral("f.png"), 1000, 1414));
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    // Pairs a format index with the division picture it shows: indices 0 to 3 show their own
    // picture, and 4 to 7 all share picture 4.
    struct Step {
        int format;
        int picture;
    } steps[] = {{4, 4}, {5, 4}, {1, 1}, {0, 0}, {2, 2}, {3, 3}, {7, 4}, {6, 4}};
    for (const Step &s : steps) {
        w->tsPageFormat->formatBox()->setCurrentIndex(s.format);
        EXPECT_EQ(w->tsPageFormat->visibleDivisionPicture(), s.picture) << s.format;
    }

    // Cut on the page list, come back without a change: the tiles stay valid.
    w->tsPageFormat->formatBox()->setCurrentIndex(2);
    w->acNext->trigger();
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPagesToPrint);
    EXPECT_TRUE(w->Poster->aufgeteilt);
    EXPECT_EQ(w->tsPagesToPrint->checklist()->count(), 4);
    // Going back without a change keeps the cut valid.
    w->acPrev->trigger();
    EXPECT_TRUE(w->Poster->aufgeteilt);
    // A change and back to the same size still forces a new cut.
    w->tsPageFormat->formatBox()->setCurrentIndex(3);
    w->tsPageFormat->formatBox()->setCurrentIndex(2);
    EXPECT_FALSE(w->Poster->aufgeteilt);
    // So does a change of orientation.
    w->acNext->trigger();
    ASSERT_TRUE(w->Poster->aufgeteilt);
    w->acPrev->trigger();
    // The same holds for a click on the orientation buttons.
    w->tsPageFormat->landscapeButton()->click();
    EXPECT_FALSE(w->Poster->aufgeteilt);
}

TEST_F(WizardWindow, FirstShowingOfTheFormatPageAppliesTheStoredSize)
{
    // Only PagesFormat is stored; every other value takes its default.
    writeIni(QStringLiteral("[Settings]\r\nPagesFormat=3\r\n"));
    auto w = create();
    EXPECT_EQ(w->tsPageFormat->formatBox()->currentIndex(), 3);
    loadByNext(*w, picture(QStringLiteral("s.png"), 1000, 1414));
    // Loading moves on to the format page, whose first showing applies stored index 3: it shows
    // division picture 3 and the resolution for that size.
    EXPECT_TRUE(w->tsPageFormat->firstShowingDone());
    EXPECT_EQ(w->tsPageFormat->visibleDivisionPicture(), 3);
    EXPECT_EQ(w->tsPageFormat->resolutionLabel()->text(), QStringLiteral("%1 dpi").arg(w->Poster->DPI_h(3)));
    w->acNext->trigger();
    // Size 3 cuts the 1000 x 1414 picture into 8 tiles.
    EXPECT_EQ(w->tsPagesToPrint->checklist()->count(), 8);
}

// ---------------------------------------------------------------- page list

TEST_F(WizardWindow, PageListOfATallNarrowPictureKeepsTheTileNumbers)
{
    writeIni(QStringLiteral("[Settings]\r\nPagesFormat=2\r\n"));
    auto w = create();
    // A 100 x 1000 picture under size 2 leaves the second and fourth tiles with no area, so they
    // get no row; each remaining tile is 100 x 500.
    loadByNext(*w, picture(QStringLiteral("schmal.png"), 100, 1000));
    w->acNext->trigger();
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPagesToPrint);
    EXPECT_EQ(rows(*w), QStringList({QStringLiteral("Teilseite 1  (100x500)"), QStringLiteral("Teilseite 3  (100x500)")}));
    // The row number and the tile index differ: row 1 stands for tile index 2, and the row's text
    // shows that tile's 1-based number, 3.
    EXPECT_EQ(TPagesPage::rowTileIndex(w->tsPagesToPrint->checklist()->item(0)), 0);
    EXPECT_EQ(TPagesPage::rowTileIndex(w->tsPagesToPrint->checklist()->item(1)), 2);
    EXPECT_EQ(checks(*w), QList<bool>({true, true}));
    EXPECT_EQ(w->tsPagesToPrint->selectedCountLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(w->tsPagesToPrint->checklist()->currentRow(), 0);
    EXPECT_FALSE(w->tsPagesToPrint->tilePreview()->pixmap().isNull());

    // The user unticks the second row: its tile (index 2) is no longer printed.
    QListWidgetItem *row = w->tsPagesToPrint->checklist()->item(1);
    row->setCheckState(Qt::Unchecked);
    // Unticking row 1 clears the selection of tile index 2, not of tile 1.
    EXPECT_FALSE(w->Poster->Einzelbilder[2].Gewaehlt);
    EXPECT_TRUE(w->Poster->Einzelbilder[0].Gewaehlt);
    EXPECT_FALSE(w->Poster->Einzelbilder[1].Gewaehlt);   // no area, never selected
    EXPECT_EQ(w->tsPagesToPrint->selectedCountLabel()->text(), QStringLiteral("1"));

    // Selecting a row shows its tile.
    w->tsPagesToPrint->checklist()->setCurrentRow(1);
    // Row 1 shows the image of tile index 2.
    EXPECT_EQ(w->tsPagesToPrint->tilePreview()->pixmap().toImage(),
              QPixmap::fromImage(w->Poster->Einzelbilder[2].Teilbild).toImage());
}

TEST_F(WizardWindow, SelectionButtonsAndKeptChecks)
{
    writeIni(QStringLiteral("[Settings]\r\nPagesFormat=2\r\n"));
    auto w = create();
    // Size 2 cuts the 1000 x 1414 picture into 4 tiles of 500 x 707 (1414 / 2 = 707).
    loadByNext(*w, picture(QStringLiteral("voll.png"), 1000, 1414));
    w->acNext->trigger();
    ASSERT_EQ(rows(*w).size(), 4);
    EXPECT_EQ(rows(*w).last(), QStringLiteral("Teilseite 4  (500x707)"));
    EXPECT_EQ(w->tsPagesToPrint->selectedCountLabel()->text(), QStringLiteral("4"));

    w->tsPagesToPrint->selectNoneButton()->click();
    EXPECT_EQ(checks(*w), QList<bool>({false, false, false, false}));
    EXPECT_EQ(w->tsPagesToPrint->selectedCountLabel()->text(), QStringLiteral("0"));
    // With nothing selected the page total is 0.
    EXPECT_EQ(w->Poster->Gesamtseiten(), 0);
    // The wizard still goes on to the printer page.
    w->acNext->trigger();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPrint);
    w->acPrev->trigger();

    // Row 1 is ticked and the others are inverted, and a second invert brings the first state
    // back.
    w->tsPagesToPrint->checklist()->item(1)->setCheckState(Qt::Checked);
    w->tsPagesToPrint->selectInvertButton()->click();
    EXPECT_EQ(checks(*w), QList<bool>({true, false, true, true}));
    w->tsPagesToPrint->selectInvertButton()->click();
    EXPECT_EQ(checks(*w), QList<bool>({false, true, false, false}));
    EXPECT_EQ(w->tsPagesToPrint->selectedCountLabel()->text(), QStringLiteral("1"));

    // Away and back without a change keeps the user's choice.
    w->acPrev->trigger();
    w->acNext->trigger();
    EXPECT_EQ(checks(*w), QList<bool>({false, true, false, false}));
    EXPECT_TRUE(w->Poster->Einzelbilder[1].Gewaehlt);
    EXPECT_FALSE(w->Poster->Einzelbilder[0].Gewaehlt);

    // A new size rebuilds the list, all checked.
    w->acPrev->trigger();
    // Index 0 leaves one tile of the full 1000 x 1414, freshly checked.
    w->tsPageFormat->formatBox()->setCurrentIndex(0);
    w->acNext->trigger();
    EXPECT_EQ(rows(*w), QStringList{QStringLiteral("Teilseite 1  (1000x1414)")});
    EXPECT_EQ(checks(*w), QList<bool>{true});

    // Select all with a single row gives a count of 1.
    w->tsPagesToPrint->selectAllButton()->click();
    EXPECT_EQ(w->tsPagesToPrint->selectedCountLabel()->text(), QStringLiteral("1"));
}

} // namespace
