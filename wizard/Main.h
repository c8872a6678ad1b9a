#pragma once

#include <QTabWidget>

#include "wizard/ChoseFilePage.h"
#include "wizard/FormatPage.h"
#include "wizard/PagesPage.h"
#include "wizard/PassPage.h"
#include "wizard/PrintPage.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QFileDialog;
class QMenu;
class QMimeData;
class QPushButton;
class TPoster;
class TProgressDlg;
class TRegMasterDlg;
class TVXOnlineUpdate;
class TVxColorTabs;

namespace wizard {

// Runs the open dialog for pictures; true when the user confirmed a file.
// Tests replace the dialog by setting this.
extern std::function<bool(QFileDialog *)> openPicDlgExecutor;

} // namespace wizard

// The wizard window: from a picture file to the printed poster over four
// pages ("Datei auswählen", "Format festlegen", "Seiten auswählen",
// "Drucker und Ränder"), plus the hidden passport-photo page.
//
// The constructor is FormCreate (reads the settings), closing the window is
// FormClose (releases the poster model) and the destructor is FormDestroy
// (writes the settings). The window is the frame: the strip, the buttons at
// the bottom and the navigation between the pages; each page is a class of
// its own that keeps its controls (ChoseFilePage.h, FormatPage.h,
// PagesPage.h, PrintPage.h, PassPage.h). The pages know nothing of each
// other: what one needs from another goes through the window.
class TMainDlg : public QMainWindow {
    Q_OBJECT
public:
    // `fileToOpen` (from the command line) is put into the file box after the
    // settings have been read.
    explicit TMainDlg(QWidget *parent = nullptr, const QString &fileToOpen = QString());
    ~TMainDlg() override;

    // Client area of the window.
    static constexpr int ClientWidth = 631;
    static constexpr int ClientHeight = 471;
    static constexpr int FileHistoryMax = 8;

    // Window caption = the application's title (name and version).
    void SetTitle();
    void ShowTabs();
    void HideTabs();
    // Seite: the page of a PDF, from 1.
    void LoadPicture(const QString &Datei, int Seite = 1);

    // Page changes.
    void ColorTabsChange();
    void pcMainChange();
    void acNextExecute();
    void acPrevExecute();
    void acChoseFileExecute();
    void cbFileNameChange();
    void acExtrasExecute();
    void acHelpExecute();
    // Extras: update check, feedback and about box.
    void acOnlineUpdateExecute();
    void acWishExecute();
    void acAboutExecute();
    void ProgressDlgCancel();

    // The cut for the size and orientation chosen on the format page.
    void CutPoster();
    // The paper of the sheets: the poster model and every page that names
    // or draws it. No cut here (see PaperChosen).
    void SetPaper(const TPapier &paper);
    // The user chose a paper on the printer page: the sheets are cut anew
    // for it and the page shows them.
    void PaperChosen(TPapierart paper);

    // The path of the settings file.
    QString iniName() const;
    // Index of the active page of the tab strip's page control (-1 = none).
    int stripActivePageIndex() const;
    // Whether the strip offers the tab of page `i`.
    bool stripTabVisible(int i) const;
    // What Tab visits on the page shown, in reading order: the strip, the
    // page's controls that take the keyboard now, the buttons at the bottom.
    QList<QWidget *> tabStops() const;

    // ---- Fields of the window
    bool PicLoaded = false;
    // The language of the texts as chosen on the file page and kept in the
    // settings ("Language"): "" the system's, "de" or "en".
    QString Sprachwahl;

    // ---- State shared by the pages (one window per program)
    std::unique_ptr<TPoster> Poster;

    // ---- Non-visual components
    QFileDialog *OpenPicDlg = nullptr;
    TProgressDlg *ProgressDlg = nullptr;
    TRegMasterDlg *AppMaster = nullptr;
    TVXOnlineUpdate *VXOnlineUpdate = nullptr;
    QList<QIcon> ilMain;

    // ---- Actions and menu
    QAction *acNext = nullptr;
    QAction *acPrev = nullptr;
    QAction *acChoseFile = nullptr;
    QAction *acExtras = nullptr;
    QAction *acHelp = nullptr;
    QAction *acOnlineUpdate = nullptr;
    QAction *acWish = nullptr;
    QAction *acAbout = nullptr;
    QAction *acPagesSelAll = nullptr;
    QAction *acPagesSelNone = nullptr;
    QAction *acPagesSelInvert = nullptr;
    QAction *acPrinterSettings = nullptr;
    QMenu *popExtras = nullptr;

    // ---- Frame
    TVxColorTabs *ColorTabs = nullptr;
    QTabWidget *pcMain = nullptr;
    TChoseFilePage *tsChoseFile = nullptr;
    TFormatPage *tsPageFormat = nullptr;
    TPagesPage *tsPagesToPrint = nullptr;
    TPrintPage *tsPrint = nullptr;
    TPassPage *tsPassImages = nullptr;
    QPushButton *btnExtras = nullptr;
    QPushButton *btnPrevX = nullptr;
    QPushButton *btnNextX = nullptr;

    // ---- Passport page
    // "Passbilder..." in the Extras menu: the page has no tab of its own.
    QAction *acPassImages = nullptr;
    // The page the passport page was opened from; Back returns there.
    int PassImgReturnPage = 0;

    // Offers the passport page's tab in the strip, or takes it away.
    void SetPassTabVisible(bool visible);

    void acPassImagesExecute();

signals:
    // The user chose another language; the window is built anew in it (ProgramStart).
    void spracheGewaehlt();

protected:
    void closeEvent(QCloseEvent *event) override;   // FormClose
    void showEvent(QShowEvent *event) override;     // FormShow: automatic update check
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

public:
    // The one local file a drop names, or empty (several files, no file).
    static QString droppedPicture(const QMimeData *data);

private:
    void fitToContents();
    void createActions();
    void createFrame();
    void createProgressDlg();
    // A control of a page that holds a setting, by its object name.
    template <class T> T *control(const char *name) const;
    // The ranges of the up-downs that hold settings.
    void ApplySettingRanges();
    void ReadSettings();
    void WriteSettings();
    void setActionImage(QAction *action, int index);
    void onPageShown(int index);

    QString m_fileToOpen;
    bool m_pageChangeByButton = false; // Next or Back, not the strip, changes the page
};
