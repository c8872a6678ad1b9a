#pragma once

// Small links of the window to the engine and the library that several of
// its files share.

#include "platform/Papier.h"

#include <QString>
#include <QStringList>

class QObject;
class TMainDlg;
class TRegMasterDlg;

namespace wizard::deps {

// The application master of the program: Lumora Tafelix (QVR), owned by `owner`.
TRegMasterDlg *createAppMaster(QObject *owner);
// The help document: beside the program, else where the installation put it.
QString helpDocument();
// The folder of the settings file (crash reports go there too).
QString settingsFolder();
// The settings file itself.
QString settingsFile();
// The open dialog's filter: all picture formats first, then one per format.
QStringList pictureFilters();
// "1 : 1,4145": the ratio with four decimals and a German decimal comma.
QString formatRatio(double value);
// The system's current printer as an index into the printer list (-1: none).
int currentPrinterIndex();
// The own paper of the printer at an index of the printer list (beyond the
// list: the system's current printer), when it is one of ours.
std::optional<TPapierart> printerDefaultPaper(int index);

} // namespace wizard::deps
