/*
 * Tests TWindowsVersionInfo and WindowsGenerationOf. TWindowsVersionInfo turns the numbers in a
 * TReportedWindowsVersion into a TWindowsVersions value, a processor architecture, build numbers
 * and service-pack data, and WindowsGenerationOf ranks each version. Each test builds a report
 * with nt and passes it to the constructor, so classification runs without querying the system;
 * only ThisPlatform uses the default constructor.
 */
#include "vxlib/support/WindowsVersionInfo.h"

#include <gtest/gtest.h>

namespace {

// Fills in a report that succeeded on the NT platform; the other fields keep their defaults.
TReportedWindowsVersion nt(int major, int minor, int productType = 1, std::uint32_t build = 1000, int arch = 0)
{
    TReportedWindowsVersion r;
    r.QueryOk = true;
    r.IsNTPlatform = true;
    r.MajorVersion = static_cast<std::uint8_t>(major);
    r.MinorVersion = static_cast<std::uint8_t>(minor);
    r.ProductType = static_cast<std::uint8_t>(productType);
    r.BuildNumber = build;
    r.ArchitectureCode = arch;
    return r;
}

} // namespace

TEST(TWindowsVersionInfoTest, ClassifiesReportedVersions)
{
    struct Case {
        TReportedWindowsVersion reported;
        TWindowsVersions version;
        int generation;
    };
    // r2 adds the R2 marker to a 5.2 report, which tells Win2003R2 from Win2003.
    TReportedWindowsVersion r2 = nt(5, 2, 3);
    r2.IsServerR2 = true;
    // Product types 2 and 3 both turn 6.1 into Server2008R2, and 6.2 and 6.3 both map to Windows8
    // whatever the product type. 6.0 is decided by build and product type, and 5.2 becomes XP64
    // only with architecture code 9.
    const Case cases[] = {
        {nt(6, 1, 3), wvWinServer2008R2, 12},
        {nt(6, 1, 2), wvWinServer2008R2, 12},
        {nt(6, 1, 1, 7601), wvWindows7, 13},
        {nt(10, 0, 1, 19045), wvWindowsNewer, 15},
        {nt(6, 4), wvWindowsNewer, 15},
        {nt(6, 2), wvWindows8, 14},
        {nt(6, 3, 3), wvWindows8, 14},
        {nt(6, 0, 1, 6002), wvWinVista, 11},
        {nt(6, 0, 1, 5048), wvWinLonghorn, 11},
        {nt(6, 0, 3, 6001), wvWinLHS, 11},        // no build revision known
        {nt(5, 2, 3), wvWin2003, 10},
        {nt(5, 2, 1, 3790, 9), wvWinXP64, 9},
        {nt(5, 2, 1, 3790, 0), wvWin2003, 10},
        {r2, wvWin2003R2, 10},
        {nt(5, 1), wvWinXP, 9},
        {nt(5, 0), wvWin2000, 8},
        {nt(4, 0), wvWinNT4, 7},
        {nt(3, 51), wvWinNT351, 6},
        {nt(3, 5), wvWinNT35, 6},
        {nt(3, 1), wvWinNT31, 6},
        {nt(3, 0), wvUnknown, 0},
    };
    for (const auto &c : cases) {
        const TWindowsVersionInfo info(c.reported);
        EXPECT_EQ(info.WindowsVersion(), c.version) << int(c.reported.MajorVersion) << '.' << int(c.reported.MinorVersion);
        EXPECT_EQ(WindowsGenerationOf(info.WindowsVersion()), c.generation);
        EXPECT_EQ(info.WinType(), wtWinNT);
    }
}

TEST(TWindowsVersionInfoTest, GenerationTable)
{
    // Generations do not follow the enum order: WinXP64 shares 9 with WinXP, and WinServer2008R2
    // has 12, below Windows7's 13.
    const std::pair<TWindowsVersions, int> table[] = {
        {wvUnknown, 0}, {wvWin95, 1}, {wvWin95OSR2, 2}, {wvWin95OSR21, 2}, {wvWin95OSR25, 2},
        {wvWin98, 3}, {wvWin98SE, 4}, {wvWinME, 5}, {wvWinNT31, 6}, {wvWinNT35, 6}, {wvWinNT351, 6},
        {wvWinNT4, 7}, {wvWin2000, 8}, {wvWinXP, 9}, {wvWin2003, 10}, {wvWinXP64, 9},
        {wvWin2003R2, 10}, {wvWinVista, 11}, {wvWinLonghorn, 11}, {wvWinLHS, 11},
        {wvWinServer2008, 12}, {wvWindows7, 13}, {wvWinServer2008R2, 12}, {wvWindows8, 14},
        {wvWindowsNewer, 15},
    };
    for (const auto &[version, generation] : table)
        EXPECT_EQ(WindowsGenerationOf(version), generation) << version;
}

TEST(TWindowsVersionInfoTest, BuildRevisionTellsServer2008)
{
    struct Case {
        std::optional<QString> csd;
        QString buildLabEx;
        std::uint32_t build;
        std::uint32_t rev;
        TWindowsVersions version;
    };
    // With a CSD number and build 6001, the revision is that number plus the offset; without a CSD
    // number it is the second dot field of BuildLabEx. A revision of 18000 gives Server2008, while
    // 16605 stays LHS.
    const Case cases[] = {
        {QString("1616"), "", 6001, 18000, wvWinServer2008},     // 1616 + 16384
        {QString("1616"), "", 5500, 1616, wvWinLHS},             // early build: no offset
        {std::nullopt, "6001.18000.x86fre.longhorn_rtm.080118-1840", 6001, 18000, wvWinServer2008},
        {std::nullopt, "6001.16605.x86fre", 6001, 16605, wvWinLHS},
        {std::nullopt, "6001.abc.x86fre", 6001, TReportedWindowsVersion::Unknown32, wvWinLHS},
        {QString("n/a"), "6001.18000.x86fre", 6001, TReportedWindowsVersion::Unknown32, wvWinLHS},
    };
    for (const auto &c : cases) {
        TReportedWindowsVersion r = nt(6, 0, 3, c.build);
        r.CSDBuildNumber = c.csd;
        r.BuildLabEx = c.buildLabEx;
        const TWindowsVersionInfo info(r);
        EXPECT_EQ(info.BuildRev(), c.rev) << c.buildLabEx.toStdString();
        EXPECT_EQ(info.WindowsVersion(), c.version) << c.buildLabEx.toStdString();
    }
    // Vista workstation: the offset applies, the version stays.
    TReportedWindowsVersion vista = nt(6, 0, 1, 6002);
    vista.CSDBuildNumber = QString("1621");
    // 1621 + 16384 = 18005.
    EXPECT_EQ(TWindowsVersionInfo(vista).BuildRev(), 18005u);
    EXPECT_EQ(TWindowsVersionInfo(vista).WindowsVersion(), wvWinVista);
}

TEST(TWindowsVersionInfoTest, StoredNumbersAndProductType)
{
    // Product type 2 makes the info a server, architecture code 9 maps to pax64, and the
    // service-pack text ends up in FullName.
    TReportedWindowsVersion r = nt(6, 1, 2, 0x12345, 9);
    r.ServicePack = "Service Pack 1";
    r.ServicePackMajor = 1;
    r.ServicePackMinor = 0;
    const TWindowsVersionInfo info(r);
    EXPECT_EQ(info.Build(), 0x2345u); // low 16 bits
    EXPECT_EQ(info.ProcessorArchitecture(), pax64);
    EXPECT_TRUE(info.IsServer());
    EXPECT_FALSE(info.IsWorkstation());
    EXPECT_EQ(info.ServicePackMajor(), 1);
    EXPECT_TRUE(info.FullName().contains("Service Pack 1"));

    // Codes outside the table, such as 5 and -1, give paUnknown.
    const std::pair<int, TProcessorArchitecture> archs[] = {
        {0, pax86}, {2, paAlpha}, {6, paIA64}, {9, pax64}, {5, paUnknown}, {-1, paUnknown}};
    for (const auto &[code, arch] : archs)
        EXPECT_EQ(TWindowsVersionInfo(nt(5, 1, 1, 2600, code)).ProcessorArchitecture(), arch) << code;
}

TEST(TWindowsVersionInfoTest, FailedQueryAndOtherFamilies)
{
    // A default report counts as a failed query: FullName holds the fixed error text, MajorVersion
    // is 255 and both build numbers are Unknown32.
    const TWindowsVersionInfo failed{TReportedWindowsVersion{}};
    EXPECT_EQ(failed.FullName(), "Fehler bei der Ermittlung der Windows-Version");
    EXPECT_EQ(failed.MajorVersion(), 255);
    EXPECT_EQ(failed.Build(), TReportedWindowsVersion::Unknown32);
    EXPECT_EQ(failed.BuildRev(), TReportedWindowsVersion::Unknown32);
    EXPECT_EQ(WindowsGenerationOf(failed.WindowsVersion()), 0);

    // Outside the NT platform the version stays unknown, yet the reported major version 4 is still
    // returned.
    TReportedWindowsVersion win9x = nt(4, 10);
    win9x.IsNTPlatform = false;
    const TWindowsVersionInfo old(win9x);
    EXPECT_EQ(old.WinType(), wtUnknown);
    EXPECT_EQ(old.WindowsVersion(), wvUnknown);
    EXPECT_EQ(old.MajorVersion(), 4);
}

TEST(TWindowsVersionInfoTest, ThisPlatform)
{
    // The default constructor queries the running system. On Windows it must be NT of generation
    // 13 or higher; elsewhere everything stays unknown while FullName still returns text.
    const TWindowsVersionInfo info;
#ifdef Q_OS_WIN
    EXPECT_EQ(info.WinType(), wtWinNT);
    EXPECT_GE(WindowsGeneration(), 13);
#else
    EXPECT_EQ(info.WindowsVersion(), wvUnknown);
    EXPECT_EQ(info.WinType(), wtUnknown);
    EXPECT_EQ(WindowsGeneration(), 0);
    EXPECT_FALSE(info.FullName().isEmpty());
#endif
}
