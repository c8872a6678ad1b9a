// The help in both languages: the window opens the document of the language
// in force, and both documents offer the same topics.
#include "i18n/Sprache.h"
#include "wizard/MainDeps.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

namespace {

// Reads a help document from the TAFELIX_DOC_DIR directory macro; a file that cannot be opened
// gives an empty string, which the tests stop on with ASSERT_FALSE.
QString readDoc(const char *name)
{
    QFile f(QStringLiteral(TAFELIX_DOC_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Returns capture group 1 of every match in document order, so each pattern here carries exactly
// the one group whose text is wanted.
QStringList matches(const QString &text, const QString &pattern)
{
    QStringList found;
    for (const auto &m : QRegularExpression(pattern).globalMatch(text))
        found << m.captured(1);
    return found;
}

} // namespace

TEST(HelpDocument, TheLanguageInForceChoosesTheDocument)
{
    // TAFELIX_HELP_DOCUMENT is cleared so only the language decides; the guard sets Deutsch again
    // and puts the variable back only if it held a value.
    const QByteArray named = qgetenv("TAFELIX_HELP_DOCUMENT");
    qunsetenv("TAFELIX_HELP_DOCUMENT");
    const auto restore = qScopeGuard([&] {
        sprache::Setzen(sprache::TSprache::Deutsch);
        if (!named.isEmpty())
            qputenv("TAFELIX_HELP_DOCUMENT", named);
    });
    // Englisch comes both before and after Deutsch, so a choice kept from an earlier call would
    // show up as a wrong file name in the second or third case.
    const struct {
        sprache::TSprache language;
        const char *file;
    } cases[] = {{sprache::TSprache::Englisch, "Help.html"},
                 {sprache::TSprache::Deutsch, "Hilfe.html"},
                 {sprache::TSprache::Englisch, "Help.html"}};
    for (const auto &c : cases) {
        sprache::Setzen(c.language);
        EXPECT_EQ(QFileInfo(wizard::deps::helpDocument()).fileName(), QLatin1String(c.file));
    }
}

TEST(HelpDocument, BothLanguagesHaveTheSameTopicsAndEveryLinkArrives)
{
    const QString de = readDoc("Hilfe.html");
    const QString en = readDoc("Help.html");
    ASSERT_FALSE(de.isEmpty());
    ASSERT_FALSE(en.isEmpty());
    EXPECT_TRUE(de.contains(QLatin1String("<html lang=\"de\">")));
    EXPECT_TRUE(en.contains(QLatin1String("<html lang=\"en\">")));

    // Ids are compared as ordered lists, so both documents must define the same 12 anchors in the
    // same order, not merely the same set.
    const QString id = QStringLiteral("id=\"([^\"]+)\"");
    const QStringList ids = matches(de, id);
    EXPECT_EQ(ids.size(), 12);
    EXPECT_EQ(matches(en, id), ids);
    // Every same-page link in either document must name one of these ids, which equal the English
    // ones once the check above holds.
    const QSet<QString> targets(ids.cbegin(), ids.cend());
    for (const QString *doc : {&de, &en}) {
        const QStringList links = matches(*doc, QStringLiteral("href=\"#([^\"]+)\""));
        EXPECT_EQ(links.size(), 12);
        for (const QString &link : links)
            EXPECT_TRUE(targets.contains(link)) << link.toStdString();
    }
}

TEST(HelpDocument, TheEnglishTextHasNoGermanLeftInIt)
{
    QString text = readDoc("Help.html");
    ASSERT_FALSE(text.isEmpty());
    // Only what a reader sees: tags and their attributes (the shared anchors) go.
    text.remove(QRegularExpression(QStringLiteral("<style>.*</style>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    // Style contents are removed first because this tag pattern alone would leave the CSS text
    // behind to be checked.
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    for (const char *letter : {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß", "„"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(letter))) << letter;
    for (const char *word : {"Seite", "Seiten", "Blatt", "Drucker", "Rand", "Kleberand", "Hilfslinien", "Teilseite",
                             "Datei", "und", "oder", "nicht", "Bild", "Passbilder", "Zoll", "Weiter", "Zurück"}) {
        // With Unicode properties \b treats ü as a word letter, so Zurück is matched whole, and
        // und does not match inside under.
        const QRegularExpression whole(QStringLiteral("\\b%1\\b").arg(QString::fromUtf8(word)),
                                       QRegularExpression::UseUnicodePropertiesOption);
        EXPECT_FALSE(text.contains(whole)) << word;
    }
    // These phrases must be present, so the test also fails when the English text lost its content
    // rather than its German.
    for (const char *phrase : {"glue strip", "cut line", "passport photos", "Sheet 1", "DIN A4 (one sheet)",
                               "8 m² poster (128 sheets)", "1 : 1.414", "25.4 mm"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
}
