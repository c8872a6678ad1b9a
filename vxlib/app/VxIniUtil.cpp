/*
 * Keeps an editable combo box's list in step with one ini section, and reads and writes floats in
 * the settings' text form. Load and Save are the two ends of one round trip, while AddToHistory
 * changes only the box, so the ini sees a change only after a later Save.
 */
#include "VxIniUtil.h"

#include "vxlib/ini/VxIni.h"
#include "vxlib/ini/VxMemIni.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
constexpr int kMaxStored = 21;
}

void CB_LoadHistory(QComboBox *Box, TVxIni &Ini, const QString &Section, const QString &Default, bool SelectFirst)
{
    Box->clear();
    // A stored Count of 30 gives last = min(29, 20) = 20, so keys 0 to 20 are read; Count 0 or a
    // missing key gives -1 and the loop does not run.
    const int last = qMin(Ini.ReadInteger(Section, QStringLiteral("Count"), 0) - 1, kMaxStored - 1);
    for (int i = 0; i <= last; ++i) {
        const QString s = Ini.ReadString(Section, QString::number(i), QString());
        if (!s.isEmpty())
            Box->addItem(s);
    }
    if (Box->count() == 0 && !Default.isEmpty())
        Box->addItem(Default);
    Box->setCurrentIndex(SelectFirst && Box->count() > 0 ? 0 : -1);
    if (QLineEdit *edit = Box->lineEdit())
        edit->end(false);
}

void CB_SaveHistory(QComboBox *Box, TVxIni &Ini, const QString &Section)
{
    Ini.EraseSection(Section);
    const int count = Box->count();
    Ini.WriteInteger(Section, QStringLiteral("Count"), count);
    for (int i = 0; i < qMin(count, kMaxStored); ++i)
        Ini.WriteString(Section, QString::number(i), Box->itemText(i));
}

void CB_AddToHistory(QComboBox *Box, const QString &Text, int MaxCount)
{
    if (Text.isEmpty())
        return;
    const int found = Box->findText(Text, Qt::MatchFixedString); // letter case ignored
    if (found >= 0) {
        // An existing entry keeps its stored spelling: with "Abc" listed, adding "abc" moves "Abc"
        // to the top.
        const QString item = Box->itemText(found);
        Box->removeItem(found);
        Box->insertItem(0, item);
    } else {
        Box->insertItem(0, Text);
        // Trimming runs only for a new entry; a MaxCount of 0 or less removes every item, and the
        // index below then becomes -1.
        while (Box->count() > MaxCount && Box->count() > 0)
            Box->removeItem(Box->count() - 1);
    }
    Box->setCurrentIndex(Box->count() > 0 ? 0 : -1);
}

void CB_AddTextToHistory(QComboBox *Box, int MaxCount) { CB_AddToHistory(Box, Box->currentText(), MaxCount); }

double IniReadFloat(TVxMemIniFile &Ini, const QString &Section, const QString &Ident, double Default)
{
    double v = Default;
    // v starts as Default, and Default is also what comes back when the parse reports failure.
    return VxParseIniFloat(Ini.ReadString(Section, Ident, QString()), v) ? v : Default;
}

void IniWriteFloat(TVxMemIniFile &Ini, const QString &Section, const QString &Ident, int Decimals, double Value)
{
    Ini.WriteString(Section, Ident, VxFormatIniFloat(Value, Decimals));
}
