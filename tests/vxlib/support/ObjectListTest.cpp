/*
 * Tests TVxObjectList with two classes: TPlace and its subclass TCity write their class name and
 * fields to an INI section and read them back. The fixture registers both classes so that loading
 * can create each item from the Class key of its section. It fills a list with a TPlace, a TCity
 * and another TPlace. On teardown it unregisters both and checks that no dialog text appeared.
 * Saving numbers the sections after a prefix, loading reads them in order, and Assign copies each
 * item in its own class.
 */
#include "vxlib/support/VxObjectList.h"

#include "tests/common/TestDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A place with a name; it writes its class so that a list restores it.
class TPlace : public TVxPersistent {
public:
    QString Name;
    int Rank = 0;

    // Create and ClassName are overridden in each class so that a fresh object of the exact type
    // can be made and named.
    std::unique_ptr<TVxPersistent> Create() const override { return std::make_unique<TPlace>(); }
    QString ClassName() const override { return QStringLiteral("TPlace"); }
    void Assign(const TVxAssignable &Source) override
    {
        // Only a TPlace source is copied here; any other source goes to the base Assign.
        if (const auto *p = dynamic_cast<const TPlace *>(&Source)) {
            Name = p->Name;
            Rank = p->Rank;
            return;
        }
        TVxPersistent::Assign(Source);
    }
    void LoadFromIni(TCustomIniFile &Ini, const QString &Section) override
    {
        Name = Ini.ReadString(Section, "Name", "");
        // Rank is stored as text, and toInt turns a missing or non-numeric value into 0.
        Rank = Ini.ReadString(Section, "Rank", "0").toInt();
    }
    void SaveToIni(TCustomIniFile &Ini, const QString &Section) override
    {
        // The Class key lets loading create the matching type; TCity reuses this line, so the
        // virtual ClassName makes it write TCity.
        Ini.WriteString(Section, "Class", ClassName());
        Ini.WriteString(Section, "Name", Name);
        Ini.WriteString(Section, "Rank", QString::number(Rank));
    }
};

class TCity : public TPlace {
public:
    QString Country;

    std::unique_ptr<TVxPersistent> Create() const override { return std::make_unique<TCity>(); }
    QString ClassName() const override { return QStringLiteral("TCity"); }
    void Assign(const TVxAssignable &Source) override
    {
        // The base part copies Name and Rank from any TPlace, then Country only from a TCity.
        TPlace::Assign(Source);
        if (const auto *c = dynamic_cast<const TCity *>(&Source))
            Country = c->Country;
    }
    void LoadFromIni(TCustomIniFile &Ini, const QString &Section) override
    {
        TPlace::LoadFromIni(Ini, Section);
        Country = Ini.ReadString(Section, "Country", "");
    }
    void SaveToIni(TCustomIniFile &Ini, const QString &Section) override
    {
        TPlace::SaveToIni(Ini, Section);
        Ini.WriteString(Section, "Country", Country);
    }
};

// Returns the new item as a TPlace pointer so that one helper fills either class.
template <class C>
std::unique_ptr<TPlace> place(const QString &name, int rank)
{
    auto p = std::make_unique<C>();
    p->Name = name;
    p->Rank = rank;
    return p;
}

// Renders each item as Class:Name:Rank, plus :Country for a TCity, joined by spaces, so a single
// string compares a whole list.
QString describe(const TVxObjectList<TPlace> &list)
{
    QStringList parts;
    for (int i = 0; i < list.Count(); ++i) {
        QString s = list[i]->ClassName() + ':' + list[i]->Name + ':' + QString::number(list[i]->Rank);
        if (auto *city = dynamic_cast<TCity *>(list[i]))
            s += ':' + city->Country;
        parts << s;
    }
    return parts.join(' ');
}

class ObjectListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both classes must be registered before loading can create them by name; TearDown removes
        // them again.
        VxRegisterClass<TPlace>();
        VxRegisterClass<TCity>();
        file = dir.filePath("Settings.ini");
        auto city = std::make_unique<TCity>();
        city->Name = "Köln";
        city->Rank = 2;
        city->Country = "Deutschland";
        list.Add(place<TPlace>("Alm", 1));
        list.Add(std::move(city));
        list.Add(place<TPlace>("See", 3));
    }
    void TearDown() override
    {
        // Reading and writing went through without asking the user.
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        VxUnRegisterClass("TPlace");
        VxUnRegisterClass("TCity");
    }

    TestDialogs dialogs;
    QTemporaryDir dir;
    QString file;
    TVxObjectList<TPlace> list;
};

} // namespace

TEST_F(ObjectListTest, RoundTripThroughASettingsFile)
{
    list.SaveToIni(file, "Loc");
    ASSERT_TRUE(QFile::exists(file));

    TVxObjectList<TPlace> loaded;
    // The stale item shows that LoadFromIni replaces the contents rather than appending.
    loaded.Add(place<TPlace>("old", 0));
    int created = 0;
    // OnCreateItem fires once for each item created while loading, with the loading list as
    // sender.
    loaded.OnCreateItem = [&](TVxObjectList<TPlace> *sender, TPlace *) {
        EXPECT_EQ(sender, &loaded);
        ++created;
    };
    loaded.LoadFromIni(file, "Loc");
    EXPECT_EQ(describe(loaded), "TPlace:Alm:1 TCity:Köln:2:Deutschland TPlace:See:3");
    EXPECT_EQ(created, 3);

    // The file name of the list stands in for an empty one.
    loaded.SetFileName(file);
    // AddFromIni appends, so three more items make six.
    loaded.AddFromIni(QString(), "Loc");
    EXPECT_EQ(loaded.Count(), 6);
}

TEST_F(ObjectListTest, SkippedItemsLeaveNoGapAndOldSectionsGo)
{
    {
        TVxIni ini(file, vifUnicode);
        for (const char *s : {"Loc1", "Loc3", "LOC7", "Loc-1", "Location1", "Loc", "Other"})
            ini.WriteString(s, "Name", "old");
    }
    // Item 1, the TCity, is skipped, and the two remaining items are written as Loc1 and Loc2 with
    // no gap.
    list.OnSaveItemToIni = [](TVxObjectList<TPlace> *, int index, bool &save) { save = index != 1; };
    list.SaveToIni(file, "Loc");

    TVxIni ini(file, vifUnicode);
    QStringList sections;
    ini.ReadSections(sections);
    sections.sort();
    // Of the old sections, Loc3, LOC7 and Loc-1 are gone, so numbered sections of the prefix go in
    // any letter case, while Loc, Location1 and Other stay.
    EXPECT_EQ(sections, (QStringList{"Loc", "Loc1", "Loc2", "Location1", "Other"}));
    EXPECT_EQ(ini.ReadString("Loc2", "Name", ""), "See");

    TVxObjectList<TPlace> loaded;
    loaded.LoadFromIni(ini, "Loc");
    EXPECT_EQ(describe(loaded), "TPlace:Alm:1 TPlace:See:3");
}

TEST_F(ObjectListTest, LoadingStopsAtTheFirstMissingSectionAndPlainItemsNeedNoClass)
{
    {
        TVxIni ini(file, vifUnicode);
        ini.WriteString("P1", "Name", "a");
        ini.WriteString("P2", "Name", "b");
        ini.WriteString("P4", "Name", "d");
    }
    TVxObjectList<TPlace> loaded;
    // P3 is missing, so loading stops after P2 and P4 is never read; with no Class key each item
    // is a TPlace with Rank 0.
    loaded.LoadFromIni(file, "P");
    EXPECT_EQ(describe(loaded), "TPlace:a:0 TPlace:b:0");
}

TEST_F(ObjectListTest, UnknownOrForeignClassesAreRefused)
{
    struct Case {
        QString className;
        QString message;
    };
    // TString is registered, yet a list of TPlace refuses it with a message of its own, distinct
    // from the one for an unregistered name.
    VxRegisterClass<TString>();
    const Case cases[] = {
        {"TNowhere", "Call RegisterClass(NewClass) first!"},
        {"TString", "Die Klasse TString passt nicht zu dieser Liste."},
    };
    for (const auto &c : cases) {
        {
            TVxIni ini(file, vifUnicode);
            ini.WriteString("Bad1", "Class", c.className);
        }
        TVxObjectList<TPlace> loaded;
        try {
            loaded.LoadFromIni(file, "Bad");
            ADD_FAILURE() << c.className.toStdString();
        } catch (const EVxError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    VxUnRegisterClass("TString");
    // Class names are found regardless of letter case.
    {
        TVxIni ini(file, vifUnicode);
        ini.WriteString("Bad1", "Class", "tcity");
    }
    TVxObjectList<TPlace> loaded;
    loaded.LoadFromIni(file, "Bad");
    // The TCity found for "tcity" has no Name, Rank or Country keys, so describe shows empty
    // fields and rank 0.
    EXPECT_EQ(describe(loaded), "TCity::0:");
}

TEST_F(ObjectListTest, AssignCopiesItemsInTheirOwnClass)
{
    int created = 0;
    list.SetFileName(file);
    list.OnCreateItem = [&](TVxObjectList<TPlace> *, TPlace *) { ++created; };
    TVxObjectList<TPlace> copy;
    copy.Add(place<TPlace>("old", 0));
    // Assign drops the old item, copies each item in its own class and takes over the file name;
    // the counter attached to the source reaches 3 during the copy.
    copy.Assign(list);
    EXPECT_EQ(describe(copy), describe(list));
    EXPECT_EQ(copy.FileName(), file);
    EXPECT_EQ(created, 3);
    // copy[1] is a separate object, not a pointer shared with the source.
    EXPECT_NE(copy[1], list[1]);

    copy.Assign(TInteger(1)); // not a list of places: ignored
    EXPECT_EQ(copy.Count(), 3);
    // Assigning a list to itself keeps its three items.
    copy.Assign(copy);
    EXPECT_EQ(copy.Count(), 3);
}

TEST_F(ObjectListTest, IndexErrors)
{
    // Items and Delete check the index and throw EListError; Extract removes the item and hands it
    // to the caller.
    EXPECT_THROW(list.Items(3), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    auto taken = list.Extract(0);
    EXPECT_EQ(taken->Name, "Alm");
    EXPECT_EQ(list.Count(), 2);
}
