/*
 * Splits a text at a delimiter into parts kept in the object. Execute fills them, and Get,
 * AppendTo and AssignTo read them back, using the stored input text itself when there is a single
 * part.
 */
#include "StrSplitter.h"

void TStrSplitter::Execute(const QString &aString, const QString &aDelimiter)
{
    fParts.clear();
    fInputStr = aString;
    fDelimiter = aDelimiter;
    fDelLength = static_cast<int>(aDelimiter.size());

    QList<qsizetype> hits;
    // An empty delimiter finds nothing, so the whole text stays one part.
    if (fDelLength > 0) {
        // Searching again only after the end of each hit keeps hits from overlapping: "aaa" split
        // at "aa" has one hit at 0 and gives "" and "a".
        for (qsizetype pos = aString.indexOf(aDelimiter); pos >= 0;
             pos = aString.indexOf(aDelimiter, pos + fDelLength))
            hits.append(pos);
    }
    fCount = static_cast<int>(hits.size()) + 1;
    if (fCount > 1) {
        qsizetype start = 0;
        for (const qsizetype hit : hits) {
            fParts.append(aString.mid(start, hit - start));
            start = hit + fDelLength;
        }
        fParts.append(aString.mid(start));
    }
}

QString TStrSplitter::Get(int Index) const
{
    if (Index < 0 || Index >= fCount)
        return QString();
    if (fCount == 1)
        return fInputStr;
    return fParts[Index];
}

void TStrSplitter::AppendTo(QStringList &Strings) const
{
    // A default-constructed splitter has a count of 0, so it appends nothing.
    if (fCount == 1)
        Strings.append(fInputStr);
    else
        Strings.append(fParts);
}

void TStrSplitter::AssignTo(QStringList &Strings) const
{
    Strings.clear();
    AppendTo(Strings);
}
