// The HTML label: the error badge's colours, sizing to the content, fonts,
// transparency and link clicks.
#include "vxlib/controls/VxHTMLLabel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTextDocument>

namespace {

const char *badge = "<FONT color=\"clWhite\" bgcolor=\"clRed\"><b> Fehler </b></font> Text";

QImage grab(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int countColour(const QImage &img, QRgb colour)
{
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
    EXPECT_EQ(VxHtmlToRichText("<font face=\"Arial\" color=red>x</font>"),
              "<font face=\"Arial\" style=\"color:red;\">x</font>");
    EXPECT_EQ(VxHtmlToRichText("<b>ohne</b>"), "<b>ohne</b>");

    // Drawn: white letters on a red field.
    QWidget parent;
    TVxHtmlLabel label(&parent);
    label.resize(200, 40);
    label.SetText(badge);
    const QImage img = grab(label);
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
    label.SetAutoSize(azHeight);
    label.SetText("<p>eins</p>");
    const int one = label.height();
    label.SetText("<p>eins</p><p>zwei</p><p>drei</p>");
    const int three = label.height();
    EXPECT_GT(three, 2 * (one - 6));
    EXPECT_EQ(three, qCeil(label.Document().size().height()) + 6);

    label.SetText("<p>Ein langer Absatz, der in einem schmalen Feld auf mehrere Zeilen umbrechen muss.</p>");
    const int wide = label.height();
    label.resize(80, label.height());
    EXPECT_GT(label.height(), wide);

    // An empty text leaves the height as it was.
    const int before = label.height();
    label.SetText("");
    EXPECT_EQ(label.height(), before);

    // The same text again is not loaded again.
    label.SetText("<p>gleich</p>");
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
    for (int x = 0; x < 300 && onLink.isNull(); ++x)
        if (!label.LinkAt(QPoint(x, 10)).isEmpty()) onLink = QPoint(x + 3, 10);
    ASSERT_FALSE(onLink.isNull());
    QTest::mouseClick(&label, Qt::LeftButton, {}, onLink);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, 10));   // plain text
    EXPECT_EQ(clicked, QStringList({"https://example.test/shop"}));
}
