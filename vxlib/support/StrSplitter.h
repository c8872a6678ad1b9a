#pragma once

#include <QString>
#include <QStringList>

// Cuts a text at every occurrence of a delimiter text (exact case, hits do
// not overlap). Empty parts are kept.
class TStrSplitter {
public:
    TStrSplitter() = default;
    TStrSplitter(const QString &aString, const QString &aDelimiter) { Execute(aString, aDelimiter); }

    void Execute(const QString &aString, const QString &aDelimiter);

    // Number of parts: 1 when the delimiter does not occur.
    int Count() const { return fCount; }
    // Part Index; the whole text when there is only one part; empty for an
    // index out of range.
    QString Get(int Index) const;
    QString operator[](int Index) const { return Get(Index); }

    void AppendTo(QStringList &Strings) const;
    void AssignTo(QStringList &Strings) const;

private:
    QString fInputStr;
    QString fDelimiter;
    int fDelLength = 0;
    int fCount = 0;
    QStringList fParts; // filled only with two parts or more
};
