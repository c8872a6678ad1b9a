#pragma once

#include "vxlib/progress/ProgressSink.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

#include <QWidget>
#include <atomic>
#include <functional>
#include <mutex>

class TProgressForm;

// Non-visual progress component. It keeps every value (captions, maxima,
// positions, switches) so that callers may set them before or while the
// window is shown. The window (TProgressForm) is created anew for every Show
// and released at Close.
//
// Modeless way (the poster program): Show with a parent window; the parent is
// disabled, the caller works on the UI thread and every update pumps events.
// Modal way: Show without a parent blocks until Close (called from a worker
// thread, which learns from the named event SetEventName that the window is up).
//
// The engine sees it as a TProgressSink.
class TProgressDlg : public QObject, public TProgressSink {
    Q_OBJECT
public:
    enum class TAviCommon { None, FindFolder, FindFile, FindComputer, CopyFiles, CopyFile,
                            RecycleFile, EmptyRecycle, DeleteFile };

    explicit TProgressDlg(QObject *owner = nullptr);
    ~TProgressDlg() override;

    // Published properties, read and written directly.
    QString Title;
    QString Caption;
    bool ShowTime = false;
    bool ShowProgress = true;
    bool ShowSubProgress = false;
    bool ShowSub2Progress = false;
    bool ShowProgressMarquee = false;
    bool ShowSubProgressMarquee = false;
    bool ShowSub2ProgressMarquee = false;
    bool ShowOperation = false;
    bool ShowTitle = false;
    bool ShowBtnCancel = true;
    TAviCommon AviCommon = TAviCommon::None;
    QString AviRessource;
    bool PosInCaptionMain = false;
    bool PosInCaptionSub = false;
    bool PosInCaptionSub2 = false;
    bool ShowHeadIcon = true;
    bool AviInHead = false;
    QString SetEventName;

    // Public flags read and written by other units: the owner's cancel handler
    // sets FCancel, the worker polls it; Show clears it.
    bool FCancel = false;
    bool &FShowBtnCancel = ShowBtnCancel;

    // The window over which the poster engine shows the dialog (the main form).
    void SetMainWindow(QWidget *w) { m_mainWindow = w; }
    QWidget *MainWindow() const { return m_mainWindow; }

    // The clock of the time line in milliseconds (a steady clock by default);
    // tests put in their own so that they never wait.
    void SetClock(std::function<qint64()> clock);

    // parentForm == nullptr: the modal way.
    virtual void Show(QWidget *parentForm, bool resetPos);
    // Modeless over MainWindow(), also when no main window is set.
    void ShowOverMain(bool resetPos) override;
    void Close() override;
    bool Visible() const { return m_visible; }

    void SetCancelOffered(bool offered) override { ShowBtnCancel = offered; }
    bool Cancelled() const override { return FCancel; }

    void HideTempBegin();
    void HideTempEnd();

    void MainCaption(const QString &caption) override;
    virtual void SubCaption(const QString &caption);
    virtual void Sub2Caption(const QString &caption);
    virtual void OpCaption(const QString &caption);

    void MainMax(std::int64_t max) override;
    virtual void SubMax(std::int64_t max);
    virtual void Sub2Max(std::int64_t max);
    std::int64_t GetMainMax() const { return m_bars[kMain].max; }

    void MainPosition(std::int64_t position) override;
    virtual void SubPosition(std::int64_t position);
    virtual void Sub2Position(std::int64_t position);

    virtual void MainNext();
    virtual void SubNext();
    virtual void Sub2Next();

    void InitBars(std::int64_t mainMax, std::int64_t subMax, std::int64_t sub2Max);

    // Stored values, for the form and for tests.
    QString mainCaptionText() const { return m_bars[kMain].caption; }
    QString subCaptionText() const { return m_bars[kSub].caption; }
    QString sub2CaptionText() const { return m_bars[kSub2].caption; }
    QString opCaptionText() const { return m_opCaption; }
    std::int64_t mainPosition() const { return m_bars[kMain].position; }
    std::int64_t subPosition() const { return m_bars[kSub].position; }
    std::int64_t sub2Position() const { return m_bars[kSub2].position; }
    std::int64_t subMax() const { return m_bars[kSub].max; }
    std::int64_t sub2Max() const { return m_bars[kSub2].max; }
    TProgressForm *form() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_formMutex);
        return m_form;
    }

Q_SIGNALS:
    // OnCancel: the user pressed "Abbrechen" and confirmed.
    void OnCancel(QObject *sender);

protected:
    // Builds, lays out and shows the window; modeless with or without a parent.
    void DoShow(QWidget *parentForm, bool modeless, bool resetPos);
    void LayoutForm(TProgressForm &f);
    // Runs apply on the window if there is one: directly on the window's
    // thread (then pumping events in the modeless way when pump is set),
    // queued from any other thread.
    void UpdateForm(const std::function<void(TProgressForm &)> &apply, bool pump);
    void ReleaseForm(TProgressForm *form);

    // The three bars: main, sub and second sub.
    enum TBarIndex { kMain, kSub, kSub2 };
    struct TBarValues {
        QString caption;
        std::int64_t position = 0;
        std::int64_t max = 0;       // what the bar holds: at most 2147483647
        std::int64_t maxGiven = 0;  // as given, for scaling larger ranges
        bool isInt64 = false;       // the given maximum was above 2147483647
    };
    bool PosInCaption(TBarIndex bar) const;
    // The caption as shown: with "p/m" appended when asked for.
    QString CaptionShown(TBarIndex bar) const;
    // The position as the bar holds it.
    qint64 BarValue(TBarIndex bar) const;
    void SetMax(TBarIndex bar, std::int64_t max);
    void SetPosition(TBarIndex bar, std::int64_t position, bool refresh);
    void SetCaption(TBarIndex bar, const QString &caption);

    std::atomic<bool> m_visible{false};
    bool m_hideTemp = false;
    bool m_showAni = false;
    bool m_modeless = true;  // the window has (or stands for) a parent handle
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_parentForm;
    // Guards m_form against Close from a worker thread in the modal way.
    mutable std::recursive_mutex m_formMutex;
    TProgressForm *m_form = nullptr;
    std::function<qint64()> m_clock;
    QString m_opCaption;
    TBarValues m_bars[3];
};
