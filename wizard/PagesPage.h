#pragma once

#include <QWidget>
#include <functional>
#include <memory>

struct TPapier;
class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TPoster;
class TProgressDlg;

// The page "Seiten auswählen": the sheets of the cut, which of them to print
// and a preview of the one chosen in the list.
class TPagesPage : public QWidget {
    Q_OBJECT
public:
    // The three actions check all rows, none, or turn every check round;
    // the page's buttons follow them.
    TPagesPage(const std::unique_ptr<TPoster> &poster, TProgressDlg *progress, QAction *selectAll,
               QAction *selectNone, QAction *selectInvert, QWidget *parent = nullptr);

    // Cuts the picture for the format (its number, not its list index) unless
    // the cut still stands, and lists the sheets, all checked. Tiles and
    // checks from the last visit stand.
    void Cut(int formatNumber, bool landscape);
    // The model was cut anew elsewhere (a poster at its original size,
    // after the printer page's settings changed): the list follows it,
    // each row checked as its sheet is chosen.
    void TilesChanged();

    // The preview's caption names the paper the sheets are cut for, its
    // sheet has that paper's proportions.
    void setPaper(const TPapier &paper);

    // Tile index kept by a row of the list.
    static int rowTileIndex(const QListWidgetItem *item);

    // For tests: the controls a test drives or reads.
    QListWidget *checklist() const { return Checklist; }
    QLabel *selectedCountLabel() const { return label_gewaehlt; }
    QLabel *tilePreview() const { return teilseiten; }
    QPushButton *selectAllButton() const { return btnPrintAll; }
    QPushButton *selectNoneButton() const { return btnPrintNone; }
    QPushButton *selectInvertButton() const { return btnPrintInvert; }

private:
    void SeiteninAuswahlbox();
    void Auswahlseiten();
    void ChecklistClick();
    void ChecklistClickCheck();
    void setChecks(const std::function<bool(bool)> &rule);

    const std::unique_ptr<TPoster> &Poster;
    TProgressDlg *ProgressDlg;
    bool FillingChecklist = false;
    bool m_settingChecks = false;   // check boxes set by the program

    QLabel *label_gewaehlt = nullptr;
    QListWidget *Checklist = nullptr;
    QPushButton *btnPrintAll = nullptr;
    QPushButton *btnPrintNone = nullptr;
    QPushButton *btnPrintInvert = nullptr;
    QLabel *teilseiten = nullptr;
    QGroupBox *gPreview = nullptr;              // "Vorschau DIN A4"
    QWidget *shpSheet = nullptr;                // the sheet around the preview
    QWidget *teilseitenHint = nullptr;          // "Vorschau" until a tile is shown
};
