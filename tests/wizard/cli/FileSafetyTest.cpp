// Files the program writes: nothing is lost on a full disk, and only regular
// files are ever replaced.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct Lauf {
    int code = -1;
    QString err;
};

// Runs the program through bash so that a file-size limit (ulimit -f, in
// KiB) can stand in for a full disk; SIGXFSZ is ignored, so writes past the
// limit fail the way they fail on a full disk.
Lauf tafelix(const QStringList &args, int limitKiB = 0)
{
    QString cmd = QStringLiteral("trap '' XFSZ; ");
    if (limitKiB > 0) cmd += QStringLiteral("ulimit -f %1; ").arg(limitKiB);
    cmd += QStringLiteral("exec \"$0\" \"$@\"");
    QProcess p;
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), cmd, QStringLiteral(TAFELIX_EXE)} + args);
    EXPECT_TRUE(p.waitForFinished(120000));
    Lauf l;
    l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.err = QString::fromUtf8(p.readAllStandardError());
    return l;
}

class FileSafety : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Noise keeps the JPEG data large: the PDF outgrows the limit below.
        QImage img(1200, 1700, QImage::Format_RGB32);
        quint32 x = 12345;
        for (int y = 0; y < img.height(); ++y)
            for (int i = 0; i < img.width(); ++i) img.setPixel(i, y, x = x * 1103515245u + 12345u);
        ASSERT_TRUE(img.save(bild));
    }
    QStringList drucken(const QString &pdf) const
    {
        return {QStringLiteral("--print"), bild, QStringLiteral("--format"), QStringLiteral("0"), QStringLiteral("--pdf"), pdf};
    }
    QStringList reste() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    QString bild = dir.filePath(QStringLiteral("bild.png"));
};

TEST_F(FileSafety, FullDiskKeepsTheOldPdfAndSaysSo)
{
    const QString pdf = dir.filePath(QStringLiteral("poster.pdf"));
    QFile alt(pdf);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();

    const Lauf l = tafelix(drucken(pdf), 200);
    EXPECT_EQ(l.code, 1) << l.err.toStdString();
    EXPECT_TRUE(l.err.contains(QString::fromUtf8("kann nicht gespeichert werden"))) << l.err.toStdString();
    EXPECT_FALSE(l.err.contains(QStringLiteral("geschrieben."))) << l.err.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
    EXPECT_EQ(reste(), (QStringList{QStringLiteral("bild.png"), QStringLiteral("poster.pdf")}));

    // With room enough the same print replaces it.
    const Lauf gut = tafelix(drucken(pdf));
    EXPECT_EQ(gut.code, 0) << gut.err.toStdString();
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
}

TEST_F(FileSafety, OnlyRegularFilesAreReplaced)
{
    const QString fifo = dir.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString ordner = dir.filePath(QStringLiteral("ordner.pdf"));
    ASSERT_TRUE(QDir().mkdir(ordner));
    const QString link = dir.filePath(QStringLiteral("null.pdf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));

    for (const QString &ziel : {fifo, ordner, link}) {
        SCOPED_TRACE(ziel.toStdString());
        const Lauf l = tafelix(drucken(ziel));
        EXPECT_EQ(l.code, 1);
        EXPECT_TRUE(l.err.contains(QString::fromUtf8("keine gewöhnliche Datei"))) << l.err.toStdString();
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(ordner).isDir());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QStringLiteral("/dev/null"));
}

} // namespace
