#pragma once

#include <QString>

class QComboBox;
class TVxIni;
class TVxMemIniFile;

// The drop-down list of an editable combo box kept as a history of recent
// entries in one ini section: keys "0", "1", ... beside "Count".

// Fills the list from the section (at most 21 entries, empty ones skipped);
// Default when nothing is stored. Selects the first entry when SelectFirst is
// set and puts the caret at the end of the shown text.
void CB_LoadHistory(QComboBox *Box, TVxIni &Ini, const QString &Section, const QString &Default, bool SelectFirst);
// Replaces the section by the list: "Count" (all items) and the first 21 items.
void CB_SaveHistory(QComboBox *Box, TVxIni &Ini, const QString &Section);
// Puts Text at the top (moving it when the list holds it, letter case
// ignored), keeps at most MaxCount items and selects the top one.
void CB_AddToHistory(QComboBox *Box, const QString &Text, int MaxCount);
void CB_AddTextToHistory(QComboBox *Box, int MaxCount);

// Floats in a memory ini file in the settings files' text form: "," as the
// decimal separator, no grouping when written; every "." dropped when read.
double IniReadFloat(TVxMemIniFile &Ini, const QString &Section, const QString &Ident, double Default);
void IniWriteFloat(TVxMemIniFile &Ini, const QString &Section, const QString &Ident, int Decimals, double Value);
