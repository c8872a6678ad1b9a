/*
 * Default helpers built only on the pure string-level members, so every store gets prefix
 * filtering of section names and the existence checks without code of its own. Each of these calls
 * reads the whole name or key list again.
 */
#include "VxCustomIni.h"

void TCustomIniFile::ReadSections(const QString &Section, QStringList &Strings)
{
    QStringList all;
    ReadSections(all);
    Strings.clear();
    for (const QString &name : all)
        if (Section.isEmpty() || name.startsWith(Section, Qt::CaseInsensitive))
            Strings.append(name);
}

bool TCustomIniFile::SectionExists(const QString &Section)
{
    QStringList keys;
    ReadSection(Section, keys);
    // A section without any entry reads as absent, just like a missing one.
    return !keys.isEmpty();
}

bool TCustomIniFile::ValueExists(const QString &Section, const QString &Ident)
{
    if (Ident.isEmpty())
        return false;
    QStringList keys;
    ReadSection(Section, keys);
    // The key comparison ignores letter case, whatever the store's own lookup does.
    return keys.contains(Ident, Qt::CaseInsensitive);
}
