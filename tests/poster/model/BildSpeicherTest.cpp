// The poster's picture store: what a load opens, and what a new picture
// leaves of the work its predecessor started.
#include "poster/PictureLoader.h"
#include "poster/mBild.h"
#include "tests/poster/print/TestJpeg.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Counts the opens of one file by this process's threads (or anyone's), as
// the kernel reports them. Reads and closes are watched too: the kernel
// merges only identical events that follow each other unread, and every
// open of a picture is followed by a read.
class Oeffnungen {
public:
    explicit Oeffnungen(const QString &datei) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0
            && inotify_add_watch(m_fd, QFile::encodeName(datei).constData(), IN_OPEN | IN_ACCESS | IN_CLOSE) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~Oeffnungen()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Oeffnungen(const Oeffnungen &) = delete;
    Oeffnungen &operator=(const Oeffnungen &) = delete;

    bool Bereit() const { return m_fd >= 0; }

    // Opens since the last call.
    int Neue()
    {
        int n = 0;
        alignas(inotify_event) char puffer[4096];
        for (;;) {
            const ssize_t gelesen = ::read(m_fd, puffer, sizeof puffer);
            if (gelesen <= 0)
                return n;
            for (ssize_t ab = 0; ab < gelesen;) {
                const auto *e = reinterpret_cast<const inotify_event *>(puffer + ab);
                n += (e->mask & IN_OPEN) != 0;
                ab += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int m_fd;
};

class BildSpeicher : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString pfad(const QString &n) const { return dir.filePath(n); }
};

// Each way the program takes a picture reads its file through one open:
// the window's load and the finer preview it prepares on a second thread,
// the command line's check, and the print's check in the background.
TEST_F(BildSpeicher, ALoadOpensThePictureFileOnce)
{
    const QString gross = pfad("gross.jpg"); // 5600 x 4000: above what the window decodes in full
    const QString klein = pfad("klein.jpg");
    const QString png = pfad("klein.png");
    ASSERT_TRUE(TestJpegSchreiben(gross, TestMotiv(5600, 4000), TestJpegArt::Rgb, 1));
    ASSERT_TRUE(TestJpegSchreiben(klein, TestMotiv(600, 848), TestJpegArt::Rgb, 1));
    ASSERT_TRUE(TestMotiv(600, 848).save(png));

    struct Fall {
        const char *name;
        QString datei;
        std::function<void(TPoster &, const QString &)> laden;
        bool quelle; // the print may pass the file's data on
    };
    const auto fenster = [](TPoster &p, const QString &d) {
        p.Bildladen(d, nullptr);
        p.VorbereitungAbwarten();
    };
    const auto befehlszeile = [](TPoster &p, const QString &d) { p.Bildpruefen(d, nullptr); };
    const auto druck = [](TPoster &p, const QString &d) {
        p.Bildpruefen(d, nullptr, true);
        p.PruefungAbwarten(nullptr);
    };
    const Fall faelle[] = {
        {"window, large JPEG", gross, fenster, true},
        {"window, small JPEG", klein, fenster, true},
        {"window, PNG", png, fenster, true},
        {"command line, large JPEG", gross, befehlszeile, true},
        {"print check, large JPEG", gross, druck, true},
        {"print check, PNG", png, druck, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Oeffnungen oeffnungen(f.datei);
        ASSERT_TRUE(oeffnungen.Bereit()) << "no inotify watch";
        TPoster p(TPoster::TDruckerSpaeter{});
        f.laden(p, f.datei);
        EXPECT_EQ(oeffnungen.Neue(), 1);
        EXPECT_EQ(p.Bild().Quelle().has_value(), f.quelle);
    }

    // The window's large JPEG: DIN A0 lying sideways needs half of each
    // side, which the second thread decoded from the load's own handle.
    Oeffnungen oeffnungen(gross);
    ASSERT_TRUE(oeffnungen.Bereit());
    TPoster p(TPoster::TDruckerSpaeter{});
    p.Bildladen(gross, nullptr);
    ASSERT_EQ(p.Bild().Teiler(), 8);
    p.Aufteilen(6, true, nullptr);
    ASSERT_TRUE(p.aufgeteilt);
    EXPECT_EQ(p.Bild().Teiler(), 2);
    EXPECT_EQ(oeffnungen.Neue(), 1);
    EXPECT_EQ(p.Bild().Verkleinert(), DjpegDekodieren(gross, 2).convertToFormat(QImage::Format_RGB32));
}

// A check the print left running belongs to its picture: a new picture
// neither waits for its verdict nor inherits it.
TEST_F(BildSpeicher, ANewPictureForgetsTheCheckOfTheOneBefore)
{
    const QString gut = pfad("gut.jpg");
    ASSERT_TRUE(TestJpegSchreiben(gut, TestMotiv(600, 848), TestJpegArt::Rgb, 0));
    const QByteArray daten = DateiInhalt(gut);
    const QString halb = pfad("halb.jpg");
    {
        QFile f(halb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(daten.left(daten.size() / 2)), daten.size() / 2);
    }
    const QString unvollstaendig = QStringLiteral("Die Bilddatei ist unvollständig");

    // Alone, the check of the cut-off file fails, and its data never pass on.
    {
        TPoster p(TPoster::TDruckerSpaeter{});
        p.Bildpruefen(halb, nullptr, true);
        EXPECT_EQ(p.Bildgroesse(), QSize(600, 848)); // the header's word, until the check ends
        try {
            p.PruefungAbwarten(nullptr);
            ADD_FAILURE() << "checked";
        } catch (const EPosterError &e) {
            EXPECT_TRUE(e.message().startsWith(unvollstaendig)) << e.what();
        }
        EXPECT_FALSE(p.Bild().Quelle().has_value());
    }

    for (bool imHintergrund : {false, true}) {
        SCOPED_TRACE(imHintergrund);
        TPoster p(TPoster::TDruckerSpaeter{});
        p.Bildpruefen(halb, nullptr, true);
        p.Bildpruefen(gut, nullptr, imHintergrund);
        EXPECT_NO_THROW(p.PruefungAbwarten(nullptr));
        EXPECT_TRUE(p.Bild().Quelle().has_value());
        EXPECT_EQ(p.Dateiname(), gut);

        TPoster w(TPoster::TDruckerSpaeter{});
        w.Bildpruefen(halb, nullptr, true);
        w.Bildladen(gut, nullptr);
        EXPECT_NO_THROW(w.BildVollstaendigLaden(nullptr));
        EXPECT_EQ(w.Bild().Voll().size(), QSize(600, 848));
        EXPECT_TRUE(w.Bild().Quelle().has_value());
    }
}

} // namespace
