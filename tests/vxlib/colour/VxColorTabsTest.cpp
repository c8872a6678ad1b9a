/*
 * Tests a tab strip (TVxColorTabs) that replaces the hidden tab bar of a QTabWidget. The tests
 * load pages from the tab widget, drive the strip through setters, clicks and keys, and inspect
 * grabbed pixels. The fixture puts the strip above a five-sheet tab widget and connects the
 * strip's OnChange signal to the tab widget's current index, so a selection made in the strip
 * reaches the sheets only through that connection. The pixel checks take positions from each
 * page's Area() after grabbing. They assume a band of font height plus 10, with 5 pixels above it
 * and 6 below.
 */
#include "vxlib/colour/VxColorTabs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// qc turns a TColor into the QColor that grabbed pixels are compared against; pixel wraps
// QImage::pixel so both sides of each comparison are QColor.
QColor qc(TColor c) { return TColorToQColor(c); }
QColor pixel(const QImage &img, int x, int y) { return QColor(img.pixel(x, y)); }

// The wizard's arrangement: a strip over a tab widget with a hidden tab bar.
class ColorTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixed width of 631 gives a known strip width, which the picture test uses to compute
        // ImgLeft.
        window.resize(631, 200);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // The strip is white and its captions are white, so the active tab's white caption is told
        // apart from its shade, and an inactive area shows white.
        tabs = new TVxColorTabs(&window);
        tabs->SetColor(clWhite);
        // A 10-point font fixes QFontMetrics height, which bandHeight() uses for every expected
        // height.
        QFont f = tabs->font();
        f.setPointSize(10);
        tabs->setFont(f);
        tabs->SetFontColor(clWhite);
        tabs->SetPictureLeftMargin(9);
        tabs->SetTabColors(ctcBlue);
        pc = new QTabWidget(&window);
        // With the QTabWidget's own tab bar hidden, the strip is the only visible row of tabs.
        pc->tabBar()->hide();
        const char *captions[] = {"Datei auswählen", "Format festlegen", "Seiten auswählen",
                                  "Drucker und Ränder", "Passbilder"};
        // The object names become page IDs on LoadFromPageControl; the first test finds "tsPrint"
        // as the ID of page 3.
        const char *names[] = {"tsChoseFile", "tsPageFormat", "tsPagesToPrint", "tsPrint", "tsPassImages"};
        for (int i = 0; i < 5; ++i) {
            auto *sheet = new QLabel(QString::number(i));
            sheet->setObjectName(names[i]);
            pc->addTab(sheet, QString::fromUtf8(captions[i]));
        }
        layout->addWidget(tabs);
        layout->addWidget(pc, 1);
        // OnChange carries the strip; the lambda turns its active page into a sheet index of pc.
        // Every check of pc->currentIndex() depends on this connection.
        QObject::connect(tabs, &TVxColorTabs::OnChange, pc,
                         [this](TVxColorTabs *s) { pc->setCurrentIndex(s->ActivePageIndexFromPageControl()); });
        // The window is shown and events are processed so the layout has sized the strip before
        // any test grabs it or clicks it.
        window.show();
        QCoreApplication::processEvents();
    }

    // ShowTabs of the wizard: pages 0..3 with tabs, the passport page without.
    void showWizardTabs()
    {
        // Sheets 0 to 3 keep a tab and sheet 4 does not. LoadFromPageControl copies this into each
        // page's Visible flag.
        for (int i = 0; i < 5; ++i)
            SetSheetTabVisible(pc, i, i < 4);
        tabs->Pages().LoadFromPageControl(pc);
    }

    // The first grab may change the strip's height; the second shows it.
    QImage paint()
    {
        // The first grab may change the strip's height. Processing events lets the layout apply
        // that change, and the second grab then has the final size.
        tabs->grab();
        QCoreApplication::processEvents();
        return tabs->grab().toImage();
    }

    // The band height is the font's line height plus 10. With a line height of 16 it is 26, and
    // the whole strip is 5 + 26 + 6 = 37.
    int bandHeight() const { return QFontMetrics(tabs->font()).height() + 10; }

    // The layout, the strip and pc are children of window, so they are destroyed with the fixture.
    QWidget window;
    TVxColorTabs *tabs = nullptr;
    QTabWidget *pc = nullptr;
};

} // namespace

TEST_F(ColorTabsTest, LoadFromPageControlCopiesSheetsAndKeepsTheShownPage)
{
    // Sheet 2 is selected before the load, so the test can see that the load keeps the sheet that
    // was shown.
    pc->setCurrentIndex(2);
    // The spy must stay at zero: the load may not change pc's page, not even for a moment.
    QSignalSpy pageChanges(pc, &QTabWidget::currentChanged);
    showWizardTabs();

    TVxColorPages &pages = tabs->Pages();
    ASSERT_EQ(pages.Count(), 5);
    EXPECT_EQ(pages[1]->Caption(), "Format festlegen");
    EXPECT_EQ(pages[3]->ID, "tsPrint");
    EXPECT_EQ(pages[4]->SourceIndex(), 4);
    EXPECT_EQ(pages[2]->Parent(), tabs);
    EXPECT_EQ(pages[0]->ImageIndex(), -1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pages[i]->Visible, i < 4) << i;
        EXPECT_FALSE(pc->isTabVisible(i)) << i; // the strip stands for the tabs now
    }
    EXPECT_EQ(pc->currentIndex(), 2);
    EXPECT_EQ(pc->currentWidget(), pc->widget(2));
    EXPECT_EQ(pageChanges.count(), 0);

    // The ID lookup ignores case, so "TSPRINT" finds "tsPrint". A miss gives -1 from IndexOfID and
    // nullptr from IndexOfIDPage.
    EXPECT_EQ(pages.IndexOfID("TSPRINT"), 3);
    EXPECT_EQ(pages.IndexOfIDPage("tsPassImages"), pages[4]);
    EXPECT_EQ(pages.IndexOfID("nichts"), -1);
    EXPECT_EQ(pages.IndexOfIDPage("nichts"), nullptr);
    // IndexOfSourceIndex maps a sheet index of pc to a position in the list; 9 is no sheet and
    // gives -1.
    EXPECT_EQ(pages.IndexOfSourceIndex(3), 3);
    EXPECT_EQ(pages.IndexOfSourceIndex(9), -1);
}

TEST_F(ColorTabsTest, BlueShadesCycleOverNonMenuPagesAndSpareCustomColours)
{
    TVxColorPages &pages = tabs->Pages();
    // The flags below are set while ctcFromPages is in force; switching to ctcBlue at the end
    // assigns the shades with those flags already set.
    tabs->SetTabColors(ctcFromPages);
    for (int i = 0; i < 7; ++i)
        pages.Add(QString("P%1").arg(i));
    pages[1]->Visible = false;      // invisible pages take a shade too
    pages[2]->IsMenu = true;        // menu pages do not
    pages[3]->SetColor(clRed);
    pages[3]->SetCustomColor(true); // keeps its colour, still uses up a shade
    tabs->SetTabColors(ctcBlue);

    // The non-menu pages 0, 1, 3, 4, 5 and 6 take shades 0, 1, 2, 3, 4 and 0. The shades repeat
    // after five, and page 3 uses up shade 2 while keeping red.
    EXPECT_EQ(pages[0]->Color(), BlueTabColors[0]);
    EXPECT_EQ(pages[1]->Color(), BlueTabColors[1]);
    // A menu page takes no shade, so its colour stays 0.
    EXPECT_EQ(pages[2]->Color(), TColor(0));
    EXPECT_EQ(pages[3]->Color(), clRed);
    EXPECT_EQ(pages[4]->Color(), BlueTabColors[3]);
    EXPECT_EQ(pages[5]->Color(), BlueTabColors[4]);
    EXPECT_EQ(pages[6]->Color(), BlueTabColors[0]);

    tabs->SetTabColors(ctcTarkon); // overwrites custom colours
    // Under ctcTarkon page 3 takes the third non-menu shade, index 2, and page 6 takes index 5
    // with no wrap.
    EXPECT_EQ(pages[3]->Color(), TarkonTabColors[2]);
    EXPECT_EQ(pages[6]->Color(), TarkonTabColors[5]);
}

TEST_F(ColorTabsTest, OrdinalsSkipMenuPages)
{
    TVxColorPages &pages = tabs->Pages();
    for (int i = 0; i < 5; ++i)
        pages.Add(QString("P%1").arg(i));
    pages[0]->IsMenu = true;
    pages[3]->IsMenu = true;
    // list: M A B M C
    const int ordinalOf[] = {-1, 0, 1, 1, 2};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(tabs->PageOrdinal(p), ordinalOf[p]) << p;
    // PageListIndex goes the other way: ordinal 0 maps to list index 1, ordinal 1 to 2 and ordinal
    // 2 to 4.
    const int listOf[] = {1, 2, 4, 5};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(tabs->PageListIndex(k), listOf[k]) << k;
}

TEST_F(ColorTabsTest, ActivePageIndexFiresOnChangeOnlyForRealChanges)
{
    showWizardTabs();
    QSignalSpy changes(tabs, &TVxColorTabs::OnChange);
    // One signal, carrying the strip itself; through the fixture's connection pc moves to sheet 2.
    tabs->SetActivePageIndex(2);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<TVxColorTabs *>(), tabs);
    EXPECT_EQ(pc->currentIndex(), 2);

    // Setting the same index, or an index outside 0..4, leaves the active page at 2 and emits
    // nothing.
    tabs->SetActivePageIndex(2);  // same
    tabs->SetActivePageIndex(5);  // outside the list
    tabs->SetActivePageIndex(-3); // outside the list
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(tabs->ActivePageIndex(), 2);

    // Clearing with -1 emits nothing. With no active page, the active colour falls back to the
    // strip's own colour, which is white from SetUp.
    tabs->SetActivePageIndex(-1); // clears silently
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(tabs->ActivePageIndexFromPageControl(), -1);
    EXPECT_EQ(tabs->GetActivePageColor(), clWhite);

    // This setter takes a sheet index of pc. Sheet 3 exists, so the page becomes active and the
    // signal fires.
    tabs->SetActivePageIndexFromPageControl(3);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(tabs->ActivePageIndexFromPageControl(), 3);
    tabs->SetActivePageIndexFromPageControl(42); // no such sheet: cleared, no event
    EXPECT_EQ(tabs->ActivePageIndex(), -1);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ColorTabsTest, ReloadWithFewerPagesLeavesNoDanglingActiveIndex)
{
    showWizardTabs();
    // Page 4 is active before the reload. The tab widget loaded next has a single sheet, so that
    // page no longer exists.
    tabs->SetActivePageIndex(4);
    auto *small = new QTabWidget(&window);
    small->addTab(new QLabel("x"), "Eins");
    tabs->Pages().LoadFromPageControl(small);
    // After the reload no active page remains, and the colour falls back to the strip's colour.
    EXPECT_EQ(tabs->ActivePageIndexFromPageControl(), -1);
    EXPECT_EQ(tabs->GetActivePageColor(), clWhite);
    paint(); // must not touch a missing page
}

TEST_F(ColorTabsTest, ActiveTabRisesAndColoursTheBottomLine)
{
    showWizardTabs();
    tabs->SetActivePageIndex(1);
    const QImage img = paint();
    const int H = bandHeight();
    // The strip's height is 5 for the rise, H for the band and 6 for the bottom line.
    ASSERT_EQ(tabs->height(), 5 + H + 6);
    ASSERT_EQ(img.height(), tabs->height());

    const QRect a0 = tabs->Pages()[0]->Area();
    const QRect a1 = tabs->Pages()[1]->Area();
    // Inactive tabs start 5 pixels down, the active tab starts at the top, and neighbouring tabs
    // touch with no gap.
    EXPECT_EQ(a0.top(), 5);
    EXPECT_EQ(a1.top(), 0);
    EXPECT_EQ(a1.left(), a0.right() + 1);
    // Above an inactive tab the strip's colour, the active one reaches the top.
    EXPECT_EQ(pixel(img, a0.left() + 2, 1), qc(clWhite));
    EXPECT_EQ(pixel(img, a1.left() + 2, 1), qc(BlueTabColors[1]));
    EXPECT_EQ(pixel(img, a0.left() + 2, 5 + H - 1), qc(BlueTabColors[0]));
    // The line under the tabs, over the whole width, in the active colour.
    EXPECT_EQ(pixel(img, 0, 5 + H + 3), qc(BlueTabColors[1]));
    EXPECT_EQ(pixel(img, img.width() - 1, 5 + H + 3), qc(BlueTabColors[1]));
    // Right of the last visible tab: background; the hidden page has no area.
    const QRect a3 = tabs->Pages()[3]->Area();
    // Three pixels right of the last visible tab is background. The hidden page 4 gets an empty
    // area rather than a slot.
    EXPECT_EQ(pixel(img, a3.right() + 3, 5 + H / 2), qc(clWhite));
    EXPECT_TRUE(tabs->Pages()[4]->Area().isEmpty());
    // The active caption is written in bold, white.
    bool whiteText = false;
    // The scan starts 10 pixels into the active tab and stays 3 rows inside the band, searching
    // for any white caption pixel.
    for (int x = a1.left() + 10; x < a1.right() && !whiteText; ++x)
        for (int y = 3; y < 5 + H - 3; ++y)
            if (pixel(img, x, y) == QColor(Qt::white))
                whiteText = true;
    EXPECT_TRUE(whiteText);

    // The image is saved only when the environment variable is set, to the path it names.
    if (qEnvironmentVariableIsSet("TAFELIX_SAVE_PNG"))
        img.save(qEnvironmentVariable("TAFELIX_SAVE_PNG"));
}

TEST_F(ColorTabsTest, EmptyStripPaintsOnlyItsOwnColour)
{
    // Red is used because it is none of the shades, so any drawn tab would change a sampled pixel.
    tabs->SetColor(clRed); // not one of the shades
    const QImage img = paint();
    EXPECT_EQ(tabs->height(), 5 + bandHeight() + 6);
    // The samples take every third row and every seventh column of the whole grab.
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 7)
            ASSERT_EQ(pixel(img, x, y), qc(clRed)) << x << "," << y;
}

TEST_F(ColorTabsTest, TabWidths)
{
    TVxColorPages &pages = tabs->Pages();
    pages.Add("A");
    pages.Add("Eine recht lange Beschriftung");
    pages.Add("Mittel");
    paint();
    // A one-letter caption is widened to the minimum of 60.
    EXPECT_EQ(pages[0]->Area().width(), 60); // at least 50 + 10
    // A longer caption is measured with the bold font, and the tab is that width plus 20.
    const int boldWide =
        QFontMetrics([&] { QFont f = tabs->font(); f.setBold(true); return f; }())
            .horizontalAdvance("Eine recht lange Beschriftung");
    EXPECT_EQ(pages[1]->Area().width(), boldWide + 20);

    // With same-size tabs, CaptionWidth becomes the widest bold caption, and every tab, even "A",
    // is that width plus 20.
    tabs->SetSameSizeTabs(true);
    paint();
    EXPECT_EQ(tabs->CaptionWidth, boldWide);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pages[i]->Area().width(), boldWide + 20) << i;
}

TEST_F(ColorTabsTest, PlaceholdersForMissingTableColours)
{
    TVxColorPages &pages = tabs->Pages();
    for (int i = 0; i < 3; ++i)
        pages.Add(QString("P%1").arg(i));
    // There are three pages, so TarkonTabColors 0 to 2 go to tabs, and placeholders are drawn for
    // the colours from index 3 on.
    tabs->SetTabColors(ctcTarkon);
    tabs->SetShowEmtpyTabsForMissingColors(true);
    const QImage img = paint();
    const int x0 = pages[2]->Area().right() + 1;
    const int y = 5 + bandHeight() / 2;
    // Each placeholder is 6 pixels wide, so both edges are checked. For k = 2, x0 + 12 to x0 + 17
    // must show TarkonTabColors[5]. At x0 + 36 the strip's colour proves that exactly six
    // placeholders follow.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(pixel(img, x0 + 6 * k, y), qc(TarkonTabColors[3 + k])) << k;
        EXPECT_EQ(pixel(img, x0 + 6 * k + 5, y), qc(TarkonTabColors[3 + k])) << k;
    }
    EXPECT_EQ(pixel(img, x0 + 36, y), qc(tabs->Color()));
}

TEST_F(ColorTabsTest, BadgeWidensTheTabAndShowsYellow)
{
    TVxColorPages &pages = tabs->Pages();
    pages.Add("Neu");
    pages.Add("Neu");
    // The two pages have the same caption, so the extra width and the yellow pixels can come only
    // from the badge.
    pages[1]->SetBadge("3");
    const QImage img = paint();
    EXPECT_GT(pages[1]->Area().width(), pages[0]->Area().width());
    int yellow = 0;
    const QRect a = pages[1]->Area();
    for (int x = a.left(); x <= a.right(); ++x)
        for (int y = a.top(); y <= a.bottom(); ++y)
            if (pixel(img, x, y) == qc(clYellow))
                ++yellow;
    // More than 20 yellow pixels anywhere within the badged tab's area count as a drawn badge.
    EXPECT_GT(yellow, 20);
}

TEST_F(ColorTabsTest, ClicksSelectVisibleTabsOnly)
{
    showWizardTabs();
    tabs->SetActivePageIndex(0);
    paint();
    QSignalSpy changes(tabs, &TVxColorTabs::OnChange);

    // Clicking the centre of page 2's area activates it. pc follows, the strip takes focus and
    // records that the focus came from the mouse.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->Pages()[2]->Area().center());
    EXPECT_EQ(tabs->ActivePageIndex(), 2);
    EXPECT_EQ(pc->currentIndex(), 2);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(tabs->hasFocus());
    EXPECT_TRUE(tabs->FocusedByMouse);

    // Where the hidden passport tab would be there is only background.
    const QRect last = tabs->Pages()[3]->Area();
    // Twenty pixels right of the last visible tab is where the hidden page's slot would be; a
    // click there changes nothing.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(last.right() + 20, last.center().y()));
    EXPECT_EQ(tabs->ActivePageIndex(), 2);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ColorTabsTest, MenuTabRaisesItsEventAndNeverBecomesActive)
{
    TVxColorPages &pages = tabs->Pages();
    pages.Add("Seite");
    TVxColorPage *menuPage = pages.Add("Menü");
    menuPage->IsMenu = true;
    QMenu menu;
    menu.addAction("Eintrag");
    menuPage->SetPopupMenu(&menu);
    tabs->SetActivePageIndex(0);
    const QImage img = paint();
    // A menu tab is painted in MenuColor(), not in a shade.
    EXPECT_EQ(pixel(img, menuPage->Area().left() + 2, menuPage->Area().center().y()), qc(tabs->MenuColor()));

    QSignalSpy menuClicks(tabs, &TVxColorTabs::OnMenuClick);
    QSignalSpy changes(tabs, &TVxColorTabs::OnChange);
    // Clicking a menu tab emits OnMenuClick with the page as second argument and opens its popup
    // menu. The active page stays 0 and OnChange does not fire.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, menuPage->Area().center());
    ASSERT_EQ(menuClicks.count(), 1);
    EXPECT_EQ(menuClicks.at(0).at(1).value<TVxColorPage *>(), menuPage);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(tabs->ActivePageIndex(), 0);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

TEST_F(ColorTabsTest, ArrowKeysMoveBetweenVisibleNeighbours)
{
    showWizardTabs();
    tabs->SetActivePageIndex(0);
    tabs->setFocus(Qt::TabFocusReason);
    QSignalSpy changes(tabs, &TVxColorTabs::OnChange);

    // Left on the first page has no neighbour, so nothing changes.
    QTest::keyClick(tabs, Qt::Key_Left); // before the first: nothing
    EXPECT_EQ(tabs->ActivePageIndex(), 0);
    // Right moves to 1, 2 and 3. The fourth press stays on 3 because page 4 is hidden, so only
    // three changes are signalled.
    for (int expected : {1, 2, 3, 3}) { // the hidden passport page stops the move
        QTest::keyClick(tabs, Qt::Key_Right);
        EXPECT_EQ(tabs->ActivePageIndex(), expected);
    }
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(pc->currentIndex(), 3);
    QTest::keyClick(tabs, Qt::Key_Left);
    EXPECT_EQ(tabs->ActivePageIndex(), 2);
    EXPECT_TRUE(tabs->hasFocus());
}

TEST_F(ColorTabsTest, WithoutPictureOnlyTheFirstTabIsReachable)
{
    // HideTabs of the wizard: only page 0 keeps its tab.
    for (int i = 0; i < 5; ++i)
        SetSheetTabVisible(pc, i, i == 0);
    tabs->Pages().LoadFromPageControl(pc);
    tabs->SetActivePageIndex(0);
    tabs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs, Qt::Key_Right);
    EXPECT_EQ(tabs->ActivePageIndex(), 0);
    EXPECT_EQ(pc->currentIndex(), 0);
}

TEST_F(ColorTabsTest, FocusRectangleOnlyAfterKeyboardFocus)
{
    showWizardTabs();
    tabs->SetActivePageIndex(1);
    auto *other = new QLabel("x", &window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    // Pixels of the dotted frame 2 pixels inside the active tab.
    auto framePixels = [this] {
        const QImage img = paint();
        const QRect a = tabs->Pages()[1]->Area();
        int n = 0;
        for (int x = a.left() + 3; x < a.right() - 3; ++x)
            if (pixel(img, x, a.top() + 2) != qc(BlueTabColors[1]))
                ++n;
        return n;
    };

    // Focus is moved away and back by keyboard reason, so FocusedByMouse is false and the dotted
    // frame is drawn.
    other->setFocus(Qt::TabFocusReason);
    tabs->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(tabs->FocusedByMouse);
    EXPECT_GT(framePixels(), 10);

    // Focus from a click sets FocusedByMouse and suppresses the frame.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->Pages()[1]->Area().center());
    EXPECT_TRUE(tabs->FocusedByMouse);
    EXPECT_EQ(framePixels(), 0);

    // When focus leaves, FocusedByMouse is reset. No frame is drawn, because the strip has no
    // focus.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(tabs->FocusedByMouse);
    EXPECT_EQ(framePixels(), 0); // no focus, no frame
}

TEST_F(ColorTabsTest, PictureIsClickableAndNeverCoversTheTabs)
{
    QPixmap pic(16, 16);
    pic.fill(Qt::green);
    tabs->SetPicture(pic);
    tabs->Pages().Add("A");
    QImage img = paint();
    const int H = bandHeight();
    // The picture is centred in the 5 + H rows above the line: with H = 26 it sits at (31 - 16) /
    // 2 = 7. It stands 5 pixels plus the left margin of 9 from the right edge; at width 631 that
    // is ImgLeft = 601.
    EXPECT_EQ(tabs->ImgTop, (5 + H - 16) / 2);
    EXPECT_EQ(tabs->ImgLeft, tabs->width() - 16 - 5 - 9);
    EXPECT_EQ(pixel(img, tabs->ImgLeft + 8, tabs->ImgTop + 8), QColor(Qt::green));

    // A click on the picture emits OnPictureClick. Hovering it shows a pointing hand, and anywhere
    // else shows the arrow.
    QSignalSpy clicks(tabs, &TVxColorTabs::OnPictureClick);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(tabs->ImgLeft + 3, tabs->ImgTop + 3));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseMove(tabs, QPoint(tabs->ImgLeft + 3, tabs->ImgTop + 3));
    EXPECT_EQ(tabs->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(tabs, QPoint(2, tabs->ImgTop + 3));
    EXPECT_EQ(tabs->cursor().shape(), Qt::ArrowCursor);

    // Tabs up to the picture: it is not drawn.
    for (int i = 0; i < 12; ++i)
        tabs->Pages().Add("Noch eine Seite");
    img = paint();
    EXPECT_NE(pixel(img, tabs->ImgLeft + 8, tabs->ImgTop + 8), QColor(Qt::green));
}

TEST_F(ColorTabsTest, AssignCopiesTheListedFieldsAndSurvivesSelfAssignment)
{
    TVxColorPages source;
    TVxColorPage *p = source.Add("Quelle");
    p->SetColor(clNavy);
    p->SetSourceIndex(7);
    p->Tag = 3;
    p->Visible = false;
    p->SetBadge("1");
    p->SetImageIndex(2);
    p->IsMenu = true;
    p->ID = "id";
    p->SetCustomColor(true);

    // SetPages copies the caption, colour, source index, tag and visibility. It does not copy the
    // badge, image index, menu flag, ID, custom flag or parent, and it marks the caption width as
    // needing a new measurement.
    tabs->SetPages(source);
    ASSERT_EQ(tabs->Pages().Count(), 1);
    const TVxColorPage *c = tabs->Pages()[0];
    EXPECT_EQ(c->Caption(), "Quelle");
    EXPECT_EQ(c->Color(), clNavy);
    EXPECT_EQ(c->SourceIndex(), 7);
    EXPECT_EQ(c->Tag, 3);
    EXPECT_FALSE(c->Visible);
    EXPECT_TRUE(c->Badge().isEmpty());
    EXPECT_EQ(c->ImageIndex(), -1);
    EXPECT_FALSE(c->IsMenu);
    EXPECT_TRUE(c->ID.isEmpty());
    EXPECT_FALSE(c->CustomColor());
    EXPECT_EQ(c->Parent(), nullptr);
    EXPECT_TRUE(tabs->InvalidateObjs & ctiCaptionWidth);

    // Assigning the strip's own list to itself keeps its single page.
    tabs->SetPages(tabs->Pages());
    EXPECT_EQ(tabs->Pages().Count(), 1);
}

TEST_F(ColorTabsTest, ImagesAreForgottenWhenTheirListGoes)
{
    auto *images = new TVxTabImageList(16, 16);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images->Add(red);
    tabs->SetImages(images);
    TVxColorPage *page = tabs->Pages().Add("Bild");
    page->SetImageIndex(0);
    QImage img = paint();
    const int withImage = page->Area().width();
    // The image is drawn 10 pixels into the tab, so its middle is at left + 10 + 8.
    EXPECT_EQ(pixel(img, page->Area().left() + 10 + 8, page->Area().center().y()), QColor(Qt::red));
    // Deleting the list clears the strip's Images() to nullptr. The tab then loses the 20 pixels
    // it had for the image.
    delete images;
    EXPECT_EQ(tabs->Images(), nullptr);
    paint();
    EXPECT_EQ(page->Area().width(), withImage - 20);
}
