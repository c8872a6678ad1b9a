/*
 * Runs the built command-line program as a child process and checks its exit code, stdout and
 * stderr. tafelix starts the program, optionally without any display settings, and returns a Lauf
 * with the exit code, stdout as bytes and stderr as text. Lauf::json parses stdout for the modes
 * that answer in JSON. The CommandLine fixture writes test pictures into a temporary folder for
 * each test. Usage mistakes must end with code 2 and picture load failures with code 1, with
 * stdout left empty in both cases.
 */
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Lauf {
    // Stays -1 when the process did not exit normally, so a crash can never pass for a particular
    // exit code.
    int code = -1;
    QByteArray out;
    QString err;
    QJsonObject json() const
    {
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson(out, &e);
        // Fails the current test and prints what was received when stdout is not valid JSON; the
        // object returned is then empty.
        EXPECT_EQ(e.error, QJsonParseError::NoError) << out.toStdString();
        return d.object();
    }
};

Lauf tafelix(const QStringList &args, bool ohnePlattform = false)
{
    QProcess p;
    // Removes the variables through which Qt finds a platform and a display server, so the program
    // cannot open a window.
    if (ohnePlattform) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(TAFELIX_EXE), args);
    // Allows the process up to two minutes. A timeout fails the test, but whatever output was
    // captured is still returned.
    EXPECT_TRUE(p.waitForFinished(120000));
    Lauf l;
    l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.out = p.readAllStandardOutput();
    l.err = QString::fromUtf8(p.readAllStandardError());
    return l;
}

class CommandLine : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Saves a solid picture of the given size under the given name in the test's folder and
    // returns its path; a failed save fails the test.
    QString bild(const QString &name, int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        const QString p = dir.filePath(name);
        EXPECT_TRUE(img.save(p));
        return p;
    }
};

TEST_F(CommandLine, HelpNamesEveryMode)
{
    const Lauf l = tafelix({"--help"});
    EXPECT_EQ(l.code, 0);
    const QString text = QString::fromUtf8(l.out);
    // Each mode and option must appear in the help text, together with the description of the
    // largest format.
    for (const char *teil : {"--info BILD", "--tiles BILD --format I", "--print BILD --format I",
                             "--pdf DATEI", "--printer NAME", "--copies N", "--margins L,O,R,U",
                             "--glue MM", "--no-glue", "--cut-lines", "--color RRGGBB", "--sheets 1,3-5",
                             "8m²-Poster (128 Seiten)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil;
}

TEST_F(CommandLine, VersionFromTheProgramsIdentity)
{
    const Lauf l = tafelix({"--version"});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(QString::fromUtf8(l.out), QStringLiteral("Tafelix 1.5\n"));
}

// The same mistake reads the same in every mode.
TEST_F(CommandLine, SameMistakeSameMessage)
{
    const QString gut = bild("gleich.png", 40, 30);
    // Both --tiles and --print must end with code 2 and the same wording: the message, then a line
    // pointing to --help.
    const QString erwartet = QString::fromUtf8("--format erwartet eine ganze Zahl von 0 bis 7, nicht „9“.");
    for (const QStringList &args : {QStringList{"--tiles", gut, "--format", "9"},
                                    QStringList{"--print", gut, "--format", "9", "--pdf", dir.filePath("x.pdf")}}) {
        const Lauf l = tafelix(args);
        EXPECT_EQ(l.code, 2);
        EXPECT_TRUE(l.err.contains(erwartet + QStringLiteral("\nAufruf: siehe tafelix --help"))) << l.err.toStdString();
    }
}

TEST_F(CommandLine, InfoListsSizesAndTheEightFormats)
{
    const QString p = bild("foto.png", 3000, 2000);
    const Lauf l = tafelix({"--info", p});
    ASSERT_EQ(l.code, 0) << l.err.toStdString();
    const QJsonObject o = l.json();
    EXPECT_EQ(o["width"].toInt(), 3000);
    EXPECT_EQ(o["height"].toInt(), 2000);
    EXPECT_EQ(o["fileSize"].toInteger(), QFileInfo(p).size());
    const QJsonArray f = o["formats"].toArray();
    ASSERT_EQ(f.size(), 8);
    // Format i uses 2^i sheets.
    const int sheets[] = {1, 2, 4, 8, 16, 32, 64, 128};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f[i]["index"].toInt(), i);
        EXPECT_EQ(f[i]["sheets"].toInt(), sheets[i]);
    }
    EXPECT_EQ(f[0]["text"].toString(), "DIN A4 (eine Seite)");
    EXPECT_EQ(f[4]["text"].toString(), QString::fromUtf8("DIN A0 (16 Seiten, 1m²-Poster)"));
    // 257 is 3000 pixels over the 11.69-inch long side of one A4 sheet, about 256.6, rounded. 64
    // for format 4 is 3000 over 4 × 11.69 = 46.76 inches.
    EXPECT_EQ(f[0]["dpi"].toInt(), 257);
    EXPECT_EQ(f[0]["quality"].toString(), "Sehr gut");
    // Two A4 sheets side by side span 2 × 8.26 = 16.52 inches, and 3000 / 16.52 ≈ 181.6 gives 182.
    // That is one more than the 181 that a single A3 sheet's 16.53 inches gives further down.
    EXPECT_EQ(f[1]["dpi"].toInt(), 182);
    EXPECT_EQ(f[4]["dpi"].toInt(), 64);
    EXPECT_EQ(f[4]["quality"].toString(), QString::fromUtf8("Mittelmäßig"));
}

TEST_F(CommandLine, TilesOfATallNarrowPicture)
{
    // A 100 by 1000 picture on format 2, which is four sheets in two columns and two rows.
    const Lauf l = tafelix({"--tiles", bild("schmal.png", 100, 1000), "--format", "2"});
    ASSERT_EQ(l.code, 0) << l.err.toStdString();
    const QJsonObject o = l.json();
    EXPECT_EQ(o["format"].toInt(), 2);
    EXPECT_EQ(o["formatNumber"].toInt(), 4);
    EXPECT_FALSE(o["landscape"].toBool()); // taller than wide: upright
    EXPECT_EQ(o["columns"].toInt(), 2);
    EXPECT_EQ(o["rows"].toInt(), 2);
    const QJsonArray t = o["tiles"].toArray();
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0]["source"].toArray(), (QJsonArray{0, 0, 100, 500}));
    EXPECT_EQ(t[1]["source"].toArray(), (QJsonArray{353, 0, 100, 500}));
    EXPECT_EQ(t[1]["width"].toInt(), -253);
    EXPECT_EQ(t[1]["height"].toInt(), 500);
    // Per tile, in order: whether it is selected, and the flags for the right and lower
    // neighbours.
    const bool selected[] = {true, false, true, false};
    const bool right[] = {true, false, true, false};
    const bool below[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t[i]["index"].toInt(), i);
        EXPECT_EQ(t[i]["selected"].toBool(), selected[i]);
        EXPECT_EQ(t[i]["right"].toBool(), right[i]);
        EXPECT_EQ(t[i]["below"].toBool(), below[i]);
    }
    // Progress went to stderr, stdout holds the JSON alone.
    EXPECT_TRUE(l.err.contains("Bilddatei aufteilen"));
}

// --info and --tiles on another paper. The expected values are worked out
// by hand from the papers' sizes: Letter 8.5 x 11 in, Legal 8.5 x 14 in, A3
// 11.69 x 16.53 in (cut to the hundredth, as A4's 8.26 x 11.69).
TEST_F(CommandLine, InfoAndTilesFollowThePaper)
{
    const QString foto = bild("papier.png", 3000, 2000);
    struct InfoFall {
        const char *papier;      // --paper, or none
        const char *kennung;     // "paper" of the JSON
        const char *name;        // "paperName"
        int index, dpi;
        const char *quality, *text;
    };
    // Letter's 8.5 by 11 inches are 21.59 by 27.94 cm, written rounded as 22 × 28. The dpi is the
    // picture's 3000 pixels over the poster's long side, rounded; for example 3000 / 11 ≈ 272.7
    // gives 273. --paper is accepted in any case, so Letter gives the id letter.
    const InfoFall infos[] = {
        {nullptr, "a4", "DIN A4", 0, 257, "Sehr gut", "DIN A4 (eine Seite)"},
        {"letter", "letter", "Letter", 0, 273, "Sehr gut", "1 Seite Letter (22 × 28 cm)"},   // 3000 / 11
        {"letter", "letter", "Letter", 1, 176, "Sehr gut", "2 Seiten Letter (28 × 43 cm)"},  // 3000 / 17
        {"letter", "letter", "Letter", 2, 136, "Gut", "4 Seiten Letter (43 × 56 cm)"},       // 3000 / 22
        {"letter", "letter", "Letter", 7, 22, "Schlecht", "128 Seiten Letter (224 × 345 cm)"}, // 3000 / 136
        {"Letter", "letter", "Letter", 4, 68, "Mittelmäßig", "16 Seiten Letter (86 × 112 cm)"}, // 3000 / 44
        {"a3", "a3", "DIN A3", 0, 181, "Sehr gut", "DIN A3 (eine Seite)"},      // 3000 / 16.53
        {"a3", "a3", "DIN A3", 1, 128, "Gut", "DIN A2 (2 Seiten)"},             // 3000 / 23.38
        {"a3", "a3", "DIN A3", 3, 64, "Mittelmäßig", "DIN A0 (8 Seiten, 1m²-Poster)"}, // 3000 / 46.76
        {"a3", "a3", "DIN A3", 7, 16, "Schlecht", "16m²-Poster (128 Seiten)"},  // 3000 / 187.04
        {"legal", "legal", "Legal", 0, 214, "Sehr gut", "1 Seite Legal (22 × 36 cm)"},      // 3000 / 14
    };
    for (const InfoFall &f : infos) {
        SCOPED_TRACE(testing::Message() << (f.papier ? f.papier : "-") << " " << f.index);
        QStringList args{"--info", foto};
        if (f.papier) args << "--paper" << f.papier;
        const Lauf l = tafelix(args);
        ASSERT_EQ(l.code, 0) << l.err.toStdString();
        const QJsonObject o = l.json();
        EXPECT_EQ(o["paper"].toString(), QString::fromLatin1(f.kennung));
        EXPECT_EQ(o["paperName"].toString(), QString::fromLatin1(f.name));
        const QJsonObject fmt = o["formats"].toArray().at(f.index).toObject();
        EXPECT_EQ(fmt["dpi"].toInt(), f.dpi);
        EXPECT_EQ(fmt["quality"].toString(), QString::fromUtf8(f.quality));
        EXPECT_EQ(fmt["text"].toString(), QString::fromUtf8(f.text));
        // The number of sheets doubles with each format index, whatever the paper.
        EXPECT_EQ(fmt["sheets"].toInt(), 1 << f.index);
    }

    struct TilesFall {
        QStringList args;
        const char *kennung;
        std::vector<QJsonArray> quellen;
    };
    // Each expected source lists left, top, right and bottom in picture pixels. The A3 picture's
    // 1414 rows split at 707, for example.
    const TilesFall tiles[] = {
        // One Letter sheet in proportion, cut into 2 x 2: each side halved.
        {{"--tiles", bild("letter.png", 2159, 2794), "--format", "2", "--paper", "letter"},
         "letter",
         {{0, 0, 1079, 1397}, {1079, 0, 2158, 1397}, {0, 1397, 1079, 2794}, {1079, 1397, 2158, 2794}}},
        // A3 sheets have A4's proportions: the same parts as on A4.
        {{"--tiles", bild("din.png", 1000, 1414), "--format", "1", "--paper", "a3"},
         "a3",
         {{0, 0, 1000, 707}, {0, 707, 1000, 1414}}},
        // Landscape on Legal: the frame is 1000 x 2000, the 2 x 2 poster
        // 43.18 x 71.12 cm is 2000 x 4318 / 7112 = 1214 wide, the sheets 607 x
        // 1000; the parts are turned back into the picture.
        {{"--tiles", bild("legal.png", 2000, 1000), "--format", "2", "--paper", "legal"},
         "legal",
         {{0, 0, 1000, 607}, {0, 607, 1000, 1000}, {1000, 0, 2000, 607}, {1000, 607, 2000, 1000}}},
    };
    for (const TilesFall &f : tiles) {
        SCOPED_TRACE(f.args.join(' ').toStdString());
        const Lauf l = tafelix(f.args);
        ASSERT_EQ(l.code, 0) << l.err.toStdString();
        const QJsonObject o = l.json();
        EXPECT_EQ(o["paper"].toString(), QString::fromLatin1(f.kennung));
        const QJsonArray t = o["tiles"].toArray();
        ASSERT_EQ(t.size(), static_cast<qsizetype>(f.quellen.size()));
        for (qsizetype i = 0; i < t.size(); ++i) EXPECT_EQ(t[i]["source"].toArray(), f.quellen[size_t(i)]) << i;
    }

    const QString gut = bild("papierfehler.png", 40, 30);
    // Each wrong use of --paper is a usage error: a missing value, an unknown or empty value, use
    // outside the three modes, or giving it twice.
    const struct {
        QStringList args;
        const char *meldung;
    } fehler[] = {
        {{"--info", gut, "--paper", "a5"}, "--paper erwartet a4, a3, letter oder legal, nicht „a5“."},
        {{"--tiles", gut, "--format", "1", "--paper", ""}, "--paper erwartet a4, a3, letter oder legal, nicht „“."},
        {{"--info", gut, "--paper"}, "Nach --paper fehlt der Wert."},
        {{gut, "--paper", "a3"}, "--paper gilt nur für --info, --tiles und --print."},
        {{"--info", gut, "--paper", "a3", "--paper", "a4"}, "--paper ist mehrfach angegeben."},
    };
    for (const auto &f : fehler) {
        SCOPED_TRACE(f.args.join(' ').toStdString());
        const Lauf l = tafelix(f.args);
        // Code 2, the message followed by the line pointing to --help, and nothing on stdout.
        EXPECT_EQ(l.code, 2);
        EXPECT_TRUE(l.err.contains(QString::fromUtf8(f.meldung) + QStringLiteral("\nAufruf: siehe tafelix --help")))
            << l.err.toStdString();
        EXPECT_TRUE(l.out.isEmpty());
    }
    // The help text must list the option as well.
    EXPECT_TRUE(QString::fromUtf8(tafelix({"--help"}).out).contains("--paper P"));
}

TEST_F(CommandLine, OrientationFollowsThePictureUnlessGiven)
{
    const QString quer = bild("quer.png", 1414, 1000);
    const QString quadrat = bild("quadrat.png", 500, 500);
    struct Fall {
        QStringList args;
        bool landscape;
        QJsonArray tile0;
        int breite0;
    };
    const QString hoch = bild("hoch.png", 100, 200);
    // A picture at least as wide as tall is laid out in landscape, so the square counts as
    // landscape; --portrait and --landscape override this. For 1414 by 1000 on four sheets, the
    // first tile is the top-left quarter, 707 by 500.
    const Fall faelle[] = {
        {{"--tiles", quer, "--format", "2"}, true, {0, 0, 707, 500}, 500},
        {{"--tiles", quer, "--format", "2", "--portrait"}, false, {0, 0, 707, 1000}, 707},
        {{"--tiles", quadrat, "--format", "0"}, true, {0, 0, 500, 500}, 500}, // square: landscape
        {{"--tiles", hoch, "--format", "1", "--landscape"}, true, {0, 0, 100, 200}, 200},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.args.join(' ').toStdString());
        const Lauf l = tafelix(f.args);
        ASSERT_EQ(l.code, 0) << l.err.toStdString();
        const QJsonObject o = l.json();
        EXPECT_EQ(o["landscape"].toBool(), f.landscape);
        const QJsonObject tile0 = o["tiles"].toArray().at(0).toObject();
        EXPECT_EQ(tile0["source"].toArray(), f.tile0);
        EXPECT_EQ(tile0["width"].toInt(), f.breite0);
    }
}

TEST_F(CommandLine, ErrorsAndUsage)
{
    const QString gut = bild("gut.png", 40, 30);
    struct Fall {
        QStringList args;
        int code;
        const char *meldung;
    };
    // Code 1 marks a file that cannot be loaded, whether missing or of an unsupported type. Code 2
    // marks every usage mistake, including a lone dash, an empty picture name and a colour text
    // with a trailing newline.
    const Fall faelle[] = {
        {{"--info", dir.filePath("fehlt.png")}, 1, "Fehler beim Laden der Datei"},
        {{"--info", QStringLiteral(TAFELIX_POSTER_DATA) + "/make_metafiles.py"}, 1, "wird nicht unterstützt"},
        {{"--info"}, 2, "Die Bilddatei fehlt."},
        {{"--info", gut, gut}, 2, "Nur eine Bilddatei"},
        {{"--tiles", gut}, 2, "--format fehlt"},
        {{"--tiles", gut, "--format", "8"}, 2, "0 bis 7"},
        {{"--tiles", gut, "--format", "x"}, 2, "0 bis 7"},
        {{"--tiles", gut, "--format"}, 2, "Nach --format fehlt der Wert."},
        {{"--tiles", gut, "--format", "1", "--landscape", "--portrait"}, 2, "schließen einander aus"},
        {{"--tiles", gut, "--format", "1", "--bunt"}, 2, "Unbekannte Option „--bunt“."},
        {{"--frobnicate"}, 2, "Unbekannte Option „--frobnicate“."},
        {{"-x", gut}, 2, "Unbekannte Option „-x“."},
        {{"--info", "--tiles", gut}, 2, "--info, --tiles und --print schließen einander aus."},
        {{"--tiles", gut, "--format", "1", "--pdf", "a.pdf"}, 2, "--pdf gilt nur für --print."},
        {{"--info", gut, "--format", "1"}, 2, "--format gilt nur für --tiles und --print."},
        {{gut, "--copies", "2"}, 2, "--copies gilt nur für --print."},
        {{"--print", gut, "--format", "1"}, 2, "Genau eines von --pdf DATEI und --printer NAME"},
        {{"--print", gut, "--format", "1", "--pdf", "a.pdf", "--copies", "0"}, 2,
         "--copies erwartet eine ganze Zahl von 1 bis 999, nicht „0“."},
        // Checked before any picture is read: the picture need not even exist.
        {{"--print", dir.filePath("fehlt.png"), "--format", "2", "--pdf", "a.pdf", "--sheets", "0"}, 2,
         "--sheets: „0“ liegt nicht zwischen 1 und 4."},
        {{"--print", dir.filePath("fehlt.png"), "--format", "2", "--pdf", "a.pdf", "--sheets", "5"}, 2,
         "--sheets: „5“ liegt nicht zwischen 1 und 4."},
        {{"--print", gut, "--format", "2", "--pdf", "a.pdf", "--sheets", ""}, 2, "--sheets erwartet Seitennummern"},
        {{"--print", gut, "--format", "2", "--pdf", "a.pdf", "--color", "C0C0C0\n"}, 2, "--color erwartet sechs"},
        {{"--tiles", gut, "--format", "1", "--format", "2"}, 2, "--format ist mehrfach angegeben."},
        {{"--print", gut, "--format", "1", "--pdf", "a.pdf", "--cut-lines", "--cut-lines"}, 2,
         "--cut-lines ist mehrfach angegeben."},
        {{"-"}, 2, "nicht von der Standardeingabe"},
        {{""}, 2, "Der Name der Bilddatei ist leer."},
    };
    // Each case must give its exit code and message on stderr and leave stdout empty.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.args.join(' ').toStdString());
        const Lauf l = tafelix(f.args);
        EXPECT_EQ(l.code, f.code);
        EXPECT_TRUE(l.err.contains(QString::fromUtf8(f.meldung))) << l.err.toStdString();
        EXPECT_TRUE(l.out.isEmpty());
    }
}

// The options take what the window's controls can make: glue strips 5 to
// 50 mm, extra margins 0 to 99 mm, 1 to 999 copies.
TEST_F(CommandLine, PrintOptionsTakeTheWindowsRanges)
{
    const QString gut = bild("bereich.png", 100, 141);
    const QString pdf = dir.filePath("bereich.pdf");
    const QStringList druck = {"--print", gut, "--format", "0", "--pdf", pdf};
    struct Fall {
        QStringList args;
        const char *meldung;
    };
    // Each value just outside a range is rejected, and the message quotes the offending value.
    const Fall falsch[] = {
        {{"--glue", "100"}, "--glue erwartet eine ganze Zahl von 5 bis 50, nicht „100“."},
        {{"--glue", "51"}, "--glue erwartet eine ganze Zahl von 5 bis 50, nicht „51“."},
        {{"--glue", "4"}, "--glue erwartet eine ganze Zahl von 5 bis 50, nicht „4“."},
        {{"--glue", "0"}, "--glue erwartet eine ganze Zahl von 5 bis 50, nicht „0“."},
        {{"--margins", "100,0,0,0"}, "--margins erwartet eine ganze Zahl von 0 bis 99, nicht „100“."},
        {{"--margins", "0,0,0,100"}, "--margins erwartet eine ganze Zahl von 0 bis 99, nicht „100“."},
        {{"--margins", "0,-1,0,0"}, "--margins erwartet eine ganze Zahl von 0 bis 99, nicht „-1“."},
        {{"--copies", "1000"}, "--copies erwartet eine ganze Zahl von 1 bis 999, nicht „1000“."},
    };
    // A rejected option ends with code 2, and no PDF may be left behind.
    for (const Fall &f : falsch) {
        SCOPED_TRACE(f.args.join(' ').toStdString());
        const Lauf l = tafelix(druck + f.args);
        EXPECT_EQ(l.code, 2);
        EXPECT_TRUE(l.err.contains(QString::fromUtf8(f.meldung))) << l.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // The boundary values are accepted. Removing the PDF checks that it was written and clears the
    // path for the next run.
    for (const QStringList &args : {QStringList{"--glue", "5", "--margins", "99,0,0,0"},
                                    QStringList{"--glue", "50", "--margins", "0,0,0,0", "--copies", "2"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Lauf l = tafelix(druck + args);
        EXPECT_EQ(l.code, 0) << l.err.toStdString();
        EXPECT_TRUE(QFile::remove(pdf));
    }
    // --help names the same ranges and defaults.
    const QString hilfe = QString::fromUtf8(tafelix({"--help"}).out);
    for (const char *teil : {"(5 bis 50, Vorgabe 10)", "(1 bis 999, Vorgabe 1)", "je 0 bis 99", "Vorgabe C0C0C0"})
        EXPECT_TRUE(hilfe.contains(QString::fromUtf8(teil))) << teil;
}

TEST_F(CommandLine, PrintGoesToThePrintCommand)
{
    const QString pdf = dir.filePath("poster.pdf");
    // Printing one sheet to a PDF must produce a file that starts with the PDF signature.
    const Lauf l = tafelix({"--print", bild("druck.png", 100, 141), "--format", "0", "--pdf", pdf});
    ASSERT_EQ(l.code, 0) << l.err.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    // --print with no picture is a usage error.
    EXPECT_EQ(tafelix({"--print"}).code, 2);
}

TEST_F(CommandLine, CopiesInAPdfShareTheirPictureAndAreCounted)
{
    // Pseudo-random pixels keep the page images from compressing to almost nothing, so a picture
    // stored once per copy would show in the file size.
    QImage img(800, 1131, QImage::Format_RGB32);
    quint32 x = 7;
    for (int y = 0; y < img.height(); ++y)
        for (int i = 0; i < img.width(); ++i) img.setPixel(i, y, x = x * 1103515245u + 12345u);
    const QString b = dir.filePath("rauschen.png");
    ASSERT_TRUE(img.save(b));
    const QString eins = dir.filePath("eins.pdf"), drei = dir.filePath("drei.pdf");
    ASSERT_EQ(tafelix({"--print", b, "--format", "1", "--pdf", eins}).code, 0);
    const Lauf l = tafelix({"--print", b, "--format", "1", "--pdf", drei, "--copies", "3"});
    ASSERT_EQ(l.code, 0) << l.err.toStdString();
    // Format 1 has two sheets, so three copies give 6 pages.
    EXPECT_TRUE(l.err.contains(QString::fromUtf8("6 Seite(n) in"))) << l.err.toStdString();
    // Each sheet's picture data once, however many copies.
    EXPECT_LT(QFileInfo(drei).size(), QFileInfo(eins).size() * 11 / 10);
}

// Noise, so that most of a JPEG file is entropy-coded data.
QImage rauschen(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    quint32 x = 11;
    for (int y = 0; y < img.height(); ++y)
        for (int i = 0; i < img.width(); ++i) img.setPixel(i, y, x = x * 1103515245u + 12345u);
    return img;
}

// The file with an EXIF block whose orientation tag turns it by a quarter (6).
QByteArray mitOrientierung6(const QByteArray &jpeg)
{
    // The block placed after the Exif header inside the new APP1 segment.
    const QByteArray tiff = QByteArray("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    const QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
    // The JPEG length field counts its own two bytes plus the payload and is written high byte
    // first.
    const int laenge = int(app1.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(char(laenge >> 8)).append(char(laenge & 0xff)).append(app1);
    // The segment goes right after the first two bytes, the JPEG start-of-image marker, so it
    // comes before every other segment.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// The command line takes a JPEG's size from its header and its check from a
// reduced decode: the numbers are those of the same picture as PNG.
TEST_F(CommandLine, JpegGivesTheNumbersOfItsFullPicture)
{
    const QImage img = rauschen(1414, 1000);
    const QString jpg = dir.filePath("quer.jpg"), png = dir.filePath("quer.png");
    ASSERT_TRUE(img.save(jpg, "JPEG", 90));
    ASSERT_TRUE(img.save(png));
    // For each format tried, the JSON from the JPEG must equal the JSON from a PNG of the same
    // pixels.
    for (const char *format : {"0", "2", "4", "7"}) {
        SCOPED_TRACE(format);
        const Lauf a = tafelix({"--tiles", jpg, "--format", format});
        const Lauf b = tafelix({"--tiles", png, "--format", format});
        ASSERT_EQ(a.code, 0) << a.err.toStdString();
        ASSERT_EQ(b.code, 0) << b.err.toStdString();
        EXPECT_EQ(a.json(), b.json());
    }
    // As for the PNG, the first of four tiles of the 1414 by 1000 picture is its top-left quarter.
    const QJsonObject kacheln = tafelix({"--tiles", jpg, "--format", "2"}).json();
    EXPECT_TRUE(kacheln["landscape"].toBool());
    EXPECT_EQ(kacheln["tiles"].toArray().at(0)["source"].toArray(), (QJsonArray{0, 0, 707, 500}));
    // The two encodings differ in file size, so only that field is dropped before comparing.
    QJsonObject ia = tafelix({"--info", jpg}).json(), ib = tafelix({"--info", png}).json();
    ia.remove("fileSize");
    ib.remove("fileSize");
    EXPECT_EQ(ia, ib);

    // Turned by its tag it stands upright, as the window shows it.
    QFile f(jpg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString gedreht = dir.filePath("gedreht.jpg");
    QFile g(gedreht);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(mitOrientierung6(f.readAll()));
    g.close();
    // Orientation 6 swaps width and height, and the picture, now taller than wide, is laid out
    // upright.
    const QJsonObject o = tafelix({"--info", gedreht}).json();
    EXPECT_EQ(o["width"].toInt(), 1000);
    EXPECT_EQ(o["height"].toInt(), 1414);
    EXPECT_FALSE(tafelix({"--tiles", gedreht, "--format", "2"}).json()["landscape"].toBool());

    // Into a PDF the file's own bytes go, without decoding it for the pages.
    const QString pdf = dir.filePath("quer.pdf");
    const Lauf l = tafelix({"--print", gedreht, "--format", "2", "--pdf", pdf});
    ASSERT_EQ(l.code, 0) << l.err.toStdString();
    QFile p(pdf);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    // g was closed after writing and is reopened to read the bytes just written.
    g.open(QIODevice::ReadOnly);
    // The PDF must contain the turned file's bytes unchanged.
    EXPECT_TRUE(p.readAll().contains(g.readAll()));
}

TEST_F(CommandLine, TruncatedJpegIsRefusedInEveryMode)
{
    const QString ganz = dir.filePath("ganz.jpg");
    ASSERT_TRUE(rauschen(1200, 900).save(ganz, "JPEG", 90));
    QFile f(ganz);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray daten = f.readAll();
    const QString kurz = dir.filePath("kurz.jpg");
    QFile k(kurz);
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    // Keeping half the bytes gives a JPEG that ends before its picture data is complete.
    k.write(daten.left(daten.size() / 2));
    k.close();

    const QString pdf = dir.filePath("kurz.pdf");
    // Each mode must fail with code 1 and the same message naming the file, with nothing on
    // stdout.
    for (const QStringList &args : {QStringList{"--info", kurz}, QStringList{"--tiles", kurz, "--format", "2"},
                                    QStringList{"--print", kurz, "--format", "2", "--pdf", pdf}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Lauf l = tafelix(args);
        EXPECT_EQ(l.code, 1);
        EXPECT_TRUE(l.err.contains(QString::fromUtf8(
            "Fehler beim Laden der Datei \"%1\". Die Bilddatei ist unvollständig (vorzeitiges Dateiende).")
                                       .arg(kurz)))
            << l.err.toStdString();
        EXPECT_TRUE(l.out.isEmpty());
    }
    // The print mode must not leave a partial PDF behind.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(CommandLine, TheWindowWithoutADisplaySaysSoInGerman)
{
    // A picture with no mode opens the window, which fails with code 1 when the display settings
    // are removed.
    const Lauf l = tafelix({bild("w.png", 40, 30)}, true);
    EXPECT_EQ(l.code, 1);
    EXPECT_TRUE(l.err.contains(QString::fromUtf8("grafische Oberfläche"))) << l.err.toStdString();
}

TEST_F(CommandLine, RunsWithoutADisplay)
{
    // --info must work with the display settings removed and still report the picture's width.
    const Lauf l = tafelix({"--info", bild("a.png", 40, 30)}, true);
    EXPECT_EQ(l.code, 0) << l.err.toStdString();
    EXPECT_EQ(l.json()["width"].toInt(), 40);
}

} // namespace
