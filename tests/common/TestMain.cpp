#include "tests/common/MemoryKeyring.h"

#include <gtest/gtest.h>

#include "i18n/Sprache.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    // Widgets are tested headless; a caller may still choose xcb for screenshots.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program never depends on the machine's locale; tests run under a foreign one on purpose.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The program's texts are checked in German unless a test chooses
    // otherwise; programs the tests start follow the same language.
    if (qEnvironmentVariableIsEmpty("LANGUAGE"))
        qputenv("LANGUAGE", "de");
    // No test reaches the maker's real server, and no window checks for
    // updates on its own unless its test asks for it.
    if (qEnvironmentVariableIsEmpty("TAFELIX_SERVER"))
        qputenv("TAFELIX_SERVER", "https://127.0.0.1:9");
    if (qEnvironmentVariableIsEmpty("TAFELIX_UPDATE_CHECK"))
        qputenv("TAFELIX_UPDATE_CHECK", "off");
    // Nothing reaches the machine's keyring: by default there is none (the
    // settings file keeps the proxy password); a test may install its own.
    platform::MemoryKeyring noKeyring(false);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    sprache::Setzen(sprache::TSprache::Deutsch);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return RUN_ALL_TESTS();
}
