// The HTML label: the error badge's colours, sizing to the content, fonts,
// transparency, link clicks, and text that names local files.
#include "vxlib/controls/VxHTMLLabel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Uses the colour names clWhite and clRed rather than HTML colours; the first test expects them
// turned into #ffffff and #ff0000.
const char *badge = "<FONT color=\"clWhite\" bgcolor=\"clRed\"><b> Fehler </b></font> Text";

QImage grab(QWidget &w)
{
    // Converting to RGB32 makes pixel() return opaque 0xffRRGGBB values, which compare equal to
    // qRgb() constants.
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int countColour(const QImage &img, QRgb colour)
{
    // Counts exact matches only, so anti-aliased edge pixels of the letters add nothing.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == colour) ++n;
    return n;
}

} // namespace

TEST(HtmlLabel, FontColoursByNameAndBackground)
{
    const QString rich = VxHtmlToRichText(badge);
    EXPECT_TRUE(rich.contains("color:#ffffff;")) << rich.toStdString();
    EXPECT_TRUE(rich.contains("background-color:#ff0000;")) << rich.toStdString();
    // The colour attribute moves into a style attribute with its value as written, while face
    // stays an attribute.
    EXPECT_EQ(VxHtmlToRichText("<font face=\"Arial\" color=red>x</font>"),
              "<font face=\"Arial\" style=\"color:red;\">x</font>");
    EXPECT_EQ(VxHtmlToRichText("<b>ohne</b>"), "<b>ohne</b>");

    // Drawn: white letters on a red field.
    QWidget parent;
    TVxHtmlLabel label(&parent);
    label.resize(200, 40);
    label.SetText(badge);
    const QImage img = grab(label);
    // The red field covers many pixels; the threshold of 5 for white only needs some letter
    // strokes drawn in pure white.
    EXPECT_GT(countColour(img, qRgb(255, 0, 0)), 50);
    EXPECT_GT(countColour(img, qRgb(255, 255, 255)), 5);
}

TEST(HtmlLabel, HeightFollowsTheContent)
{
    QWidget parent;
    parent.resize(400, 300);
    TVxHtmlLabel label(&parent);
    parent.show();
    label.SetMarginHeight(6);
    label.setGeometry(0, 0, 300, 77);
    // From here the height is derived from the document, so the 77 just set does not survive.
    label.SetAutoSize(azHeight);
    label.SetText("<p>eins</p>");
    const int one = label.height();
    label.SetText("<p>eins</p><p>zwei</p><p>drei</p>");
    const int three = label.height();
    // one - 6 is one paragraph's content height without the margin; three paragraphs must take
    // more than twice that.
    EXPECT_GT(three, 2 * (one - 6));
    // The height is the document height rounded up plus the margin once, e.g. 51.2 becomes 52 + 6
    // = 58.
    EXPECT_EQ(three, qCeil(label.Document().size().height()) + 6);

    label.SetText("<p>Ein langer Absatz, der in einem schmalen Feld auf mehrere Zeilen umbrechen muss.</p>");
    const int wide = label.height();
    // Only the width changes here; the height grows because the narrower width makes the paragraph
    // wrap onto more lines.
    label.resize(80, label.height());
    EXPECT_GT(label.height(), wide);

    // An empty text leaves the height as it was.
    const int before = label.height();
    label.SetText("");
    EXPECT_EQ(label.height(), before);

    // The same text again is not loaded again.
    label.SetText("<p>gleich</p>");
    // QTextDocument::revision() rises with each content change, so an equal value shows the second
    // SetText did not load the text again.
    const int revision = label.Document().revision();
    label.SetText("<p>gleich</p>");
    EXPECT_EQ(label.Document().revision(), revision);
}

TEST(HtmlLabel, WidthFollowsTheLongestLine)
{
    QWidget parent;
    TVxHtmlLabel label(&parent);
    label.SetMarginWidth(10);
    label.resize(40, 30);
    label.SetAutoSize(azWidth);
    label.SetText("kurz<br>eine deutlich längere Zeile");
    const int width = label.width();
    label.SetText("kurz");
    // With azWidth the widest line decides the width, so dropping the long second line makes the
    // label narrower.
    EXPECT_LT(label.width(), width);
    EXPECT_GT(width, 100);
}

TEST(HtmlLabel, FontAndTransparency)
{
    QWidget parent;
    QPalette grey = parent.palette();
    grey.setColor(QPalette::Window, QColor(200, 200, 200));
    parent.setPalette(grey);
    parent.setAutoFillBackground(true);
    parent.resize(200, 60);
    TVxHtmlLabel label(&parent);
    label.setGeometry(0, 0, 200, 60);
    label.SetText("<p>Text</p>");

    QFont f(QStringLiteral("Liberation Serif"), 15);
    label.setFont(f);
    EXPECT_EQ(label.Document().defaultFont().family(), "Liberation Serif");
    EXPECT_EQ(label.Document().defaultFont().pointSize(), 15);

    // Transparent: the parent's grey shows; otherwise the document's background.
    label.SetDefBackground(Qt::white);
    const QImage seeThrough = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // (190, 50) lies inside the label's 200×60 area but away from the short text, so it shows only
    // background.
    EXPECT_EQ(seeThrough.pixel(190, 50), qRgb(200, 200, 200));
    label.SetTransparent(false);
    const QImage filled = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(filled.pixel(190, 50), qRgb(255, 255, 255));
}

TEST(HtmlLabel, LinkClicksAreReported)
{
    QWidget parent;
    TVxHtmlLabel label(&parent);
    label.setGeometry(0, 0, 300, 60);
    label.SetText("vorher <a href=\"https://example.test/shop\">Shop</a>");
    parent.show();
    QStringList clicked;
    QObject::connect(&label, &TVxHtmlLabel::OnHotSpotClick,
                     [&](QObject *sender, const QString &target, bool &handled) {
                         EXPECT_EQ(sender, &label);
                         clicked << target;
                         handled = true;
                     });
    QPoint onLink;
    // Scans along y = 10 for the first x that LinkAt reports as a link, then steps 3 pixels
    // further so the click lands inside the anchor rather than on its edge.
    for (int x = 0; x < 300 && onLink.isNull(); ++x)
        if (!label.LinkAt(QPoint(x, 10)).isEmpty()) onLink = QPoint(x + 3, 10);
    ASSERT_FALSE(onLink.isNull());
    QTest::mouseClick(&label, Qt::LeftButton, {}, onLink);
    // (2, 10) is on the plain word before the link, so it must add nothing to clicked.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, 10));   // plain text
    EXPECT_EQ(clicked, QStringList({"https://example.test/shop"}));
}

TEST(HtmlLabel, LoadsNoFilesDevicesOrAddressesOnlyProgramResources)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A large red picture and a style sheet that would turn the text red.
    QImage red(300, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = dir.filePath("rot.png");
    ASSERT_TRUE(red.save(picture));
    QFile css(dir.filePath("rot.css"));
    ASSERT_TRUE(css.open(QIODevice::WriteOnly));
    css.write("p { color: #ff0000; background-color: #ff0000; }");
    css.close();
    const QString fileUrl = QUrl::fromLocalFile(picture).toString();

    QWidget parent;
    parent.resize(400, 400);
    TVxHtmlLabel label(&parent);
    label.setGeometry(0, 0, 400, 30);
    label.SetAutoSize(azHeight);
    parent.show();
    const QString html = "<link rel=\"stylesheet\" href=\"" + css.fileName() + "\"><p>Text</p>"
                         "<img src=\"" + fileUrl + "\"><img src=\"" + picture + "\">"
                         "<p style=\"background-image: url(" + picture + ")\">x</p>"
                         "<table background=\"" + picture + "\"><tr><td>y</td></tr></table>";
    label.SetText(html);
    const QImage shown = grab(label);
    // Nothing of the picture or the style sheet reached the label.
    ASSERT_LT(label.height(), 200);
    ASSERT_EQ(countColour(shown, qRgb(255, 0, 0)), 0);
    // Neither the file URL, the plain path nor the style sheet may turn up among the document's
    // image resources.
    for (const QString &name : {fileUrl, picture, css.fileName()})
        EXPECT_FALSE(label.Document().resource(QTextDocument::ImageResource, QUrl(name)).isValid()) << name.toStdString();

    // A FIFO is never opened: its writer never sees a reader. A device is
    // never read (/dev/zero would fill the memory).
    const QByteArray fifo = QFile::encodeName(dir.filePath("fifo"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // The writer knocks until it is told to stop; a label that opened the
    // FIFO would be let through (and the test would fail, not hang).
    std::atomic<bool> readerCame{false}, stop{false};
    std::thread writer([&] {
        while (!stop) {
            // A write-only open with O_NONBLOCK on a FIFO fails while nothing has it open for
            // reading, so a valid descriptor means a reader has it open.
            const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                readerCame = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    label.SetText("<img src=\"" + QString::fromLocal8Bit(fifo) + "\"><img src=\"file://" + QString::fromLocal8Bit(fifo)
                  + "\"><img src=\"/dev/zero\"><img src=\"file:///dev/zero\"><p>Ende</p>");
    // Grabbing renders the label, so loading caused by layout or painting gets its chance before
    // the wait.
    grab(label);
    QTest::qWait(200);
    stop = true;
    // Joined before the check so readerCame is final and the thread no longer uses the locals it
    // captured by reference.
    writer.join();
    EXPECT_FALSE(readerCame);

    // The program's own pictures still show.
    const QUrl own("qrc:/qt-project.org/styles/commonstyle/images/standardbutton-apply-32.png");
    // The resource must exist under ':' plus its path, so the load check at the end tests the
    // filter rather than a missing file.
    ASSERT_TRUE(QFile::exists(":" + own.path()));
    EXPECT_TRUE(IsProgramResource(own));
    // IsProgramResource accepts the qrc: URL and the same resource written as a ':' path, but
    // neither a local file URL nor an https address.
    EXPECT_TRUE(IsProgramResource(QUrl(":" + own.path())));
    EXPECT_FALSE(IsProgramResource(QUrl(fileUrl)));
    EXPECT_FALSE(IsProgramResource(QUrl("https://example.test/bild.png")));
    label.SetText("<img src=\"" + own.toString() + "\">");
    EXPECT_TRUE(label.Document().resource(QTextDocument::ImageResource, own).isValid());
}

TEST(HtmlLabel, LooseListItemsShowWithBulletsAndIndent)
{
    // Loose items after text are wrapped in one list; text between items splits them into separate
    // lists, items without closing tags stay as written and the list closes at the end; an
    // existing list and text without items pass unchanged.
    const struct {
        const char *html;
        const char *wrapped;
    } cases[] = {
        {"a<li>eins</li><li>zwei</li>", "a<ul><li>eins</li><li>zwei</li></ul>"},
        {"x<li>eins</li><br><b>Neu</b><br><li>n1<br><br><li>n2",
         "x<ul><li>eins</li></ul><br><b>Neu</b><br><ul><li>n1<br><br><li>n2</ul>"},
        {"<ul><li>schon</li></ul>", "<ul><li>schon</li></ul>"},
        {"ohne Liste", "ohne Liste"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WrapLooseListItems(c.html), c.wrapped) << c.html;

    // Laid out: a bulleted list whose text stands right of the bullets.
    QWidget parent;
    TVxHtmlLabel label(&parent);
    label.setGeometry(0, 0, 300, 100);
    label.SetText("oder:<br><br><li>Sie können die neue Version ohne weitere Kosten nutzen.</li><li>Was ist neu</li>");
    int items = 0;
    for (QTextBlock b = label.Document().begin(); b.isValid(); b = b.next()) {
        if (!b.textList())
            continue;
        ++items;
        EXPECT_EQ(b.textList()->format().style(), QTextListFormat::ListDisc);
        EXPECT_GE(b.textList()->format().indent(), 1);
        ASSERT_GT(b.layout()->lineCount(), 0);
        // A first line starting right of x = 10 shows the indent puts the item text past its
        // bullet.
        EXPECT_GT(b.layout()->lineAt(0).position().x(), 10.0) << b.text().toStdString();
    }
    // Only the two items form list blocks; the text before them belongs to no list.
    EXPECT_EQ(items, 2);
}
