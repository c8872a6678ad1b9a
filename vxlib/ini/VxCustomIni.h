#pragma once

#include <QString>
#include <QStringList>

// What every settings store offers: sections holding entries of a key, "=" and
// a value. The stores (in-memory text file, settings file over text, XML or
// registry) implement the string level; typed values live in TVxIni.
class TCustomIniFile {
public:
    explicit TCustomIniFile(QString fileName) : FFileName(std::move(fileName)) {}
    virtual ~TCustomIniFile() = default;
    TCustomIniFile(const TCustomIniFile &) = delete;
    TCustomIniFile &operator=(const TCustomIniFile &) = delete;

    const QString &FileName() const { return FFileName; }

    virtual QString ReadString(const QString &Section, const QString &Ident, const QString &Default) = 0;
    virtual void WriteString(const QString &Section, const QString &Ident, const QString &Value) = 0;
    // Keys of the section in order; an entry without "=" gives an empty key.
    virtual void ReadSection(const QString &Section, QStringList &Strings) = 0;
    // All section names in order, duplicates included.
    virtual void ReadSections(QStringList &Strings) = 0;
    // The sections whose names begin with Section (letter case ignored); all
    // of them for an empty Section.
    virtual void ReadSections(const QString &Section, QStringList &Strings);
    // The entries as "key=value" lines.
    virtual void ReadSectionValues(const QString &Section, QStringList &Strings) = 0;
    virtual void EraseSection(const QString &Section) = 0;
    virtual void DeleteKey(const QString &Section, const QString &Ident) = 0;
    // Writes the store back; true when it reached its storage.
    virtual bool UpdateFile() = 0;

    // True when the section holds at least one entry.
    virtual bool SectionExists(const QString &Section);
    // False for an empty Ident; else whether Ident is among the section's keys.
    virtual bool ValueExists(const QString &Section, const QString &Ident);

private:
    QString FFileName;
};
