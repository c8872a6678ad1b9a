#pragma once

#include "VxCustomIni.h"
#include "VxMemIni.h"
#include "vxlib/util/VxUtilDateTime.h"

#include <QIODevice>
#include <memory>

class TVxXmlIniDoc;
namespace platform { class RegistryKey; }

// Storage kind of a settings file.
enum TVxIniFormat : quint8 {
    vifUnicode = 0,  // text file, UTF-16 little-endian with byte-order mark
    vifXML = 1,      // XML file
    vifANSI = 2,     // text file in the ANSI code page (Windows-1252)
    vifRegistry = 3, // registry key (FileName is the key path below the user's root)
};

// The settings file: an ini interface over four kinds of storage. Typed
// values become text in one fixed way for all of them. The storage is loaded
// on first use, changes are collected in memory (registry: written at once)
// and written back by UpdateFile or when the object is destroyed.
class TVxIni : public TCustomIniFile {
public:
    // vifUnicode; nothing is read before the first operation.
    explicit TVxIni(const QString &FileName);
    // The given kind; the storage is created and loaded at once.
    TVxIni(const QString &FileName, TVxIniFormat Format);
    ~TVxIni() override;

    bool SaveAtFree() const { return FSaveAtFree; }
    void SetSaveAtFree(bool Value) { FSaveAtFree = Value; }
    TVxIniFormat IniFormat() const { return FIniFormat; }
    int FloatPrecision() const { return FFloatPrecision; }
    void SetFloatPrecision(int Value) { FFloatPrecision = Value; }

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) override;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override;

    // Decimal text; the default for a missing key or a text that is no integer.
    int ReadInteger(const QString &Section, const QString &Ident, int Default);
    void WriteInteger(const QString &Section, const QString &Ident, int Value);
    // "1" is true, any other present text false; the default for a missing key.
    bool ReadBool(const QString &Section, const QString &Ident, bool Default);
    void WriteBool(const QString &Section, const QString &Ident, bool Value);
    // "1234,50": FloatPrecision decimals, "," as separator, no grouping. Reading
    // drops every "." and takes "," as the separator; the default when the
    // text is missing, empty or no number.
    double ReadFloat(const QString &Section, const QString &Ident, double Default);
    void WriteFloat(const QString &Section, const QString &Ident, double Value);
    // "YYYY-MM-DD" (also read: "DD.MM.YYYY"), "YYYY-MM-DD HH:NN:SS" (also
    // "DD.MM.YYYY [HH:NN:SS]") and "HH:NN:SS". A text that does not fit
    // throws EConvertError.
    TDateTime ReadDate(const QString &Section, const QString &Ident, TDateTime Default);
    TDateTime ReadDateTime(const QString &Section, const QString &Ident, TDateTime Default);
    TDateTime ReadTime(const QString &Section, const QString &Ident, TDateTime Default);
    void WriteDate(const QString &Section, const QString &Ident, TDateTime Value);
    void WriteDateTime(const QString &Section, const QString &Ident, TDateTime Value);
    void WriteTime(const QString &Section, const QString &Ident, TDateTime Value);
    // Base64 of the whole stream. Reading decodes at the stream's position and
    // returns the stream's size.
    qint64 ReadBinaryStream(const QString &Section, const QString &Ident, QIODevice &Value);
    void WriteBinaryStream(const QString &Section, const QString &Ident, QIODevice &Value);

    void ReadSection(const QString &Section, QStringList &Strings) override;
    void ReadSections(QStringList &Strings) override;
    // Not available for XML storage (Strings stays empty there).
    void ReadSections(const QString &Section, QStringList &Strings) override;
    void ReadSectionValues(const QString &Section, QStringList &Strings) override;
    void EraseSection(const QString &Section) override;
    void DeleteKey(const QString &Section, const QString &Ident) override;
    // Writes the storage back; nothing when FileName is empty or its folder
    // is missing. True when everything reached the storage.
    bool UpdateFile() override;
    bool SectionExists(const QString &Section) override;
    bool ValueExists(const QString &Section, const QString &Ident) override;

    // Text storage: the text lines in ANSI without byte-order mark; XML: the
    // document in UTF-8. Nothing for registry storage.
    void SaveToStream(QIODevice &S);
    // Replaces the whole content (text: a UTF-8 or UTF-16 byte-order mark is
    // recognised, else ANSI; XML: UTF-8). Nothing for registry storage.
    void LoadFromStream(QIODevice &S);
    // Replaces the whole content; neither marks the file as changed.
    void SetStrings(const QStringList &Strings);
    void SetStrings(const QString &S);

private:
    void Init();
    bool IsText() const { return FIniFormat == vifUnicode || FIniFormat == vifANSI; }
    platform::RegistryKey RegSection(const QString &Section) const;

    std::unique_ptr<TVxXmlIniDoc> XML;
    std::unique_ptr<TVxMemIniFile> Ini;
    std::unique_ptr<platform::RegistryKey> Reg;
    TVxIniFormat FIniFormat = vifUnicode;
    bool InitDone = false;
    bool FSaveAtFree = true;
    bool Changed = false;
    int FFloatPrecision = 2;
};

// The text forms of floats shared with the memory-store helpers: Decimals
// digits after ",", no grouping ("0" alone for Decimals <= 0).
QString VxFormatIniFloat(double Value, int Decimals);
// Drops every ".", takes "," as the decimal separator; false for an empty or
// malformed text and for infinities and NaN.
bool VxParseIniFloat(const QString &Text, double &Value);
