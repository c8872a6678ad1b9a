#include "wizard/ProgramStart.h"

#include "wizard/CommandLine.h"
#include "wizard/CrashReport.h"
#include "wizard/Main.h"
#include "wizard/MainDeps.h"
#include "wizard/ProgramInfo.h"
#include "platform/MessageFilter.h"
#include "poster/DecodeBox.h"
#include "i18n/Sprache.h"
#include "poster/Einstellungen.h"
#include "poster/mBild.h"
#include "vxlib/colour/VxColorTabs.h"
#include "vxlib/ini/VxIni.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QFontDatabase>

// Resources of a static library must be named once by the program.
static void initResources() { Q_INIT_RESOURCE(tafelix); }

namespace wizard {

void installDesignFont()
{
#if !defined(Q_OS_WIN)
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 9));
#endif
}

int programMain(int argc, char **argv)
{
    // A child started to draw an SVG or metafile under limits: nothing else.
    if (TDecodeBox::IstKind(argc, argv))
        return TDecodeBox::KindLaufen(argc, argv);
    // Library warnings only with TAFELIX_VERBOSE=1; SVG and metafiles drawn
    // in a child process of this program.
    platform::InstallMessageFilter();
    TDecodeBox::Installieren();

    // An option first (--info, --tiles, --print, --help): the engine without a window.
    if (isCommandLineMode(argc, argv))
        return runCommandLine(argc, argv);

    // The same option list as the command line: a stray option or an empty
    // name is a usage error, told before any window is tried, in the
    // language asked for or the system's (the texts need an application).
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    TAufruf aufruf;
    {
        QCoreApplication pruefung(argc, argv);
        sprache::Setzen(spracheDesAufrufs(args).value_or(sprache::AusSystem()));
        try {
            aufruf = parseArguments(args);
        } catch (const EAufrufFehler &e) {
            return aufrufFehler(e.text);
        }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        // Without a display Qt would end with its own words; say it in ours instead.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
            && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            toStderr(QCoreApplication::translate(
                "CommandLine", "Für den Assistenten braucht Tafelix eine grafische Oberfläche; es ist keine Anzeige "
                               "zu finden. Ohne Fenster arbeitet Tafelix mit --info, --tiles und --print "
                               "(siehe tafelix --help)."));
            return 1;
        }
#endif
    }

    QApplication app(argc, argv);

    const QString name = QString::fromUtf8(programinfo::ProductName);
    const QString vendor = QString::fromUtf8(programinfo::Vendor);
    const QString version = QString::fromUtf8(programinfo::Version);
    QApplication::setApplicationName(name);
    QApplication::setOrganizationName(vendor);
    QApplication::setApplicationVersion(version);
    // The window groups with its menu entry and shows the program's icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(programinfo::AppId));
    initResources();
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromUtf8(programinfo::AppId),
                                                 QIcon(QStringLiteral(":/icons/tafelix.svg"))));

    // Crash reports name the program and its version.
    crash::Install(QStringLiteral("%1 %2 %3").arg(vendor, name, version), deps::settingsFolder());

    // The language's texts and formats for the whole run, whatever else the
    // machine is set to: in German "," decimals, "." thousands, dates as
    // 05.08.2020. The default locale covers what Qt's widgets show.
    const QString einstellung = TVxIni(deps::settingsFile()).ReadString(QStringLiteral("Settings"),
                                                                       einstellung::Language.Name(), QString());
    sprache::Setzen(fensterSprache(aufruf.Sprache, einstellung));
    installDesignFont();

    // `tafelix PICTURE`: the wizard starts with that file in the file box.
    const QString picture = aufruf.Bild.isEmpty() ? QString() : QFileInfo(aufruf.Bild).absoluteFilePath();

    TFensterHalter fenster(picture);
    return app.exec();
}

sprache::TSprache fensterSprache(std::optional<sprache::TSprache> aufruf, const QString &einstellung)
{
    if (aufruf) return *aufruf;
    return sprache::AusKuerzel(einstellung).value_or(sprache::AusSystem());
}

TFensterHalter::TFensterHalter(const QString &picture) { bauen(picture); }

TFensterHalter::~TFensterHalter() = default;

void TFensterHalter::bauen(const QString &picture)
{
    m_fenster = std::make_unique<TMainDlg>(nullptr, picture);
    m_fenster->SetTitle();
    m_fenster->show();
    // Built anew once the choice's own signal has returned.
    connect(m_fenster.get(), &TMainDlg::spracheGewaehlt, this, [this] { QTimer::singleShot(0, this, &TFensterHalter::neuBauen); });
}

void TFensterHalter::neuBauen()
{
    TMainDlg &alt = *m_fenster;
    const QString wahl = alt.Sprachwahl;
    const bool geladen = alt.PicLoaded && alt.Poster;
    const QString bild = geladen ? alt.Poster->Dateiname() : alt.tsChoseFile->fileName();
    const int seite = alt.pcMain->currentIndex();
    const QRect rahmen = alt.geometry();
    // The old window writes its settings, the choice among them.
    m_fenster.reset();
    sprache::Setzen(sprache::AusKuerzel(wahl).value_or(sprache::AusSystem()));
    bauen(bild);
    m_fenster->setGeometry(rahmen);
    if (geladen) {
        m_fenster->LoadPicture(bild);
        if (m_fenster->PicLoaded && seite > 0 && seite < m_fenster->pcMain->count() && m_fenster->stripTabVisible(seite))
            m_fenster->ColorTabs->SetActivePageIndexFromPageControl(seite);
    }
    emit neuGebaut();
}

} // namespace wizard
