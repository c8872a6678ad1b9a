#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

enum TProcessorArchitecture { paUnknown, paAlpha, pax86, pax64, paIA64 };

enum TWinType { wtUnknown, wtWin32s, wtWin9x, wtWinNT };

enum TWindowsVersions {
    wvUnknown, wvWin95, wvWin95OSR2, wvWin95OSR21, wvWin95OSR25, wvWin98, wvWin98SE, wvWinME,
    wvWinNT31, wvWinNT35, wvWinNT351, wvWinNT4, wvWin2000, wvWinXP, wvWin2003, wvWinXP64,
    wvWin2003R2, wvWinVista, wvWinLonghorn, wvWinLHS, wvWinServer2008, wvWindows7,
    wvWinServer2008R2, wvWindows8, wvWindowsNewer
};

enum TWinEdition {
    weUnknown, weWinXPHome, weWinXPHomeN, weWinXPHomeK, weWinXPHomeKN, weWinXPProfessional,
    weWinXPProfessionalN, weWinXPProfessionalK, weWinXPProfessionalKN, weWinXPStarter, weWinXPFLP,
    weWinXPEmbedded, weWin2000Prof, weWebEdition, weStandard, weStandard_V, weStandardCore,
    weStandardCore_V, weEnterprise, weEnterprise_V, weEnterpriseCore, weEnterpriseCore_V,
    weDataCenter, weDataCenter_V, weDataCenterCore, weDataCenterCore_V, weClusterEdition,
    weServerForSBE, weSBS, weSBSPremEdit, weEBSManagement, weEBSMessaging, weEBSSecurity, weHyperV,
    weStorageEnterprise, weStorageExpress, weStorageStandard, weStorageWorkgroup, weWin2003KN,
    weWinHomeServer, weWorkstation, weServerCore, weServer, weAdvancedServer, weWinXPMCE,
    weWinXPMCE2004, weWinXPMCE2005, weWinXPTabletPC, weWinXPTabletPC2005, weVistaUnlicensed,
    weVistaStarter, weVistaHomeBasic, weVistaHomeBasicN, weVistaHomePremium, weVistaBusiness,
    weVistaBusinessN, weVistaEnterprise, weVistaUltimate, weWindows7Starter, weWindows7HomeBasic,
    weWindows7HomeBasicN, weWindows7HomePremium, weWindows7Business, weWindows7BusinessN,
    weWindows7Enterprise, weWindows7Ultimate
};

// What the operating system reports about itself. QueryPlatform fills it on
// this machine; tests fill it by hand. Numbers left at their defaults are unknown.
struct TReportedWindowsVersion {
    static constexpr std::uint32_t Unknown32 = 0xFFFFFFFFu;

    bool QueryOk = false;          // the version query answered
    bool IsNTPlatform = false;     // the NT family (everything since Windows 2000)
    std::uint8_t MajorVersion = 255;
    std::uint8_t MinorVersion = 255;
    std::uint32_t BuildNumber = Unknown32;
    QString ServicePack;
    std::uint8_t ServicePackMajor = 255;
    std::uint8_t ServicePackMinor = 255;
    std::uint8_t ProductType = 0;  // 1 workstation, 2 domain controller, 3 server
    int ArchitectureCode = -1;     // 0 x86, 2 Alpha, 6 IA-64, 9 x64
    bool IsServerR2 = false;       // the system metric of the 2003 R2 release
    bool IsMediaCenter = false;
    bool IsTabletPC = false;
    std::optional<QString> CSDBuildNumber; // registry value, absent when missing
    QString BuildLab;
    QString BuildLabEx;
    QString SystemName;            // what a system outside the NT family calls itself
};

// Which Windows version, edition and processor architecture the program runs
// on. The constructor does all the work; the results are read afterwards.
// A port classifies whatever version numbers its platform reports; on a
// system that is no Windows the version stays wvUnknown.
class TWindowsVersionInfo : public QObject {
    Q_OBJECT
public:
    explicit TWindowsVersionInfo(QObject *AOwner = nullptr);
    explicit TWindowsVersionInfo(const TReportedWindowsVersion &Reported, QObject *AOwner = nullptr);

    static TReportedWindowsVersion QueryPlatform();

    std::uint8_t MajorVersion() const { return FMajorVersion; }
    std::uint8_t MinorVersion() const { return FMinorVersion; }
    std::uint8_t ServicePackMajor() const { return FServicePackMajor; }
    std::uint8_t ServicePackMinor() const { return FServicePackMinor; }
    std::uint8_t ProductType() const { return FwProductType; }
    std::uint32_t Build() const { return FBuild; }
    std::uint32_t BuildRev() const { return FBuildRev; }
    double IdentValue() const { return FIdentValue; }
    const QString &ServicePack() const { return FServicePack; }
    const QString &FullName() const { return FFullName; }
    const QString &BuildLab() const { return FBuildLab; }
    const QString &BuildLabEx() const { return FBuildLabEx; }
    const QString &Codename() const { return FCodename; }
    bool IsWinFLP() const { return FIsWinFLP; }
    bool IsN() const { return FIsN; }
    bool IsServerCore() const { return FIsServerCore; }
    bool IsBeta() const { return FIsBeta; }
    TProcessorArchitecture ProcessorArchitecture() const { return FProcessorArchitecture; }
    TWinType WinType() const { return FWinType; }
    TWindowsVersions WindowsVersion() const { return FWindowsVersion; }
    TWinEdition Edition() const { return FEdition; }

    bool IsServer() const { return FwProductType == 2 || FwProductType == 3; }
    bool IsWorkstation() const { return FwProductType == 1; }
    bool IsMediaCenterEdition() const { return FMediaCenter; }
    bool IsTabletPCEdition() const { return FTabletPC; }

private:
    void evaluate(const TReportedWindowsVersion &r);
    void readBuildRevision(const TReportedWindowsVersion &r);

    std::uint8_t FMajorVersion = 255;
    std::uint8_t FMinorVersion = 255;
    std::uint8_t FServicePackMajor = 255;
    std::uint8_t FServicePackMinor = 255;
    std::uint8_t FwProductType = 0;
    std::uint32_t FBuild = TReportedWindowsVersion::Unknown32;
    std::uint32_t FBuildRev = TReportedWindowsVersion::Unknown32;
    double FIdentValue = 0;
    QString FServicePack;
    QString FFullName;
    QString FBuildLab;
    QString FBuildLabEx;
    QString FCodename;
    bool FIsWinFLP = false;
    bool FIsN = false;
    bool FIsServerCore = false;
    bool FIsBeta = false;
    TProcessorArchitecture FProcessorArchitecture = paUnknown;
    TWinType FWinType = wtUnknown;
    TWindowsVersions FWindowsVersion = wvUnknown;
    TWinEdition FEdition = weUnknown;
    bool FMediaCenter = false;
    bool FTabletPC = false;
};

// The generation number of a version: 0 unknown, 1 Windows 95 ... 11 Vista,
// 13 Windows 7, 15 anything after Windows 8.
int WindowsGenerationOf(TWindowsVersions Version);
// The generation of the system the program runs on.
int WindowsGeneration();

// Set once at start-up from WindowsGeneration(); above 10 means Windows
// Vista or later (themed frames).
inline int WindowsGenerationCode = 0;
