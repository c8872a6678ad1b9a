/*
 * Tests AusSprachliste, which picks a language from a list of locale names, AusKuerzel, which
 * reads a short name into an optional language, and Setzen, which installs the catalogues and
 * changes number formatting and Qt's own texts.
 */
#include "i18n/Sprache.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

using sprache::TSprache;

TEST(Sprache, FollowsTheSystemsLanguageList)
{
    // The lists as Qt makes them from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
    struct Fall { const char *liste; TSprache erwartet; };
    // The first entry naming de or en decides: fr entries are passed over until de, a leading en
    // wins over a later de, and with neither the result is Englisch.
    const Fall faelle[] = {
        {"de-DE|de-Latn-DE|de", TSprache::Deutsch},          // LANG=de_DE.UTF-8
        {"de-CH|de-Latn-CH", TSprache::Deutsch},             // LC_ALL=de_CH.UTF-8 LANG=en_US.UTF-8
        {"en-US|en-Latn-US|en", TSprache::Englisch},
        {"fr-FR|fr-Latn-FR|fr", TSprache::Englisch},
        {"C", TSprache::Englisch},                           // LANG=C, LANG=POSIX, nothing set
        {"", TSprache::Englisch},
        {"fr|fr-Latn-FR|fr-FR|de|de-Latn-DE|de-DE", TSprache::Deutsch}, // LANGUAGE=fr:de
        {"en|en-Latn-US|de|de-DE", TSprache::Englisch},      // LANGUAGE=en:de
    };
    for (const Fall &f : faelle) {
        // SkipEmptyParts turns the empty case into an empty list, which must give Englisch just as
        // C does.
        const QStringList liste = QString::fromLatin1(f.liste).split(u'|', Qt::SkipEmptyParts);
        EXPECT_EQ(sprache::AusSprachliste(liste), f.erwartet) << f.liste;
    }
}

TEST(Sprache, ReadsTheShortNamesOfTheCommandLine)
{
    EXPECT_EQ(sprache::AusKuerzel(u"de"), TSprache::Deutsch);
    EXPECT_EQ(sprache::AusKuerzel(u"EN"), TSprache::Englisch);
    EXPECT_EQ(sprache::AusKuerzel(u"en_GB"), TSprache::Englisch);
    EXPECT_EQ(sprache::AusKuerzel(u"de-AT"), TSprache::Deutsch);
    // Anything other than de or en, in any letter case and optionally followed by a region after -
    // or _, is expected to give no value, including three-letter forms and the empty string.
    for (const char16_t *falsch : {u"", u"d", u"deu", u"english", u"fr", u"den"})
        EXPECT_FALSE(sprache::AusKuerzel(falsch).has_value()) << QString::fromUtf16(falsch).toStdString();
}

TEST(Sprache, InstallsTheCataloguesAndFormatsOfTheChosenLanguage)
{
    // Both catalogues are built into the program.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/i18n/tafelix_en.qm")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/i18n/vxlib_en.qm")));

    ASSERT_TRUE(sprache::Setzen(TSprache::Englisch));
    EXPECT_EQ(sprache::Aktuell(), TSprache::Englisch);
    EXPECT_EQ(QLocale().toString(1.5, 'f', 1), QStringLiteral("1.5"));
    // Qt's own texts are English without a catalogue.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    ASSERT_TRUE(sprache::Setzen(TSprache::Deutsch)) << "Qt's German translation (qt6-translations-l10n) is missing";
    // With Englisch 1.5 is written with a point, after Deutsch with a comma, so Setzen changes
    // QLocale's default as well as the translators.
    EXPECT_EQ(QLocale().toString(1.5, 'f', 1), QStringLiteral("1,5"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    // A second switch replaces the translators rather than stacking them.
    ASSERT_TRUE(sprache::Setzen(TSprache::Englisch));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // Restores Deutsch, the language the test main sets for every other test.
    sprache::Setzen(TSprache::Deutsch);
}
