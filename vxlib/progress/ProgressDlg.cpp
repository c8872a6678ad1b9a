/*
 * Implements the non-visual progress component: every value is kept in m_bars and m_opCaption
 * first and then mirrored into a TProgressForm window if one exists. DoShow builds a new form,
 * LayoutForm stacks the shown parts from top to bottom and sizes and centres the window. The
 * window is then either shown modelessly, with a return at once, or run modally, in which case
 * DoShow releases it when the run ends. Each setter goes through UpdateForm, which changes the
 * window directly on its own thread or queues the change from any other thread. m_formMutex guards
 * m_form because in the modal way Close may come from a worker thread.
 */
#include "vxlib/progress/ProgressDlg.h"

#include "vxlib/controls/VXBevel.h"
#include "vxlib/progress/Animate.h"
#include "vxlib/progress/Progress.h"
#include "vxlib/progress/ProgressText.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <limits>

namespace {

// The most a bar holds; larger maxima are scaled down into this range by BarValue.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Returns what the bar can hold and records whether scaling is needed: 5,000,000,000 gives
// 2147483647 with isInt64 true, 1000 gives 1000 with isInt64 false.
std::int64_t ClampMax(std::int64_t max, bool &isInt64)
{
    isInt64 = max > kInt32Max;
    return isInt64 ? kInt32Max : static_cast<std::int32_t>(max);
}

// Index order kMain, kSub, kSub2 must match TBarIndex; bar must be 0, 1 or 2.
QProgressBar *BarOf(TProgressForm &f, int bar)
{
    QProgressBar *bars[] = {f.pBarMain, f.pBarSub, f.pBarSub2};
    return bars[bar];
}

QLabel *LabelOf(TProgressForm &f, int bar)
{
    QLabel *labels[] = {f.lMain, f.lSub, f.lSub2};
    return labels[bar];
}

// Lets the window repaint and take input while the modeless caller keeps the UI thread busy.
void Pump()
{
    QCoreApplication::processEvents();
}

} // namespace

TProgressDlg::TProgressDlg(QObject *owner) : QObject(owner) {}

TProgressDlg::~TProgressDlg()
{
    // DoShow disabled the parent in the modeless way, so it is enabled again before the window
    // goes.
    std::lock_guard<std::recursive_mutex> lock(m_formMutex);
    if (m_form) {
        if (m_modeless && m_parentForm) m_parentForm->setEnabled(true);
        ReleaseForm(m_form);
        m_form = nullptr;
    }
}

void TProgressDlg::SetClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

bool TProgressDlg::PosInCaption(TBarIndex bar) const
{
    return bar == kMain ? PosInCaptionMain : bar == kSub ? PosInCaptionSub : PosInCaptionSub2;
}

QString TProgressDlg::CaptionShown(TBarIndex bar) const
{
    const TBarValues &b = m_bars[bar];
    return ProgressCaption(b.caption, PosInCaption(bar), b.position, b.max);
}

qint64 TProgressDlg::BarValue(TBarIndex bar) const
{
    // Example: maxGiven 4294967294 clamps to max 2147483647, so position 2147483647 maps to about
    // 1073741823. The long double keeps the product position*max from overflowing 64 bits.
    const TBarValues &b = m_bars[bar];
    // Bars hold 32 bits: positions of a larger maximum are scaled into them.
    if (b.isInt64 && b.maxGiven > 0)
        return static_cast<qint64>(static_cast<long double>(b.position) * b.max / b.maxGiven);
    return b.position;
}

void TProgressDlg::UpdateForm(const std::function<void(TProgressForm &)> &apply, bool pump)
{
    // Pumping happens only after the lock is released, so a worker calling in meanwhile is not
    // kept waiting on m_formMutex.
    bool pumpNow = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_formMutex);
        if (!m_form) return;
        if (QThread::currentThread() == m_form->thread()) {
            apply(*m_form);
            // Only the modeless way pumps; in the modal way the form's own event loop is already
            // running.
            pumpNow = pump && m_modeless;
        } else {
            // A worker thread: the window is changed on its own thread.
            TProgressForm *f = m_form;
            // apply is copied into the lambda so it outlives this call; with f as context, a
            // queued call is dropped if the form is deleted first.
            QMetaObject::invokeMethod(f, [f, apply] { apply(*f); }, Qt::QueuedConnection);
        }
    }
    if (pumpNow) Pump();
}

void TProgressDlg::ReleaseForm(TProgressForm *form)
{
    if (!form) return;
    // Stopped and hidden at once, so nothing ticks or stays visible while a deferred delete is
    // pending.
    form->TimerMainTime.stop();
    form->hide();
    // Inside one of its own handlers (a cancel handler calling Close) the
    // form must outlive the handler.
    if (form->InHandler() || QThread::currentThread() != form->thread())
        form->deleteLater();
    else
        delete form;
}

void TProgressDlg::Show(QWidget *parentForm, bool resetPos)
{
    // A parent means the modeless way; nullptr means the modal run that blocks until Close.
    DoShow(parentForm, parentForm != nullptr, resetPos);
}

void TProgressDlg::ShowOverMain(bool resetPos)
{
    // Always modeless, even when m_mainWindow is null (then no window is disabled).
    DoShow(m_mainWindow, true, resetPos);
}

void TProgressDlg::DoShow(QWidget *parentForm, bool modeless, bool resetPos)
{
    m_parentForm = parentForm;
    m_modeless = modeless;
    m_visible = true;
    if (parentForm) parentForm->setEnabled(false);
    // Each Show starts uncancelled.
    FCancel = false;
    // An animation is shown when a common kind is chosen or a resource name is set.
    m_showAni = AviCommon != TAviCommon::None || !AviRessource.isEmpty();

    TProgressForm *form = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_formMutex);
        // One window at a time: a window still up from an earlier Show goes.
        if (m_form && !m_form->FIsShowModal) ReleaseForm(m_form);
        m_form = nullptr;
        // The argument is the modal flag, so it is the inverse of modeless.
        form = new TProgressForm(!modeless);
        // Without a clock set here the form keeps its own default.
        if (m_clock) form->Clock = m_clock;
        try {
            if (resetPos)
                for (TBarValues &b : m_bars) b.position = 0;
            LayoutForm(*form);
        } catch (...) {
            // A failed Show leaves nothing behind: no window, the parent usable.
            delete form;
            m_visible = false;
            if (parentForm) parentForm->setEnabled(true);
            throw;
        }
        // The form's confirmed cancel is passed on as the component's own OnCancel.
        connect(form, &TProgressForm::OnCancel, this, &TProgressDlg::OnCancel);
        // A window made during HideTempBegin starts with the same hidden-for-now state.
        form->HideTemp = m_hideTemp;
        if (m_showAni) form->Animate->Play();
        m_form = form;
    }

    if (modeless) {
        form->FIsShowModal = false;
        form->show();
        // One pump so the window is painted before the caller starts its work.
        Pump();
        return;
    }
    // Blocks until EndModal, which Close queues from any thread.
    form->ShowModal();
    std::lock_guard<std::recursive_mutex> lock(m_formMutex);
    // A later Show may have replaced m_form meanwhile; only this form's pointer is cleared.
    if (m_form == form) m_form = nullptr;
    ReleaseForm(form);
}

void TProgressDlg::LayoutForm(TProgressForm &f)
{
    f.FSetEventName = SetEventName;
    // x is the left column of every label and bar: 10 without icon, the title's left with icon.
    int x = TProgressForm::kTitleLeftNoIcon;
    if (ShowHeadIcon) {
        f.iHead->show();
        x = f.lTitle->x();
    } else {
        f.iHead->hide();
        f.lTitle->move(TProgressForm::kTitleLeftNoIcon, f.lTitle->y());
    }
    for (QWidget *w : std::initializer_list<QWidget *>{f.lMain, f.lMainTime, f.pBarMain, f.lSub, f.pBarSub,
                                                        f.lSub2, f.pBarSub2, f.lOperation})
        w->move(x, w->y());

    TProgressForm::SetShortText(f.lOperation, m_opCaption);
    f.SetBar(f.pBarMain, m_bars[kMain].max, BarValue(kMain));
    TProgressForm::SetShortText(f.lMain, CaptionShown(kMain));
    if (!Caption.isEmpty()) f.setWindowTitle(Caption);

    // Width first: the title wraps inside it.
    int clientWidth = f.pBarMain->geometry().right() + 1 + 11;
    if (m_showAni) {
        if (!AviRessource.isEmpty())
            f.Animate->OpenResource(AviRessource);
        else
            f.Animate->OpenCommon(static_cast<TVxAnimate::TCommonKind>(AviCommon));
        clientWidth = qMax(clientWidth, f.Animate->geometry().right() + 1 + 11);
    }
    // With the animation in the head, the title leaves room for the animation plus a 19-pixel gap;
    // otherwise an 11-pixel margin.
    const int titleWidth = (m_showAni && AviInHead)
                               ? clientWidth - f.lTitle->x() - f.Animate->width() - 19
                               : clientWidth - f.lTitle->x() - 11;
    f.lTitle->resize(titleWidth, f.lTitle->height());

    int y = 16;
    if (ShowTitle) {
        if (!Title.isEmpty()) f.lTitle->setText(Title);
        // At least one line high, even if heightForWidth gives a smaller or negative height.
        const int h = qMax(f.lTitle->heightForWidth(titleWidth), QFontMetrics(f.lTitle->font()).height());
        f.lTitle->resize(titleWidth, h);
        const QRect icon = f.iHead->geometry();
        // A title lower than the icon is centred on it: icon top 16, height 32, title height 18
        // gives top 23.
        if (h < icon.height())
            f.lTitle->move(f.lTitle->x(), icon.top() + (icon.height() - h) / 2);
        // The panel reaches the lower of the title and, when shown, the icon.
        int panelHeight = f.lTitle->geometry().bottom() + 1;
        if (ShowHeadIcon) panelHeight = qMax(panelHeight, icon.bottom() + 1);
        f.pTitle->setGeometry(0, 0, clientWidth, panelHeight);
        f.pTitle->show();
        y = panelHeight + 16;
    } else {
        f.pTitle->hide();
    }

    // Outside the head the animation takes its own row below the title panel.
    if (m_showAni) {
        if (!AviInHead) {
            f.Animate->move(f.Animate->x(), y);
            y += f.Animate->height() + 16;
        }
        f.Animate->show();
    } else {
        f.Animate->hide();
    }

    // Each row is a label, 3 pixels, then its bar and an 8-pixel gap; y runs down through all
    // rows.
    if (ShowProgress) {
        f.lMain->move(x, y);
        y += f.lMain->height() + 3;
        if (ShowTime) {
            f.lMainTime->move(x, y);
            f.DisplayMainTime();
            // The timer keeps the elapsed-time line up to date while the window is up.
            f.TimerMainTime.start();
            y += f.lMainTime->height() + 3;
            f.lMainTime->show();
        } else {
            f.lMainTime->hide();
        }
        f.pBarMain->move(x, y);
        f.lMain->show();
        f.pBarMain->show();
        f.FShowProgressMarquee = ShowProgressMarquee;
        y += f.pBarMain->height() + 8;
    } else {
        f.lMain->hide();
        f.lMainTime->hide();
        f.pBarMain->hide();
    }

    // Captures y by reference, so each call places its row below the previous one.
    const auto subBar = [&](TBarIndex which, bool shown, bool marquee, bool &formMarquee) {
        QLabel *label = LabelOf(f, which);
        QProgressBar *bar = BarOf(f, which);
        if (!shown) {
            label->hide();
            bar->hide();
            return;
        }
        f.SetBar(bar, m_bars[which].max, BarValue(which));
        TProgressForm::SetShortText(label, CaptionShown(which));
        label->move(x, y);
        y += label->height() + 3;
        bar->move(x, y);
        label->show();
        bar->show();
        formMarquee = marquee;
        y += bar->height() + 8;
    };
    subBar(kSub, ShowSubProgress, ShowSubProgressMarquee, f.FShowSubProgressMarquee);
    subBar(kSub2, ShowSub2Progress, ShowSub2ProgressMarquee, f.FShowSub2ProgressMarquee);

    if (ShowOperation) {
        f.lOperation->move(x, y);
        f.lOperation->show();
        y += f.lOperation->height() + 8;
    } else {
        f.lOperation->hide();
    }

    // Only marks that the button panel is shown; its real top follows from the final height.
    int buttonsTop = -1;
    if (ShowBtnCancel) {
        buttonsTop = y + 8; // the panel sits at the bottom edge
        y += f.pBtns->height();
    } else {
        y += 8;
    }
    // Example: y 200 and a 43-pixel panel give y 243, client height 251 and panel top 208.
    const int clientHeight = y + 8;
    if (buttonsTop >= 0) {
        f.pBtns->setGeometry(0, clientHeight - TProgressForm::kButtonPanelHeight, clientWidth,
                             TProgressForm::kButtonPanelHeight);
        f.VxBevel1->resize(clientWidth, f.VxBevel1->height());
        f.btnAbort->move(clientWidth - f.btnAbort->width() - 11, f.btnAbort->y());
        f.pBtns->show();
    } else {
        f.pBtns->hide();
    }
    f.setFixedSize(clientWidth, clientHeight);

    // Placed last because the head position needs the final client width.
    if (m_showAni) {
        if (AviInHead)
            f.Animate->move(clientWidth - f.Animate->width() - 11, f.lTitle->y() + 5);
        else if (f.Animate->width() < f.pBarMain->width())
            f.Animate->move(f.pBarMain->x() + (f.pBarMain->width() - f.Animate->width()) / 2, f.Animate->y());
    }

    // Without a primary screen the window keeps the position Qt gives it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        f.move(area.center() - QPoint(clientWidth / 2, clientHeight / 2));
    }
}

void TProgressDlg::Close()
{
    std::lock_guard<std::recursive_mutex> lock(m_formMutex);
    if (!m_form) return;
    TProgressForm *f = m_form;
    // Atomic, since the form may read it on its own thread while a worker calls Close.
    f->ThreadDone = true;
    if (m_modeless) {
        if (m_parentForm) {
            m_parentForm->setEnabled(true);
            m_parentForm->activateWindow();
            m_parentForm->raise();
        }
    } else {
        f->FAskAtClose = false;
        // Ends the modal run in Show; from a worker thread this is queued.
        QMetaObject::invokeMethod(f, [f] { f->EndModal(QDialog::Accepted); }, Qt::AutoConnection);
    }
    // In the modal way the release happens in DoShow once ShowModal returns.
    m_visible = false;
    if (m_modeless) {
        m_form = nullptr;
        ReleaseForm(f);
    }
}

void TProgressDlg::HideTempBegin()
{
    // Stored so that a window made by a later Show is marked too.
    m_hideTemp = true;
    UpdateForm([](TProgressForm &f) {
        f.HideTemp = true;
        f.hide();
    }, false);
}

void TProgressDlg::HideTempEnd()
{
    m_hideTemp = false;
    UpdateForm([](TProgressForm &f) {
        f.HideTemp = false;
        f.show();
    }, false);
}


void TProgressDlg::SetCaption(TBarIndex bar, const QString &caption)
{
    m_bars[bar].caption = caption;
    // The caption is computed before the call, so a queued lambda carries a value and no reference
    // into m_bars.
    const QString shown = CaptionShown(bar);
    UpdateForm([bar, shown](TProgressForm &f) { TProgressForm::SetShortText(LabelOf(f, bar), shown); }, true);
}

void TProgressDlg::SetMax(TBarIndex bar, std::int64_t max)
{
    TBarValues &b = m_bars[bar];
    // A new maximum always restarts the bar at zero.
    b.position = 0;
    b.maxGiven = max;
    b.max = ClampMax(max, b.isInt64);
    const qint64 barMax = b.max;
    // The caption is refreshed only when it shows the position, since "p/m" changes with the
    // maximum.
    const bool withCaption = PosInCaption(bar);
    const QString shown = CaptionShown(bar);
    UpdateForm([=](TProgressForm &f) {
        f.SetBar(BarOf(f, bar), barMax, 0);
        if (withCaption) TProgressForm::SetShortText(LabelOf(f, bar), shown);
    }, true);
}

// refresh: also the caption, and events are pumped (not so for the Next steps).
void TProgressDlg::SetPosition(TBarIndex bar, std::int64_t position, bool refresh)
{
    m_bars[bar].position = position;
    const qint64 barMax = m_bars[bar].max;
    const qint64 value = BarValue(bar);
    // The Next steps pass refresh false: the caption is not redrawn and no events are pumped,
    // which keeps tight loops cheap.
    const bool withCaption = refresh && PosInCaption(bar);
    const QString shown = CaptionShown(bar);
    UpdateForm([=](TProgressForm &f) {
        f.SetBar(BarOf(f, bar), barMax, value);
        if (withCaption) TProgressForm::SetShortText(LabelOf(f, bar), shown);
    }, refresh);
}

void TProgressDlg::MainCaption(const QString &caption) { SetCaption(kMain, caption); }
void TProgressDlg::SubCaption(const QString &caption) { SetCaption(kSub, caption); }
void TProgressDlg::Sub2Caption(const QString &caption) { SetCaption(kSub2, caption); }

void TProgressDlg::OpCaption(const QString &caption)
{
    m_opCaption = caption;
    UpdateForm([caption](TProgressForm &f) { TProgressForm::SetShortText(f.lOperation, caption); }, true);
}

void TProgressDlg::MainMax(std::int64_t max) { SetMax(kMain, max); }
void TProgressDlg::SubMax(std::int64_t max) { SetMax(kSub, max); }
void TProgressDlg::Sub2Max(std::int64_t max) { SetMax(kSub2, max); }

void TProgressDlg::MainPosition(std::int64_t position) { SetPosition(kMain, position, true); }
void TProgressDlg::SubPosition(std::int64_t position) { SetPosition(kSub, position, true); }
void TProgressDlg::Sub2Position(std::int64_t position) { SetPosition(kSub2, position, true); }

// Counts from the stored position, so it works before Show and across windows.
void TProgressDlg::MainNext() { SetPosition(kMain, m_bars[kMain].position + 1, false); }
void TProgressDlg::SubNext() { SetPosition(kSub, m_bars[kSub].position + 1, false); }
void TProgressDlg::Sub2Next() { SetPosition(kSub2, m_bars[kSub2].position + 1, false); }

void TProgressDlg::InitBars(std::int64_t mainMax, std::int64_t subMax, std::int64_t sub2Max)
{
    // Each call also resets its bar's position to zero.
    MainMax(mainMax);
    SubMax(subMax);
    Sub2Max(sub2Max);
}
