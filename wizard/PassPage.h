#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

struct TPapier;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TPoster;

// The page "Passbilder": several copies of the picture on one sheet, with
// its own width, spacing, count and margins. It has no tab of its own; the
// window opens it from the Extras menu.
class TPassPage : public QWidget {
    Q_OBJECT
public:
    // What the page asks the window.
    struct THost {
        // The picture loaded on the first page; none while no picture counts as loaded.
        std::function<QImage()> picture;
        // Whether this page is the one shown.
        std::function<bool()> isCurrent;
        // The printer chosen on the printer page (list index, -1: default).
        std::function<int()> printerIndex;
        // The print target as the printer page chooses it; false when cancelled.
        std::function<bool(int &Drucker, QString &PdfDatei)> choosePrintTarget;
    };

    TPassPage(const std::unique_ptr<TPoster> &poster, THost host, QWidget *parent = nullptr);

    // Labels and preview follow the seven values.
    void UpdatePassImgPreview();
    // The sheet is the paper chosen on the printer page: the preview's
    // caption names it, the preview takes its proportions.
    void setPaper(const TPapier &paper);
    // "Drucken": the sheet goes to the target chosen on the printer page.
    void Button1Click();
    // The control that takes the keyboard when the page opens.
    QWidget *firstControl() const;

    // For tests: the controls a test drives or reads. Edges count left, top,
    // right, bottom.
    QSpinBox *widthBox() const { return udPassImgWidth; }
    QSpinBox *distanceBox() const { return udPassImgDistance; }
    QSpinBox *maxCountBox() const { return udPassImgMaxCnt; }
    QSpinBox *borderBox(int edge) const { return udPassImgBorders[size_t(edge)]; }
    QLabel *heightLabel() const { return lPassImgHeight; }
    QLabel *countLabel() const { return lPassImgExistingCnt; }
    QLabel *orderLabel() const { return lPassImgOrder; }
    QPushButton *printButton() const { return Button1; }
    QWidget *sheetOutline() const { return Shape2; }
    QWidget *preview() const { return pbPassImg; }
    // The printable area in mm the preview last used (the whole sheet of the
    // paper until a printer is asked).
    QSize printableAreaMm() const { return PassImgFlaecheMm; }

private:
    // Size in whole mm of the printable area the passport sheet prints on:
    // that of the printer chosen on the printer page on its paper, upright.
    QSize PassImgPrintableMm();
    void pbPassImgPaint();

    const std::unique_ptr<TPoster> &Poster;
    THost m_host;
    QSize PassImgFlaecheMm{210, 297};

    QSpinBox *udPassImgWidth = nullptr;
    QSpinBox *udPassImgDistance = nullptr;
    QSpinBox *udPassImgMaxCnt = nullptr;
    std::array<QSpinBox *, 4> udPassImgBorders{};   // udPassImgBorderLeft .. udPassImgBorderBottom
    QLabel *lPassImgHeight = nullptr;
    QLabel *lPassImgExistingCnt = nullptr;
    QLabel *lPassImgOrder = nullptr;
    QPushButton *Button1 = nullptr;             // "Drucken"
    QWidget *Shape2 = nullptr;                  // the sheet outline around the preview
    QGroupBox *gPreview = nullptr;              // "Vorschau DIN A4"
    QWidget *pbPassImg = nullptr;               // the preview (a TPaintBox)
};
