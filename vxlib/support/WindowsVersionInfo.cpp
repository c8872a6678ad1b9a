/*
 * Turns a TReportedWindowsVersion into the fields of TWindowsVersionInfo; the report is either
 * queried from the running system by QueryPlatform or filled in by a caller. Both constructors end
 * in evaluate, which copies the raw numbers, classifies major and minor version, refines Longhorn
 * Server by build revision and composes FullName. WindowsGenerationOf then maps the result to an
 * ordinal.
 */
#include "WindowsVersionInfo.h"

#include <QCoreApplication>

#include <QOperatingSystemVersion>
#include <QStringList>
#include <QSysInfo>

TWindowsVersionInfo::TWindowsVersionInfo(QObject *AOwner)
    : TWindowsVersionInfo(QueryPlatform(), AOwner)
{
}

TWindowsVersionInfo::TWindowsVersionInfo(const TReportedWindowsVersion &Reported, QObject *AOwner)
    : QObject(AOwner)
{
    evaluate(Reported);
}

TReportedWindowsVersion TWindowsVersionInfo::QueryPlatform()
{
    TReportedWindowsVersion r;
    // QueryOk is set on every platform, so a queried report never takes the error branch; an
    // unrecognised architecture string keeps code -1, which leaves paUnknown.
    r.QueryOk = true;
    const QString arch = QSysInfo::currentCpuArchitecture();
    if (arch == QLatin1String("x86_64"))
        r.ArchitectureCode = 9;
    else if (arch == QLatin1String("i386"))
        r.ArchitectureCode = 0;
    else if (arch == QLatin1String("ia64"))
        r.ArchitectureCode = 6;
    else if (arch == QLatin1String("alpha"))
        r.ArchitectureCode = 2;
#ifdef Q_OS_WIN
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    r.IsNTPlatform = true;
    r.MajorVersion = static_cast<std::uint8_t>(v.majorVersion());
    r.MinorVersion = static_cast<std::uint8_t>(v.minorVersion());
    r.BuildNumber = static_cast<std::uint32_t>(v.microVersion());
    // Only the product name tells server from workstation here, so this path reports 3 or 1, never
    // 2.
    r.ProductType = QSysInfo::prettyProductName().contains(QLatin1String("Server"), Qt::CaseInsensitive) ? 3 : 1;
#else
    // No Windows here: the version numbers stay unknown.
    r.SystemName = QSysInfo::prettyProductName();
#endif
    return r;
}

namespace {

QString versionName(TWindowsVersions v)
{
    switch (v) {
    case wvWinNT31: return QStringLiteral("Windows NT 3.1");
    case wvWinNT35: return QStringLiteral("Windows NT 3.5");
    case wvWinNT351: return QStringLiteral("Windows NT 3.51");
    case wvWinNT4: return QStringLiteral("Windows NT 4.0");
    case wvWin2000: return QStringLiteral("Windows 2000");
    case wvWinXP: return QStringLiteral("Windows XP");
    case wvWin2003: return QStringLiteral("Windows Server 2003");
    case wvWinXP64: return QStringLiteral("Windows XP x64");
    case wvWin2003R2: return QStringLiteral("Windows Server 2003 R2");
    case wvWinVista: return QStringLiteral("Windows Vista");
    case wvWinLonghorn: return QStringLiteral("Windows Longhorn");
    case wvWinLHS: return QStringLiteral("Windows Longhorn Server");
    case wvWinServer2008: return QStringLiteral("Windows Server 2008");
    case wvWindows7: return QStringLiteral("Windows 7");
    case wvWinServer2008R2: return QStringLiteral("Windows Server 2008 R2");
    case wvWindows8: return QStringLiteral("Windows 8");
    case wvWindowsNewer: return QStringLiteral("Windows");
    default: return QCoreApplication::translate("WindowsVersionInfo", "Windows (unbekannte Version)");
    }
}

} // namespace

void TWindowsVersionInfo::evaluate(const TReportedWindowsVersion &r)
{
    // A failed query leaves every other field at its default, including WindowsVersion as
    // wvUnknown.
    if (!r.QueryOk) {
        FFullName = QCoreApplication::translate("WindowsVersionInfo", "Fehler bei der Ermittlung der Windows-Version");
        return;
    }

    switch (r.ArchitectureCode) {
    case 0: FProcessorArchitecture = pax86; break;
    case 2: FProcessorArchitecture = paAlpha; break;
    case 6: FProcessorArchitecture = paIA64; break;
    case 9: FProcessorArchitecture = pax64; break;
    default: break;
    }

    FMajorVersion = r.MajorVersion;
    FMinorVersion = r.MinorVersion;
    // Unknown32 passes through so callers can still test for it; a real number keeps its low 16
    // bits, e.g. 0x11DB1 becomes 0x1DB1, which is 7601.
    FBuild = r.BuildNumber == TReportedWindowsVersion::Unknown32 ? r.BuildNumber : (r.BuildNumber & 0xFFFFu);
    FServicePack = r.ServicePack;
    FServicePackMajor = r.ServicePackMajor;
    FServicePackMinor = r.ServicePackMinor;
    FwProductType = r.ProductType;
    FBuildLab = r.BuildLab;
    FBuildLabEx = r.BuildLabEx;
    FMediaCenter = r.IsMediaCenter;
    FTabletPC = r.IsTabletPC;

    // Outside the NT family the copied numbers stay, but version and type remain unknown and
    // FullName is the reported name.
    if (!r.IsNTPlatform) {
        FFullName = r.SystemName;
        return;
    }
    FWinType = wtWinNT;

    // The tests cover disjoint major/minor pairs, so at most one assigns, and a pair such as 5.3
    // leaves wvUnknown. IsWorkstation reads the product type copied above. For 6.0, a workstation
    // with build 6001 gives Vista, one with build 5048 or lower gives Longhorn, and any other
    // product type gives Longhorn Server.
    const int major = FMajorVersion;
    const int minor = FMinorVersion;
    if (major == 6 && minor == 0)
        FWindowsVersion = IsWorkstation() ? (FBuild > 5048 ? wvWinVista : wvWinLonghorn) : wvWinLHS;
    if (major == 6 && (minor == 2 || minor == 3))
        FWindowsVersion = wvWindows8;
    if (major > 6 || (major == 6 && minor > 3))
        FWindowsVersion = wvWindowsNewer;
    if (major == 6 && minor == 1)
        FWindowsVersion = IsWorkstation() ? wvWindows7 : wvWinServer2008R2;
    // The R2 flag wins, then a workstation with architecture code 9 is XP x64, and anything else
    // is Server 2003.
    if (major == 5 && minor == 2) {
        if (r.IsServerR2)
            FWindowsVersion = wvWin2003R2;
        else if (IsWorkstation() && r.ArchitectureCode == 9)
            FWindowsVersion = wvWinXP64;
        else
            FWindowsVersion = wvWin2003;
    }
    if (major == 5 && minor == 1)
        FWindowsVersion = wvWinXP;
    if (major == 5 && minor == 0)
        FWindowsVersion = wvWin2000;
    if (major == 3 && minor == 1)
        FWindowsVersion = wvWinNT31;
    if (major == 3 && minor == 5)
        FWindowsVersion = wvWinNT35;
    if (major == 3 && minor == 51)
        FWindowsVersion = wvWinNT351;
    if (major == 4)
        FWindowsVersion = wvWinNT4;

    // The release of Server 2008 is told from its build revision, so the
    // revision is read before that decision rather than after it.
    if (major == 6 && minor <= 1)
        readBuildRevision(r);
    // E.g. a Longhorn Server report with revision 16385 stays wvWinLHS, while 18000 becomes
    // wvWinServer2008.
    if (FWindowsVersion == wvWinLHS && FBuildRev != TReportedWindowsVersion::Unknown32 && FBuildRev > 16605)
        FWindowsVersion = wvWinServer2008;

    FIsBeta = FWindowsVersion == wvWinLonghorn || FWindowsVersion == wvWinLHS;
    FFullName = versionName(FWindowsVersion);
    if (FBuild != TReportedWindowsVersion::Unknown32)
        FFullName += QStringLiteral(" (Build %1)").arg(FBuild);
    if (!FServicePack.isEmpty())
        FFullName += QLatin1Char(' ') + FServicePack;
}

void TWindowsVersionInfo::readBuildRevision(const TReportedWindowsVersion &r)
{
    bool ok = false;
    // A present CSD value decides alone: if it does not parse, BuildLabEx is not tried and
    // BuildRev stays unknown.
    if (r.CSDBuildNumber) {
        const uint v = r.CSDBuildNumber->toUInt(&ok);
        if (!ok)
            return;
        // E.g. Longhorn Server build 6001 with CSD value 1 gives 16385; a build below 5536 keeps
        // the raw value.
        FBuildRev = v;
        // The value counts from a base that Vista-era builds from 5536 on add.
        if ((FWindowsVersion == wvWinVista || FWindowsVersion == wvWinLHS || FWindowsVersion == wvWinServer2008)
            && FBuild != TReportedWindowsVersion::Unknown32 && FBuild >= 5536)
            FBuildRev += 16384;
        return;
    }
    // Otherwise the revision is the second dot-separated field of BuildLabEx, e.g. 18000 from
    // "6001.18000.x86fre"; fewer fields or a non-number leave it unknown.
    const QStringList parts = r.BuildLabEx.split(QLatin1Char('.'));
    if (parts.size() >= 2) {
        const uint v = parts[1].toUInt(&ok);
        if (ok)
            FBuildRev = v;
    }
}

int WindowsGenerationOf(TWindowsVersions Version)
{
    switch (Version) {
    case wvWin95: return 1;
    case wvWin95OSR2: case wvWin95OSR21: case wvWin95OSR25: return 2;
    case wvWin98: return 3;
    case wvWin98SE: return 4;
    case wvWinME: return 5;
    case wvWinNT31: case wvWinNT35: case wvWinNT351: return 6;
    case wvWinNT4: return 7;
    case wvWin2000: return 8;
    case wvWinXP: case wvWinXP64: return 9;
    case wvWin2003: case wvWin2003R2: return 10;
    case wvWinVista: case wvWinLonghorn: case wvWinLHS: return 11;
    case wvWinServer2008: case wvWinServer2008R2: return 12;
    case wvWindows7: return 13;
    case wvWindows8: return 14;
    case wvWindowsNewer: return 15;
    // wvUnknown, and any value outside the enumerators, ends in 0.
    case wvUnknown: break;
    }
    return 0;
}

int WindowsGeneration()
{
    const TWindowsVersionInfo info;
    return WindowsGenerationOf(info.WindowsVersion());
}
