#pragma once

// The window's links to the engine and the library, in one place: the pieces
// that other parts of the program provide, each with the least stand-in for
// a build that lacks it (the build defines TAFELIX_HAVE_* for what it has).

#include <QString>
#include <QStringList>

class QComboBox;
class QFileDialog;
class QMenu;
class QSpinBox;
class QWidget;
class TMainDlg;

#if defined(TAFELIX_HAVE_POSTER)
#include "poster/mBild.h"
#else
#include "poster/Einzelbild.h"
#include <QImage>
#include <memory>
#include <stdexcept>
class TProgressDlg;
// Without the engine no picture can be loaded; the window still runs.
class TPoster {
public:
    bool aufgeteilt = false;
    std::unique_ptr<QImage> Vorschau;
    TEinzelbildListe Einzelbilder;
    void Bildladen(const QString &, TProgressDlg *)
    {
        throw std::runtime_error("Das Laden von Bildern ist in dieser Ausgabe nicht enthalten.");
    }
    void Aufteilen(int, bool, TProgressDlg *) {}
    void Teilbilderfreiegen() { Einzelbilder.clear(); }
    int DPI_h(int) { return 0; }
    QString Qualitaetsbewertung(int) { return QString(); }
    int BildFormatX() const { return 0; }
    int BildFormatY() const { return 0; }
    qint64 Dateigroesse() const { return 0; }
    QString Dateiname() const { return QString(); }
    int Gesamtseiten() const { return 0; }
};
#endif

namespace wizard::deps {

void useSystemFont(QWidget *form);
void createAppMaster(TMainDlg *w);
QString appTitle(TMainDlg *w);
QString iniName(const TMainDlg *w);
// The folder of the settings file (crash reports go there too).
QString settingsFolder();
void showHelp(TMainDlg *w);
QStringList pictureFilters();
QString formatFileSize(qint64 size);
// "1 : 1,4145": the ratio with four decimals and a German decimal comma.
QString formatRatio(double value);
void addToHistory(QComboBox *box, const QString &text, int maxCount);
void popupBelow(QMenu *menu, QWidget *button);
void udSetPosition(QSpinBox *box, int value);
void odSetInitialFile(QFileDialog *dialog, const QString &fileName);
quint32 hexToColor(const QString &text, quint32 def);
QString colorToHex(quint32 color);
// The system's current printer as an index into the printer list (-1: none).
int currentPrinterIndex();
// Next on the printer page ("Drucken").
void printRun(TMainDlg *w);

} // namespace wizard::deps
