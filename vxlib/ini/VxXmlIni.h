#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QStringList>

// The XML form of a settings file. Root element "ini"; a section is an element
// "section" with the attribute "name", a section name "A\B" nests B inside A;
// a key is a child element of its section named like the key, a purely
// numeric key gets the prefix "N" (key 5 is the element N5). Element and
// section names compare without regard to letter case.
class TVxXmlIniDoc {
public:
    TVxXmlIniDoc();

    // Elements nested deeper than this are no settings: a document reaching
    // further is refused before it is parsed, and a section path that would
    // reach further is not created. Reading, writing and walking the tree
    // (which recurse) stay bounded so.
    static constexpr int MaxEbenen = 256;

    // Parses a UTF-8 document and fixes up root and declaration. On a parse
    // error the document is left empty (root "ini" only), failure says why and
    // false is returned.
    bool Load(const QByteArray &Utf8, QString *Failure = nullptr);
    // The document as UTF-8 text with its declaration.
    QByteArray ToBytes() const;

    // Whether the document changed since it was created or loaded.
    bool Changed() const { return FChanged; }
    void SetChanged(bool Value) { FChanged = Value; }

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
    // Throws EVxError for a key that cannot be an element name or a section
    // path deeper than MaxEbenen allows.
    void WriteString(const QString &Section, const QString &Ident, const QString &Value);
    bool ValueExists(const QString &Section, const QString &Ident) const;
    bool SectionExists(const QString &Section) const;
    void DeleteKey(const QString &Section, const QString &Ident);
    void EraseSection(const QString &Section);
    // Children of the section element: sub-sections by their name, keys by
    // their element name; with Values, followed by "=" (and the key's text).
    void ReadSection(const QString &Section, QStringList &Strings, bool Values) const;
    // The full paths of all sections that hold no further section.
    void ReadSections(QStringList &Strings) const;

    // The element name a key is stored under ("N" before a numeric key).
    static QString KeyElementName(const QString &Ident);

private:
    void Reset();
    void FixUp();
    QDomElement FindSection(const QString &Section, bool Create) const;
    static QDomElement FindKey(const QDomElement &Section, const QString &Ident);

    mutable QDomDocument FDoc;
    bool FChanged = false;
};
