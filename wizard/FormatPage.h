#pragma once

#include "platform/Papier.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QRadioButton;
class TPoster;

namespace wizard {

// The format page's size list on a paper, by list index 0..7.
QStringList formatListTexts(const TPapier &paper = StandardPapierA4());

} // namespace wizard

// The page "Format festlegen": the output size, how sharp the picture prints
// at it and the drawing of how the sheets divide. The poster model belongs
// to the window; the page reads and marks it.
class TFormatPage : public QWidget {
    Q_OBJECT
public:
    TFormatPage(const std::unique_ptr<TPoster> &poster, QWidget *parent = nullptr);

    // OnShow: the picture and the values for the chosen size.
    void Show();
    // The first showing after the window opened brings values and drawing in
    // line with the size restored from the settings.
    void ShowFirstTime();

    // The chosen size by list index (0..7, OriginalListenIndex, -1: none)
    // and its caption.
    int formatIndex() const;
    // The size the settings keep: the original size depends on the picture,
    // so the table's size chosen last stands for it.
    int storedFormatIndex() const;
    // Offers "Originalgröße (1:1)" after the table's sizes while the picture
    // says its size on paper; without, a chosen original size falls back
    // to the table's size chosen last.
    void OriginalEintragAnbieten();
    QString formatText() const;
    // As the settings restore it: no edit of the user.
    void setFormatIndex(int index);
    // The sizes named for the paper chosen on the printer page; the chosen
    // size keeps its place in the list, the values follow the paper.
    void setPaper(const TPapier &paper);
    // The orientation follows the picture.
    bool landscape() const;
    void setLandscape(bool landscape);
    // Room for the longest quality word, so that its group never grows over
    // its neighbour when the word changes.
    void reserveQualityRoom();

    // For tests: the controls a test drives or reads.
    QComboBox *formatBox() const { return Formatbox; }
    QLabel *qualityLabel() const { return label_quali; }
    QLabel *resolutionLabel() const { return Label_Auflh; }
    // How large the chosen size prints a picture with a size on paper.
    QLabel *scaleLabel() const { return label_masstab; }
    QLabel *widthLabel() const { return Label_ResH; }
    QLabel *heightLabel() const { return Label_ResV; }
    QLabel *ratioLabel() const { return Label_verhaeltnis; }
    QLabel *preview() const { return vorschau; }
    QRadioButton *portraitButton() const { return RadioButton1; }
    QRadioButton *landscapeButton() const { return RadioButton2; }
    // Whether the first showing has brought the page in line.
    bool firstShowingDone() const { return FormatboxChanged; }
    // Index of the visible division picture (0 = Image4 .. 4 = Image8).
    int visibleDivisionPicture() const;

private:
    void FormatboxChange();
    void CalcFormat();
    QString MasstabText(int p);
    void Aufteilungsvorschau();
    void RadioButton1Click();
    void RadioButton2Click();

    const std::unique_ptr<TPoster> &Poster;
    bool FormatboxChanged = false;

    QLabel *vorschau = nullptr;
    QComboBox *Formatbox = nullptr;
    QLabel *label_quali = nullptr;
    QLabel *Label_Auflh = nullptr;
    QLabel *label_masstab = nullptr;
    int m_letzterTabelleneintrag = 0;
    std::array<QLabel *, 5> DivisionImages{};   // Image4 .. Image8
    QLabel *Label_ResH = nullptr;
    QLabel *Label_ResV = nullptr;
    QLabel *Label_verhaeltnis = nullptr;
    QRadioButton *RadioButton1 = nullptr;      // "Hochformat"
    QRadioButton *RadioButton2 = nullptr;      // "Querformat"
};
