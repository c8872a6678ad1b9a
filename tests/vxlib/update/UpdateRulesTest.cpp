// The decisions of the online update: version comparison, interval, the
// version file with its news, and the download's file name.
#include "vxlib/update/VXUpdateRules.h"

#include "vxlib/util/VxUtilErrors.h"

#include <gtest/gtest.h>

namespace {

// The seconds and milliseconds are always zero.
TDateTime at(int y, int m, int d, int h = 0, int n = 0)
{
    return CombineDateTime(EncodeDate(y, m, d), EncodeTime(h, n, 0, 0));
}

} // namespace

TEST(VersionIsLower, ComparesPartsAsNumbersAndLetters)
{
    struct Case {
        const char *a, *b;
        bool lower;
    };
    // Parts compare as numbers (9 < 10), and a trailing letter ranks above none. Texts equal apart
    // from case are not lower, while 1.5 against 1.5.0 or 1.05 is lower in both directions.
    const Case cases[] = {
        {"1.5", "1.6", true},   {"1.6", "1.5", false},   {"1.9", "1.10", true},  {"1.10", "1.9", false},
        {"1.5", "1.5a", true},  {"1.5a", "1.5", false},  {"1.5a", "1.5b", true}, {"1.5b", "1.5a", false},
        {"1.5", "1.5", false},  {"1.5A", "1.5a", false}, // equal texts in any case
        {"1.5", "1.5.0", true}, {"1.5.0", "1.5", true},   // equal numbers, different texts
        {"1.5", "1.05", true},  {"1.05", "1.5", true},
        {"", "1.0", true},      {"1.0", "", false},       {"", "", false},
        {"2.0", "1.99", false}, {"1.0 beta", "1.0", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VersionIsLower(c.a, c.b), c.lower) << c.a << " < " << c.b;
}

TEST(UpdateInterval, NamesDaysAndDueDates)
{
    EXPECT_EQ(AutoUpdateIntervalFromName("aai8Weeks"), aai8Weeks);
    EXPECT_EQ(AutoUpdateIntervalFromName("aaiDisabled"), aaiDisabled);
    // Empty and unknown names fall back to four weeks.
    EXPECT_EQ(AutoUpdateIntervalFromName(""), aai4Weeks);
    EXPECT_EQ(AutoUpdateIntervalFromName("weekly"), aai4Weeks);

    // Last check 20 August at 15:00, every four weeks: due again from 18 September.
    const TDateTime last = at(2025, 8, 20, 15, 0);
    // 20 August plus 28 days is 17 September; the check is due only from the next calendar day,
    // whatever the hour. Eight weeks gives 15 October, so it is due on 16 October; a year gives 21
    // August 2026.
    EXPECT_FALSE(IsCheckDue(last, aai4Weeks, at(2025, 9, 17, 23, 59)));
    EXPECT_TRUE(IsCheckDue(last, aai4Weeks, at(2025, 9, 18, 0, 1)));
    EXPECT_FALSE(IsCheckDue(last, aai8Weeks, at(2025, 10, 15, 12)));
    EXPECT_TRUE(IsCheckDue(last, aai8Weeks, at(2025, 10, 16, 12)));
    EXPECT_FALSE(IsCheckDue(last, aai1Year, at(2026, 8, 20, 12)));
    EXPECT_TRUE(IsCheckDue(last, aai1Year, at(2026, 8, 21, 0)));
    EXPECT_FALSE(IsCheckDue(last, aaiDisabled, at(2040, 1, 1)));
    // Never checked (1 January 2000 when nothing is stored): due at once.
    EXPECT_TRUE(IsCheckDue(EncodeDate(2000, 1, 1), aai4Weeks, at(2025, 1, 1)));
    // 0 is 30 December 1899, which is never due, unlike the stored default of 1 January 2000.
    EXPECT_FALSE(IsCheckDue(0, aai4Weeks, at(2025, 1, 1)));

    // The feedback offer: more than 112 days after the first check.
    EXPECT_FALSE(IsWishDue(EncodeDate(2025, 1, 1), at(2025, 4, 23, 20)));   // 112 days
    EXPECT_TRUE(IsWishDue(EncodeDate(2025, 1, 1), at(2025, 4, 24)));        // 113 days
    EXPECT_FALSE(IsWishDue(0, at(2030, 1, 1)));
}

TEST(UpdateUrls, PlaceholderBecomesTheLowerCaseProgramId)
{
    const TUpdateUrls u = StandardUpdateUrls("https://example.test");
    EXPECT_EQ(u.VersionFile, "https://example.test/updates.txt");
    EXPECT_EQ(ReplaceProgPlaceholder(u.ProgDownload, "QVR"), "https://example.test/update.php?prog=qvr");
    EXPECT_EQ(ReplaceProgPlaceholder(u.ProgDownloadDirect, "QVR"), "https://example.test/cgi-bin/load.cgi?qvr.exe");
    EXPECT_EQ(ReplaceProgPlaceholder(u.ProgChanges, "QVR"), "https://example.test/qvrchg.htm");
    EXPECT_EQ(ReplaceProgPlaceholder(u.Shop, "QVR"), "https://example.test/shop.php?group=qvr");
    // Each occurrence is replaced; the lower-case spelling is no placeholder.
    EXPECT_EQ(ReplaceProgPlaceholder("a##PROG##b##PROG##", "QVR"), "aqvrbqvr");
    EXPECT_EQ(ReplaceProgPlaceholder("a##prog##", "QVR"), "a##prog##");
}

class VersionFile : public ::testing::Test {
protected:
    // The installed program is QVR 1.5, checked at 30 June 2025 10:00.
    TVersionFileResult eval(const QString &text, int lastMsgID = 0, const QString &shop = "https://s/shop",
                            const QString &changes = "https://s/chg")
    {
        return EvaluateVersionFile(SplitVersionFile(text), "QVR", "1.5", lastMsgID, now, shop, changes);
    }
    const TDateTime now = at(2025, 6, 30, 10);
};

TEST_F(VersionFile, NewVersionWithoutCost)
{
    // Other programs' lines are skipped. The value after | is the version from which the update is
    // free, and 1.0 is not above 1.5.
    const auto r = eval("ABC=9.9|1.0\r\nQVR=1.6|1.0\r\n");
    EXPECT_EQ(r.Action, uaHasUpdate);
    EXPECT_EQ(r.Msg, "Die <b>neue Version 1.6</b> ist verfügbar!<br><br>Bitte klicken Sie auf \"Herunterladen & "
                     "Installieren\" oder:<br><br><li>Sie können die neue Version ohne weitere Kosten nutzen.</li>"
                     "<li><a href=\"https://s/chg\">Was ist neu</a></li>");
}

TEST_F(VersionFile, NewVersionToBeOrdered)
{
    // The id matches in lower case and bare \n endings are read. Free only from 1.6, above the
    // installed 1.5, so the shop link is offered.
    EXPECT_EQ(eval("qvr=1.6|1.6\n").Msg,
              "Die <b>neue Version 1.6</b> ist verfügbar!<br><br>Bitte klicken Sie auf \"Herunterladen & "
              "Installieren\" oder:<br><br><li><a href=\"https://s/shop\">Update im Shop bestellen</a></li>"
              "<li><a href=\"https://s/chg\">Was ist neu</a></li>");
    // Without shop and changes addresses, the links become a plain sentence.
    const auto noShop = eval("QVR=1.6|1.6\n", 0, QString(), QString());
    EXPECT_EQ(noShop.Action, uaHasUpdate);
    EXPECT_TRUE(noShop.Msg.endsWith(
        "oder:<br><br><li>Um die neue Version nutzen zu können, bestellen Sie bitte ein Update.</li>"));
    // Free from exactly the installed version.
    EXPECT_TRUE(eval("QVR=1.6|1.5\n").Msg.contains("ohne weitere Kosten"));
}

TEST_F(VersionFile, UpToDateWithAndWithoutNews)
{
    const auto plain = eval("QVR=1.5|1.0\r\nMSG\r\n");
    EXPECT_EQ(plain.Action, uaNoUpdate);
    EXPECT_EQ(plain.Msg, "<br><br>Ihre Version ist <b>aktuell</b>.<br>");

    // News of 10 June, number 7, not seen yet: shown, and it alone opens the dialog.
    const auto news = eval("QVR=1.5|1.0\nMSG\n7=2025-06-10|Neue <b>Vorlagen</b>\n", 6);
    EXPECT_EQ(news.Action, uaHasMsgOnly);
    EXPECT_EQ(news.NewLastMsgID, 7);
    EXPECT_EQ(news.Msg, "Ihre Version ist <b>aktuell</b>.<br><br><b>Neuigkeiten</b><br><li><b>10.06.2025</b><br>"
                        "Neue <b>Vorlagen</b>");

    // Seen already: still listed, but no reason to open the dialog.
    const auto seen = eval("QVR=1.5|1.0\nMSG\n7=2025-06-10|Alt\n", 7);
    EXPECT_EQ(seen.Action, uaNoUpdate);
    EXPECT_EQ(seen.NewLastMsgID, 7);
    EXPECT_TRUE(seen.Msg.contains("Alt"));
}

TEST_F(VersionFile, NewsOlderThan180DaysAreNeverListed)
{
    // 30 June minus 180 days is 1 January: that day is too old, the next one not.
    const auto r = eval("QVR=1.5|1.0\nMSG\n3=2025-01-01|alt\n4=2025-01-02|jung\nx=2025-06-01|ohne Nummer\n", 0);
    EXPECT_FALSE(r.Msg.contains("alt"));
    EXPECT_TRUE(r.Msg.contains("jung"));
    EXPECT_TRUE(r.Msg.contains("ohne Nummer"));
    // Item 3 is too old and "x" has no number, so it is listed without raising the highest seen
    // id, which is 4.
    EXPECT_EQ(r.NewLastMsgID, 4);
    EXPECT_EQ(r.Action, uaHasMsgOnly);
}

TEST_F(VersionFile, NewsBesideAnUpdateKeepTheUpdate)
{
    // Unseen news leaves the action uaHasUpdate, and the news follows the update's list items.
    const auto r = eval("QVR=1.6|1.0\nMSG\n9=2025-06-20|Sommer\n", 0);
    EXPECT_EQ(r.Action, uaHasUpdate);
    EXPECT_TRUE(r.Msg.contains("</li><br><b>Neuigkeiten</b><br><li><b>20.06.2025</b><br>Sommer"));
}

TEST_F(VersionFile, MissingProgramLineAndMalformedDate)
{
    const auto r = eval("ABC=1.0|1.0\nMSG\n");
    EXPECT_EQ(r.Action, uaError);
    EXPECT_EQ(r.Msg, "Der Update-Assistent unterstützt dieses Programm zur Zeit noch nicht. Bitte informieren Sie den "
                     "Hersteller.");
    // A program line after MSG is news, not the program.
    EXPECT_EQ(eval("MSG\n1=2025-06-01|QVR=9.9|1.0\n").Action, uaError);
    // News dates must be YYYY-MM-DD; a date in another form throws instead of being skipped.
    EXPECT_THROW(eval("QVR=1.5|1.0\nMSG\n5=10.06.2025|falsch\n"), EConvertError);
}

TEST_F(VersionFile, NewsShownIsCapped)
{
    // One news text of 100000 characters shows its first 2000 and a mark.
    const QString longText = QString(100000, 'w');
    auto r = eval("QVR=1.5|1.0\nMSG\n7=2025-06-01|" + longText + "\n");
    // The mark is followed by <br> or ends the message.
    EXPECT_TRUE(r.Msg.contains(QString(2000, 'w') + " …<br>") || r.Msg.endsWith(QString(2000, 'w') + " …"))
        << r.Msg.size();
    EXPECT_FALSE(r.Msg.contains(QString(2001, 'w')));
    EXPECT_EQ(r.NewLastMsgID, 7);

    // A cut never ends inside a tag or a character reference.
    EXPECT_EQ(ShortenNewsText("abc<a href=\"https://x\">link</a>", 8), "abc …");
    // A cut at five characters would end inside &amp;, so the text goes back to "ab".
    EXPECT_EQ(ShortenNewsText("ab&amp;cd", 5), "ab …");
    EXPECT_EQ(ShortenNewsText("kurz", 8), "kurz");

    // Of 100 news items the first 30 show; all count as seen.
    QByteArray many = "QVR=1.5|1.0\nMSG\n";
    for (int i = 1; i <= 100; ++i)
        many += QByteArray::number(i) + "=2025-06-01|Nachricht" + QByteArray::number(i) + ".\n";
    // Only thirty items show, but every id counts as seen, so NewLastMsgID is 100.
    r = eval(QString::fromUtf8(many));
    EXPECT_TRUE(r.Msg.contains("Nachricht30."));
    EXPECT_FALSE(r.Msg.contains("Nachricht31."));
    EXPECT_EQ(r.Msg.count("<li>"), 30);
    EXPECT_EQ(r.NewLastMsgID, 100);

    // A version longer than 40 characters is cut; its text is no HTML.
    r = eval("QVR=2.0" + QString(5000, 'a') + "<img>|1.0\n");
    EXPECT_EQ(r.Action, uaHasUpdate);
    // "2.0" plus 37 a's makes 40 characters.
    EXPECT_TRUE(r.Msg.contains("neue Version 2.0" + QString(37, 'a') + "</b>")) << r.Msg.left(200).toStdString();
    // A short version with a tag must not put a literal <img into the message.
    EXPECT_EQ(eval("QVR=2.0<img src=x>|1.0\n").Msg.count("<img"), 0);
}

TEST(DownloadFileName, StaysAPlainNameInTheFolder)
{
    // The saved name is the last path segment. A trailing slash, a fragment and dot segments are
    // handled first, percent signs stay as they are, and direction control characters are removed.
    const std::pair<const char *, const char *> good[] = {
        {"https://h/files/Tafelix-Setup.exe", "Tafelix-Setup.exe"},
        {"https://h/files/setup.exe/", "setup.exe"},
        {"https://h/a/../x", "x"},
        {"https://h/etc/x", "x"},
        {"https://h/%2e%2e%2fx", "%2e%2e%2fx"},
        {"https://h/files/setup.exe#anker", "setup.exe"},
        {"https://h/files/setup.exe#a/b.txt", "setup.exe"},
        {"https://h/files/setup\u202Eexe.txt", "setupexe.txt"},
        {"https://h/files/\u2067a\u200Fb\u2069.exe", "ab.exe"},
    };
    for (const auto &[url, name] : good)
        EXPECT_EQ(DownloadFileName(QString::fromUtf8(url)), QString::fromUtf8(name)) << url;
    // Each of these has no plain name: a name only in the query, empty or dot segments,
    // backslashes, a colon or a tab; each must throw EVxError.
    for (const char *bad : {"https://h/cgi-bin/load.cgi?qvr.exe", "https://h//", "https://h/..", "https://h/.",
                            "https://h/a\\..\\x", "https://h/a:b", "https://h/a\tb"})
        EXPECT_THROW(DownloadFileName(bad), EVxError) << bad;
}
