// The update dialog as Execute shows it, against a real HTTPS server.
#include "UpdateFixture.h"

#include "vxlib/app/Wish.h"
#include "vxlib/controls/VXLabel.h"
#include "vxlib/controls/VxHTMLLabel.h"
#include "vxlib/update/VXOnlineUpdateForm.h"
#include "tests/common/ModalWatch.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <functional>

using testservers::Server;

namespace {

// Clicks the first spot of the label that links to `target`; false when
// the label shows no such link.
bool clickLink(TVxHtmlLabel &label, const QString &target)
{
    // Scans every second pixel row by row, so the hit is the topmost and then leftmost sampled
    // point whose link equals target; a link narrower than two pixels can fall between samples.
    for (int y = 0; y < label.height(); y += 2)
        for (int x = 0; x < label.width(); x += 2)
            if (label.LinkAt(QPoint(x, y)) == target) {
                // Clicks exactly the point that LinkAt reported, so the label handles that link.
                QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(x, y));
                return true;
            }
    return false;
}

} // namespace

// Execute(true) is the menu path: the dialog is already up while the check runs, and the poll
// below records each distinct info text and progress value until the result is shown.
TEST_F(UpdateFixture, MenuOpensTheDialogFirstThenChecks)
{
    serve("updates.txt", "QVR=1.5|1.0\r\nMSG\r\n");
    startServer();
    state()->WriteInteger("", "LastMsgID", 4);
    QStringList texts;
    QList<int> barValues;
    bool buttonEnabledAfter = true;
    QString caption;
    // Returning true means the dialog is not ready yet. False is returned only once, right after
    // the close click.
    auto watch = every([&] {
        auto *d = qobject_cast<TOnlineUpdateDlg *>(QApplication::activeModalWidget());
        if (!d)
            return true;
        caption = d->windowTitle();
        // Only changes are appended, so texts becomes the sequence of distinct messages: the
        // searching text, then the result.
        if (texts.isEmpty() || texts.last() != d->lInfo->Text())
            texts << d->lInfo->Text();
        if (d->ProgressBar1->isVisible() && (barValues.isEmpty() || barValues.last() != d->ProgressBar1->value()))
            barValues << d->ProgressBar1->value();
        // Waits until the dialog is idle, its last text is not the searching message, and at least
        // two texts were seen.
        if (d->Busy() || texts.last().startsWith("Suche") || texts.size() < 2)
            return true;
        // Read before closing; with the installed 1.5 already current, the update button is
        // expected to be disabled.
        buttonEnabledAfter = d->btnUpdate->isEnabled();
        d->btnClose->click();
        return false;
    });
    update.Execute(true);
    EXPECT_EQ(caption, "Lumora Tafelix 1.5 Update-Assistent");
    EXPECT_EQ(texts, QStringList({"Suche neue Version. Bitte warten...",
                                  "<br><br>Ihre Version ist <b>aktuell</b>.<br>"}));
    EXPECT_TRUE(barValues.contains(40));
    EXPECT_FALSE(buttonEnabledAfter);
    // No interval was stored beforehand, so the default of four weeks is written back.
    EXPECT_EQ(state()->ReadString("", "Interval", ""), "aai4Weeks");
    // The version file's MSG section is empty, so the seen news id stays at 4.
    EXPECT_EQ(state()->ReadInteger("", "LastMsgID", -1), 4);
}

TEST_F(UpdateFixture, AutomaticCheckShowsOnlyWhatMatters)
{
    serve("updates.txt", "QVR=1.5|1.0\r\nMSG\r\n");
    startServer();
    bool shown = false;
    // An up-to-date check without news is expected never to open the dialog; if it does, it is
    // rejected and shown is set.
    auto watch = onModal<TOnlineUpdateDlg>([](TOnlineUpdateDlg &d) { d.reject(); }, &shown);
    automaticCheck();
    // Lets queued work finish before asserting that the dialog stayed hidden.
    ASSERT_TRUE(waitForPosted());
    EXPECT_FALSE(shown);
    EXPECT_TRUE(state()->ValueExists("", "LastCheck"));
    watch.reset();

    // Unseen news opens it, and closing it marks the news as seen.
    serve("updates.txt", "QVR=1.5|1.0\r\nMSG\r\n12=2025-06-01|Neu\r\n");
    // Moves the injected clock 30 days on, past the four-week interval, so the next automatic
    // check is due again.
    now += 30;
    QString text;
    auto watch2 = onModal<TOnlineUpdateDlg>([&](TOnlineUpdateDlg &d) {
        // The dialog fills its text just after it shows (checked below).
        (void)QTest::qWaitFor([&] { return d.lInfo->Text().contains("Neu"); }, 3000);
        text = d.lInfo->Text();
        d.reject();
    });
    automaticCheck();
    EXPECT_TRUE(text.contains("Neu")) << text.toStdString();
    // News id 12 is newer than any seen id, so closing the dialog stores it.
    EXPECT_EQ(state()->ReadInteger("", "LastMsgID", 0), 12);
}

TEST_F(UpdateFixture, NewVersionDownloadsAndStartsFromTheDialog)
{
    // 1.6|1.0 is newer than the installed 1.5 and free from 1.0, so the dialog offers download and
    // install.
    serve("updates.txt", "QVR=1.6|1.0\r\n");
    serve("files/Tafelix-Setup.exe", QByteArray(200000, 's'));
    // The direct download address has its name only in the query. The route redirects it to a path
    // whose last segment becomes the saved file name.
    serve("routes.json", R"({"/cgi-bin/load.cgi?qvr.exe": {"redirect": "/files/Tafelix-Setup.exe"}})");
    startServer();
    QString button, info;
    bool closed = false;
    auto watch = onModal<TOnlineUpdateDlg>([&](TOnlineUpdateDlg &d) {
        button = d.btnUpdate->text();
        // Connected before the click, so a close during the click's handling is still caught.
        QObject::connect(&d, &QDialog::finished, [&] { closed = true; });
        d.btnUpdate->click();
        // Used only as failure context if the dialog did not close.
        info = d.lInfo->Text();
    });
    automaticCheck();
    // "&&" is Qt's escape for one literal ampersand in button text.
    EXPECT_EQ(button, "Herunterladen && Installieren");
    EXPECT_TRUE(closed) << info.toStdString();
    EXPECT_EQ(dialogs.texts(), QStringList());
    // The saved setup is started through the shell from the download folder, no message box
    // appears, and the injected terminate hook runs once.
    EXPECT_EQ(shell.calls(), QStringList({downloads() + "/Tafelix-Setup.exe"}));
    EXPECT_EQ(terminated, 1);
}

TEST_F(UpdateFixture, SettingsRowIntervalAndProxyLink)
{
    serve("updates.txt", "QVR=1.5|1.0\r\n");
    startServer();
    state()->WriteString("", "Interval", "aaiDisabled");
    int heightBefore = 0, heightAfter = 0;
    bool rowHidden = false, rowShown = false, proxyOpened = false;
    QStringList items;
    QString selected;
    // The hook receives the proxy dialog instead of it running modally. It is cleared after
    // Execute so it does not reach other tests.
    TOnlineUpdateDlg::proxyDlgExecutor = [&](QDialog &d) { proxyOpened = d.windowTitle() == "Proxy-Einstellungen"; };
    auto watch = every([&] {
        auto *dp = qobject_cast<TOnlineUpdateDlg *>(QApplication::activeModalWidget());
        if (!dp || dp->Busy() || dp->lInfo->Text().isEmpty() || dp->lInfo->Text().startsWith("Suche"))
            return true;
        TOnlineUpdateDlg &d = *dp;
        heightBefore = d.height();
        // With aaiDisabled stored, the settings row starts hidden. lSettingsClick must show it,
        // hide the settings link and make the dialog taller.
        rowHidden = !d.cbAutoUpdate->isVisible() && !d.lIntervall->isVisible() && !d.lProxy->isVisible();
        d.lSettingsClick();
        heightAfter = d.height();
        rowShown = d.cbAutoUpdate->isVisible() && d.lProxy->isVisible() && !d.lSettings->isVisible();
        for (int i = 0; i < d.cbAutoUpdate->count(); ++i) items << d.cbAutoUpdate->itemText(i);
        selected = d.cbAutoUpdate->currentText();
        d.lProxyClick();
        // Index 2 is "Ein mal im Jahr", which closing stores as aai1Year.
        d.cbAutoUpdate->setCurrentIndex(2);
        d.btnClose->click();
        return false;
    });
    update.Execute(true);
    TOnlineUpdateDlg::proxyDlgExecutor = nullptr;
    EXPECT_TRUE(rowHidden);
    EXPECT_TRUE(rowShown);
    EXPECT_GT(heightAfter, heightBefore);
    EXPECT_EQ(items, QStringList({"Alle 4 Wochen", "Alle 8 Wochen", "Ein mal im Jahr"}));
    EXPECT_EQ(selected, "Alle 4 Wochen");   // the stored aaiDisabled is not offered
    EXPECT_TRUE(proxyOpened);
    EXPECT_EQ(state()->ReadString("", "Interval", ""), "aai1Year");

    // Left as shown, a stored aaiDisabled becomes four weeks.
    state()->WriteString("", "Interval", "aaiDisabled");
    // This time the combo box is left untouched before closing.
    auto watch2 = every([&] {
        auto *d = qobject_cast<TOnlineUpdateDlg *>(QApplication::activeModalWidget());
        if (!d || d->Busy() || d->lInfo->Text().isEmpty() || d->lInfo->Text().startsWith("Suche"))
            return true;
        d->btnClose->click();
        return false;
    });
    update.Execute(true);
    EXPECT_EQ(state()->ReadString("", "Interval", ""), "aai4Weeks");
}

TEST_F(UpdateFixture, ClosingDuringAStalledCheckCancelsIt)
{
    // The stall server gives the check no answer for as long as the test runs.
    startServer(Server::Kind::Stall);
    // No time-out to fall back on: only the cancel can end the check (a
    // failing cancel hangs until the test runner gives up).
    TVxHttp::SetDefaultTransferTimeoutMs(24 * 3600 * 1000);
    bool geklickt = false;
    auto watch = every([&] {
        auto *d = qobject_cast<TOnlineUpdateDlg *>(QApplication::activeModalWidget());
        // Clicks close only while the update reports a check in flight, so the close lands during
        // the stalled request.
        if (!d || !update.Busy())
            return true;
        geklickt = true;
        d->btnClose->click();
        return false;
    });
    update.Execute(true);
    EXPECT_TRUE(geklickt);
    // After the cancel, no modal dialog may remain open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(UpdateFixture, LinksOpenInTheBrowserAndLongNewsScroll)
{
    // 1.6|1.6 means the update must be ordered, so the message's first link is the shop.
    QByteArray file = "QVR=1.6|1.6\r\nMSG\r\n";
    // Days 1 + i % 9 run from 1 to 9 June, all within 180 days of 30 June, so all thirty items are
    // listed and overflow the view.
    for (int i = 1; i <= 30; ++i)
        file += QByteArray::number(i) + "=2025-06-0" + QByteArray::number(1 + i % 9) + "|Nachricht " +
                QByteArray::number(i) + "\r\n";
    serve("updates.txt", file);
    startServer();
    int contentHeight = 0, viewHeight = 0, heightBefore = 0, heightAfter = 0;
    QString opened;
    auto watch = onModal<TOnlineUpdateDlg>([&](TOnlineUpdateDlg &d) {
        heightBefore = d.height();
        contentHeight = d.scContent->height();
        viewHeight = d.scMain->viewport()->height();
        heightAfter = d.height();
        // The first link of the message: the shop.
        for (int y = 0; y < d.lInfo->height() && opened.isEmpty(); y += 2)
            for (int x = 0; x < d.lInfo->width(); x += 4)
                if (!d.lInfo->LinkAt(QPoint(x, y)).isEmpty()) {
                    QTest::mouseClick(d.lInfo, Qt::LeftButton, {}, QPoint(x, y));
                    opened = shell.calls().value(0);
                    break;
                }
        d.btnClose->click();
    });
    automaticCheck();
    // The long news must scroll inside the view while the dialog keeps its height.
    EXPECT_GT(contentHeight, viewHeight);
    EXPECT_EQ(heightAfter, heightBefore);
    EXPECT_EQ(opened, server->base() + "/shop.php?group=qvr");
}

TEST_F(UpdateFixture, FeedbackIsOfferedOnceAfter112Days)
{
    // No server is started in this test; what matters is the feedback offer.
    state()->WriteString("", "Interval", "aaiDisabled");
    state()->WriteDate("", "FirstCheck", EncodeDate(2025, 1, 1));
    // 1 January to 25 April is 114 days, more than the 112 that IsWishDue needs.
    now = EncodeDate(2025, 4, 25);
    QString heading;
    auto watch = onModal<TWishDlg>([&](TWishDlg &d) {
        heading = d.lFeedback->text();
        d.accept();
    });
    automaticCheck();
    EXPECT_EQ(heading, "Ihnen gefällt Lumora Tafelix?");
    bool again = false;
    // The offer is made once: a second check must not show it, so again stays false.
    auto watch2 = onModal<TWishDlg>([](TWishDlg &d) { d.accept(); }, &again);
    automaticCheck();
    ASSERT_TRUE(waitForPosted());
    EXPECT_FALSE(again);
}

TEST_F(UpdateFixture, NewsLinksOpenOnlyWebAddressesInTheBrowser)
{
    // A real program that would leave a mark if anything started it.
    const QString mark = tmp.filePath("ran");
    const QString program = tmp.filePath("programm");
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\ntouch '" + QFile::encodeName(mark) + "'\n");
    f.close();
    // Owner-executable, so any start of it would succeed and create the mark.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList targets = {program, "file://" + program, "mailto:a@example.org", "javascript:x()",
                                 "https://www.example.org/neu"};
    QByteArray news;
    for (const QString &t : targets)
        news += "<a href=\"" + t.toUtf8() + "\">" + t.toUtf8() + "</a><br>";
    serve("updates.txt", "QVR=1.5|1.0\r\nMSG\r\n3=2025-06-01|" + news + "\r\n");
    startServer();
    QStringList clicked;
    auto watch = onModal<TOnlineUpdateDlg>([&](TOnlineUpdateDlg &d) {
        EXPECT_TRUE(waitFor([&] { return d.lInfo->Text().contains("Neuigkeiten"); }, 5000));
        // Gives the scroll content the label's full height before the scan.
        d.scContent->resize(d.scContent->width(), d.lInfo->height());
        for (const QString &t : targets)
            if (clickLink(*d.lInfo, t))
                clicked << t;
        d.reject();
    });
    automaticCheck();
    // All five links are found and clicked, yet only the https address reaches the shell, as a
    // url. The script never runs and no message appears.
    EXPECT_EQ(clicked, targets);
    EXPECT_EQ(shell.calls(), QStringList({"https://www.example.org/neu"}));
    EXPECT_EQ(shell.kinds(), QStringList({"url"}));
    EXPECT_FALSE(QFileInfo::exists(mark));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}
