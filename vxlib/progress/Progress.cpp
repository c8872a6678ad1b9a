/*
 * Builds the progress dialog: a header with an icon and a title, three labelled progress bars, an
 * operation line, the animation and a cancel button, all at fixed design positions. A close
 * request runs through closeEvent. It asks through FormCloseQuery, hiding a modeless window while
 * the question is open, and emits OnCancel when the user cancelled. ShowModal runs its own event
 * loop, which EndModal quits. HandlerScope counts running handlers in m_handlerDepth, and elapsed
 * time comes from the replaceable Clock, which defaults to a monotonic timer.
 */
#include "vxlib/progress/Progress.h"

#include <QCoreApplication>

#include "platform/DialogService.h"
#include "platform/NamedEvent.h"
#include "vxlib/util/VxUtilForms.h"
#include "vxlib/controls/VXBevel.h"
#include "vxlib/progress/Animate.h"
#include "vxlib/progress/ProgressText.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>
#include <limits>

namespace {

// Milliseconds since the first call. The static timer starts lazily, so the first call returns
// about 0.
qint64 SteadyNow()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

// Keeps the form alive-marked while one of its handlers runs.
struct HandlerScope {
    int &depth;
    // The counter goes up on entry and back down when the scope ends, also when the handler
    // throws.
    explicit HandlerScope(int &d) : depth(d) { ++depth; }
    ~HandlerScope() { --depth; }
};

QLabel *CaptionLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    // Plain text, so a file name containing '<' is never read as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QProgressBar *Bar(QWidget *parent)
{
    auto *b = new QProgressBar(parent);
    b->setTextVisible(false);
    b->setRange(0, 100);
    b->setValue(0);
    return b;
}

} // namespace

TProgressForm::TProgressForm(bool modal)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | (modal ? Qt::WindowFlags() : Qt::WindowStaysOnTopHint))
{
    setWindowTitle(QCoreApplication::translate("Progress", "Fortschritt"));
    setSizeGripEnabled(false);

    pTitle = new QWidget(this);
    iHead = new QLabel(pTitle);
    lTitle = new QLabel(QCoreApplication::translate("Progress", "Bitte warten..."), pTitle);
    lTitle->setTextFormat(Qt::PlainText);
    lTitle->setWordWrap(true);
    lTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lMain = CaptionLabel(this);
    lMainTime = CaptionLabel(this);
    pBarMain = Bar(this);
    lSub = CaptionLabel(this);
    pBarSub = Bar(this);
    lSub2 = CaptionLabel(this);
    pBarSub2 = Bar(this);
    lOperation = CaptionLabel(this);
    Animate = new TVxAnimate(this);
    pBtns = new QWidget(this);
    VxBevel1 = new TVxBevel(pBtns);
    VxBevel1->SetShape(TVxBevel::TBevelShape::bsTopLine);
    btnAbort = new QPushButton(QCoreApplication::translate("Progress", "Abbrechen"), pBtns);
    btnAbort->setAutoDefault(false);
    connect(btnAbort, &QPushButton::clicked, this, &TProgressForm::btnAbortClick);
    TimerMainTime.setInterval(1000);
    connect(&TimerMainTime, &QTimer::timeout, this, &TProgressForm::TimerMainTimeTimer);

    // Must run before the layout below, because the line heights are measured from the fonts it
    // sets.
    FormCreate();

    // Design layout; Show places what it shows.
    const int lineHeight = QFontMetrics(font()).height();
    pTitle->setGeometry(0, 0, kDesignClientWidth, kHeadIconTop + kHeadIconSize);
    iHead->setGeometry(kHeadIconLeft, kHeadIconTop, kHeadIconSize, kHeadIconSize);
    lTitle->setGeometry(kTitleLeft, kHeadIconTop, kDesignClientWidth - kTitleLeft - 11,
                        QFontMetrics(lTitle->font()).height());
    // Each caption line takes its height plus 3 px, and each bar takes kBarHeight plus 8 px.
    int y = pTitle->height() + 16;
    for (QWidget *w : {static_cast<QWidget *>(lMain), static_cast<QWidget *>(lMainTime)}) {
        w->setGeometry(kBarLeft, y, kBarWidth, lineHeight);
        y += lineHeight + 3;
    }
    pBarMain->setGeometry(kBarLeft, y, kBarWidth, kBarHeight);
    y += kBarHeight + 8;
    for (auto [label, bar] : {std::pair{lSub, pBarSub}, std::pair{lSub2, pBarSub2}}) {
        label->setGeometry(kBarLeft, y, kBarWidth, lineHeight);
        y += lineHeight + 3;
        bar->setGeometry(kBarLeft, y, kBarWidth, kBarHeight);
        y += kBarHeight + 8;
    }
    lOperation->setGeometry(kBarLeft, y, kBarWidth, lineHeight);
    y += lineHeight + 8;
    Animate->setGeometry((kDesignClientWidth - kAnimateWidth) / 2, y, kAnimateWidth, kAnimateHeight);
    pBtns->setGeometry(0, kDesignClientHeight - kButtonPanelHeight, kDesignClientWidth, kButtonPanelHeight);
    VxBevel1->setGeometry(0, 0, kDesignClientWidth, 2);
    // The button is at least 75 px wide and 25 px high, centred vertically in the panel and 11 px
    // from the right edge.
    const int buttonWidth = qMax(75, btnAbort->sizeHint().width());
    btnAbort->setGeometry(kDesignClientWidth - buttonWidth - 11, (kButtonPanelHeight - 25) / 2, buttonWidth, 25);
    setFixedSize(kDesignClientWidth, kDesignClientHeight);
}

TProgressForm::~TProgressForm() = default;

void TProgressForm::FormCreate()
{
    UseSystemFont(this);
    FAskAtClose = true;
    FirstShow = true;
    UserCancel = false;
    ThreadDone = false;
    ShowHours = false;
    Clock = SteadyNow;
    iHead->setPixmap(SystemStockIcon(4, true).pixmap(kHeadIconSize, kHeadIconSize));
    QFont title = font();
    // Segoe UI is used when installed; otherwise the default font is made bold. Either way the
    // pixel size is kTitlePixelSize.
    if (QFontDatabase::hasFamily(QStringLiteral("Segoe UI")))
        title.setFamily(QStringLiteral("Segoe UI"));
    else
        title.setBold(true);
    title.setPixelSize(kTitlePixelSize);
    lTitle->setFont(title);
}

bool TProgressForm::IsMarquee(const QProgressBar *bar) const
{
    // Indexes 0, 1 and 2 of m_marqueeOn belong to the main bar, the sub bar and the second sub
    // bar.
    return (bar == pBarMain && m_marqueeOn[0]) || (bar == pBarSub && m_marqueeOn[1])
           || (bar == pBarSub2 && m_marqueeOn[2]);
}

void TProgressForm::SetBar(QProgressBar *bar, qint64 max, qint64 position)
{
    // While a bar runs as a busy indicator, values are ignored so they cannot override it.
    if (IsMarquee(bar)) return;
    // The maximum is clamped to 0..INT_MAX and the position to 0..m. For example, max 0 with
    // position 5 gives range 0..1 and value 0, so the bar shows empty.
    const int m = static_cast<int>(std::clamp<qint64>(max, 0, std::numeric_limits<int>::max()));
    // A range of 0..0 would turn the bar into a busy indicator.
    bar->setRange(0, qMax(m, 1));
    bar->setValue(static_cast<int>(std::clamp<qint64>(position, 0, m)));
}

void TProgressForm::SetShortText(QLabel *label, const QString &text)
{
    // The text is shortened to the label's current width, so the label needs its geometry first.
    // The tooltip carries the full text only when it was shortened.
    label->setText(ShortenPathText(text, label->fontMetrics(), label->width()));
    label->setToolTip(label->text() == text ? QString() : text);
}

void TProgressForm::DisplayMainTime()
{
    const qint64 now = Clock();
    // The start is taken at the first display, so elapsed time counts from then, not from the
    // form's creation.
    if (!StartTime) StartTime = now;
    lMainTime->setText(ProgressTimeLine(pBarMain->value(), pBarMain->maximum(), now - *StartTime, ShowHours));
}

void TProgressForm::TimerMainTimeTimer()
{
    HandlerScope scope(m_handlerDepth);
    DisplayMainTime();
}

void TProgressForm::btnAbortClick()
{
    HandlerScope scope(m_handlerDepth);
    UserCancel = true;
    close();
}

// Escape works as the cancel button does, while that button is there.
void TProgressForm::reject()
{
    // When the button is hidden or disabled, Escape does nothing. QDialog::reject is never called,
    // so Escape never closes the window directly.
    if (btnAbort->isVisibleTo(this) && btnAbort->isEnabled()) btnAbortClick();
}

void TProgressForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    HandlerScope scope(m_handlerDepth);
    FormShow();
}

void TProgressForm::FormShow()
{
    // FormShow runs on every show, including the reshow after the close question. The flag makes
    // the event fire only once.
    if (FirstShow) {
        FirstShow = false;
        // An unnamed event could not be found by anyone, so none is made.
        if (!FSetEventName.isEmpty()) platform::NamedEvent(FSetEventName).set();
    }
    const bool wanted[3] = {FShowProgressMarquee, FShowSubProgressMarquee, FShowSub2ProgressMarquee};
    QProgressBar *bars[3] = {pBarMain, pBarSub, pBarSub2};
    // Each busy indicator is switched on once. Afterwards m_marqueeOn also makes SetBar ignore
    // that bar.
    for (int i = 0; i < 3; ++i)
        if (wanted[i] && !m_marqueeOn[i]) {
            SetProgressMarquee(bars[i]);
            m_marqueeOn[i] = true;
        }
}

bool TProgressForm::FormCloseQuery()
{
    // With FAskAtClose off, every close request is accepted without a question.
    if (!FAskAtClose) return true;
    const bool modeless = !FIsShowModal;
    bool canClose = false;
    if (modeless) {
        hide();
        Animate->Stop();
    }
    // The window comes back whatever happens to the question.
    const auto reshow = qScopeGuard([&] {
        // The guard runs on every exit, including an exception from the message box. The animation
        // resumes only when the window stays open.
        if (!modeless) return;
        show();
        if (!canClose) Animate->Play();
    });
    const auto answer = platform::dialogs().message(QCoreApplication::translate("Progress", "Wirklich abbrechen?"),
                                                    platform::MsgIcon::Question, platform::MsgButtons::YesNo);
    // When the work ended meanwhile there is nothing left to keep open.
    canClose = answer == platform::MsgResult::Yes || ThreadDone;
    return canClose;
}

void TProgressForm::FormClose()
{
    if (UserCancel) emit OnCancel(this);
}

void TProgressForm::closeEvent(QCloseEvent *event)
{
    HandlerScope scope(m_handlerDepth);
    bool canClose = false;
    try {
        canClose = FormCloseQuery();
    } catch (const std::exception &) {
        // If the question fails, the window closes only when the work has already finished.
        canClose = ThreadDone;
    }
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
    // EndModal ends the loop that ShowModal is waiting in.
    if (FIsShowModal) EndModal(QDialog::Rejected);
}

int TProgressForm::ShowModal()
{
    FIsShowModal = true;
    setWindowModality(Qt::ApplicationModal);
    m_modalDone = false;
    // The result is reset so that an earlier run's value is not returned.
    setResult(0);
    show();
    // Our own loop rather than exec(): hiding the window for a while must
    // not end the run.
    if (!m_modalDone) {
        QEventLoop loop;
        // The pointer lets EndModal quit this loop. It is cleared after the loop returns, because
        // the loop lives on the stack.
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_loop = nullptr;
    }
    hide();
    return result();
}

void TProgressForm::EndModal(int result)
{
    setResult(result);
    // The flag also covers a call made before the loop is entered.
    m_modalDone = true;
    if (m_loop) m_loop->quit();
}
