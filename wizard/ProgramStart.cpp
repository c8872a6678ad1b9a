#include "wizard/ProgramStart.h"

#include "wizard/CommandLine.h"
#include "wizard/CrashReport.h"
#include "wizard/Main.h"
#include "wizard/MainDeps.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>

namespace wizard {

int programMain(int argc, char **argv)
{
    // An option first (--info, --tiles, --print, --help): the engine without a window.
    if (isCommandLineMode(argc, argv))
        return runCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tafelix"));
    QApplication::setOrganizationName(QStringLiteral("Lumora"));

    // 1. Crash reports name the program and its version.
    crash::Install(QStringLiteral("Lumora Tafelix 1.5"), deps::settingsFolder());

    // 2. German formats for the whole run, whatever the machine is set to:
    // "," decimals, "." thousands, dates as 05.08.2020. The program formats
    // its numbers itself; the default locale covers what Qt's widgets show.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // `tafelix PICTURE`: the wizard starts with that file in the file box.
    QString picture;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !args.at(1).startsWith(QLatin1String("--")))
        picture = QFileInfo(args.at(1)).absoluteFilePath();

    // 3.
    TMainDlg w(nullptr, picture);
    w.SetTitle();
    w.show();
    return app.exec();
}

} // namespace wizard
