/*
 * Keeps a settings text in memory as an ordered list of sections, each an ordered list of raw
 * lines, with case-folded hash indexes from section names and keys to their positions. Loading
 * decodes the file's bytes, picking the encoding from a byte-order mark, and parses them line by
 * line. Reads and writes then touch only memory until UpdateFile writes every section back with CR
 * LF endings. The indexes are rebuilt lazily: appends keep them current, while erasing a section
 * or deleting a key marks them invalid for the next lookup. With duplicate names or keys, lookups
 * find the first.
 */
#include "VxMemIni.h"

#include "VxAnsi.h"
#include "VxIniFileIO.h"
#include "platform/DialogService.h"

#include <QFileInfo>
#include <QtEndian>

namespace {

// Lines are trimmed of spaces and control characters only (codes up to 32),
// not of other Unicode blanks.
QStringView trim32(QStringView s)
{
    // Example: "\t key \r" is trimmed to "key".
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32) ++b;
    while (e > b && s[e - 1].unicode() <= 32) --e;
    return s.sliced(b, e - b);
}

// The hash key of a name: simple case folding per code point, the same
// folding that QString::compare uses for Qt::CaseInsensitive. Lone surrogates
// stay as they are (QString::toCaseFolded would turn them all into U+FFFD and
// so make different names equal).
QString foldKey(QStringView s)
{
    // Each character is folded on its own, so "Farbe" and "FARBE" share the key "farbe".
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        // A valid surrogate pair is folded as one code point, because letters outside the Basic
        // Multilingual Plane have letter case too.
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, s[i + 1].unicode()));
            out += QChar::fromUcs4(folded);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            out += QChar(c);
        } else {
            out += QChar::fromUcs4(QChar::toCaseFolded(char32_t(c)));
        }
    }
    return out;
}

QString decodeUtf16(const QByteArray &bytes, qsizetype offset, bool bigEndian)
{
    // A truncated last byte is dropped; lone surrogates are kept as they are.
    const qsizetype n = (bytes.size() - offset) / 2;
    QString out(n, Qt::Uninitialized);
    const auto *src = reinterpret_cast<const uchar *>(bytes.constData() + offset);
    auto *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < n; ++i)
        dst[i] = bigEndian ? qFromBigEndian<char16_t>(src + 2 * i) : qFromLittleEndian<char16_t>(src + 2 * i);
    return out;
}

QByteArray encodeUtf16(const QString &text, bool bigEndian)
{
    // Code units are copied unchanged, so lone surrogates survive a write and a later decodeUtf16.
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    auto *dst = reinterpret_cast<uchar *>(out.data());
    const auto *src = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (bigEndian)
            qToBigEndian<char16_t>(src[i], dst + 2 * i);
        else
            qToLittleEndian<char16_t>(src[i], dst + 2 * i);
    }
    return out;
}

bool startsWith(const QByteArray &bytes, const char *mark, int len)
{
    // The size check comes first so that memcmp never reads beyond a short array.
    return bytes.size() >= len && memcmp(bytes.constData(), mark, len) == 0;
}

} // namespace

qsizetype TVxMemIniFile::TSection::IndexOf(const QString &Ident)
{
    // The key is the folded text before the first "=", taken as stored; keys from ParseLine are
    // already trimmed, while those from WriteString keep Ident exactly. Lines without "=" never
    // match.
    if (!IndexValid) {
        Index.clear();
        for (qsizetype i = 0; i < Lines.size(); ++i) {
            const qsizetype eq = Lines[i].indexOf(u'=');
            if (eq < 0)
                continue;
            const QString key = foldKey(QStringView(Lines[i]).left(eq));
            if (!Index.contains(key))
                Index.insert(key, i);
        }
        IndexValid = true;
    }
    return Index.value(foldKey(Ident), -1);
}

void TVxMemIniFile::TSection::Append(const QString &Line)
{
    Lines.append(Line);
    // While the index is invalid, the next IndexOf rescans every line, this one included, so
    // nothing needs adding.
    if (!IndexValid)
        return;
    const qsizetype eq = Line.indexOf(u'=');
    if (eq < 0)
        return;
    const QString key = foldKey(QStringView(Line).left(eq));
    // A duplicate key is not indexed, so the earlier line keeps answering.
    if (!Index.contains(key))
        Index.insert(key, Lines.size() - 1);
}

TVxMemIniFile::TVxMemIniFile(const QString &FileName, TVxTextEncoding Encoding)
    : TCustomIniFile(FileName), FEncoding(Encoding)
{
    // Loading in the constructor may show the Retry/Cancel dialog before the object is complete.
    LoadValues();
}

TVxMemIniFile::~TVxMemIniFile() = default;

void TVxMemIniFile::Clear()
{
    FSections.clear();
    FSectionIndex.clear();
    // An empty store's index is trivially correct, so it counts as valid and AddSection can keep
    // it current.
    FSectionIndexValid = true;
    FParseSection = nullptr;
}

TVxMemIniFile::TSection &TVxMemIniFile::AddSection(const QString &Name)
{
    // Sections are held by unique_ptr, so FParseSection and returned TSection references stay
    // valid while the vector grows.
    FSections.push_back(std::make_unique<TSection>());
    TSection &s = *FSections.back();
    s.Name = Name;
    // A new section has no lines, so its empty key index is already valid.
    s.IndexValid = true;
    if (FSectionIndexValid) {
        const QString key = foldKey(Name);
        if (!FSectionIndex.contains(key))
            FSectionIndex.insert(key, qsizetype(FSections.size()) - 1);
    }
    return s;
}

qsizetype TVxMemIniFile::FindSectionIndex(const QString &Name)
{
    if (!FSectionIndexValid) {
        FSectionIndex.clear();
        for (size_t i = 0; i < FSections.size(); ++i) {
            const QString key = foldKey(FSections[i]->Name);
            if (!FSectionIndex.contains(key))
                FSectionIndex.insert(key, qsizetype(i));
        }
        FSectionIndexValid = true;
    }
    return FSectionIndex.value(foldKey(Name), -1);
}

TVxMemIniFile::TSection *TVxMemIniFile::FindSection(const QString &Name)
{
    const qsizetype i = FindSectionIndex(Name);
    return i < 0 ? nullptr : FSections[size_t(i)].get();
}

QString TVxMemIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default)
{
    TSection *s = FindSection(Section);
    if (!s)
        return Default;
    const qsizetype i = s->IndexOf(Ident);
    if (i < 0)
        return Default;
    const QString &line = s->Lines[i];
    // Everything after the first "=" is the value, so "Path=a=b" reads as "a=b".
    return line.mid(line.indexOf(u'=') + 1);
}

void TVxMemIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    TSection *s = FindSection(Section);
    if (!s)
        s = &AddSection(Section);
    const qsizetype i = s->IndexOf(Ident);
    if (i >= 0) {
        // The key keeps the letter case of its first writer.
        QString &line = s->Lines[i];
        line = line.left(line.indexOf(u'=') + 1) + Value;
    } else {
        // Ident is stored untrimmed and in its own letter case.
        s->Append(Ident + u'=' + Value);
    }
}

void TVxMemIniFile::ReadSection(const QString &Section, QStringList &Strings)
{
    Strings.clear();
    TSection *s = FindSection(Section);
    if (!s)
        return;
    for (const QString &line : std::as_const(s->Lines)) {
        const qsizetype eq = line.indexOf(u'=');
        // Lines without "=" keep their place as empty keys, so this list has one entry per line of
        // ReadSectionValues.
        Strings.append(eq < 0 ? QString() : line.left(eq));
    }
}

void TVxMemIniFile::ReadSections(QStringList &Strings)
{
    Strings.clear();
    for (const auto &s : FSections)
        Strings.append(s->Name);
}

void TVxMemIniFile::ReadSectionValues(const QString &Section, QStringList &Strings)
{
    Strings.clear();
    if (TSection *s = FindSection(Section))
        Strings = s->Lines;
}

void TVxMemIniFile::EraseSection(const QString &Section)
{
    const qsizetype i = FindSectionIndex(Section);
    if (i < 0)
        return;
    // FParseSection is cleared before its section is destroyed so that it never points to freed
    // memory.
    if (FParseSection == FSections[size_t(i)].get())
        FParseSection = nullptr;
    FSections.erase(FSections.begin() + i);
    // Erasing shifts the later positions, so the name index is rebuilt on the next lookup instead
    // of being patched.
    FSectionIndexValid = false;
}

void TVxMemIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    TSection *s = FindSection(Section);
    if (!s)
        return;
    const qsizetype i = s->IndexOf(Ident);
    if (i < 0)
        return;
    s->Lines.removeAt(i);
    // Removing a line shifts the positions of the keys after it, so the section's key index is
    // rebuilt on its next use.
    s->IndexValid = false;
}

void TVxMemIniFile::GetStrings(QStringList &List) const
{
    for (const auto &s : FSections) {
        // Each section is written as header, lines, then a blank line. Comment lines and lines
        // before the first header, dropped while parsing, do not come back.
        List.append(u'[' + s->Name + u']');
        List.append(s->Lines);
        List.append(QString());
    }
}

void TVxMemIniFile::ParseLine(QStringView Line)
{
    const QStringView t = trim32(Line);
    if (t.isEmpty() || t.front() == u';')
        return;
    // A header needs both brackets on the trimmed line, and the name inside is trimmed again, so
    // "[ Colors ]" names "Colors". A repeated header creates a second section.
    if (t.size() >= 2 && t.front() == u'[' && t.back() == u']') {
        FParseSection = &AddSection(trim32(t.sliced(1, t.size() - 2)).toString());
        return;
    }
    if (!FParseSection)
        return; // before the first section header
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        FParseSection->Append(t.toString());
    else
        FParseSection->Append(trim32(t.left(eq)).toString() + u'=' + trim32(t.sliced(eq + 1)).toString());
}

void TVxMemIniFile::SetStrings(const QStringList &List)
{
    Clear();
    for (const QString &line : List)
        ParseLine(line);
    FParseSection = nullptr;
}

void TVxMemIniFile::SetText(QStringView Text)
{
    Clear();
    // Everything from the first NUL character on is ignored.
    const qsizetype nul = Text.indexOf(QChar(0));
    if (nul >= 0)
        Text = Text.left(nul);
    qsizetype start = 0;
    const qsizetype n = Text.size();
    // CR LF, a lone CR and a lone LF each end a line: "a\r\nb" gives two lines, while "a\n\rb"
    // gives three, the middle one empty.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = Text[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        ParseLine(Text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && Text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line ending is still parsed.
    if (start < n)
        ParseLine(Text.sliced(start));
    FParseSection = nullptr;
}

QString TVxMemIniFile::DecodeBytes(const QByteArray &Bytes, TVxTextEncoding Encoding, TVxTextEncoding *WriteEncoding)
{
    if (WriteEncoding)
        *WriteEncoding = Encoding;
    // Default accepts any of the three marks, but a specific encoding recognises only its own, and
    // ANSI none. Without a recognised mark the bytes are read as Windows-1252 while WriteEncoding
    // keeps the requested value: a UTF16LE store reading a file with no mark decodes it as ANSI
    // but writes UTF-16 later.
    const bool any = Encoding == TVxTextEncoding::Default;
    if ((any || Encoding == TVxTextEncoding::UTF8) && startsWith(Bytes, "\xEF\xBB\xBF", 3)) {
        if (WriteEncoding)
            *WriteEncoding = TVxTextEncoding::UTF8;
        return QString::fromUtf8(Bytes.constData() + 3, Bytes.size() - 3);
    }
    if ((any || Encoding == TVxTextEncoding::UTF16LE) && startsWith(Bytes, "\xFF\xFE", 2)) {
        if (WriteEncoding)
            *WriteEncoding = TVxTextEncoding::UTF16LE;
        return decodeUtf16(Bytes, 2, false);
    }
    if ((any || Encoding == TVxTextEncoding::UTF16BE) && startsWith(Bytes, "\xFE\xFF", 2)) {
        if (WriteEncoding)
            *WriteEncoding = TVxTextEncoding::UTF16BE;
        return decodeUtf16(Bytes, 2, true);
    }
    return AnsiToString(Bytes);
}

QByteArray TVxMemIniFile::ToBytes(TVxTextEncoding Encoding, bool WithBom) const
{
    QStringList lines;
    GetStrings(lines);
    QString text;
    qsizetype total = 0;
    // Each line is counted plus two for CR LF, so the joined text is allocated once.
    for (const QString &l : std::as_const(lines))
        total += l.size() + 2;
    text.reserve(total);
    for (const QString &l : std::as_const(lines)) {
        text += l;
        text += QLatin1String("\r\n");
    }
    switch (Encoding) {
    case TVxTextEncoding::UTF16LE:
        return (WithBom ? QByteArray("\xFF\xFE", 2) : QByteArray()) + encodeUtf16(text, false);
    case TVxTextEncoding::UTF16BE:
        return (WithBom ? QByteArray("\xFE\xFF", 2) : QByteArray()) + encodeUtf16(text, true);
    case TVxTextEncoding::UTF8:
        return (WithBom ? QByteArray("\xEF\xBB\xBF", 3) : QByteArray()) + text.toUtf8();
    case TVxTextEncoding::ANSI:
    // Default is written as ANSI too; no byte-order mark is added in that branch, whatever WithBom
    // says.
    case TVxTextEncoding::Default:
        break;
    }
    return StringToAnsi(text);
}

void TVxMemIniFile::LoadValues()
{
    // A missing file leaves an empty store without any dialog.
    if (FileName().isEmpty() || !QFileInfo::exists(FileName()))
        return;
    for (;;) {
        QString failure;
        try {
            QByteArray bytes;
            if (ReadSettingsBytes(FileName(), MaxFileSize, bytes, failure)) {
                // keep receives the encoding shown by the mark, so UpdateFile writes the file back
                // in the form it was found.
                TVxTextEncoding keep = FEncoding;
                const QString text = DecodeBytes(bytes, FEncoding, &keep);
                // The raw bytes are released before parsing, which lowers the peak memory used
                // while loading.
                bytes = QByteArray();
                FEncoding = keep;
                SetText(text);
                return;
            }
        } catch (const std::exception &e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        const auto answer = platform::dialogs().message(SettingsReadErrorText(FileName(), failure),
                                                        platform::MsgIcon::Error, platform::MsgButtons::RetryCancel);
        // Any answer but Retry ends loading; reads then return their defaults for whatever is
        // missing.
        if (answer != platform::MsgResult::Retry)
            return;
    }
}

bool TVxMemIniFile::UpdateFile()
{
    // The bytes are built once, with the byte-order mark of the encoding kept at load, so every
    // Retry writes the same content.
    const QByteArray bytes = ToBytes(FEncoding, true);
    for (;;) {
        QString failure;
        if (WriteSettingsBytes(FileName(), bytes, failure))
            return true;
        const auto answer = platform::dialogs().message(SettingsSaveErrorText(FileName(), failure),
                                                        platform::MsgIcon::Error, platform::MsgButtons::RetryCancel);
        // A false return leaves the memory content as it is; TVxIni then keeps its Changed flag.
        if (answer != platform::MsgResult::Retry)
            return false;
    }
}
