/*
 * Exercises the form helpers: opening addresses and documents through the shell, presetting a file
 * dialog, positioning a spin box, replacing fonts, the progress marquee, stock icons, edit colours
 * and menu popups. The OpenURL tests create a ScriptedShell, which is given its answers in call
 * order and records every call. They also create a TestDialogs, which collects the message boxes
 * so their text and icon can be compared. Each block sets up its own pair. The remaining tests
 * work on real widgets and compare their state after the helper has run.
 */
#include "vxlib/util/VxUtilForms.h"

#include "tests/common/ScriptedShell.h"
#include "tests/common/TestDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

using platform::MsgIcon;

namespace {

// The expected failure text, where %1 takes the address. Its lines are joined with CRLF, and the
// tests append any extra text after another blank line.
const QString UrlMessage = QString::fromUtf8(
    "Die Internetadresse \"%1\" konnte nicht geöffnet werden.\r\n\r\n"
    "Wenn Sie der Meinung sind, dass diese eine gültige Internetadresse ist, geben Sie diese bitte in "
    "die Adresszeile Ihres Internetbrowsers ein. Ansonsten korrigieren Sie die Adresse, wenn möglich.");

} // namespace

TEST(OpenURL, WebAddressRetriedWithWwwThenReported)
{
    platform::ScriptedShell shell;
    TestDialogs dialogs;
    shell.answerUrl(false);
    shell.answerUrl(false);
    EXPECT_FALSE(OpenURL("https://example.invalid/x", "Bitte später erneut versuchen."));
    EXPECT_EQ(shell.calls(), QStringList({"https://example.invalid/x", "www.https://example.invalid/x"}));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              UrlMessage.arg("https://example.invalid/x") + QString::fromUtf8("\r\n\r\nBitte später erneut versuchen."));
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Error);
}

TEST(OpenURL, WebAddressCases)
{
    {
        platform::ScriptedShell shell;
        TestDialogs dialogs;
        shell.answerUrl(false);
        EXPECT_FALSE(OpenURL("WWW.example.invalid"));    // no second try with "www."
        EXPECT_EQ(shell.calls().size(), 1);
        ASSERT_EQ(dialogs.texts().size(), 1);
        // With no extra text, the message ends right after the address and has no trailing line
        // breaks.
        EXPECT_EQ(dialogs.texts()[0], UrlMessage.arg("WWW.example.invalid"));
    }
    {
        platform::ScriptedShell shell;
        TestDialogs dialogs;
        shell.answerUrl(false);
        shell.answerUrl(true);
        EXPECT_TRUE(OpenURL("example.invalid://x"));
        EXPECT_TRUE(dialogs.texts().isEmpty());
    }
}

TEST(OpenURL, DocumentErrorsShowTheShellDescription)
{
    platform::ScriptedShell shell;
    TestDialogs dialogs;
    shell.answerDocument(platform::ShellNoAssociation);
    shell.answerDocument(platform::ShellFileNotFound);
    shell.answerDocument(26);   // a code without a text of its own
    shell.answerDocument(platform::ShellOk);

    // A name without a folder is resolved against the current working directory before the shell
    // sees it, and the dialog text shows that full path.
    const QString bare = QDir::current().absoluteFilePath("handbuch.pdf");
    EXPECT_FALSE(OpenURL("handbuch.pdf"));                 // a bare name is completed to a path
    EXPECT_FALSE(OpenURL("/opt/x/Hilfe.chm", "Extra"));
    EXPECT_FALSE(OpenURL("/opt/x/a"));
    EXPECT_TRUE(OpenURL("/opt/x/a"));
    // The scripted answers are used in call order: no association, file not found, code 26, and
    // then success for the repeated call.
    EXPECT_EQ(shell.calls().first(), bare);
    // Each message is the text for the shell code, then the path on its own line, then any extra
    // text. Code 26 has no text of its own, so a generic text with the number is used.
    EXPECT_EQ(dialogs.texts(),
              QStringList({QString::fromUtf8("Es wurde kein Programm gefunden, das Dateien des Typs \".pdf\" ausführen kann.\r\n") + bare,
                           "Die Datei wurde nicht gefunden.\r\n/opt/x/Hilfe.chm\r\nExtra",
                           "Fehler 26: Datei konnte nicht ausgeführt werden.\r\n/opt/x/a"}));
}

TEST(OD_SetInitialFile, StartsInTheNearestExistingPlace)
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    ASSERT_TRUE(QDir(root).mkpath("pics"));
    QFile file(root + "/pics/bild.jpg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Each stored entry maps to a start folder and a preselected file. The file is preselected
    // only when it exists. A missing last part falls back to the nearest existing folder.
    const struct {
        QString stored;
        QString folder;      // expected start folder
        QString selected;    // expected selection (file name part)
    } cases[] = {
        {root + "/pics/bild.jpg", root + "/pics", "bild.jpg"},
        {root + "/pics", root + "/pics", ""},
        {root + "/pics/", root + "/pics", ""},
        {root + "/pics/gone", root + "/pics", ""},   // missing folder, parent exists
        {root + "/gone/deeper", "", ""},             // neither: only the file name is cleared
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const QString before = dialog.directory().absolutePath();
        OD_SetInitialFile(&dialog, c.stored);
        // When no part of the path exists, the helper leaves the dialog in the folder it started
        // in, which is why that folder is recorded before the call.
        EXPECT_EQ(dialog.directory().absolutePath(), c.folder.isEmpty() ? before : c.folder);
        if (!c.selected.isEmpty()) {
            ASSERT_FALSE(dialog.selectedFiles().isEmpty());
            EXPECT_EQ(QFileInfo(dialog.selectedFiles().first()).fileName(), c.selected);
        }
    }
}

TEST(UD_SetPosition, ClampsAndWritesGermanText)
{
    QSpinBox box;
    box.setRange(10, 5000);
    box.setGroupSeparatorShown(true);
    // 12345 is above the maximum, so the value is clamped to 5000. With group separators on, it is
    // shown with a dot as the German thousands separator.
    UD_SetPosition(&box, 12345);
    EXPECT_EQ(box.value(), 5000);
    EXPECT_EQ(box.text(), "5.000");
    // -3 is below the range and is clamped up to the minimum of 10.
    UD_SetPosition(&box, -3);
    EXPECT_EQ(box.value(), 10);

    box.setGroupSeparatorShown(false);
    UD_SetPosition(&box, 4321);
    EXPECT_EQ(box.text(), "4321");
}

TEST(UseSystemFont, ReplacesTheFormerFamilyAndSize)
{
    QWidget form;
    form.setFont(QFont("OldFamily", 7));
    auto *plain = new QLabel("a", &form);
    auto *sameOwn = new QLabel("b", &form);
    QFont bold("OldFamily", 7);
    bold.setBold(true);
    sameOwn->setFont(bold);
    auto *other = new QLabel("c", &form);
    other->setFont(QFont("OtherFamily", 20));

    // Widgets whose font matches the form's former family and size switch to the family and size
    // of the QMessageBox font, and a bold one stays bold. The label that has its own different
    // font keeps that font unchanged.
    UseSystemFont(&form);
    const QFont sys = QApplication::font("QMessageBox");
    EXPECT_EQ(form.font().family(), sys.family());
    EXPECT_EQ(plain->font().family(), sys.family());
    EXPECT_EQ(sameOwn->font().family(), sys.family());
    EXPECT_EQ(sameOwn->font().pointSizeF(), sys.pointSizeF());
    EXPECT_TRUE(sameOwn->font().bold());
    EXPECT_EQ(other->font().family(), "OtherFamily");
    EXPECT_EQ(other->font().pointSizeF(), 20);
}

TEST(FormHelpers, MarqueeIconsColoursAndPopup)
{
    QProgressBar bar;
    bar.setRange(0, 100);
    // A range of 0 to 0 puts a QProgressBar into its busy animation.
    SetProgressMarquee(&bar);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 0);

    for (int kind : {0, 1, 3, 9}) {
        // For each kind tried, the large icon must exist and its first size must be wider than the
        // small icon's.
        const QIcon large = SystemStockIcon(kind, true);
        const QIcon small = SystemStockIcon(kind, false);
        ASSERT_FALSE(large.isNull()) << kind;
        EXPECT_GT(large.availableSizes().first().width(), small.availableSizes().first().width()) << kind;
    }

    const QPalette pal = QApplication::palette();
    // Editable fields use the palette's Base colour; read-only fields use the Button colour.
    EXPECT_EQ(EditColor(true), pal.color(QPalette::Base));
    EXPECT_EQ(EditColor(false), pal.color(QPalette::Button));

    QWidget window;
    auto *button = new QPushButton("Extras", &window);
    button->setGeometry(20, 30, 80, 25);
    window.show();
    QMenu menu;
    menu.addAction("Hilfe");
    // The menu must open at the button's bottom-left corner in global coordinates (25 is the
    // button's height) and must remember the button as the control it belongs to.
    PopupBelow(&menu, button);
    EXPECT_EQ(PopupComponent(&menu), button);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), button->mapToGlobal(QPoint(0, 25)));
    menu.close();
}
