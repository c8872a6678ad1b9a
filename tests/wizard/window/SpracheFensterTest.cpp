// The window in English: every page and dialog it opens, every text one can
// read there; and the language chosen on the file page taking effect at once.
#include "wizard/Main.h"
#include "wizard/MainDeps.h"
#include "wizard/PrintPage.h"
#include "wizard/ProgramStart.h"
#include "i18n/Sprache.h"
#include "platform/PrinterDialog.h"

#include "tests/common/TestDialogs.h"
#include "poster/mBild.h"
#include "vxlib/colour/VxColorTabs.h"
#include "vxlib/colour/ColorPickerButton.h"
#include "vxlib/colour/ColorPopup.h"
#include "vxlib/colour/VXColor.h"
#include "vxlib/colour/VXColorDlg.h"
#include "vxlib/controls/VxLinkLabel.h"
#include "vxlib/progress/ProgressDlg.h"
#include "vxlib/update/VXOnlineUpdateForm.h"
#include "vxlib/ini/VxIni.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <functional>

namespace {

// German words that no English text of the program has, and the letters
// only German writes.
const QStringList kDeutsch = {
    "und", "oder", "nicht", "der", "die", "das", "den", "dem", "ein", "eine", "ist", "wird", "werden", "von", "mit",
    "für", "auf", "bei", "Sie", "Bitte", "bitte", "Seite", "Seiten", "Teilseite", "Datei", "Bild", "Bilddatei",
    "Drucker", "Rand", "Fehler", "Einstellungen", "Vorschau", "Weiter", "Zurück", "Drucken", "Beenden", "Hilfe",
    "Abbrechen", "Schließen", "Auswählen", "Alle", "Keine", "Umkehren", "Breite", "Anzahl", "Abstand", "Links",
    "Oben", "Rechts", "Unten", "Farbe", "Papier", "Eigenschaften", "Sprache", "Wie", "Ja", "Nein", "Schlecht",
    "Gut", "Sehr", "Maßstab", "Hochformat", "Querformat", "Exemplare", "Willkommen", "Größe", "Verhältnis",
    "Passbilder", "Kleberand", "Kleberänder", "Auflösung", "Wünsche", "Info", "Suchen", "Nach"};

QStringList deutscheStellen(const QString &text)
{
    QStringList out;
    static const QRegularExpression umlaut(QStringLiteral("[äöüÄÖÜß„]"));
    if (text.contains(umlaut)) out << QStringLiteral("umlaut");
    static const QRegularExpression wort(QStringLiteral("[\\p{L}]+"));
    for (auto it = wort.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured();
        if (kDeutsch.contains(w)) out << w;
    }
    return out;
}

QString ohneHtml(const QString &t)
{
    return Qt::mightBeRichText(t) ? QTextDocumentFragment::fromHtml(t).toPlainText() : t;
}

// Every text a user can read on a window as it stands: captions, buttons,
// group titles, list and combo entries, tab titles and tooltips.
QStringList sichtbareTexte(QWidget *root, const QList<QWidget *> &ohne = {})
{
    QStringList out{root->windowTitle()};
    QList<QWidget *> alle = root->findChildren<QWidget *>();
    alle.prepend(root);
    for (QWidget *w : alle) {
        if (!w->isVisibleTo(root) && w != root) continue;
        bool auszulassen = false;
        for (QWidget *o : ohne) auszulassen = auszulassen || o == w || o->isAncestorOf(w);
        if (auszulassen) continue;
        out << w->toolTip() << w->whatsThis();
        if (auto *l = qobject_cast<QLabel *>(w)) out << ohneHtml(l->text());
        if (auto *b = qobject_cast<QAbstractButton *>(w)) out << b->text();
        if (auto *g = qobject_cast<QGroupBox *>(w)) out << g->title();
        if (auto *c = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i)) out << t->tabText(i) << t->tabToolTip(i);
        if (auto *l = qobject_cast<QListWidget *>(w))
            for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        if (auto *e = qobject_cast<QLineEdit *>(w)) out << e->placeholderText();
        for (QAction *a : w->actions()) out << a->text() << a->toolTip();
    }
    out.removeAll(QString());
    return out;
}

// With TAFELIX_SCREENSHOTS set to a folder, each window as the walk sees it
// goes there, for looking at by hand (clipped texts).
void bildSichern(QWidget *w, const QString &name)
{
    const QString ordner = qEnvironmentVariable("TAFELIX_SCREENSHOTS");
    if (ordner.isEmpty()) return;
    QDir().mkpath(ordner);
    w->grab().save(QDir(ordner).filePath(name + QStringLiteral(".png")));
}

// Runs what opens a modal dialog; once the dialog stands (and has done
// what it does first), `dabei` sees it, and the dialog is closed.
void modal(const std::function<void()> &oeffnen, const std::function<bool(QDialog &)> &bereit,
           const std::function<void(QDialog &)> &dabei)
{
    bool fertig = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (fertig || !d || !bereit(*d)) return;
        fertig = true;
        poll.stop();
        dabei(*d);
        d->reject();
    });
    poll.start(20);
    oeffnen();
    EXPECT_TRUE(fertig);
}

// The language for one test, and German again after it.
struct Englisch {
    Englisch() { sprache::Setzen(sprache::TSprache::Englisch); }
    ~Englisch() { sprache::Setzen(sprache::TSprache::Deutsch); }
};

class SpracheFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        wizard::installDesignFont();
        qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", tmp.filePath(QStringLiteral("data")).toUtf8());
        qputenv("HOME", tmp.path().toUtf8());
        QDir().mkpath(tmp.filePath(QStringLiteral("pics")));
        wizard::openPicDlgExecutor = nullptr;
    }
    void TearDown() override
    {
        wizard::openPicDlgExecutor = nullptr;
        wizard::savePdfDlgExecutor = nullptr;
        platform::propertiesDialogExecutor = nullptr;
    }

    QString picture(const QString &name, int w, int h)
    {
        const QString path = tmp.filePath(QStringLiteral("pics/") + name);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(QColor(30, 120, 200));
        EXPECT_TRUE(img.save(path));
        return path;
    }

    std::unique_ptr<TMainDlg> loaded()
    {
        auto w = std::make_unique<TMainDlg>();
        w->show();
        w->tsChoseFile->fileNameBox()->setEditText(picture(QStringLiteral("poster.png"), 1200, 900));
        w->acNext->trigger();
        EXPECT_TRUE(w->PicLoaded);
        return w;
    }

    // Adds the German it finds, each with where it stood.
    void pruefen(const QString &wo, const QStringList &texte)
    {
        for (const QString &t : texte)
            for (const QString &d : deutscheStellen(t)) funde << QStringLiteral("%1: \"%2\" (%3)").arg(wo, t, d);
    }

    QTemporaryDir tmp;
    TestDialogs dialogs;
    QStringList funde;
};

TEST_F(SpracheFenster, EveryPageAndDialogReadsEnglish)
{
    Englisch englisch;
    auto w = loaded();
    ASSERT_TRUE(w->PicLoaded);
    // The user's own: the picture's name in the history, the printers' names.
    const QList<QWidget *> fremd = {w->tsChoseFile->fileNameBox()};
    const QStringList druckerNamen = QPrinterInfo::availablePrinterNames();

    for (int p = 0; p < w->pcMain->count(); ++p) {
        QWidget *page = w->pcMain->widget(p);
        if (page == w->tsPassImages) w->acPassImages->trigger();
        else w->ColorTabs->SetActivePageIndexFromPageControl(p);
        ASSERT_EQ(w->pcMain->currentIndex(), p);
        if (page == w->tsPrint) w->tsPrint->findChild<QCheckBox *>(QStringLiteral("cbPrintBorder"))->setChecked(true);
        if (page == w->tsPagesToPrint) w->tsPagesToPrint->checklist()->setCurrentRow(0);
        QApplication::processEvents();
        // The language box names each language in its own words.
        bildSichern(w.get(), QStringLiteral("page%1").arg(p));
        QStringList texte = sichtbareTexte(w.get(), fremd);
        texte.removeAll(QStringLiteral("Deutsch"));
        for (const QString &n : druckerNamen) texte.removeAll(n);
        pruefen(QStringLiteral("page %1").arg(p), texte);
    }
    // The Extras menu, the actions of every page.
    QStringList aktionen;
    for (QAction *a : w->findChildren<QAction *>()) aktionen << a->text() << a->toolTip();
    for (QMenu *m : w->findChildren<QMenu *>())
        for (QAction *a : m->actions()) aktionen << a->text() << a->toolTip();
    aktionen.removeAll(QString());
    pruefen(QStringLiteral("actions"), aktionen);

    // The messages the pages give: the help on margins, no sheet chosen, leaving.
    w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPrint));
    emit w->tsPrint->helpLink()->OnClick(w->tsPrint->helpLink());
    w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPagesToPrint));
    w->acPagesSelNone->trigger();
    w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPrint));
    w->tsPrint->PrintRun();
    w->ColorTabs->SetActivePageIndexFromPageControl(0);
    w->acPrev->trigger();
    const QStringList meldungen = dialogs.texts();
    EXPECT_GE(meldungen.size(), 3) << meldungen.join(u'\n').toStdString();
    pruefen(QStringLiteral("message"), meldungen);

    // The printer's own settings, for the first real printer.
    QStringList eigenschaften;
    platform::propertiesDialogExecutor = [&](platform::TPrinterPropertiesDlg &d) {
        d.show();
        bildSichern(&d, QStringLiteral("printer-properties"));
        // The driver's own choices are the driver's words.
        QList<QWidget *> treiber;
        for (QComboBox *c : d.findChildren<QComboBox *>()) treiber << c;
        eigenschaften = sichtbareTexte(&d, treiber);
        return int(QDialog::Rejected);
    };
    QComboBox *drucker = w->tsPrint->printerList();
    w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPrint));
    for (int i = 0; i < drucker->count() && eigenschaften.isEmpty(); ++i) {
        drucker->setCurrentIndex(i);
        if (w->acPrinterSettings->isEnabled()) w->acPrinterSettings->trigger();
    }
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_FALSE(eigenschaften.isEmpty());
    }
    pruefen(QStringLiteral("printer properties"), eigenschaften);

    EXPECT_TRUE(funde.isEmpty()) << funde.join(u'\n').toStdString();
}

// The library's dialogs the window opens: about, feedback, the update check
// with its proxy settings, the colour popup and dialog, the progress box.
TEST_F(SpracheFenster, LibraryDialogsReadEnglish)
{
    Englisch englisch;
    auto w = loaded();
    const auto immer = [](QDialog &) { return true; };
    const auto sehen = [&](const QString &name) {
        return [&, name](QDialog &d) {
            bildSichern(&d, name);
            pruefen(name, sichtbareTexte(&d));
        };
    };
    int gesehen = 0;
    modal([&] { w->acAbout->trigger(); }, immer, [&](QDialog &d) { sehen(QStringLiteral("about"))(d), ++gesehen; });
    modal([&] { w->acWish->trigger(); }, immer, [&](QDialog &d) { sehen(QStringLiteral("feedback"))(d), ++gesehen; });

    // The check fails against the tests' closed port: its message is ours too.
    TOnlineUpdateDlg::proxyDlgExecutor = [&](QDialog &d) {
        d.show();
        sehen(QStringLiteral("proxy"))(d);
        ++gesehen;
    };
    modal([&] { w->acOnlineUpdate->trigger(); },
          [](QDialog &d) { auto *u = qobject_cast<TOnlineUpdateDlg *>(&d); return u && !u->Busy(); },
          [&](QDialog &d) {
              sehen(QStringLiteral("update"))(d);
              ++gesehen;
              qobject_cast<TOnlineUpdateDlg *>(&d)->lProxyClick();
          });
    TOnlineUpdateDlg::proxyDlgExecutor = nullptr;

    // The colour button's popup, then "More colours..." and its dialog.
    w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPrint));
    auto *farbe = w->tsPrint->findChild<TColorPickerButton *>(QStringLiteral("cpbHelpLines"));
    ASSERT_NE(farbe, nullptr);
    QTest::mouseClick(farbe, Qt::LeftButton, {}, QPoint(10, 10));
    TColorPopup *popup = farbe->Popup();
    ASSERT_TRUE(popup->isVisible());
    bildSichern(popup, QStringLiteral("colour-popup"));
    pruefen(QStringLiteral("colour popup"), sichtbareTexte(popup));
    TVXColorDlg::FormRunner = [&](TVXColorForm &f) {
        f.show();
        bildSichern(&f, QStringLiteral("colour-dialog"));
        pruefen(QStringLiteral("colour dialog"), sichtbareTexte(&f));
        ++gesehen;
        return int(QDialog::Rejected);
    };
    const QPoint p = popup->Model().CustomTextRect().center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(p), QPointF(popup->mapToGlobal(p)), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(popup, &e);
    }
    TVXColorDlg::FormRunner = nullptr;

    // The progress box as a load shows it.
    const QWidgetList vorher = QApplication::topLevelWidgets();
    w->ProgressDlg->Show(w.get(), true);
    w->ProgressDlg->MainCaption(TPoster::VektorgrafikText());
    QApplication::processEvents();
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->isVisible() && !vorher.contains(t)) {
            bildSichern(t, QStringLiteral("progress"));
            pruefen(QStringLiteral("progress"), sichtbareTexte(t));
            ++gesehen;
        }
    w->ProgressDlg->Close();

    EXPECT_EQ(gesehen, 6);
    EXPECT_TRUE(funde.isEmpty()) << funde.join(u'\n').toStdString();
}

// The passport page's message without a picture, the format page's and the
// print page's numbers in English.
TEST_F(SpracheFenster, MessagesAndNumbersFollowTheLanguage)
{
    Englisch englisch;
    auto w = loaded();
    w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPageFormat));
    const QLabel *verhaeltnis = w->findChild<QLabel *>(QStringLiteral("Label_verhaeltnis"));
    ASSERT_NE(verhaeltnis, nullptr);
    EXPECT_EQ(verhaeltnis->text(), QStringLiteral("1 : 0.7500"));
    EXPECT_EQ(w->tsChoseFile->resolutionLabel()->text(), QStringLiteral("1200 x 900 pixels"));

    auto leer = std::make_unique<TMainDlg>();
    leer->show();
    leer->tsPassImages->Button1Click();
    pruefen(QStringLiteral("passport"), dialogs.texts());
    EXPECT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(funde.isEmpty()) << funde.join(u'\n').toStdString();
}

// Chosen on the file page, the language rebuilds the window at once, keeps
// the picture and the page, and stays chosen in the settings for the next start.
TEST_F(SpracheFenster, ChosenLanguageRebuildsTheWindowAndIsKept)
{
    const QString bild = picture(QStringLiteral("wahl.png"), 800, 600);
    {
        wizard::TFensterHalter halter(bild);
        TMainDlg *w = halter.Fenster();
        EXPECT_EQ(w->acNext->text(), QStringLiteral("&Weiter"));
        w->acNext->trigger();
        ASSERT_TRUE(w->PicLoaded);
        ASSERT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);

        QComboBox *box = w->tsChoseFile->languageBox();
        const int en = box->findData(QStringLiteral("en"));
        ASSERT_GE(en, 0);
        box->setCurrentIndex(en);
        emit box->activated(en);
        ASSERT_TRUE(QTest::qWaitFor([&] { return halter.Fenster() != w; }, 10000));
        w = halter.Fenster();
        EXPECT_EQ(sprache::Aktuell(), sprache::TSprache::Englisch);
        EXPECT_EQ(w->acNext->text(), QStringLiteral("&Next"));
        EXPECT_EQ(w->pcMain->tabText(0), QStringLiteral("Choose file"));
        EXPECT_TRUE(w->PicLoaded);
        EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
        EXPECT_EQ(w->tsChoseFile->languageBox()->currentData().toString(), QStringLiteral("en"));

        // And back to the system's (German in the tests).
        box = w->tsChoseFile->languageBox();
        const int system = box->findData(QString());
        box->setCurrentIndex(system);
        emit box->activated(system);
        ASSERT_TRUE(QTest::qWaitFor([&] { return halter.Fenster() != w; }, 10000));
        EXPECT_EQ(halter.Fenster()->acNext->text(), QStringLiteral("&Weiter"));
        box = halter.Fenster()->tsChoseFile->languageBox();
        box->setCurrentIndex(box->findData(QStringLiteral("en")));
        emit box->activated(box->currentIndex());
        ASSERT_TRUE(QTest::qWaitFor([&] { return halter.Fenster()->acNext->text() == QStringLiteral("&Next"); }, 10000));
    }
    // The window's end wrote the choice; the next start reads it, and
    // --language counts before it.
    TVxIni ini(wizard::deps::settingsFile());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("Language"), QString()), QStringLiteral("en"));
    EXPECT_EQ(wizard::fensterSprache(std::nullopt, QStringLiteral("en")), sprache::TSprache::Englisch);
    EXPECT_EQ(wizard::fensterSprache(sprache::TSprache::Deutsch, QStringLiteral("en")), sprache::TSprache::Deutsch);
    EXPECT_EQ(wizard::fensterSprache(std::nullopt, QStringLiteral("de")), sprache::TSprache::Deutsch);
    sprache::Setzen(sprache::TSprache::Deutsch);
}

} // namespace
