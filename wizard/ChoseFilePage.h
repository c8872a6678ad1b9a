#pragma once

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TVxIni;

// The page "Datei auswählen": the picture's name, typed or from the history,
// and what the loaded picture measures. Loading is the window's business;
// the page reports every edit of the name.
class TChoseFilePage : public QWidget {
    Q_OBJECT
public:
    // `choseFile` opens the picture dialog; the page's button follows it.
    explicit TChoseFilePage(QAction *choseFile, QWidget *parent = nullptr);

    QString fileName() const;
    // The caption of the name field, for messages about it.
    QString fileNameCaption() const;
    // Set by the program: no edit of the user.
    void setFileName(const QString &name);
    // As typed: the page reports it as an edit.
    void enterFileName(const QString &name);
    // A loaded picture's name goes to the top of the history.
    void addToHistory(const QString &name, int maxCount);
    void loadHistory(TVxIni &ini, const QString &section);
    void saveHistory(TVxIni &ini, const QString &section) const;
    // Resolution and file size of the loaded picture; empty without one.
    void showPictureData(const QString &resolution, const QString &size);
    // The page of a loaded PDF and the file's page count; a count of 0
    // (no PDF) hides the choice.
    void showPages(int page, int count);
    // The control that takes the keyboard first.
    QWidget *firstControl() const;

    // For tests: the controls a test drives or reads.
    QComboBox *fileNameBox() const { return cbFileName; }
    QLabel *resolutionLabel() const { return label_format; }
    QLabel *sizeLabel() const { return label_groesse; }
    QSpinBox *pageBox() const { return sePage; }
    QLabel *pageCountLabel() const { return lPageCount; }
    QComboBox *languageBox() const { return cbSprache; }

    // The language shown as chosen: "" the system's, "de" or "en".
    void setLanguageChoice(const QString &kuerzel);

signals:
    // Typing and choosing from the history both count as an edit of the name.
    void fileNameEdited();
    // The user chose another page of the loaded PDF.
    void pageChosen(int page);
    // The user chose the language of the texts: "" the system's, "de" or "en".
    void languageChosen(const QString &kuerzel);

private:
    QLabel *lFileName = nullptr;
    QComboBox *cbFileName = nullptr;
    QPushButton *btnChoseFile = nullptr;
    QLabel *label_format = nullptr;
    QLabel *label_groesse = nullptr;
    QLabel *lPage = nullptr;
    QSpinBox *sePage = nullptr;
    QLabel *lPageCount = nullptr;
    QComboBox *cbSprache = nullptr;
};
