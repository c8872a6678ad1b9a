// Files made to crash, hang or exhaust the loader, and files that are no
// files: each ends in the German message, exit 1, quickly, and leaves the
// folder as it was.
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

#include "tests/common/PictureBombs.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kData = QStringLiteral(TAFELIX_POSTER_DATA);

struct Lauf {
    int code = -1;
    QByteArray out;
    QString err;
};

struct Optionen {
    QStringList env;           // NAME=value added to the environment
    int ulimitKiB = 0;         // address-space limit for the program
    bool alsNobody = false;    // drop root's rights (permissions then count)
    int cpuSekunden = 0;       // processor-time limit for the program (ulimit -t)
};

// A hang shows as a run that does not end within waitMs (then killed).
Lauf tafelix(const QStringList &args, const Optionen &o = {}, int waitMs = 120000)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TAFELIX_VERBOSE"));
    for (const QString &e : o.env)
        env.insert(e.section(u'=', 0, 0), e.section(u'=', 1));
    p.setProcessEnvironment(env);
    if (o.alsNobody && geteuid() == 0) {
        p.setChildProcessModifier([] {
            constexpr uid_t nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0
                || setresuid(nobody, nobody, nobody) != 0)
                _exit(99);
        });
    }
    if (o.ulimitKiB > 0 || o.cpuSekunden > 0) {
        QString cmd;
        if (o.ulimitKiB > 0) cmd += QStringLiteral("ulimit -v %1; ").arg(o.ulimitKiB);
        if (o.cpuSekunden > 0) cmd += QStringLiteral("ulimit -t %1; ").arg(o.cpuSekunden);
        cmd += QStringLiteral("exec \"$0\" \"$@\"");
        p.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), cmd, QStringLiteral(TAFELIX_EXE)} + args);
    } else {
        p.start(QStringLiteral(TAFELIX_EXE), args);
    }
    if (!p.waitForStarted()) {
        ADD_FAILURE() << "did not start: " << args.join(' ').toStdString();
        return {};
    }
    const bool geendet = p.waitForFinished(waitMs);
    EXPECT_TRUE(geendet) << "hangs: " << args.join(' ').toStdString();
    if (!geendet) {
        p.kill();
        p.waitForFinished();
    }
    Lauf l;
    l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.out = p.readAllStandardOutput();
    l.err = QString::fromUtf8(p.readAllStandardError());
    return l;
}

// Whether user nobody can reach and run the program: the whole path counts,
// so a build under root's 0700 home is out of its reach.
bool nobodyKannStarten()
{
    const pid_t pid = fork();
    if (pid == 0) {
        constexpr uid_t nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0
            || setresuid(nobody, nobody, nobody) != 0)
            _exit(2);
        _exit(access(TAFELIX_EXE, X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool unterAsan()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

QByteArray lies(const QString &p)
{
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << p.toStdString();
    return f.readAll();
}

// CRC-32 of a PNG chunk, to forge a valid header.
quint32 pngCrc(const QByteArray &data)
{
    return static_cast<quint32>(::crc32(0L, reinterpret_cast<const Bytef *>(data.constData()), static_cast<uInt>(data.size())));
}

class HostileFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString schreibe(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QString fifo(const QString &name)
    {
        const QString p = dir.filePath(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0644), 0);
        return p;
    }
    // Names, sizes and times of everything in the folder.
    QStringList stand() const
    {
        QStringList s;
        for (const QFileInfo &i : QDir(dir.path()).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            s << QStringLiteral("%1 %2 %3").arg(i.fileName()).arg(i.size()).arg(i.lastModified().toMSecsSinceEpoch());
        return s;
    }

    struct Fall {
        QString datei;
        QString meldung;   // part of the German message
        int wartenMs;      // how long a run may take before it counts as hanging
        Optionen optionen = {};
    };

    void pruefe(const std::vector<Fall> &faelle)
    {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.datei.toStdString());
            const QStringList vorher = stand();
            const Lauf l = tafelix({QStringLiteral("--info"), f.datei}, f.optionen, f.wartenMs);
            EXPECT_EQ(l.code, 1) << l.err.toStdString();
            EXPECT_TRUE(l.out.isEmpty()) << l.out.toStdString();
            const QString erwartet = QStringLiteral("Fehler beim Laden der Datei \"%1\". ").arg(f.datei);
            EXPECT_TRUE(l.err.contains(erwartet + f.meldung)) << l.err.toStdString();
            // Nothing but German on stderr: no library's note, no crash report.
            for (const char *englisch : {"libpng", "TIFF", "QImage", "bad_alloc", "Segmentation", "core dumped"})
                EXPECT_FALSE(l.err.contains(QLatin1String(englisch))) << l.err.toStdString();
            EXPECT_EQ(stand(), vorher);
        }
    }
};

const QString beschaedigtWmf = QStringLiteral("Die Datei ist beschädigt oder kein gültiges Bild im Format Windows-Metadatei.");
const QString beschaedigtSvg = QStringLiteral("Die Datei ist beschädigt oder kein gültiges Bild im Format SVG.");
const QString keineDatei = QStringLiteral("Der Name bezeichnet keine gewöhnliche Datei (sondern etwa ein Gerät oder eine Pipe); sie wird nicht gelesen.");

// Old code that crashes, recurses or spins ends in the message for a damaged
// file; the program itself lives on to say so.
TEST_F(HostileFiles, CrashesAndHangsOfTheDecodersBecomeMessages)
{
    QByteArray kette = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                       "width=\"40\" height=\"30\"><defs><rect id=\"u0\" width=\"4\" height=\"3\"/>";
    for (int i = 1; i <= 100000; ++i)
        kette += QStringLiteral("<use id=\"u%1\" xlink:href=\"#u%2\"/>").arg(i).arg(i - 1).toLatin1();
    kette += "</defs><use xlink:href=\"#u100000\"/></svg>";

    const QString selbst = dir.filePath(QStringLiteral("selbst.svg"));
    schreibe(QStringLiteral("selbst.svg"),
             "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" "
             "height=\"30\"><image xlink:href=\"selbst.svg\" width=\"40\" height=\"30\"/></svg>");
    pruefe({
        {selbst, beschaedigtSvg, 20000},
        {schreibe(QStringLiteral("kette.svg"), kette), beschaedigtSvg, 20000},
        // Text in "Times New Roman" at height -12 crashes libwmf.
        {kData + "/hostile/font_crash.wmf", beschaedigtWmf, 20000},
        // A 30000² pattern brush with a bitmap header of size 0 spins libwmf:
        // the child's CPU limit (here 2 s) ends it.
        {kData + "/hostile/pattern_spin.wmf", beschaedigtWmf, 20000, {{QStringLiteral("TAFELIX_DECODE_SECONDS=2")}}},
        {kData + "/hostile/inverted_box.wmf", beschaedigtWmf, 20000},
    });
}

// Without that setting the small file gets a few seconds of processor time
// of its own, not the minute a large drawing may take. Counted as the CPU
// time of the program and its child, which a busy machine does not stretch.
TEST_F(HostileFiles, SmallSpinningMetafileGetsASmallLimit)
{
    rusage vorher{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &vorher), 0);
    pruefe({{kData + "/hostile/pattern_spin.wmf", beschaedigtWmf, 180000}});
    rusage nachher{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &nachher), 0);
    const auto sekunden = [](const rusage &r) {
        return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    EXPECT_LT(sekunden(nachher) - sekunden(vorher), 30.0);
}

TEST_F(HostileFiles, OnlyRegularFilesAreOpened)
{
    const QString zero = dir.filePath(QStringLiteral("zero.wmf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString nullPng = dir.filePath(QStringLiteral("null.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), nullPng));
    pruefe({
        {fifo(QStringLiteral("f.png")), keineDatei, 10000},
        {fifo(QStringLiteral("f.svg")), keineDatei, 10000},
        {fifo(QStringLiteral("f.wmf")), keineDatei, 10000},
        {zero, keineDatei, 10000},
        {nullPng, keineDatei, 10000},
    });
}

// An SVG's picture that points at a FIFO is dropped, never opened.
TEST_F(HostileFiles, SvgReferenceToAFifoDoesNotBlock)
{
    fifo(QStringLiteral("pipe.png"));
    const QString svg = schreibe(QStringLiteral("zeigt.svg"),
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                                 "width=\"40\" height=\"30\"><image xlink:href=\"pipe.png\" width=\"40\" height=\"30\"/>"
                                 "<image href=\"pipe.png\" width=\"40\" height=\"30\"/></svg>");
    const Lauf l = tafelix({QStringLiteral("--info"), svg}, {}, 60000);
    EXPECT_EQ(l.code, 0) << l.err.toStdString();
    EXPECT_TRUE(l.out.contains("\"width\": 40")) << l.out.toStdString();
}

TEST_F(HostileFiles, DeclaredSizesThatCannotBeAreRefusedAtOnce)
{
    // A JPEG of 161-odd bytes whose frame header claims 65000 x 65000.
    QImage klein(8, 8, QImage::Format_RGB32);
    klein.fill(Qt::gray);
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(klein.save(&b, "JPEG"));
    }
    const qsizetype sof = jpeg.indexOf("\xff\xc0");
    ASSERT_GT(sof, 0);
    qToBigEndian<quint16>(65000, jpeg.data() + sof + 5);
    qToBigEndian<quint16>(65000, jpeg.data() + sof + 7);

    // An icon whose one entry is a PNG claiming 100000 x 100000.
    QImage punkt(1, 1, QImage::Format_RGB32);
    punkt.fill(Qt::red);
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(punkt.save(&b, "PNG"));
    }
    png.replace(16, 8, QByteArray::fromHex("000186a0000186a0"));
    const quint32 crc = pngCrc(png.mid(12, 17));
    qToBigEndian<quint32>(crc, png.data() + 29);
    QByteArray ico = QByteArray::fromHex("000001000100") + QByteArray::fromHex("1010000001002000");
    ico += QByteArray(8, '\0');
    qToLittleEndian<quint32>(quint32(png.size()), ico.data() + 14);
    qToLittleEndian<quint32>(22, ico.data() + 18);
    ico += png;

    // A .svgz of some hundred kilobytes that unpacks to 200 MB of spaces.
    QByteArray svgz;
    {
        QProcess gz;
        gz.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                          QStringLiteral("{ printf '<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"3\">'; "
                                                         "head -c 200000000 /dev/zero | tr '\\0' ' '; printf '</svg>'; } | gzip -9")});
        ASSERT_TRUE(gz.waitForFinished(120000));
        svgz = gz.readAllStandardOutput();
        ASSERT_LT(svgz.size(), 1 << 20);
    }

    // An EMF whose frame reaches 2^31 hundredths of a millimetre.
    QByteArray emf = lies(kData + "/halves.emf");
    qToLittleEndian<qint32>(0x7fffffff, emf.data() + 32);
    qToLittleEndian<qint32>(0x7fffffff, emf.data() + 36);

    pruefe({
        {schreibe(QStringLiteral("riesig.jpg"), jpeg), QStringLiteral("Die Datei ist beschädigt oder kein gültiges Bild im Format JPEG."), 5000},
        {schreibe(QStringLiteral("riesig.ico"), ico), QStringLiteral("Die Datei ist beschädigt oder kein gültiges Bild im Format Symbol."), 5000},
        {schreibe(QStringLiteral("bombe.svgz"), svgz), QStringLiteral("Die komprimierte Zeichnung entpackt sich zu mehr als 128 MB"), 20000},
        // Absurd sizes are reported as the file declares them.
        {schreibe(QStringLiteral("breit.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100000000000\" height=\"3\"/>"),
         QStringLiteral("Das Bild ist mit 100000000000 × 3 Bildpunkten zu groß"), 10000},
        // 2^31 / 2540 * 96 = 81164736.3 pixels a side.
        {schreibe(QStringLiteral("weit.emf"), emf), QStringLiteral("Das Bild ist mit 81164736 × 81164736 Bildpunkten zu groß"), 10000},
    });
}

TEST_F(HostileFiles, ABigFileReadWholeIsRefusedUnread)
{
    // 200 MB without a byte on the disk.
    QFile gross(dir.filePath(QStringLiteral("gross.wmf")));
    ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
    ASSERT_TRUE(gross.resize(Q_INT64_C(200) << 20));
    gross.close();
    pruefe({{gross.fileName(), QStringLiteral("Die Datei ist mit über 128 MB zu groß für eine Zeichnung im Format Windows-Metadatei."), 5000}});
}

TEST_F(HostileFiles, AllocationFailureInTheChildIsTheMemoryMessage)
{
    if (unterAsan())
        GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
    // Plausible and within the system's memory, but not within 1.5 GB of
    // address space: the child cannot allocate its 1.6 GB picture.
    pruefe({{schreibe(QStringLiteral("gross.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\"/>"),
             QStringLiteral("Das Bild ist mit 20000 × 20000 Bildpunkten zu groß für den verfügbaren Arbeitsspeicher."), 30000,
             {{}, 1500000}}});
}

TEST_F(HostileFiles, UnreadableSvgSaysSo)
{
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString svg = schreibe(QStringLiteral("geheim.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"3\"/>");
    ASSERT_EQ(::chmod(QFile::encodeName(svg).constData(), 0), 0);
    if (geteuid() == 0 && !nobodyKannStarten())
        GTEST_SKIP() << "user nobody cannot reach the program at " << TAFELIX_EXE;
    pruefe({{svg, QStringLiteral("Die Datei kann nicht geöffnet werden (fehlende Leserechte?)."), 10000, {{}, 0, true}}});
}

// A PDF target that is the picture itself, under any name that reaches it,
// is refused before anything is written: the photo stays.
TEST_F(HostileFiles, ThePdfIsNeverThePictureItself)
{
    QImage bild(120, 90, QImage::Format_RGB32);
    bild.fill(QColor(200, 40, 40));
    const QString foto = dir.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(bild.save(foto, "JPEG"));
    const QByteArray vorher = lies(foto);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("unter")));
    const QString weich = dir.filePath(QStringLiteral("weich.jpg"));
    ASSERT_TRUE(QFile::link(foto, weich));
    const QString hart = dir.filePath(QStringLiteral("hart.jpg"));
    ASSERT_EQ(::link(QFile::encodeName(foto).constData(), QFile::encodeName(hart).constData()), 0);

    const QString umweg = dir.filePath(QStringLiteral("unter/../foto.jpg"));
    for (const auto &[geladen, ziel] : std::vector<std::pair<QString, QString>>{
             {foto, foto}, {foto, weich}, {foto, hart}, {foto, umweg}, {weich, foto}, {umweg, hart}}) {
        SCOPED_TRACE((geladen + " -> " + ziel).toStdString());
        const Lauf l = tafelix({QStringLiteral("--print"), geladen, QStringLiteral("--format"), QStringLiteral("0"),
                                QStringLiteral("--pdf"), ziel});
        EXPECT_EQ(l.code, 1) << l.err.toStdString();
        EXPECT_TRUE(l.err.contains(QStringLiteral("ist die geladene Bilddatei selbst und wird nicht überschrieben")))
            << l.err.toStdString();
        EXPECT_FALSE(l.err.contains(QStringLiteral("geschrieben."))) << l.err.toStdString();
        EXPECT_EQ(lies(foto), vorher);
        EXPECT_TRUE(QFileInfo(weich).isSymLink());
    }
    // Another name in the same folder prints.
    const Lauf gut = tafelix({QStringLiteral("--print"), foto, QStringLiteral("--format"), QStringLiteral("0"),
                              QStringLiteral("--pdf"), dir.filePath(QStringLiteral("poster.pdf"))});
    EXPECT_EQ(gut.code, 0) << gut.err.toStdString();
    EXPECT_EQ(lies(foto), vorher);
}

// A scan bomb under ten seconds of processor time: the message, not the
// limit's signal; and no PDF carries it on.
TEST_F(HostileFiles, ScanBombEndsInTheMessageWithinACpuLimit)
{
    const QByteArray bombe = JpegScanBombe(4000, 5000);
    ASSERT_FALSE(bombe.isEmpty());
    const QString datei = schreibe(QStringLiteral("bombe.jpg"), bombe);
    const Optionen zehn{{}, 0, false, 10};
    const QString beschaedigt = QStringLiteral("Die Datei ist beschädigt oder kein gültiges Bild im Format JPEG.");
    pruefe({{datei, beschaedigt, 60000, zehn}});
    const QString pdf = dir.filePath(QStringLiteral("bombe.pdf"));
    const Lauf l = tafelix({QStringLiteral("--print"), datei, QStringLiteral("--format"), QStringLiteral("2"),
                            QStringLiteral("--pdf"), pdf},
                           zehn, 60000);
    EXPECT_EQ(l.code, 1) << l.err.toStdString();
    EXPECT_TRUE(l.err.contains(beschaedigt)) << l.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// Kilobytes that declare gigabytes: the memory message under a CPU limit
// and an address-space limit (a decoder that allocated first would meet
// them as a signal or a crash).
TEST_F(HostileFiles, TinyFilesOfHugePicturesGetTheMemoryMessage)
{
    if (unterAsan())
        GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
    const Optionen grenzen{{}, 3000000, false, 10};
    pruefe({
        {schreibe(QStringLiteral("g4.tif"), TiffG4Bombe(40000)),
         QStringLiteral("Das Bild ist mit 40000 × 40000 Bildpunkten zu groß für den verfügbaren Arbeitsspeicher."), 60000,
         grenzen},
        {schreibe(QStringLiteral("null.png"), PngBombe(20000)),
         QStringLiteral("Das Bild ist mit 20000 × 20000 Bildpunkten zu groß für den verfügbaren Arbeitsspeicher."), 60000,
         grenzen},
        // The budget is a setting.
        {schreibe(QStringLiteral("mittel.tif"), TiffG4Bombe(4000)),
         QStringLiteral("Das Bild ist mit 4000 × 4000 Bildpunkten zu groß für den verfügbaren Arbeitsspeicher."), 60000,
         {{QStringLiteral("TAFELIX_PICTURE_MEMORY_MB=40")}}},
    });
    const Lauf l = tafelix({QStringLiteral("--info"), dir.filePath(QStringLiteral("mittel.tif"))});
    EXPECT_EQ(l.code, 0) << l.err.toStdString();
}

// A valid 6000 x 6000 metafile is more than Qt's 128 MB reader cap when its
// drawing is read back; it loads.
TEST_F(HostileFiles, LargeValidMetafileLoads)
{
    const Lauf l = tafelix({QStringLiteral("--info"), kData + "/large6000.wmf"});
    ASSERT_EQ(l.code, 0) << l.err.toStdString();
    EXPECT_TRUE(l.out.contains("\"width\": 6000")) << l.out.toStdString();
    EXPECT_TRUE(l.out.contains("\"height\": 6000")) << l.out.toStdString();
}

// The libraries' English notes on a truncated picture appear only on request.
TEST_F(HostileFiles, LibraryWarningsOnlyWhenVerbose)
{
    QImage bild(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            bild.setPixel(x, y, qRgb(x, y, x ^ y));
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(bild.save(&b, "PNG"));
    }
    // The program's own progress lines still reach stderr meanwhile.
    const Lauf gut = tafelix({QStringLiteral("--info"), schreibe(QStringLiteral("gut.png"), png)});
    EXPECT_EQ(gut.code, 0) << gut.err.toStdString();
    EXPECT_TRUE(gut.err.contains(QStringLiteral(" %\n"))) << gut.err.toStdString();

    const QString halb = schreibe(QStringLiteral("halb.png"), png.left(png.size() / 2));
    const Lauf still = tafelix({QStringLiteral("--info"), halb});
    EXPECT_EQ(still.code, 1);
    EXPECT_TRUE(still.err.contains(QStringLiteral("Die Bilddatei ist unvollständig"))) << still.err.toStdString();
    EXPECT_FALSE(still.err.contains(QLatin1String("libpng"))) << still.err.toStdString();

    const Lauf laut = tafelix({QStringLiteral("--info"), halb}, {{QStringLiteral("TAFELIX_VERBOSE=1")}});
    EXPECT_EQ(laut.code, 1);
    EXPECT_TRUE(laut.err.contains(QStringLiteral("Die Bilddatei ist unvollständig"))) << laut.err.toStdString();
    EXPECT_TRUE(laut.err.contains(QLatin1String("libpng"))) << laut.err.toStdString();
}

} // namespace
