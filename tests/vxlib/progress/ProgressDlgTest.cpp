/*
 * Drives TProgressDlg and its TProgressForm inside a shown main window. Values set without a
 * window are only stored. Show builds the form, disables the parent and clears FCancel, updates
 * then reach the bars and labels, and Close frees the form and enables the parent again. The
 * fixture's clock returns nowMs, so tests move time by adding to it. Cancel questions go to
 * TestDialogs, which hands back queued answers and records each text, icon and button set.
 */
#include "vxlib/progress/ProgressDlg.h"

#include "platform/NamedEvent.h"
#include "tests/common/TestDialogs.h"
#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/progress/Animate.h"
#include "vxlib/progress/Progress.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <thread>

namespace {

using platform::MsgResult;

// A progress component over a main window, with a clock the test moves.
class ProgressDlgTest : public ::testing::Test {
protected:
    ProgressDlgTest()
    {
        main.resize(400, 300);
        main.show();
        dlg.SetMainWindow(&main);
        // Elapsed and remaining times are computed from this clock alone, so the time lines the
        // tests check depend only on nowMs.
        dlg.SetClock([this] { return nowMs; });
    }
    // Closing in the destructor frees any form left by a test that stopped at a failed assertion
    // and enables main again.
    ~ProgressDlgTest() override { dlg.Close(); }

    TProgressForm *form() const { return dlg.form(); }

    TestDialogs dialogs;
    QWidget main;
    TProgressDlg dlg;
    qint64 nowMs = 1000000;
};

TEST_F(ProgressDlgTest, WithoutWindowValuesAreOnlyStored)
{
    // Closing before any Show leaves no form, so the setters below can only store their values.
    dlg.Close();
    dlg.MainCaption(QStringLiteral("Bild laden"));
    dlg.MainMax(10);
    dlg.MainPosition(4);
    EXPECT_FALSE(dlg.Visible());
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(dlg.mainCaptionText(), QStringLiteral("Bild laden"));
    EXPECT_EQ(dlg.mainPosition(), 4);
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(ProgressDlgTest, ParentIsDisabledWhileShownAndEnabledAfterClose)
{
    dlg.FCancel = true;
    // FCancel is set to true first so the test can show that Show clears it.
    dlg.Show(&main, true);
    ASSERT_NE(form(), nullptr);
    EXPECT_TRUE(dlg.Visible());
    EXPECT_TRUE(form()->isVisible());
    EXPECT_TRUE(form()->isEnabled()) << "the progress window itself stays usable";
    EXPECT_FALSE(main.isEnabled());
    EXPECT_FALSE(dlg.FCancel) << "Show clears the cancel flag";
    EXPECT_TRUE(form()->windowFlags() & Qt::WindowStaysOnTopHint);

    dlg.Close();
    EXPECT_EQ(form(), nullptr);
    EXPECT_FALSE(dlg.Visible());
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(ProgressDlgTest, ShowOverMainIsModelessEvenWithoutMainWindow)
{
    TProgressDlg lonely;
    lonely.ShowOverMain(true); // would block for ever if it ran modally
    ASSERT_NE(lonely.form(), nullptr);
    EXPECT_TRUE(lonely.form()->isVisible());
    lonely.Close();
    EXPECT_EQ(lonely.form(), nullptr);
}

TEST_F(ProgressDlgTest, UpdatesPumpEventsOnlyWhileShownModeless)
{
    int ran = 0;
    // A queued call runs only when events are processed, so ran staying 0 proves that MainPosition
    // pumps nothing before Show.
    QMetaObject::invokeMethod(&main, [&] { ++ran; }, Qt::QueuedConnection);
    dlg.MainPosition(1);
    EXPECT_EQ(ran, 0);
    dlg.Show(&main, true);
    QMetaObject::invokeMethod(&main, [&] { ++ran; }, Qt::QueuedConnection);
    // before is read after queuing because Show may already have run the first call; MainPosition
    // must run exactly the second one.
    const int before = ran;
    dlg.MainPosition(2);
    EXPECT_EQ(ran, before + 1);
}

TEST_F(ProgressDlgTest, BarsAndCaptionsFollowTheValues)
{
    // The label shows the caption, then position+1 and the maximum: position 2 of 10 reads "Datei
    // 3/10", while the bar keeps the raw value 2.
    dlg.PosInCaptionMain = true;
    dlg.MainCaption(QStringLiteral("Datei"));
    dlg.MainMax(10);
    dlg.MainPosition(2);
    dlg.Show(&main, false);
    EXPECT_EQ(form()->lMain->text(), QStringLiteral("Datei 3/10"));
    EXPECT_EQ(form()->pBarMain->maximum(), 10);
    EXPECT_EQ(form()->pBarMain->value(), 2);

    dlg.MainCaption(QString());
    EXPECT_EQ(form()->lMain->text(), QStringLiteral("3/10"));
    // MainNext moves the bar but leaves the label; the next MainPosition rewrites it, so 7 shows
    // as 8/10.
    dlg.MainNext();
    EXPECT_EQ(form()->pBarMain->value(), 3);
    EXPECT_EQ(form()->lMain->text(), QStringLiteral("3/10")) << "Next does not refresh the caption";
    dlg.MainPosition(7);
    EXPECT_EQ(form()->lMain->text(), QStringLiteral("8/10"));
    // Lowering the maximum resets the position to 0, so the bar drops to 0 and the label reads
    // 1/4.
    dlg.MainMax(4);
    EXPECT_EQ(form()->pBarMain->value(), 0);
    EXPECT_EQ(form()->lMain->text(), QStringLiteral("1/4"));

    dlg.Close();
    dlg.Show(&main, true);
    EXPECT_EQ(dlg.mainPosition(), 0) << "ResetPos";
}

TEST_F(ProgressDlgTest, MaximaAbove32BitsAreScaledIntoTheBar)
{
    // 4294967294 does not fit in an int, so the stored maximum is halved to 2147483647. A position
    // of 2147483647 is halved the same way and shows about 1073741823; the tolerance of 1 covers
    // rounding.
    dlg.MainMax(4294967294LL);
    EXPECT_EQ(dlg.GetMainMax(), 2147483647);
    dlg.Show(&main, true);
    dlg.MainPosition(2147483647LL);
    EXPECT_EQ(form()->pBarMain->maximum(), 2147483647);
    EXPECT_NEAR(form()->pBarMain->value(), 1073741823, 1);
}

TEST_F(ProgressDlgTest, TimeLineUsesTheClockOfTheComponent)
{
    dlg.ShowTime = true;
    dlg.MainMax(10);
    dlg.Show(&main, true);
    EXPECT_TRUE(form()->lMainTime->isVisible());
    EXPECT_TRUE(form()->TimerMainTime.isActive());
    // At Show no time has passed and the position is 0, so the remaining time cannot be estimated
    // and shows "?".
    EXPECT_EQ(form()->lMainTime->text(), QStringLiteral("Verstrichen: 00:00      0%      Restzeit: ?"));

    nowMs += 20000;
    dlg.MainPosition(5);
    // DisplayMainTime is called directly instead of waiting for TimerMainTime. After 20 s at 5/10
    // the line shows 50% and 20 s * 5 left / 5 done = 20 s remaining.
    form()->DisplayMainTime();
    EXPECT_EQ(form()->lMainTime->text(), QStringLiteral("Verstrichen: 00:20      50%      Restzeit: 00:20"));

    // Another 61 minutes takes the elapsed time past an hour, which sets ShowHours. At 10/10 the
    // line then shows hours, 100% and "?".
    nowMs += 61 * 60 * 1000;
    form()->DisplayMainTime();
    EXPECT_TRUE(form()->ShowHours);
    dlg.MainPosition(10);
    form()->DisplayMainTime();
    EXPECT_EQ(form()->lMainTime->text(), QStringLiteral("Verstrichen: 01:01:20      100%      Restzeit: ?"));
}

TEST_F(ProgressDlgTest, CancelAnsweredNoKeepsRunningYesCallsTheHandler)
{
    QObject *sender = nullptr;
    int calls = 0;
    // The handler sets FCancel itself, so FCancel being true later shows that the handler ran.
    QObject::connect(&dlg, &TProgressDlg::OnCancel, &main, [&](QObject *s) {
        sender = s;
        ++calls;
        dlg.FCancel = true;
    });
    dlg.Show(&main, true);
    TProgressForm *f = form();

    // The queued No answers the next question: the handler is not called, FCancel stays false and
    // the form stays up.
    dialogs.answer(MsgResult::No);
    QTest::mouseClick(f->btnAbort, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Wirklich abbrechen?")});
    EXPECT_EQ(dialogs.shown().front().icon, platform::MsgIcon::Question);
    EXPECT_EQ(dialogs.shown().front().buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(dlg.FCancel);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(dlg.Visible());

    dialogs.answer(MsgResult::Yes);
    QTest::keyClick(f, Qt::Key_Escape); // the cancel button's key
    // After Yes the handler runs once with the form as sender. The form is hidden but kept, and
    // main stays disabled until the work calls Close.
    EXPECT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, f);
    EXPECT_TRUE(dlg.FCancel);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(form(), f) << "hidden, not released, until the work calls Close";
    EXPECT_FALSE(main.isEnabled());

    dlg.Close();
    EXPECT_EQ(form(), nullptr);
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(ProgressDlgTest, WithoutCancelButtonEscapeAsksNothing)
{
    // With no cancel button, Escape raises no question and the pBtns panel is hidden inside the
    // form.
    dlg.ShowBtnCancel = false;
    dlg.Show(&main, true);
    QTest::keyClick(form(), Qt::Key_Escape);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(form()->isVisible());
    EXPECT_FALSE(form()->pBtns->isVisibleTo(form()));
}

TEST_F(ProgressDlgTest, WorkEndedDuringTheQuestionClosesWhateverTheAnswer)
{
    dlg.Show(&main, true);
    TProgressForm *f = form();
    // ThreadDone is set before the click, so the form hides even though the question is answered
    // No.
    f->ThreadDone = true;
    dialogs.answer(MsgResult::No);
    QTest::mouseClick(f->btnAbort, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(ProgressDlgTest, MarqueeBarKeepsRunningThroughUpdates)
{
    dlg.ShowProgressMarquee = true;
    dlg.Show(&main, true);
    // A 0..0 range makes QProgressBar show a busy indicator; MainMax and MainPosition must not
    // bring back a real range.
    EXPECT_EQ(form()->pBarMain->maximum(), 0);
    dlg.MainMax(10);
    dlg.MainPosition(5);
    EXPECT_EQ(form()->pBarMain->minimum(), 0);
    EXPECT_EQ(form()->pBarMain->maximum(), 0);
}

TEST_F(ProgressDlgTest, HideTempHidesTheWindowForAWhile)
{
    dlg.Show(&main, true);
    // HideTempBegin hides the form and sets HideTemp; after HideTempEnd the form is shown again
    // and Visible reports true.
    dlg.HideTempBegin();
    EXPECT_FALSE(form()->isVisible());
    EXPECT_TRUE(form()->HideTemp);
    dlg.HideTempEnd();
    EXPECT_TRUE(form()->isVisible());
    EXPECT_TRUE(dlg.Visible());
}

TEST_F(ProgressDlgTest, FailedShowLeavesTheMainWindowUsable)
{
    // A resource name that does not exist makes Show throw EVxError. The error path must undo the
    // parent's disable and leave no form behind.
    dlg.AviRessource = QStringLiteral("GibtEsNicht");
    EXPECT_THROW(dlg.Show(&main, true), EVxError);
    EXPECT_EQ(form(), nullptr);
    EXPECT_FALSE(dlg.Visible());
    EXPECT_TRUE(main.isEnabled());
}

// Every shown part lies inside the window and below the one before it.
void ExpectStackedInside(TProgressForm *f, const char *name)
{
    // Widgets are listed top to bottom. Only those visible inside f are compared: each must lie
    // within the client rect and start no higher than the previous one ends.
    const QRect client = f->rect();
    QList<QWidget *> shown;
    for (QWidget *w : {f->pTitle, static_cast<QWidget *>(f->Animate), static_cast<QWidget *>(f->lMain),
                       static_cast<QWidget *>(f->lMainTime), static_cast<QWidget *>(f->pBarMain),
                       static_cast<QWidget *>(f->lSub), static_cast<QWidget *>(f->pBarSub),
                       static_cast<QWidget *>(f->lSub2), static_cast<QWidget *>(f->pBarSub2),
                       static_cast<QWidget *>(f->lOperation), f->pBtns})
        if (w->isVisibleTo(f)) shown.append(w);
    for (int i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(client.contains(shown[i]->geometry())) << name << " " << i;
        if (i > 0) {
            EXPECT_LE(shown[i - 1]->geometry().bottom(), shown[i]->geometry().top()) << name << " " << i;
        }
    }
    // When the buttons are shown, their panel ends on the client's last row and holds btnAbort.
    // lTitle must fit in pTitle unless the title panel is hidden.
    if (f->pBtns->isVisibleTo(f)) {
        EXPECT_EQ(f->pBtns->geometry().bottom(), client.bottom()) << name;
        EXPECT_TRUE(f->pBtns->rect().contains(f->btnAbort->geometry())) << name;
    }
    EXPECT_TRUE(f->pTitle->rect().contains(f->lTitle->geometry()) || !f->pTitle->isVisibleTo(f)) << name;
}

TEST_F(ProgressDlgTest, LayoutStacksWhatIsShown)
{
    struct Case {
        const char *name;
        bool title, icon, time, sub, sub2, op, cancel;
        TProgressDlg::TAviCommon avi;
    };
    // The three option sets are: title and icon only; every option with the CopyFiles animation;
    // and no title but with time, operation and cancel.
    const Case cases[] = {
        {"poster program", true, true, false, false, false, false, false, TProgressDlg::TAviCommon::None},
        {"everything", true, true, true, true, true, true, true, TProgressDlg::TAviCommon::CopyFiles},
        {"no title", false, false, true, false, false, true, true, TProgressDlg::TAviCommon::None},
    };
    for (const auto &c : cases) {
        // Each case builds a fresh component so no setting carries over, and the Close at the end
        // frees its form.
        TProgressDlg d;
        d.Title = QStringLiteral("Bitte warten...");
        d.ShowTitle = c.title;
        d.ShowHeadIcon = c.icon;
        d.ShowTime = c.time;
        d.ShowSubProgress = c.sub;
        d.ShowSub2Progress = c.sub2;
        d.ShowOperation = c.op;
        d.ShowBtnCancel = c.cancel;
        d.AviCommon = c.avi;
        d.Show(&main, true);
        TProgressForm *f = d.form();
        ExpectStackedInside(f, c.name);
        // The bar and main label start at kTitleLeft when the head icon is shown, else at
        // kTitleLeftNoIcon. The window width is that x plus kBarWidth plus an 11-pixel right
        // margin.
        const int x = c.icon ? TProgressForm::kTitleLeft : TProgressForm::kTitleLeftNoIcon;
        EXPECT_EQ(f->pBarMain->x(), x) << c.name;
        EXPECT_EQ(f->lMain->x(), x) << c.name;
        EXPECT_EQ(f->width(), x + TProgressForm::kBarWidth + 11) << c.name;
        d.Close();
    }
}

TEST_F(ProgressDlgTest, PosterProgramWindowMeasures)
{
    dlg.Title = QStringLiteral("Bitte warten...");
    dlg.ShowTitle = true;
    dlg.ShowBtnCancel = false;
    dlg.Show(&main, true);
    TProgressForm *f = form();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Fortschritt"));
    EXPECT_EQ(f->lTitle->text(), QStringLiteral("Bitte warten..."));
    // Title panel, 16, caption, 3, bar, 8, then 8 to the bottom edge.
    const int y = f->pTitle->height() + 16;
    EXPECT_EQ(f->lMain->y(), y);
    EXPECT_EQ(f->pBarMain->y(), y + f->lMain->height() + 3);
    // QRect::bottom() is the last pixel row inside the bar, hence the +1 before the margins are
    // added.
    EXPECT_EQ(f->height(), f->pBarMain->geometry().bottom() + 1 + 8 + 8 + 8);
}

TEST_F(ProgressDlgTest, ModalWayEndsWhenTheWorkerCloses)
{
    // Show sets the event with this name once the window is up. The worker waits on its own handle
    // of the same name for up to 30 s, then checks Visible and closes.
    dlg.SetEventName = QStringLiteral("Tafelix.Test.ProgressUp");
    std::atomic<bool> sawVisible{false};
    std::atomic<bool> woke{false};
    std::thread worker([&] {
        woke = platform::NamedEvent(QStringLiteral("Tafelix.Test.ProgressUp")).wait(30000);
        sawVisible = dlg.Visible();
        dlg.MainPosition(1); // updates from the worker go to the window's thread
        dlg.Close();
    });
    // Show gets no parent here and blocks until the worker's Close, so join must come after Show.
    dlg.Show(nullptr, true); // returns only after Close
    worker.join();
    EXPECT_TRUE(woke);
    EXPECT_TRUE(sawVisible);
    EXPECT_FALSE(dlg.Visible());
    EXPECT_EQ(form(), nullptr);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "the component's Close asks nothing";
}

} // namespace
