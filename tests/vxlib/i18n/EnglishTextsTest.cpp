// The component library in English: every dialog's texts, the messages
// built from parts, and the numbers, sizes and dates it writes.
#include "i18n/Sprache.h"
#include "platform/Registry.h"
#include "vxlib/app/Info.h"
#include "vxlib/app/Proxy.h"
#include "vxlib/app/RegMaster.h"
#include "vxlib/app/Wish.h"
#include "vxlib/colour/ColorPickerButton.h"
#include "vxlib/colour/VXColor.h"
#include "vxlib/controls/VxHTMLLabel.h"
#include "vxlib/progress/Progress.h"
#include "vxlib/progress/ProgressText.h"
#include "vxlib/update/VXOnlineUpdateForm.h"
#include "vxlib/update/VXUpdateRules.h"
#include "vxlib/util/VxUtilDateTime.h"
#include "vxlib/util/VxUtilText.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <memory>

namespace {

// Words only German writes, and its letters: none may show in English.
bool looksGerman(const QString &text)
{
    // Matching is case-sensitive, so 'Bytes' flags German while English 'bytes' passes; \b keeps
    // listed words from matching inside longer English words.
    static const QRegularExpression probe(
        QStringLiteral("[äöüÄÖÜß]|\\b(und|der|die|das|nicht|ist|Sie|Ihre|Ihnen|bitte|Bitte|mit|oder|Abbrechen|"
                       "Schlie|Farbe|Farben|Einstellungen|Fortschritt|warten|Benutzer\\w*|Passwort|Neu|Aktuell|"
                       "Rot|Blau|Dezimal|Zuweisen|Suche|suchen|Alle|Wochen|Jahr|Hilfe|Kopieren|Bild|laden|"
                       "Einfangen|Kontakt|Wir|Verstrichen|Restzeit|Fehler|Version suchen|Webfarben|Paletten|"
                       "Hell|Bytes)\\b"));
    return probe.match(text).hasMatch();
}

QString plain(const QString &text)
{
    // Rich text is reduced to its plain text so the probe sees what a reader sees, not tag names
    // or entities.
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Every text a user can see on the window and its children: the title,
// labels, buttons, group boxes, combo box items and tool tips.
QStringList textsOf(QWidget &window)
{
    // The window's title comes first, and the window itself joins its children so its own tool tip
    // counts.
    QStringList out{window.windowTitle()};
    QList<QWidget *> all = window.findChildren<QWidget *>();
    all.prepend(&window);
    for (QWidget *w : all) {
        out << w->toolTip();
        // The else-if chain takes at most one of label text, button text, group title or HTML text
        // per widget; combo box items are gathered separately.
        if (auto *l = qobject_cast<QLabel *>(w))
            out << plain(l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            out << b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            out << g->title();
        else if (auto *h = qobject_cast<TVxHtmlLabel *>(w))
            out << plain(h->Text());
        if (auto *c = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
    }
    // Widgets without tool tip or text leave empty strings, which are dropped here.
    out.removeAll(QString());
    return out;
}

// Texts drawn in a single line that do not fit their widget: a label
// without word wrap wider than itself, a button whose text leaves it no room.
QStringList clippedIn(QWidget &window)
{
    QStringList out;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        // Hidden widgets are skipped since no clipped text shows on them.
        if (!w->isVisibleTo(&window))
            continue;
        const QFontMetrics fm(w->font());
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap() && !l->text().isEmpty()
                                                 && !Qt::mightBeRichText(l->text())) {
            // '&' marks a mnemonic and is not drawn, so it is removed before each line is measured
            // against the content width.
            for (const QString &line : l->text().split(QLatin1Char('\n')))
                if (fm.horizontalAdvance(QString(line).remove(QLatin1Char('&'))) > l->contentsRect().width())
                    out << line;
        } else if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty()) {
            // The room is the button width less its icon and 6 pixels, e.g. a 100-pixel button
            // with a 16-pixel icon leaves 100 - 16 - 6 = 78.
            const int room = b->width() - (b->icon().isNull() ? 0 : b->iconSize().width()) - 6;
            if (fm.horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) > room)
                out << b->text();
        }
    }
    return out;
}

class InEnglish : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT here stops the test if the temporary folder or the language switch fails.
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(tmp.filePath("registry"));
        // Settings go to a folder inside the temporary directory, which QTemporaryDir removes when
        // the fixture is destroyed.
        platform::setRegistryFolder(tmp.filePath("registry"));
        ASSERT_TRUE(sprache::Setzen(sprache::TSprache::Englisch));
        master.ProductName = "Tafelix";
        master.ProductPrefix = "Lumora";
        master.ProgID = "QVR";
        master.VendorID = "Lumora";
        master.Version = "1.5";
        master.CopyrightBy = "Lumora";
        master.Loaded(2025);
    }
    void TearDown() override
    {
        // German is restored and the registry folder reset so later tests start from the defaults.
        sprache::Setzen(sprache::TSprache::Deutsch);
        platform::setRegistryFolder(QString());
    }

    // Shows the window, takes its texts and what does not fit, and closes it.
    void look(QWidget &w)
    {
        w.show();
        // Processing events lets the shown window lay out, so the widths measured below are final.
        QApplication::processEvents();
        const QString name = w.objectName();
        const QStringList texts = textsOf(w);
        // At least three texts show the walk found the window's contents, so an empty result
        // cannot pass the probe.
        EXPECT_GE(texts.size(), 3) << name.toStdString();
        for (const QString &t : texts)
            EXPECT_FALSE(looksGerman(t)) << name.toStdString() << ": " << t.toStdString();
        for (const QString &t : clippedIn(w))
            ADD_FAILURE() << name.toStdString() << " clips: " << t.toStdString();
        // For looking at them: TAFELIX_SHOTS=<folder> keeps a picture of each.
        if (const QString shots = qEnvironmentVariable("TAFELIX_SHOTS"); !shots.isEmpty())
            w.grab().save(QDir(shots).filePath(name + ".png"));
        w.hide();
    }

    QTemporaryDir tmp;
    TRegMasterDlg master;
};

} // namespace

TEST(EnglishProbe, KnowsGermanFromEnglish)
{
    EXPECT_TRUE(looksGerman("Schließen"));
    EXPECT_TRUE(looksGerman("Bitte warten..."));
    EXPECT_TRUE(looksGerman("1.000 Bytes"));
    EXPECT_FALSE(looksGerman("Please wait..."));
    EXPECT_FALSE(looksGerman("Download & install"));
}

TEST_F(InEnglish, EveryDialogOfTheLibraryShowsOnlyEnglish)
{
    {
        TInfoForm info;
        info.Fill(master);
        look(info);
    }
    {
        TWishDlg wish;
        wish.RegMasterDlg = &master;
        look(wish);
    }
    {
        TProxyDlg proxy;
        proxy.FRegDlg = &master;
        look(proxy);
    }
    {
        TOnlineUpdateDlg update;
        update.RegDlg = &master;
        update.UpdAction = uaHasUpdate;
        // The update dialog gets a message from EvaluateVersionFile, so text built at run time is
        // probed as well.
        update.UpdMessage = EvaluateVersionFile({"QVR=2.0|1.0"}, "QVR", "1.5", 0, NowDateTime(),
                                                "https://shop.example/", "https://news.example/")
                                .Msg;
        look(update);
    }
    {
        TProgressForm progress(true);
        look(progress);
    }
    {
        TVXColorForm colour;
        look(colour);
    }
    TColorPickerButton picker;
    // The picker is not shown; only its custom-colour text is compared.
    EXPECT_EQ(picker.CustomText(), "More colours...");
}

TEST_F(InEnglish, MessagesKeepTheirPartsInEnglishOrder)
{
    bool showHours = false;
    // Half done after 30000 ms: at that rate the whole takes 60 s, so 30 s remain, and both read
    // 00:30.
    EXPECT_EQ(ProgressTimeLine(50, 100, 30000, showHours).toStdString(),
              "Elapsed: 00:30      50%      Remaining: 00:30");
    // Free from 2.0 on: the update is to be ordered.
    const TVersionFileResult r = EvaluateVersionFile({"QVR=2.0|2.0"}, "QVR", "1.5", 0, NowDateTime(),
                                                     "https://shop.example/", QString());
    // With 2.0|2.0 the message offers the shop link for ordering, its parts set in English order.
    EXPECT_TRUE(r.Msg.startsWith("The <b>new version 2.0</b> is available!")) << r.Msg.toStdString();
    EXPECT_TRUE(r.Msg.contains("<a href=\"https://shop.example/\">Order the update in the shop</a>"));
    EXPECT_FALSE(looksGerman(plain(r.Msg))) << r.Msg.toStdString();
}

// The same values in both languages: German's separators and "Bytes", the
// English ones and "bytes"; a date German writes with dots, English with
// the month's name so that day and month cannot be mixed up.
TEST(NumberFormats, FollowTheLanguage)
{
    struct Case {
        QString shown;
        QString german;
        QString english;
    };
    // Runs f in German, then in English, and leaves German set, so each case starts from the same
    // language.
    const auto both = [](const std::function<QString()> &f) {
        sprache::Setzen(sprache::TSprache::Deutsch);
        const QString de = f();
        sprache::Setzen(sprache::TSprache::Englisch);
        const QString en = f();
        sprache::Setzen(sprache::TSprache::Deutsch);
        return std::make_pair(de, en);
    };
    // Each expected string is German then English: 1.41449 rounds to four places; 1536 is 1.5 ×
    // 1024; 1000 stays in bytes with grouping; 1073217536 is 1023.5 × 1048576.
    const std::vector<std::pair<QString, std::function<QString()>>> cases = {
        {"1 : 1,4145 | 1 : 1.4145", [] { return QStringLiteral("1 : ") + FormatFloatDE("0.0000", 1.41449); }},
        {"1.234.567,9 | 1,234,567.9", [] { return FormatFloatDE(",0.#", 1234567.89); }},
        {"-0,50 | -0.50", [] { return FormatFloatDE("0.00", -0.5); }},
        {"1,5 KB | 1.5 KB", [] { return FormatFileSize(1536); }},
        {"1.000 Bytes | 1,000 bytes", [] { return FormatFileSize(1000); }},
        {"1 Bytes | 1 bytes", [] { return FormatFileSize(1); }},
        {"2 MB | 2 MB", [] { return FormatFileSize(2 * 1024 * 1024); }},
        {"1.023,5 MB | 1,023.5 MB", [] { return FormatFileSize(1073217536); }},
        {"05.08.2020 | Aug 5, 2020", [] { return FormatDateShown(EncodeDate(2020, 8, 5)); }},
        {"31.12.1999 | Dec 31, 1999", [] { return FormatDateShown(EncodeDate(1999, 12, 31)); }},
    };
    for (const auto &[expected, f] : cases) {
        const auto [de, en] = both(f);
        EXPECT_EQ((de + " | " + en).toStdString(), expected.toStdString());
    }
    // Stored values stay German whatever the language.
    sprache::Setzen(sprache::TSprache::Englisch);
    // English is set here, yet the decimal comma and dot grouping stay.
    EXPECT_EQ(FormatFloatGerman(",0.00", 1234.5), "1.234,50");
    EXPECT_EQ(FormatDateTimeDE("YYYY-MM-DD", EncodeDate(2020, 8, 5)), "2020-08-05");
    sprache::Setzen(sprache::TSprache::Deutsch);
}
