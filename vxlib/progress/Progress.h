#pragma once

#include <QDialog>
#include <QTimer>
#include <atomic>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QEventLoop;
class TVxAnimate;
class TVxBevel;

// The window of the progress component, made anew for every Show. Its layout
// is the design below; TProgressDlg::Show places and sizes what is shown.
class TProgressForm : public QDialog {
    Q_OBJECT
public:
    // Design measures.
    static constexpr int kDesignClientWidth = 392;
    static constexpr int kDesignClientHeight = 339;
    static constexpr int kBarLeft = 24;
    static constexpr int kBarWidth = 343;
    static constexpr int kBarHeight = 17;
    static constexpr int kHeadIconLeft = 10;
    static constexpr int kHeadIconTop = 16;
    static constexpr int kHeadIconSize = 32;
    static constexpr int kTitleLeft = 50;       // right of the icon
    static constexpr int kTitleLeftNoIcon = 10;
    static constexpr int kTitlePixelSize = 15;
    static constexpr int kAnimateWidth = 272;
    static constexpr int kAnimateHeight = 60;
    static constexpr int kButtonPanelHeight = 43;

    // modal: the window runs modally (normal window); else it stays on top.
    explicit TProgressForm(bool modal);
    ~TProgressForm() override;

    // Components.
    QWidget *pTitle;
    QLabel *iHead;
    QLabel *lTitle;
    QLabel *lMain;
    QLabel *lMainTime;
    QProgressBar *pBarMain;
    QLabel *lSub;
    QProgressBar *pBarSub;
    QLabel *lSub2;
    QProgressBar *pBarSub2;
    QLabel *lOperation;
    TVxAnimate *Animate;
    QWidget *pBtns;
    TVxBevel *VxBevel1;
    QPushButton *btnAbort;
    QTimer TimerMainTime;

    // Fields. ThreadDone and FAskAtClose may be written by a worker thread
    // (the component's Close in the modal way).
    bool FIsShowModal = false;
    std::atomic<bool> FAskAtClose{true};
    QString FSetEventName;
    bool FShowSub2ProgressMarquee = false;
    bool FShowProgressMarquee = false;
    bool FShowSubProgressMarquee = false;
    std::optional<qint64> StartTime;
    bool FirstShow = true;
    bool ShowHours = false;
    bool UserCancel = false;
    bool HideTemp = false;
    std::atomic<bool> ThreadDone{false};

    // Milliseconds of a steady clock; replaceable so that tests need not wait.
    std::function<qint64()> Clock;

    // Sets a bar's maximum and position (clamped into the bar); a bar that
    // runs as a marquee keeps running.
    void SetBar(QProgressBar *bar, qint64 max, qint64 position);
    void StepBar(QProgressBar *bar);
    // Shows the text in the label, shortened to its width like a path.
    static void SetShortText(QLabel *label, const QString &text);

    void DisplayMainTime();
    void btnAbortClick();

    // The modal run: shows the window and returns its result once EndModal
    // was called (by Close, or by the user's confirmed cancel).
    int ShowModal();
    void EndModal(int result);

    // True while one of the form's own handlers runs (the form must not be
    // deleted then).
    bool InHandler() const { return m_handlerDepth > 0; }

Q_SIGNALS:
    // The user cancelled and confirmed; sender is the form.
    void OnCancel(QObject *sender);

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void TimerMainTimeTimer();
    bool IsMarquee(const QProgressBar *bar) const;

    int m_handlerDepth = 0;
    bool m_modalDone = false;
    QEventLoop *m_loop = nullptr;
    bool m_marqueeOn[3] = {false, false, false};
};
