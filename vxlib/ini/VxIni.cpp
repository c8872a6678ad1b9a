/*
 * Routes every ini call to one of three back ends chosen by the format: a memory text store for
 * Unicode and ANSI files, an XML document, or a registry key. Init creates the back end once and,
 * for files, loads it. Every public member calls Init first, so a TVxIni built with only a file
 * name stays unread until its first use. Typed reads and writes pass through ReadString and
 * WriteString and convert numbers, flags, dates and binary data into fixed text forms. Changed
 * tracks edits for the text stores, while the XML document tracks its own; UpdateFile or the
 * destructor writes them back.
 */
#include "VxIni.h"

#include <QCoreApplication>

#include "VxAnsi.h"
#include "VxIniFileIO.h"
#include "VxXmlIni.h"
#include "platform/DialogService.h"
#include "platform/Registry.h"
#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/util/VxUtilText.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace {

const QString kDatePattern = QStringLiteral("YYYY-MM-DD");
const QString kDateTimePattern = QStringLiteral("YYYY-MM-DD HH:NN:SS");
const QString kTimePattern = QStringLiteral("HH:NN:SS");

// Recognises the dotted German form "DD.MM.YYYY" by its dots at index 2 and 5; a text such as
// "1.3.2" has no dot at index 5 and is parsed with the ISO pattern.
bool isDottedDate(const QString &s) { return s.size() >= 6 && s[2] == u'.' && s[5] == u'.'; }

} // namespace

QString VxFormatIniFloat(double Value, int Decimals)
{
    // For Decimals 3 the pattern is "0.000" and for 2 it is "0.00"; the German formatter puts ","
    // in place of the pattern's point.
    const QString pattern = Decimals > 0 ? QStringLiteral("0.") + QString(Decimals, u'0') : QStringLiteral("0");
    return FormatFloatGerman(pattern, Value);
}

bool VxParseIniFloat(const QString &Text, double &Value)
{
    // Worked trace: "1.234,5" loses its dot to become "1234,5", then the comma becomes a point,
    // giving "1234.5", which QLocale::c() parses. A text "1.5" becomes "15" and reads as 15.
    QString s = Text;
    s.remove(u'.');
    s.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(s.trimmed(), &ok);
    // Infinities and NaN are refused, so callers of ReadFloat get their default for texts such as
    // "inf" instead.
    if (!ok || !std::isfinite(v))
        return false;
    Value = v;
    return true;
}

// The format stays vifUnicode and InitDone stays false, so the storage is loaded by the first
// member that calls Init.
TVxIni::TVxIni(const QString &FileName) : TCustomIniFile(FileName) {}

TVxIni::TVxIni(const QString &FileName, TVxIniFormat Format) : TCustomIniFile(FileName), FIniFormat(Format)
{
    Changed = false;
    Init();
}

TVxIni::~TVxIni()
{
    try {
        // Init runs first so that the store pointers used below are set; for an object that was
        // never used, its storage is loaded here.
        Init();
        if (IsText()) {
            // Text stores save only when a writing member of this object set Changed; registry
            // storage needs nothing, because it was written at once.
            if (FSaveAtFree && !FileName().isEmpty() && Changed)
                Ini->UpdateFile();
        } else if (FIniFormat == vifXML) {
            // The XML document keeps its own changed flag. UpdateFile is used so that the write
            // goes through WriteSettingsBytes, clears that flag and reports its own errors.
            if (FSaveAtFree && XML->Changed())
                UpdateFile();
        }
    } catch (const std::exception &e) {
        // Destruction must not throw; the user still learns that nothing was saved.
        platform::showError(QCoreApplication::translate("VxIni", "Fehler beim Speichern der Konfigurationdatei:\r\n%1")
                                .arg(QString::fromUtf8(e.what())));
    }
}

void TVxIni::Init()
{
    // InitDone prevents a second load, which would replace the store and drop any edits not yet
    // saved.
    if (InitDone)
        return;
    InitDone = true;
    switch (FIniFormat) {
    case vifUnicode:
        // This is only the starting encoding: while loading, the memory store switches to the one
        // shown by the file's byte-order mark and keeps it for writing.
        Ini = std::make_unique<TVxMemIniFile>(FileName(), TVxTextEncoding::UTF16LE);
        break;
    case vifANSI:
        Ini = std::make_unique<TVxMemIniFile>(FileName(), TVxTextEncoding::ANSI);
        break;
    case vifXML: {
        XML = std::make_unique<TVxXmlIniDoc>();
        // A missing file, or no file name, leaves an empty document that later writes fill.
        if (FileName().isEmpty() || !QFileInfo::exists(FileName()))
            break;
        // A damaged document is a failed read like that of a text file: the
        // user may retry or go on with the defaults.
        for (;;) {
            QString failure;
            QByteArray bytes;
            if (ReadSettingsBytes(FileName(), TVxMemIniFile::MaxFileSize, bytes, failure) && XML->Load(bytes, &failure))
                break;
            // Retry reads and parses the file again; any other answer goes on with the document as
            // Load left it.
            const auto answer = platform::dialogs().message(SettingsReadErrorText(FileName(), failure),
                                                            platform::MsgIcon::Error,
                                                            platform::MsgButtons::RetryCancel);
            if (answer != platform::MsgResult::Retry)
                break;
        }
        // Loading does not count as a change, so the destructor does not rewrite a file it has
        // only read.
        XML->SetChanged(false);
        break;
    }
    case vifRegistry:
        Reg = std::make_unique<platform::RegistryKey>(FileName());
        break;
    }
}

// Sections map to subkeys and keys to values; a new subkey handle is made on every call.
platform::RegistryKey TVxIni::RegSection(const QString &Section) const { return Reg->subKey(Section); }

QString TVxIni::ReadString(const QString &Section, const QString &Ident, const QString &Default)
{
    Init();
    switch (FIniFormat) {
    case vifXML:
        return XML->ReadString(Section, Ident, Default);
    case vifRegistry:
        return RegSection(Section).readString(Ident, Default);
    default:
        return Ini->ReadString(Section, Ident, Default);
    }
}

void TVxIni::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    Init();
    // Changed is set before the write and even when the value is unchanged, so any write makes the
    // destructor save a text store.
    Changed = true;
    switch (FIniFormat) {
    case vifXML:
        XML->WriteString(Section, Ident, Value);
        break;
    case vifRegistry:
        RegSection(Section).writeString(Ident, Value);
        break;
    default:
        Ini->WriteString(Section, Ident, Value);
        break;
    }
}

int TVxIni::ReadInteger(const QString &Section, const QString &Ident, int Default)
{
    bool ok = false;
    // The empty default makes a missing key fail toInt and return Default; "12abc" and "0x1F" also
    // fail in base 10.
    const int v = ReadString(Section, Ident, QString()).toInt(&ok, 10);
    return ok ? v : Default;
}

void TVxIni::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

bool TVxIni::ReadBool(const QString &Section, const QString &Ident, bool Default)
{
    // The default is passed as text, so a missing key gives back Default; stored texts such as
    // "true" or "yes" read as false.
    return ReadString(Section, Ident, Default ? QStringLiteral("1") : QStringLiteral("0")) == QLatin1String("1");
}

void TVxIni::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TVxIni::ReadFloat(const QString &Section, const QString &Ident, double Default)
{
    double v = Default;
    return VxParseIniFloat(ReadString(Section, Ident, QString()), v) ? v : Default;
}

void TVxIni::WriteFloat(const QString &Section, const QString &Ident, double Value)
{
    WriteString(Section, Ident, VxFormatIniFloat(Value, FFloatPrecision));
}

TDateTime TVxIni::ReadDate(const QString &Section, const QString &Ident, TDateTime Default)
{
    // The default goes in as formatted text and is parsed back like a stored value, so for
    // ReadDate a missing key returns Default without its time of day.
    const QString s = ReadString(Section, Ident, FormatDateTimeDE(kDatePattern, Default));
    return StrToDateTimeFmt(isDottedDate(s) ? QStringLiteral("DD.MM.YYYY") : kDatePattern, s, 2000);
}

TDateTime TVxIni::ReadDateTime(const QString &Section, const QString &Ident, TDateTime Default)
{
    const QString s = ReadString(Section, Ident, FormatDateTimeDE(kDateTimePattern, Default));
    return StrToDateTimeFmt(isDottedDate(s) ? QStringLiteral("DD.MM.YYYY [HH:NN:SS]") : kDateTimePattern, s, 2000);
}

TDateTime TVxIni::ReadTime(const QString &Section, const QString &Ident, TDateTime Default)
{
    const QString s = ReadString(Section, Ident, FormatDateTimeDE(kTimePattern, Default));
    // Times have no dotted alternative; only "HH:NN:SS" is accepted.
    return StrToDateTimeFmt(kTimePattern, s, 2000);
}

void TVxIni::WriteDate(const QString &Section, const QString &Ident, TDateTime Value)
{
    WriteString(Section, Ident, FormatDateTimeDE(kDatePattern, Value));
}

void TVxIni::WriteDateTime(const QString &Section, const QString &Ident, TDateTime Value)
{
    WriteString(Section, Ident, FormatDateTimeDE(kDateTimePattern, Value));
}

void TVxIni::WriteTime(const QString &Section, const QString &Ident, TDateTime Value)
{
    WriteString(Section, Ident, FormatDateTimeDE(kTimePattern, Value));
}

qint64 TVxIni::ReadBinaryStream(const QString &Section, const QString &Ident, QIODevice &Value)
{
    // The return value is the device's whole size, not the number of bytes decoded: a buffer that
    // already holds 10 bytes and receives 6 returns 16.
    Base64Decode(Value, ReadString(Section, Ident, QString()));
    return Value.size();
}

void TVxIni::WriteBinaryStream(const QString &Section, const QString &Ident, QIODevice &Value)
{
    WriteString(Section, Ident, Base64Encode(Value));
}

void TVxIni::ReadSection(const QString &Section, QStringList &Strings)
{
    Init();
    switch (FIniFormat) {
    case vifXML:
        // The flag chooses the output form: false yields key names, while true, used in
        // ReadSectionValues, yields "key=value" lines.
        XML->ReadSection(Section, Strings, false);
        break;
    case vifRegistry:
        Strings = RegSection(Section).valueNames();
        break;
    default:
        Ini->ReadSection(Section, Strings);
        break;
    }
}

void TVxIni::ReadSections(QStringList &Strings)
{
    Init();
    switch (FIniFormat) {
    case vifXML:
        XML->ReadSections(Strings);
        break;
    case vifRegistry:
        Strings = Reg->subKeyNames();
        break;
    default:
        Ini->ReadSections(Strings);
        break;
    }
}

void TVxIni::ReadSections(const QString &Section, QStringList &Strings)
{
    Init();
    if (FIniFormat == vifXML) {
        Strings.clear();
        return;
    }
    TCustomIniFile::ReadSections(Section, Strings);
}

void TVxIni::ReadSectionValues(const QString &Section, QStringList &Strings)
{
    Init();
    switch (FIniFormat) {
    case vifXML:
        XML->ReadSection(Section, Strings, true);
        break;
    case vifRegistry: {
        Strings.clear();
        const platform::RegistryKey key = RegSection(Section);
        for (const QString &name : key.valueNames())
            Strings.append(name + u'=' + key.readString(name));
        break;
    }
    default:
        Ini->ReadSectionValues(Section, Strings);
        break;
    }
}

void TVxIni::EraseSection(const QString &Section)
{
    Init();
    Changed = true;
    switch (FIniFormat) {
    case vifXML:
        XML->EraseSection(Section);
        break;
    case vifRegistry:
        // A section without values counts as absent in SectionExists, so an empty subkey is left
        // in place.
        if (SectionExists(Section))
            Reg->deleteSubKey(Section);
        break;
    default:
        // The same check applies to text storage: a section holding only lines without "=" still
        // has keys and is erased, but a section with no lines is kept.
        if (SectionExists(Section))
            Ini->EraseSection(Section);
        break;
    }
}

void TVxIni::DeleteKey(const QString &Section, const QString &Ident)
{
    Init();
    // Changed is set even when the key does not exist.
    Changed = true;
    switch (FIniFormat) {
    case vifXML:
        XML->DeleteKey(Section, Ident);
        break;
    case vifRegistry:
        RegSection(Section).deleteValue(Ident);
        break;
    default:
        Ini->DeleteKey(Section, Ident);
        break;
    }
}

bool TVxIni::SectionExists(const QString &Section)
{
    Init();
    // XML storage answers these queries itself; the other kinds use the key-list checks of the
    // base class.
    if (FIniFormat == vifXML)
        return XML->SectionExists(Section);
    return TCustomIniFile::SectionExists(Section);
}

bool TVxIni::ValueExists(const QString &Section, const QString &Ident)
{
    Init();
    if (FIniFormat == vifXML)
        return XML->ValueExists(Section, Ident);
    return TCustomIniFile::ValueExists(Section, Ident);
}

bool TVxIni::UpdateFile()
{
    Init();
    if (FileName().isEmpty())
        return false;
    // Registry storage has no folder to check. A false return from either test leaves Changed set.
    if (FIniFormat != vifRegistry && !QFileInfo(FileName()).absoluteDir().exists())
        return false;
    // The registry case writes nothing here, so it keeps true and clears Changed.
    bool saved = true;
    try {
        switch (FIniFormat) {
        case vifXML: {
            QString failure;
            if (!WriteSettingsBytes(FileName(), XML->ToBytes(), failure))
                throw EVxError(failure);
            // The document's flag is cleared only after a successful write, so a failed save is
            // tried again at destruction.
            XML->SetChanged(false);
            break;
        }
        case vifRegistry:
            break;
        default:
            // The memory store asks Retry/Cancel itself; after Cancel the
            // file is unsaved and the object stays changed.
            saved = Ini->UpdateFile();
            break;
        }
    } catch (const EVxError &e) {
        platform::showError(QCoreApplication::translate("VxIni", "Fehler beim Speichern der Konfigurationdatei:\r\n%1")
                                .arg(e.message()));
        return false;
    }
    if (saved)
        Changed = false;
    return saved;
}

void TVxIni::SaveToStream(QIODevice &S)
{
    Init();
    if (FIniFormat == vifXML)
        S.write(XML->ToBytes());
    else if (IsText())
        S.write(Ini->ToBytes(TVxTextEncoding::ANSI, false));
}

void TVxIni::LoadFromStream(QIODevice &S)
{
    Init();
    if (FIniFormat == vifRegistry)
        return;
    // Reads from the stream's current position to its end.
    const QByteArray bytes = S.readAll();
    if (FIniFormat == vifXML) {
        QString failure;
        if (!XML->Load(bytes, &failure))
            throw EVxError(failure);
        return;
    }
    // Default lets any byte-order mark choose the decoding. The store's write encoding is not
    // updated and Changed is left as it was, so a later save uses the encoding chosen at load.
    Ini->SetText(TVxMemIniFile::DecodeBytes(bytes, TVxTextEncoding::Default));
}

void TVxIni::SetStrings(const QStringList &Strings)
{
    Init();
    if (FIniFormat == vifXML)
        SetStrings(Strings.join(QStringLiteral("\r\n")));
    else if (IsText())
        Ini->SetStrings(Strings);
}

void TVxIni::SetStrings(const QString &S)
{
    Init();
    if (FIniFormat == vifXML) {
        QString failure;
        // The XML text is handed to Load as UTF-8 bytes, the same form as a file.
        if (!XML->Load(S.toUtf8(), &failure))
            throw EVxError(failure);
    } else if (IsText()) {
        Ini->SetText(S);
    }
}
