/*
 * Keeps an XML settings document in a QDomDocument and answers ini-style reads and writes from it.
 * A section path is split at backslashes and walked level by level through "section" elements,
 * matched without regard to case by their name attribute. FindSection can create missing levels,
 * and FindKey then scans only the non-section children of the last level. Load checks the nesting
 * depth with a streaming reader before it builds the tree. Both Load and Reset end in FixUp, so
 * the document keeps a root element and a UTF-8 declaration as its first node.
 */
#include "VxXmlIni.h"

#include <QCoreApplication>

#include "vxlib/util/VxUtilErrors.h"

#include <QRegularExpression>
#include <algorithm>
#include <QXmlStreamReader>

namespace {

const QString kSection = QStringLiteral("section");
const QString kName = QStringLiteral("name");

// The tag compares without case, so a loaded "Section" or "SECTION" element also counts as a
// section.
bool isSectionElement(const QDomElement &e) { return e.tagName().compare(kSection, Qt::CaseInsensitive) == 0; }

// The code points XML 1.0 allows as the first character of a name. Digits, '-' and '.' are left
// out, so a key such as "5" is not a valid element name on its own.
bool isNameStart(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// Adds the characters XML allows after the first one: digits, '-', '.', the middle dot and the
// combining-mark ranges.
bool isNameChar(char32_t c)
{
    return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Checks UCS-4 code points, so a character outside the BMP is tested as one value against the
// 0x10000 range rather than as two surrogates. For example, "N5" passes, "5" fails on its digit
// and "a b" fails on its space.
bool isXmlName(const QString &name)
{
    if (name.isEmpty())
        return false;
    bool first = true;
    for (char32_t c : name.toUcs4()) {
        if (!(first ? isNameStart(c) : isNameChar(c)))
            return false;
        first = false;
    }
    return true;
}

// Characters XML 1.0 cannot carry at all; a document holding them could not
// be read back, so they are left out.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A high surrogate followed by a low one is one valid character. Both are copied, and i
        // moves past the low one.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out += text[i];
            out += text[++i];
            continue;
        }
        // Drops C0 controls other than tab, LF and CR, any lone surrogate, and U+FFFE and U+FFFF.
        // For example, "a\x01b" becomes "ab".
        if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            continue;
        out += text[i];
    }
    return out;
}

// One trailing backslash is removed, so "A\B\" names the same section as "A\B". Empty parts are
// kept: "" yields one empty level, and "A\\B" has an empty middle level that matches or creates a
// section with an empty name.
QStringList sectionLevels(QString section)
{
    if (section.endsWith(u'\\'))
        section.chop(1);
    return section.split(u'\\');
}

} // namespace

// Reset runs here as well, so a new object already has its root and declaration.
TVxXmlIniDoc::TVxXmlIniDoc() { Reset(); }

void TVxXmlIniDoc::Reset()
{
    FDoc = QDomDocument();
    FixUp();
}

void TVxXmlIniDoc::FixUp()
{
    // Without a root element, the whole document is replaced by one holding only the "ini" root.
    // Any other nodes it held are dropped.
    if (FDoc.documentElement().isNull()) {
        FDoc = QDomDocument();
        FDoc.appendChild(FDoc.createElement(QStringLiteral("ini")));
    }
    // The file is always written as UTF-8, so the declaration must say so
    // whatever the loaded file claimed.
    const QDomNode first = FDoc.firstChild();
    // Only the first node is checked. The old declaration must go before the new one is inserted,
    // or the document would carry two.
    if (first.isProcessingInstruction() && first.nodeName() == QLatin1String("xml"))
        FDoc.removeChild(first);
    FDoc.insertBefore(FDoc.createProcessingInstruction(
                          QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"")),
                      FDoc.firstChild());
}

namespace {

// The deepest nesting of elements, followed by a streaming reader (which
// keeps no tree and does not recurse); stops counting past Grenze.
int verschachtelung(const QByteArray &Utf8, int grenze)
{
    // Stops once the depth passes grenze, so a deeper document returns grenze + 1 without being
    // read to its end. On malformed input the reader reaches its error state, atEnd becomes true,
    // and the depth reached so far is returned. For example, "<ini><section/></ini>" gives 2.
    QXmlStreamReader r(Utf8);
    int tiefe = 0, tiefste = 0;
    while (!r.atEnd() && tiefste <= grenze) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: tiefste = std::max(tiefste, ++tiefe); break;
        case QXmlStreamReader::EndElement: --tiefe; break;
        default: break;
        }
    }
    return tiefste;
}

} // namespace

bool TVxXmlIniDoc::Load(const QByteArray &Utf8, QString *Failure)
{
    // Cleared first, so the flag is false after a failed load as well.
    FChanged = false;
    // The depth check comes first, so an overly deep document is refused before any tree is built
    // for it.
    if (verschachtelung(Utf8, MaxEbenen) > MaxEbenen) {
        Reset();
        if (Failure)
            *Failure = QCoreApplication::translate("VxXmlIni", "Die Datei ist tiefer als %1 Ebenen verschachtelt und kann keine "
                                      "Einstellungs-Datei sein.")
                           .arg(MaxEbenen);
        return false;
    }
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    // The document is parsed into a local object. On failure the previous content is discarded
    // anyway by Reset, and the line and column go into the message.
    if (!doc.setContent(Utf8, &message, &line, &column)) {
        Reset();
        if (Failure)
            *Failure = QCoreApplication::translate("VxXmlIni", "Die Datei ist kein gültiges XML-Dokument (Zeile %1, Spalte %2: %3).")
                           .arg(line)
                           .arg(column)
                           .arg(message);
        return false;
    }
    FDoc = doc;
    FixUp();
    return true;
}

// QDomDocument::toByteArray produces UTF-8, which matches the declaration FixUp wrote. Children
// are indented by two spaces.
QByteArray TVxXmlIniDoc::ToBytes() const { return FDoc.toByteArray(2); }

QString TVxXmlIniDoc::KeyElementName(const QString &Ident)
{
    // Only an optional sign followed by digits counts as numeric. "5" becomes "N5" and "-3"
    // becomes "N-3", while "5a" stays unchanged. Because names compare without case, keys "5",
    // "N5" and "n5" all address the same element.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    return number.match(Ident).hasMatch() ? u'N' + Ident : Ident;
}

QDomElement TVxXmlIniDoc::FindSection(const QString &Section, bool Create) const
{
    QDomElement node = FDoc.documentElement();
    const QStringList levels = sectionLevels(Section);
    // The root, the sections and their keys within MaxEbenen.
    if (levels.size() > MaxEbenen - 2) {
        if (Create)
            throw EVxError(QCoreApplication::translate("VxXmlIni", "Der Abschnitt ist tiefer als %1 Ebenen verschachtelt und kann in einer "
                                          "XML-Einstellungs-Datei nicht gespeichert werden.")
                               .arg(MaxEbenen - 2));
        return QDomElement();
    }
    for (const QString &level : levels) {
        QDomElement found;
        for (QDomElement c = node.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            // The first matching child wins, so a repeated section name is never reached.
            if (isSectionElement(c) && c.attribute(kName).compare(level, Qt::CaseInsensitive) == 0) {
                found = c;
                break;
            }
        }
        if (found.isNull()) {
            if (!Create)
                return QDomElement();
            // A missing level is appended as the last child, with its name passed through xmlSafe.
            // The method is const but still changes the tree, because FDoc is mutable.
            found = FDoc.createElement(kSection);
            found.setAttribute(kName, xmlSafe(level));
            node.appendChild(found);
        }
        node = found;
    }
    return node;
}

QDomElement TVxXmlIniDoc::FindKey(const QDomElement &Section, const QString &Ident)
{
    const QString name = KeyElementName(Ident);
    // Section children are skipped, so a key element never matches a sub-section. Only the first
    // element with a matching name is returned.
    for (QDomElement c = Section.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (!isSectionElement(c) && c.tagName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return QDomElement();
}

bool TVxXmlIniDoc::ValueExists(const QString &Section, const QString &Ident) const
{
    // An empty key is never looked up and never exists.
    if (Ident.isEmpty())
        return false;
    const QDomElement sec = FindSection(Section, false);
    return !sec.isNull() && !FindKey(sec, Ident).isNull();
}

QString TVxXmlIniDoc::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    if (Ident.isEmpty())
        return Default;
    const QDomElement sec = FindSection(Section, false);
    if (sec.isNull())
        return Default;
    const QDomElement key = FindKey(sec, Ident);
    // text() joins all text inside the element. An existing but empty key therefore reads as an
    // empty string, not as Default.
    return key.isNull() ? Default : key.text();
}

void TVxXmlIniDoc::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    const QString name = KeyElementName(Ident);
    // The name is checked before FindSection runs, so a rejected key leaves no new section behind.
    // FindSection may still throw afterwards for a path that is too deep.
    if (!isXmlName(name))
        throw EVxError(QCoreApplication::translate("VxXmlIni", "Der Schlüssel \"%1\" kann in einer XML-Einstellungs-Datei nicht gespeichert werden.")
                           .arg(Ident));
    QDomElement sec = FindSection(Section, true);
    QDomElement key = FindKey(sec, Ident);
    if (key.isNull()) {
        key = FDoc.createElement(name);
        sec.appendChild(key);
    }
    // Every child of the key is removed, not just its text, so nested markup from a loaded file is
    // replaced as well.
    while (!key.firstChild().isNull())
        key.removeChild(key.firstChild());
    const QString text = xmlSafe(Value);
    // An empty value leaves an empty element, which ValueExists still reports and ReadString reads
    // as "".
    if (!text.isEmpty())
        key.appendChild(FDoc.createTextNode(text));
    FChanged = true;
}

bool TVxXmlIniDoc::SectionExists(const QString &Section) const { return !FindSection(Section, false).isNull(); }

void TVxXmlIniDoc::DeleteKey(const QString &Section, const QString &Ident)
{
    // The check comes first, so FChanged is set only when an element is actually removed. Only the
    // first matching key goes.
    if (!ValueExists(Section, Ident))
        return;
    QDomElement key = FindKey(FindSection(Section, false), Ident);
    key.parentNode().removeChild(key);
    FChanged = true;
}

void TVxXmlIniDoc::EraseSection(const QString &Section)
{
    QDomElement sec = FindSection(Section, false);
    if (sec.isNull() || sec == FDoc.documentElement())
        return;
    // Removes the whole element, including its nested sub-sections and their keys.
    sec.parentNode().removeChild(sec);
    FChanged = true;
}

void TVxXmlIniDoc::ReadSection(const QString &Section, QStringList &Strings, bool Values) const
{
    Strings.clear();
    const QDomElement sec = FindSection(Section, false);
    if (sec.isNull())
        return;
    for (QDomElement c = sec.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        // Sub-sections are listed by their name attribute and keys by their tag name, so numeric
        // key 5 appears as "N5". With Values, a sub-section gets a bare "name=".
        if (isSectionElement(c))
            Strings.append(Values ? c.attribute(kName) + u'=' : c.attribute(kName));
        else
            Strings.append(Values ? c.tagName() + u'=' + c.text() : c.tagName());
    }
}

namespace {
// Walks depth first. A section that holds any sub-section is not listed itself, even when it has
// keys; only its innermost sections are. For example, section A holding section B yields only
// "A\B". Recursion depth is bounded by the nesting check in Load and the path limit in
// FindSection.
void collectSections(const QDomElement &node, const QString &path, QStringList &out)
{
    for (QDomElement c = node.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (!isSectionElement(c))
            continue;
        const QString full = path.isEmpty() ? c.attribute(kName) : path + u'\\' + c.attribute(kName);
        bool hasSub = false;
        // Stops at the first section child.
        for (QDomElement g = c.firstChildElement(); !g.isNull() && !hasSub; g = g.nextSiblingElement())
            hasSub = isSectionElement(g);
        if (hasSub)
            collectSections(c, full, out);
        else
            out.append(full);
    }
}
} // namespace

void TVxXmlIniDoc::ReadSections(QStringList &Strings) const
{
    Strings.clear();
    collectSections(FDoc.documentElement(), QString(), Strings);
}
