/*
 * Tests the link-like TVXLabel and the anchor-based TVxLinkLabel through their public state,
 * signals and synthetic input. UrlCatcher registers itself as the handler for http, https, mailto
 * and file, so any URL a label opens through QDesktopServices lands in its opened list instead of
 * reaching the desktop, and it unregisters on destruction. Enter and Leave deliver enter and leave
 * events straight to a widget, so hover reactions can be checked without a real mouse. Each case
 * builds its own label, and looped cases build a new catcher per pass.
 */
#include "vxlib/controls/VXLabel.h"
#include "vxlib/controls/VxLinkLabel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

// The colours the tests expect: navy for normal text, blue while hovered.
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

// Catches what the desktop would open, per scheme, for the life of the object.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher()
    {
        // QDesktopServices calls the handler's slot by the name given here, so open must stay a
        // slot taking a QUrl.
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        // Unregistering keeps the handlers from pointing at a destroyed catcher once a loop pass
        // ends.
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

void Enter(QWidget *w)
{
    // Local, scene and global positions are all (1, 1), a point inside the label.
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // sendEvent delivers at once, so a check right after sees the label's reaction.
    QCoreApplication::sendEvent(w, &e);
}

void Leave(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

TEST(VxLabel, DefaultsLookLikeALink)
{
    QWidget dlg;
    TVXLabel label(QStringLiteral("www.example.de"), &dlg);
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.TextColor(), kNavy);
    EXPECT_EQ(label.FontHover().color, kBlue);
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(label.Hover());
    EXPECT_TRUE(label.ParentFontFix());
    EXPECT_FALSE(label.CopyMenu());
    EXPECT_FALSE(label.CommandEnabled());
}

TEST(VxLabel, ClickOpensCommandOrCaptionOnlyWhenEnabled)
{
    // OnClick fires once in every case; only an enabled label opens anything, its command if one
    // is set, else its caption.
    const struct {
        bool enabled;
        const char *command;
        const char *opened; // nullptr: nothing opened
    } cases[] = {
        {true, "", "https://www.example.de/shop"},
        {true, "mailto:info@example.de", "mailto:info@example.de"},
        {false, "", nullptr},
        {false, "mailto:info@example.de", nullptr},
    };
    for (const auto &c : cases) {
        UrlCatcher catcher;
        TVXLabel label(QStringLiteral("https://www.example.de/shop"));
        label.resize(200, 20);
        label.SetCommandEnabled(c.enabled);
        label.SetCommand(QString::fromLatin1(c.command));
        QSignalSpy clicks(&label, &TVXLabel::OnClick);
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(clicks.count(), 1);
        if (c.opened) {
            ASSERT_EQ(catcher.opened.size(), 1) << c.command;
            EXPECT_EQ(catcher.opened.first(), QUrl(QString::fromLatin1(c.opened)));
        } else {
            EXPECT_TRUE(catcher.opened.isEmpty()) << c.command;
        }
    }
}

TEST(VxLabel, HoverSwapsFontOnlyWhenOnButAlwaysRaisesEvents)
{
    for (const bool hover : {true, false}) {
        TVXLabel label(QStringLiteral("Einstellungen"));
        label.SetHover(hover);
        QSignalSpy entered(&label, &TVXLabel::OnMouseEnter);
        QSignalSpy left(&label, &TVXLabel::OnMouseExit);
        Enter(&label);
        EXPECT_EQ(label.TextColor(), hover ? kBlue : kNavy) << hover;
        Leave(&label);
        EXPECT_EQ(label.TextColor(), kNavy) << hover;
        EXPECT_EQ(entered.count(), 1);
        EXPECT_EQ(left.count(), 1);
        // The signal's first argument is the label itself.
        ASSERT_EQ(entered.first().first().value<QObject *>(), &label);
    }
}

TEST(VxLabel, ParentFontFaceReachesLabelButNotItsColourOrUnderline)
{
    // Whether ParentFontFix is on or off, underline and navy are kept; with it on, the parent's
    // new face and size reach the label and both its normal and hover fonts.
    for (const bool fix : {true, false}) {
        QWidget dlg;
        dlg.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
        TVXLabel label(QStringLiteral("Proxy-Einstellungen"), &dlg);
        label.SetParentFontFix(fix);
        const QString before = label.font().family();
        dlg.setFont(QFont(QStringLiteral("Liberation Serif"), 14));
        if (fix) {
            EXPECT_EQ(label.font().family(), QStringLiteral("Liberation Serif"));
            EXPECT_EQ(label.font().pointSize(), 14);
            EXPECT_EQ(label.FontNormal().font.family(), QStringLiteral("Liberation Serif"));
            EXPECT_EQ(label.FontHover().font.pointSize(), 14);
        } else {
            EXPECT_EQ(label.font().family(), before);
        }
        EXPECT_TRUE(label.font().underline()) << fix;
        EXPECT_EQ(label.TextColor(), kNavy) << fix;
    }
}

TEST(VxLabel, CopyMenuPutsCaptionOnClipboardAndGoesAway)
{
    TVXLabel label(QStringLiteral("info@example.de"));
    label.SetCopyMenu(true);
    ASSERT_NE(label.PopupMenu(), nullptr);
    ASSERT_EQ(label.PopupMenu()->actions().size(), 1);
    QAction *copy = label.PopupMenu()->actions().first();
    EXPECT_EQ(copy->text(), QStringLiteral("Kopieren"));

    QGuiApplication::clipboard()->clear();
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("info@example.de"));

    label.SetCopyMenuCaption(QStringLiteral("E-Mail kopieren"));
    EXPECT_EQ(copy->text(), QStringLiteral("E-Mail kopieren"));
    // An empty caption brings the default Kopieren back.
    label.SetCopyMenuCaption(QString());
    EXPECT_EQ(copy->text(), QStringLiteral("Kopieren"));

    label.SetCopyMenu(false);
    // Turning the menu off removes it and returns the context menu policy to the default.
    EXPECT_EQ(label.PopupMenu(), nullptr);
    EXPECT_EQ(label.contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST(VxLinkLabel, CaptionLinksBecomeAnchorsWithTheirTargets)
{
    // An <a> without href takes its own text as target; an href keeps its query and '&' as given;
    // an upper-case <A> counts too; a stray tag is escaped, not linked.
    const struct {
        const char *caption;
        QStringList targets;
    } cases[] = {
        {"Mehr in der <a>Hilfe</a>.", {"Hilfe"}},
        {"<a href=\"https://example.de/a?b=1&c=2\">Seite</a> & <A>zwei</A>", {"https://example.de/a?b=1&c=2", "zwei"}},
        {"Kein Link <b>", {}},
    };
    for (const auto &c : cases) {
        QStringList targets;
        const QString html = TVxLinkLabel::CaptionToHtml(QString::fromUtf8(c.caption), &targets);
        EXPECT_EQ(targets, c.targets) << c.caption;
        EXPECT_EQ(html.count(QStringLiteral("<a href=")), c.targets.size()) << c.caption;
    }
    QStringList none;
    EXPECT_EQ(TVxLinkLabel::CaptionToHtml(QStringLiteral("Kein Link <b>"), &none), QStringLiteral("Kein Link &lt;b&gt;"));
}

TEST(VxLinkLabel, ActivatedLinkReportsItsTargetAndTakesTab)
{
    TVxLinkLabel label(QStringLiteral("Siehe <a>Hilfe</a> oder <a href=\"https://example.de\">Web</a>"));
    // The label takes focus by Tab and paints no background of its own.
    EXPECT_EQ(label.focusPolicy(), Qt::TabFocus);
    EXPECT_FALSE(label.autoFillBackground());
    QSignalSpy links(&label, &TVxLinkLabel::OnLinkClick);
    // '#n' selects the n-th link counting from 0: '#1' is the web link, '#0' is Hilfe, and '#7'
    // matches no link and emits nothing.
    emit label.linkActivated(QStringLiteral("#1"));
    emit label.linkActivated(QStringLiteral("#0"));
    emit label.linkActivated(QStringLiteral("#7"));
    ASSERT_EQ(links.count(), 2);
    EXPECT_EQ(links.at(0).at(1).toString(), QStringLiteral("https://example.de"));
    EXPECT_EQ(links.at(1).at(1).toString(), QStringLiteral("Hilfe"));
}

// The keyboard opens a link as a click does: Enter and Space, once each.
TEST(VxLinkLabel, EnterAndSpaceActAsAClick)
{
    TVxLinkLabel label(QStringLiteral("<a>Hilfe - Was kann ich hier einstellen?</a>"));
    QSignalSpy clicks(&label, &TVxLinkLabel::OnClick);
    QSignalSpy links(&label, &TVxLinkLabel::OnLinkClick);
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Enter is the keypad key, so it carries KeypadModifier.
        QKeyEvent press(QEvent::KeyPress, k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(&label, &press);
        EXPECT_TRUE(press.isAccepted()) << k;
    }
    EXPECT_EQ(clicks.count(), 3);
    ASSERT_EQ(links.count(), 3);
    // The only link has no href, so its target is its own text.
    EXPECT_EQ(links.at(2).at(1).toString(), QStringLiteral("Hilfe - Was kann ich hier einstellen?"));
    // Other keys and Alt+Enter are none of its business.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &other);
    QKeyEvent altEnter(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
    QCoreApplication::sendEvent(&label, &altEnter);
    EXPECT_EQ(clicks.count(), 3);
}

} // namespace

#include "LabelsTest.moc"
