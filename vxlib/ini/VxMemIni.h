#pragma once

#include "VxCustomIni.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <memory>
#include <vector>

// Encoding of a text settings file. Default means "none given": a UTF-8 or
// UTF-16 byte-order mark is recognised when reading and that encoding kept for
// writing; a file without a mark is read and written as ANSI.
enum class TVxTextEncoding : quint8 { Default, ANSI, UTF16LE, UTF16BE, UTF8 };

// A whole text ini file in memory: read once at creation, served from memory,
// written back whole by UpdateFile. Section names and keys compare without
// regard to letter case (Unicode case folding, so "Ä" equals "ä"). A repeated
// section or key stays in place but only the first one is read or changed.
class TVxMemIniFile : public TCustomIniFile {
public:
    // Larger files are not settings files; reading one is reported as a
    // failure instead of filling the memory.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    explicit TVxMemIniFile(const QString &FileName, TVxTextEncoding Encoding = TVxTextEncoding::Default);
    ~TVxMemIniFile() override;

    TVxTextEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TVxTextEncoding Encoding) { FEncoding = Encoding; }

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) override;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override;
    void ReadSection(const QString &Section, QStringList &Strings) override;
    using TCustomIniFile::ReadSections;
    void ReadSections(QStringList &Strings) override;
    void ReadSectionValues(const QString &Section, QStringList &Strings) override;
    void EraseSection(const QString &Section) override;
    void DeleteKey(const QString &Section, const QString &Ident) override;
    // Replaces the file (through a temporary file beside it, so a failure
    // never leaves half a file). Asks Retry/Cancel on failure; false when the
    // user gave up.
    bool UpdateFile() override;

    void Clear();
    // Appends the lines of the text format: "[name]", the entries, an empty line.
    void GetStrings(QStringList &List) const;
    // Replaces the content by the parsed lines.
    void SetStrings(const QStringList &List);
    // Replaces the content by the parsed text (lines end at CR LF, LF or CR;
    // a NUL ends the text).
    void SetText(QStringView Text);

    // The content as file bytes in Encoding, with its byte-order mark when
    // WithBom is set (ANSI has none); every line ends with CR LF.
    QByteArray ToBytes(TVxTextEncoding Encoding, bool WithBom) const;

    // Decodes file bytes: a byte-order mark of Encoding (any mark for Default)
    // selects that encoding, else all bytes are read as ANSI. Returns the
    // encoding that writing should use afterwards.
    static QString DecodeBytes(const QByteArray &Bytes, TVxTextEncoding Encoding, TVxTextEncoding *WriteEncoding = nullptr);

private:
    struct TSection {
        QString Name;
        QStringList Lines;
        // folded key -> index of its first entry; rebuilt after removals
        QHash<QString, qsizetype> Index;
        bool IndexValid = false;
        qsizetype IndexOf(const QString &Ident);
        void Append(const QString &Line);
    };

    void LoadValues();
    void ParseLine(QStringView Line);
    TSection &AddSection(const QString &Name);
    TSection *FindSection(const QString &Name);
    qsizetype FindSectionIndex(const QString &Name);

    TVxTextEncoding FEncoding;
    std::vector<std::unique_ptr<TSection>> FSections;
    QHash<QString, qsizetype> FSectionIndex; // folded name -> first section
    bool FSectionIndexValid = true;
    TSection *FParseSection = nullptr;
};
