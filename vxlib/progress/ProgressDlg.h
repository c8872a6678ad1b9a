#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

#include <QWidget>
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
// The update operations are virtual so that a window-less front end (the
// command line) can report progress its own way.
class TProgressDlg : public QObject {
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

    // parentForm == nullptr: the modal way.
    virtual void Show(QWidget *parentForm, bool resetPos);
    // Modeless over MainWindow(), also when no main window is set.
    virtual void ShowOverMain(bool resetPos);
    virtual void Close();
    bool Visible() const { return m_visible; }

    void HideTempBegin();
    void HideTempEnd();

    virtual void MainCaption(const QString &caption);
    virtual void SubCaption(const QString &caption);
    virtual void Sub2Caption(const QString &caption);
    virtual void OpCaption(const QString &caption);

    virtual void MainMax(std::int64_t max);
    virtual void SubMax(std::int64_t max);
    virtual void Sub2Max(std::int64_t max);
    std::int64_t GetMainMax() const { return m_mainMax; }

    virtual void MainPosition(std::int64_t position);
    virtual void SubPosition(std::int64_t position);
    virtual void Sub2Position(std::int64_t position);

    virtual void MainNext();
    virtual void SubNext();
    virtual void Sub2Next();

    void InitBars(std::int64_t mainMax, std::int64_t subMax, std::int64_t sub2Max);

    // Stored values, for the form and for tests.
    QString mainCaptionText() const { return m_mainCaption; }
    QString subCaptionText() const { return m_subCaption; }
    QString sub2CaptionText() const { return m_sub2Caption; }
    QString opCaptionText() const { return m_opCaption; }
    std::int64_t mainPosition() const { return m_mainPosition; }
    std::int64_t subPosition() const { return m_subPosition; }
    std::int64_t sub2Position() const { return m_sub2Position; }
    std::int64_t subMax() const { return m_subMax; }
    std::int64_t sub2Max() const { return m_sub2Max; }
    TProgressForm *form() const { return m_form; }

Q_SIGNALS:
    // OnCancel: the user pressed "Abbrechen" and confirmed.
    void OnCancel(QObject *sender);

protected:
    bool m_visible = false;
    bool m_hideTemp = false;
    bool m_showAni = false;
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_parentForm;
    TProgressForm *m_form = nullptr;
    QString m_mainCaption, m_subCaption, m_sub2Caption, m_opCaption;
    std::int64_t m_mainPosition = 0, m_mainMax = 0;
    std::int64_t m_subPosition = 0, m_subMax = 0;
    std::int64_t m_sub2Position = 0, m_sub2Max = 0;
    bool m_mainIsInt64 = false, m_subIsInt64 = false, m_sub2IsInt64 = false;
};
