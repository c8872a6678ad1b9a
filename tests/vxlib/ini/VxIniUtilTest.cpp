/*
 * Tests the combo-box history helpers and the float helpers used by the settings form. The History
 * fixture gives an editable QComboBox, a temporary folder and recorded dialogs. Its items() reads
 * the entries back in order, and fill() replaces them. A history is kept in a section as a Count
 * entry plus keys "0", "1", and so on. Loading reads at most keys 0 to 20, and saving writes at
 * most those keys. Adding keeps the list within a maximum that the caller passes. The float tests
 * run on a TVxMemIniFile with an empty path.
 */
#include "IniTestUtil.h"
#include "tests/common/TestDialogs.h"
#include "vxlib/app/VxIniUtil.h"
#include "vxlib/ini/VxIni.h"
#include "vxlib/ini/VxMemIni.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace initest;

namespace {

class History : public ::testing::Test {
protected:
    // Editable so that the box has a lineEdit(). The caret test reads the lineEdit(), and
    // CB_AddTextToHistory takes the typed edit text.
    History() { box.setEditable(true); }
    QStringList items() const
    {
        QStringList l;
        for (int i = 0; i < box.count(); ++i)
            l << box.itemText(i);
        return l;
    }
    void fill(const QStringList &l)
    {
        box.clear();
        box.addItems(l);
    }
    QTemporaryDir dir;
    TestDialogs dialogs;
    QComboBox box;
};

TEST_F(History, LoadUsesTheDefaultWhenNothingIsStored)
{
    TVxIni ini(dir.filePath("h.ini"));
    // A Count of 0 means nothing is stored.
    ini.WriteInteger("Files", "Count", 0);
    // The default "x" becomes the only item. It is selected only when the last argument is true.
    CB_LoadHistory(&box, ini, "Files", "x", true);
    EXPECT_EQ(items(), QStringList({"x"}));
    EXPECT_EQ(box.currentIndex(), 0);
    CB_LoadHistory(&box, ini, "Files", "x", false);
    EXPECT_EQ(box.currentIndex(), -1);
    // An empty default adds nothing.
    CB_LoadHistory(&box, ini, "Files", "", true);
    EXPECT_EQ(box.count(), 0);
    ini.SetSaveAtFree(false);
}

TEST_F(History, LoadReadsAtMost21EntriesAndSkipsEmptyOnes)
{
    TVxIni ini(dir.filePath("h.ini"));
    // Thirty entries are stored, but only keys 0 to 20 are read. Skipping the empty key 3 leaves
    // 20 items, so item 3 is Bild4 and item 19 is Bild20.
    ini.WriteInteger("Files", "Count", 30);
    for (int i = 0; i < 30; ++i)
        ini.WriteString("Files", QString::number(i), i == 3 ? QString() : QStringLiteral("C:/Bilder/Bild%1.jpg").arg(i));
    CB_LoadHistory(&box, ini, "Files", "x", true);
    EXPECT_EQ(box.count(), 20); // keys 0..20 without the empty 3
    EXPECT_EQ(box.itemText(3), "C:/Bilder/Bild4.jpg");
    EXPECT_EQ(box.itemText(19), "C:/Bilder/Bild20.jpg");
    EXPECT_EQ(box.currentText(), "C:/Bilder/Bild0.jpg");
    EXPECT_EQ(box.lineEdit()->cursorPosition(), box.currentText().size()); // caret at the end
    ini.SetSaveAtFree(false);
}

TEST_F(History, SaveReplacesTheSectionAndStoresAtMost21)
{
    TVxIni ini(dir.filePath("h.ini"));
    // Stale keys placed beforehand must vanish, which shows that saving clears the whole section
    // first.
    ini.WriteString("Files", "22", "stale");
    ini.WriteString("Files", "Other", "stale");
    QStringList l;
    for (int i = 0; i < 25; ++i)
        l << QStringLiteral("f%1").arg(i);
    fill(l);
    CB_SaveHistory(&box, ini, "Files");
    QStringList values;
    ini.ReadSectionValues("Files", values);
    // Count records all 25 items, while only keys 0 to 20 are written: 1 + 21 = 22 lines.
    ASSERT_EQ(values.size(), 22);
    EXPECT_EQ(values.first(), "Count=25");
    EXPECT_EQ(values.last(), "20=f20");
    EXPECT_FALSE(ini.ValueExists("Files", "Other"));

    fill({});
    // An empty box leaves only Count=0.
    CB_SaveHistory(&box, ini, "Files");
    ini.ReadSectionValues("Files", values);
    EXPECT_EQ(values, QStringList({"Count=0"}));
    ini.SetSaveAtFree(false);
}

TEST_F(History, AddMovesOrInsertsAtTheTop)
{
    fill({"a", "b", "Third", "d"});
    // The match found regardless of case moves to the top in its stored spelling "Third".
    CB_AddToHistory(&box, "third", 8); // letter case ignored: moved, not added
    EXPECT_EQ(items(), QStringList({"Third", "a", "b", "d"}));
    EXPECT_EQ(box.currentIndex(), 0);

    fill({"1", "2", "3", "4", "5", "6", "7", "8"});
    box.setCurrentIndex(-1);
    box.setEditText("new");
    // With 8 items and a maximum of 8, the typed text goes to the top and the last item "8" drops
    // out.
    CB_AddTextToHistory(&box, 8);
    EXPECT_EQ(items(), QStringList({"new", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(box.currentIndex(), 0);

    // Empty text is not added.
    CB_AddToHistory(&box, "", 8);
    EXPECT_EQ(box.count(), 8);
}

TEST(IniFloat, ReadAndWriteInTheSettingsForm)
{
    TVxMemIniFile ini(QString(), TVxTextEncoding::UTF16LE);
    // Writing uses a comma and the given number of places, so 2.5 at precision 0 rounds up to "3".
    IniWriteFloat(ini, "S", "a", 2, 1234.5);
    IniWriteFloat(ini, "S", "b", 0, 2.5);
    IniWriteFloat(ini, "S", "c", 3, -0.125);
    EXPECT_EQ(ini.ReadString("S", "a", ""), "1234,50");
    EXPECT_EQ(ini.ReadString("S", "b", ""), "3");
    EXPECT_EQ(ini.ReadString("S", "c", ""), "-0,125");

    ini.WriteString("S", "grouped", "1.234,5");
    ini.WriteString("S", "bad", "1,2,3");
    ini.WriteString("S", "inf", "inf");
    // Dots are dropped as grouping marks. "1,2,3" and "inf" are rejected, giving the default.
    EXPECT_DOUBLE_EQ(IniReadFloat(ini, "S", "grouped", 0), 1234.5);
    EXPECT_DOUBLE_EQ(IniReadFloat(ini, "S", "a", 0), 1234.5);
    EXPECT_DOUBLE_EQ(IniReadFloat(ini, "S", "bad", 7), 7);
    EXPECT_DOUBLE_EQ(IniReadFloat(ini, "S", "inf", 7), 7);
    EXPECT_DOUBLE_EQ(IniReadFloat(ini, "S", "missing", 7), 7);
}

} // namespace
