/*
 * Starts the built tafelix executable as a child process under a chosen LANG and checks which
 * language its command-line output takes. The helper tafelix clears the other locale variables,
 * runs one command and returns the exit code with both output streams. Each test loops over a
 * table of cases and labels failures with SCOPED_TRACE. One test checks phrases of --help, one
 * checks usage-error messages on standard error with exit status 2, and one checks the size names
 * in the JSON that --info prints for a small PNG written to a temporary folder.
 */
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The command line's language: the system's (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), German for de*, English for anything else, "C" included; --language
// before it.
namespace {

// Result of one run: code stays -1 unless the process exited normally, and both streams are
// decoded as UTF-8.
struct Lauf {
    int code = -1;
    QString out;
    QString err;
};

// The tests' own main sets LANGUAGE=de for every child; here the locale
// variables are the case's alone.
Lauf tafelix(const QStringList &args, const QString &lang)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // In the usual lookup order these three variables win over LANG, so they are removed and LANG
    // alone picks the case's language.
    for (const char *v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("LANG"), lang);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TAFELIX_EXE), args);
    // Waits two minutes at most; a time-out records a failure, but the run still returns whatever
    // the process wrote.
    EXPECT_TRUE(p.waitForFinished(120000));
    Lauf l;
    // A crash counts as -1, so a test expecting 0 or 2 fails instead of reading a meaningless exit
    // code.
    l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.out = QString::fromUtf8(p.readAllStandardOutput());
    l.err = QString::fromUtf8(p.readAllStandardError());
    return l;
}

// One help case: the LANG value, the arguments placed before --help, and whether English is
// expected.
struct Fall {
    const char *lang;
    QStringList vorne;      // --language, if any
    bool englisch;
};

const QList<Fall> faelle = {
    {"C", {}, true},
    {"en_GB.UTF-8", {}, true},
    {"fr_FR.UTF-8", {}, true},
    {"de_DE.UTF-8", {}, false},
    {"de_AT.UTF-8", {}, false},
    {"de_DE.UTF-8", {"--language", "en"}, true},
    {"C", {"--language=de"}, false},
};

TEST(CommandLineLanguage, HelpFollowsTheSystemOrTheOption)
{
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.lang) + " " + f.vorne.join(u' ').toStdString());
        // For example {"de_DE.UTF-8", {"--language", "en"}, true} runs tafelix --language en
        // --help with LANG=de_DE.UTF-8 and expects the English phrases.
        const Lauf l = tafelix(f.vorne + QStringList{"--help"}, QString::fromLatin1(f.lang));
        ASSERT_EQ(l.code, 0) << l.err.toStdString();
        const QStringList en = {"Usage:", "tafelix --info PICTURE", "--pdf FILE", "--margins L,T,R,B",
                                "shows this help", "--language LANGUAGE", "8 m² poster (128 sheets)",
                                "Exit status: 0 success"};
        const QStringList de = {"Aufruf:", "tafelix --info BILD", "--pdf DATEI", "--margins L,O,R,U",
                                "zeigt diese Hilfe", "--language SPRACHE", "8m²-Poster (128 Seiten)",
                                "Rückgabewert: 0 erfolgreich"};
        for (const QString &t : f.englisch ? en : de) EXPECT_TRUE(l.out.contains(t)) << t.toStdString();
        // The opposite check catches help that mixes both languages, which the first loop alone
        // would pass.
        for (const QString &t : f.englisch ? de : en) EXPECT_FALSE(l.out.contains(t)) << t.toStdString();
    }
}

TEST(CommandLineLanguage, UsageErrorsInTheLanguageInForce)
{
    struct Fehler {
        const char *lang;
        QStringList args;
        const char *meldung;
    };
    const QList<Fehler> faelle = {
        {"C", {"--tiles", "x.png", "--format", "9"}, "--format expects a whole number from 0 to 7, not “9”.\nUsage: see tafelix --help"},
        {"de_DE.UTF-8", {"--tiles", "x.png", "--format", "9"}, "--format erwartet eine ganze Zahl von 0 bis 7, nicht „9“.\nAufruf: siehe tafelix --help"},
        {"de_DE.UTF-8", {"--language", "en", "--frobnicate"}, "Unknown option “--frobnicate”.\nUsage: see tafelix --help"},
        // A language the program has not: told in the system's.
        {"C", {"--language", "fr", "--help"}, "--language expects de or en, not “fr”.\nUsage: see tafelix --help"},
        {"de_DE.UTF-8", {"--language", "fr", "--help"}, "--language erwartet de oder en, nicht „fr“.\nAufruf: siehe tafelix --help"},
        // The window's start checks the same way before any window.
        {"C", {"--language", "xx", "bild.png"}, "--language expects de or en, not “xx”."},
        {"de_DE.UTF-8", {"--language", "en", "--page", "2", "bild.png"}, "--page applies only to --info, --tiles and --print."},
    };
    for (const Fehler &f : faelle) {
        SCOPED_TRACE(std::string(f.lang) + " " + f.args.join(u' ').toStdString());
        const Lauf l = tafelix(f.args, QString::fromLatin1(f.lang));
        // Every usage error ends with exit status 2 in either language; the message only has to
        // appear somewhere inside standard error.
        EXPECT_EQ(l.code, 2);
        EXPECT_TRUE(l.err.contains(QString::fromUtf8(f.meldung))) << l.err.toStdString();
    }
}

// Names of the sizes and numbers as the language writes them.
TEST(CommandLineLanguage, InfoNamesTheSizesInTheLanguage)
{
    QTemporaryDir dir;
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    const QString p = dir.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(img.save(p));
    struct Fall {
        const char *lang;
        const char *paper;
        int index;
        const char *text;
        const char *quality;
    };
    for (const Fall &f : {Fall{"C", "a4", 0, "DIN A4 (one sheet)", "Poor"}, Fall{"C", "a4", 4, "DIN A0 (16 sheets, 1 m² poster)", "Poor"},
                          Fall{"C", "letter", 2, "4 Letter sheets (43 × 56 cm)", "Poor"},
                          Fall{"de_DE.UTF-8", "letter", 2, "4 Seiten Letter (43 × 56 cm)", "Schlecht"},
                          Fall{"de_DE.UTF-8", "a4", 0, "DIN A4 (eine Seite)", "Schlecht"}}) {
        SCOPED_TRACE(std::string(f.lang) + " " + f.text);
        const Lauf l = tafelix({"--info", p, "--paper", QString::fromLatin1(f.paper)}, QString::fromLatin1(f.lang));
        ASSERT_EQ(l.code, 0) << l.err.toStdString();
        // Takes the entry at the case's index in the formats array; output that is not JSON yields
        // an empty object, so both comparisons fail on empty strings rather than crash.
        const QJsonObject fmt = QJsonDocument::fromJson(l.out.toUtf8()).object()["formats"].toArray()[f.index].toObject();
        EXPECT_EQ(fmt["text"].toString(), QString::fromUtf8(f.text));
        EXPECT_EQ(fmt["quality"].toString(), QString::fromUtf8(f.quality));
    }
}

} // namespace
