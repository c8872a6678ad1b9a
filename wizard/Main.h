#pragma once

#include <QTabWidget>

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TPoster;
class TProgressDlg;
class TRegMasterDlg;
class TVxColorTabs;

namespace wizard {

// Runs the open dialog for pictures; true when the user confirmed a file.
// Tests replace the dialog by setting this.
extern std::function<bool(QFileDialog *)> openPicDlgExecutor;
// Asks for the PDF file to print into; empty when the user cancelled.
// Tests replace the save dialog by setting this.
extern std::function<QString(QWidget *parent, const QString &suggestion)> savePdfDlgExecutor;

// The format list of the format page: list position 0..7, format number + 2.
QStringList formatListTexts();

} // namespace wizard

// The wizard window: from a picture file to the printed poster over four
// pages ("Datei auswählen", "Format festlegen", "Seiten auswählen",
// "Drucker und Ränder"), plus the hidden passport-photo page.
//
// The constructor is FormCreate (reads the settings), closing the window is
// FormClose (releases the poster model) and the destructor is FormDestroy
// (writes the settings). The components are public, as on a designed form.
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
    void LoadPicture(const QString &Datei);

    // Page changes.
    void ColorTabsChange();
    void pcMainChange();
    void acNextExecute();
    void acPrevExecute();
    void acChoseFileExecute();
    void cbFileNameChange();
    void acExtrasExecute();
    void acHelpExecute();
    void ProgressDlgCancel();

    // Format page.
    void tsPageFormatShow();
    void FormatboxChange();
    void CalcFormat();
    void Aufteilungsvorschau();
    void RadioButton1Click();
    void RadioButton2Click();

    // Page selection page.
    void tsPagesToPrintShow();
    void SeiteninAuswahlbox();
    void Auswahlseiten();
    void ChecklistClick();
    void ChecklistClickCheck();
    void acPagesSelAllExecute();
    void acPagesSelNoneExecute();
    void acPagesSelInvertExecute();

    // Printer page: the enabled state of the margin controls follows the boxes.
    void cbPrintBorderClick();
    void cbPrintGlueBorderClick();

    // The print target chosen on the printer page, for the poster and the
    // passport photos alike: an index into platform::TPrinter::Printers()
    // (-1: the system's default printer). For the entry "PDF-Datei" the user
    // names the file first. False when the user cancelled.
    bool ChoosePrintTarget(int &Drucker, QString &PdfDatei);

    // Index of the visible division picture (0 = Image4 .. 4 = Image8).
    int visibleDivisionPicture() const;
    // Tile index kept by a row of the page list.
    static int rowTileIndex(const QListWidgetItem *item);
    // The path of the settings file.
    QString iniName() const;
    // Index of the active page of the tab strip's page control (-1 = none).
    int stripActivePageIndex() const;
    // Whether the strip offers the tab of page `i`.
    bool stripTabVisible(int i) const;

    // ---- Fields of the window
    bool PicLoaded = false;
    bool FormatboxChanged = false;
    int IniPrinterIdx = 0;

    // ---- State shared by the pages (one window per program)
    std::unique_ptr<TPoster> Poster;
    bool FillingChecklist = false;
    bool PrinterListPending = true;
    std::array<int, 4> PrinterMargins{0, 0, 0, 0};

    // ---- Non-visual components
    QFileDialog *OpenPicDlg = nullptr;
    TProgressDlg *ProgressDlg = nullptr;
    TRegMasterDlg *AppMaster = nullptr;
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
    QWidget *tsChoseFile = nullptr;
    QWidget *tsPageFormat = nullptr;
    QWidget *tsPagesToPrint = nullptr;
    QWidget *tsPrint = nullptr;
    QWidget *tsPassImages = nullptr;
    QPushButton *btnExtras = nullptr;
    QPushButton *btnPrevX = nullptr;
    QPushButton *btnNextX = nullptr;

    // ---- Page "Datei auswählen"
    QLabel *lFileName = nullptr;
    QComboBox *cbFileName = nullptr;
    QPushButton *btnChoseFile = nullptr;
    QLabel *label_format = nullptr;
    QLabel *label_groesse = nullptr;

    // ---- Page "Format festlegen"
    QLabel *vorschau = nullptr;
    QComboBox *Formatbox = nullptr;
    QLabel *label_quali = nullptr;
    QLabel *Label_Auflh = nullptr;
    std::array<QLabel *, 5> DivisionImages{};   // Image4 .. Image8
    QLabel *Label_ResH = nullptr;
    QLabel *Label_ResV = nullptr;
    QLabel *Label_verhaeltnis = nullptr;
    QRadioButton *RadioButton1 = nullptr;      // "Hochformat"
    QRadioButton *RadioButton2 = nullptr;      // "Querformat"

    // ---- Page "Seiten auswählen"
    QLabel *label_gewaehlt = nullptr;
    QListWidget *Checklist = nullptr;
    QPushButton *btnPrintAll = nullptr;
    QPushButton *btnPrintNone = nullptr;
    QPushButton *btnPrintInvert = nullptr;
    QLabel *teilseiten = nullptr;
    QWidget *teilseitenHint = nullptr;          // "Vorschau" until a tile is shown

    // ---- Page "Drucker und Ränder" (settings kept here)
    QComboBox *Druckerliste = nullptr;
    QSpinBox *udCopies = nullptr;
    QCheckBox *cbPrintBorder = nullptr;
    QCheckBox *cbPrintGlueBorder = nullptr;
    QCheckBox *cbPrintHelpLines = nullptr;
    quint32 HelpLinesColor = 0xC0C0C0;          // TColor of the help-lines colour button
    QSpinBox *udGlueBorderWidth = nullptr;
    QSpinBox *udBorderLeft = nullptr;
    QSpinBox *udBorderTop = nullptr;
    QSpinBox *udBorderRight = nullptr;
    QSpinBox *udBorderBottom = nullptr;
    QLabel *formatanzeige = nullptr;

    // ---- Page "Passbilder" (settings kept here)
    QSpinBox *udPassImgWidth = nullptr;
    QSpinBox *udPassImgDistance = nullptr;
    QSpinBox *udPassImgMaxCnt = nullptr;
    QSpinBox *udPassImgBorderLeft = nullptr;
    QSpinBox *udPassImgBorderTop = nullptr;
    QSpinBox *udPassImgBorderRight = nullptr;
    QSpinBox *udPassImgBorderBottom = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;   // FormClose
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createActions();
    void createFrame();
    void createChoseFilePage();
    void createFormatPage();
    void createPagesPage();
    void createPrintPage();
    void createPassPage();
    // The ranges of the up-downs that hold settings.
    void ApplySettingRanges();
    void ReadSettings();
    void WriteSettings();
    void setActionImage(QAction *action, int index);
    void onPageShown(int index);
    void setChecks(const std::function<bool(bool)> &rule);

    QString m_fileToOpen;
    bool m_settingChecks = false;   // check boxes of the page list set by the program
    bool m_pageChangeByButton = false; // Next or Back, not the strip, changes the page
};
