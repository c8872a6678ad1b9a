/*
 * Streams the SVG through a QXmlStreamReader into a QXmlStreamWriter, copying elements, namespace
 * declarations, text and comments while dropping external hrefs and xml:base. The root element's
 * width, height and viewBox give the sizes through laenge and punkte. During the same pass, each
 * element with a new id becomes a node of TGraph, every element counts towards its nearest
 * id-bearing ancestor, and '#' hrefs are collected as references. After parsing, the references
 * become edges and auswerten walks the graph from node 0 to find cycles, the longest weighted path
 * and the expanded element count. These results decide the verdict, and any verdict but Ok clears
 * the output.
 */
#include "poster/SvgSanitiser.h"

#include "poster/PictureHeader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>

namespace svgbereinigung {

namespace {

// Pixels per unit as Qt's SVG renderer counts them (90 dpi).
double laenge(QStringView text)
{
    // A signed decimal with an optional exponent, then an optional unit; for example "10mm" gives
    // 35.43307 and "2in" gives 180.
    static const QRegularExpression muster(
        QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)\s*(px|pt|pc|mm|cm|in|%)?\s*$)"));
    const auto m = muster.match(text.toString());
    if (!m.hasMatch())
        return 0;
    const double wert = m.capturedView(1).toDouble();
    const QStringView einheit = m.capturedView(2);
    // A percentage has no reference size here, so it counts as no size, the same as text that does
    // not match.
    if (einheit == u"%")
        return 0;
    double faktor = 1;
    if (einheit == u"pt") faktor = 1.25;
    else if (einheit == u"pc") faktor = 15;
    else if (einheit == u"mm") faktor = 3.543307;
    else if (einheit == u"cm") faktor = 35.43307;
    else if (einheit == u"in") faktor = 90;
    return std::max(0.0, wert * faktor);
}

// Points per unit of a length in an absolute unit; 0 for px, % and none,
// which say nothing about paper.
double punkte(QStringView text)
{
    // Unlike laenge, the unit is required and px is excluded, so "100" and "100px" both give 0.
    static const QRegularExpression muster(
        QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)\s*(pt|pc|mm|cm|in)\s*$)"));
    const auto m = muster.match(text.toString());
    if (!m.hasMatch())
        return 0;
    const double wert = m.capturedView(1).toDouble();
    const QStringView einheit = m.capturedView(2);
    double faktor = 1;
    // For example "210mm" gives 210 * 72 / 25.4, about 595.3 points.
    if (einheit == u"pc") faktor = 12;
    else if (einheit == u"mm") faktor = 72 / 25.4;
    else if (einheit == u"cm") faktor = 720 / 25.4;
    else if (einheit == u"in") faktor = 72;
    return std::max(0.0, wert * faktor);
}

// True only for a base64 data: URI whose decoded bytes bildkopf recognises as a raster picture; a
// plain-text data: URI is therefore dropped.
bool rasterDaten(QStringView uri)
{
    const qsizetype komma = uri.indexOf(u',');
    if (komma < 0 || !uri.left(komma).endsWith(u";base64", Qt::CaseInsensitive))
        return false;
    const QByteArray daten = QByteArray::fromBase64(uri.mid(komma + 1).toLatin1());
    return bildkopf::IstRaster(bildkopf::ArtVon(daten));
}

// A file URL gives its local path and a URL without a scheme gives its path; any other scheme
// gives no path and no match. Relative paths resolve against the document's directory, and
// canonical paths make "../x.svg" or a symlink match. A target that does not exist has an empty
// canonical path and gives false.
bool zeigtAufSich(const QString &ref, const QString &eigeneDatei)
{
    if (eigeneDatei.isEmpty())
        return false;
    const QUrl url(ref);
    const QString pfad = url.isLocalFile() ? url.toLocalFile() : (url.scheme().isEmpty() ? url.path() : QString());
    if (pfad.isEmpty())
        return false;
    const QFileInfo eigen(eigeneDatei);
    const QFileInfo ziel(QDir::isRelativePath(pfad) ? eigen.absoluteDir().filePath(pfad) : pfad);
    const QString a = ziel.canonicalFilePath();
    return !a.isEmpty() && a == eigen.canonicalFilePath();
}

// Elements that carry an id, with their references, as a graph: an edge from
// the nearest enclosing element with an id to each element it contains or
// links, weighted by the depth it adds.
struct TGraph {
    struct Kante {
        int ziel;
        int tiefe;
    };
    // Node 0 stands for the document itself at depth 0; these vectors are indexed in parallel by
    // node number.
    std::vector<std::vector<Kante>> kanten{1};
    std::vector<qint64> eigene{0}; // elements owned directly
    std::vector<int> tiefen{0};    // depth of the element with the id
    // Kept until the whole document is read, because a '#' link may name an id that appears later.
    std::vector<std::pair<int, std::pair<QString, int>>> verweise; // from, (id, depth)
    QHash<QString, int> ids;

    int knoten(int tiefe)
    {
        kanten.emplace_back();
        eigene.push_back(0);
        tiefen.push_back(tiefe);
        return int(kanten.size()) - 1;
    }
};

// Longest weighted path and expanded element count from node 0; false on a cycle.
bool auswerten(const TGraph &g, qint64 &tiefe, qint64 &elemente)
{
    const std::size_t n = g.kanten.size();
    std::vector<char> zustand(n, 0); // 0 new, 1 on the path, 2 done
    std::vector<qint64> weg(n, 0), anzahl(n, 0);
    std::vector<std::pair<int, std::size_t>> stapel{{0, 0}};
    zustand[0] = 1;
    while (!stapel.empty()) {
        auto &[k, i] = stapel.back();
        // Each stack entry holds a node and the index of its next edge. Meeting a node still on
        // the path (state 1) is a back edge, which means a cycle.
        if (i < g.kanten[std::size_t(k)].size()) {
            const int z = g.kanten[std::size_t(k)][i++].ziel;
            if (zustand[std::size_t(z)] == 1)
                return false;
            if (zustand[std::size_t(z)] == 0) {
                zustand[std::size_t(z)] = 1;
                stapel.push_back({z, 0});
            }
            continue;
        }
        // Post-order step, reached once all targets are done. A target reached through two edges
        // is counted twice, which is the expansion. Example: 3 own elements and two links to a
        // node worth 1000 gives 2003. Clamping at limit + 1 keeps the sums from overflowing while
        // still exceeding the limits.
        qint64 w = 0, a = g.eigene[std::size_t(k)];
        for (const auto &e : g.kanten[std::size_t(k)]) {
            w = std::max(w, e.tiefe + weg[std::size_t(e.ziel)]);
            a = std::min<qint64>(MaxElemente + 1, a + anzahl[std::size_t(e.ziel)]);
        }
        weg[std::size_t(k)] = std::min<qint64>(w, MaxTiefe + 1);
        anzahl[std::size_t(k)] = a;
        zustand[std::size_t(k)] = 2;
        stapel.pop_back();
    }
    tiefe = weg[0];
    elemente = anzahl[0];
    return true;
}

} // namespace

TErgebnis Bereinigen(const QByteArray &xml, const QString &eigeneDatei)
{
    TErgebnis e;
    QXmlStreamReader r(xml);
    QXmlStreamWriter w(&e.Dokument);
    TGraph g;
    // Per open element: its depth and the node that owns it.
    struct Offen {
        int knoten;
        int tiefe;
    };
    // The bottom entry is node 0 at depth 0, so the root element gets depth 1.
    std::vector<Offen> offen{{0, 0}};
    bool wurzel = true;

    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartDocument:
            w.writeStartDocument();
            break;
        case QXmlStreamReader::StartElement: {
            // Plain nesting is refused at once; depth added through references is checked after
            // parsing.
            const int tiefe = offen.back().tiefe + 1;
            if (tiefe > MaxTiefe) {
                e.Befund = TBefund::ZuTief;
                e.Dokument.clear();
                return e;
            }
            int besitzer = offen.back().knoten;
            const QXmlStreamAttributes attribute = r.attributes();
            const QString id = attribute.value(QStringLiteral("id")).toString();
            // Only the first element with a given id becomes a node; a duplicate counts towards
            // the enclosing owner. The edge weight is the depth difference, so an owner at depth 2
            // and an id at depth 5 give 3.
            if (!id.isEmpty() && !g.ids.contains(id)) {
                const int k = g.knoten(tiefe);
                g.ids.insert(id, k);
                g.kanten[std::size_t(besitzer)].push_back({k, tiefe - g.tiefen[std::size_t(besitzer)]});
                besitzer = k;
            }
            // Counts towards the new node when this element carries the id itself.
            g.eigene[std::size_t(besitzer)] = std::min<qint64>(MaxElemente + 1, g.eigene[std::size_t(besitzer)] + 1);

            w.writeStartElement(r.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration &ns : r.namespaceDeclarations())
                w.writeAttribute(ns.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + ns.prefix().toString(),
                                 ns.namespaceUri().toString());
            for (const QXmlStreamAttribute &a : attribute) {
                // The local name is lowercased, so href in any namespace or case is caught; output
                // keeps the original qualified name and value.
                const QString name = a.name().toString().toLower();
                const QString wert = a.value().toString().trimmed();
                if (name == u"href") {
                    if (wert.startsWith(u'#')) {
                        // Weight is this element's depth below its owner plus one for the
                        // referenced content; for example, a <use> at depth 4 under an owner at
                        // depth 2 gives 3.
                        g.verweise.push_back({besitzer, {wert.mid(1), tiefe - g.tiefen[std::size_t(besitzer)] + 1}});
                    } else if (!(wert.startsWith(u"data:", Qt::CaseInsensitive) && rasterDaten(wert))) {
                        // An image pointing at the document's own file refuses the whole document;
                        // any other external href is only dropped and counted.
                        if (r.name() == u"image" && zeigtAufSich(wert, eigeneDatei)) {
                            e.Befund = TBefund::Zirkel;
                            e.Dokument.clear();
                            return e;
                        }
                        ++e.Entfernt;
                        continue;
                    }
                } else if (a.qualifiedName() == u"xml:base") {
                    continue;
                }
                w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            }
            // Only the first element, the root, supplies the sizes.
            if (wurzel) {
                wurzel = false;
                e.Breite = laenge(attribute.value(QStringLiteral("width")));
                e.Hoehe = laenge(attribute.value(QStringLiteral("height")));
                e.BreitePt = punkte(attribute.value(QStringLiteral("width")));
                e.HoehePt = punkte(attribute.value(QStringLiteral("height")));
                // The paper size needs both absolute units; for example, width="210mm" with
                // height="100%" gives 0 for both.
                if (e.BreitePt <= 0 || e.HoehePt <= 0)
                    e.BreitePt = e.HoehePt = 0;
                const QStringList box = attribute.value(QStringLiteral("viewBox"))
                                            .toString()
                                            .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
                // viewBox holds "min-x min-y width height", separated by spaces or commas; it
                // fills in only a missing or unusable width or height, so "0 0 800 600" alone
                // gives 800 x 600.
                if (box.size() == 4) {
                    if (e.Breite <= 0) e.Breite = std::max(0.0, box[2].toDouble());
                    if (e.Hoehe <= 0) e.Hoehe = std::max(0.0, box[3].toDouble());
                }
            }
            offen.push_back({besitzer, tiefe});
            break;
        }
        case QXmlStreamReader::EndElement:
            offen.pop_back();
            w.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
            w.writeCurrentToken(r);
            break;
        case QXmlStreamReader::EndDocument:
            w.writeEndDocument();
            break;
        // These tokens are not copied, so the output holds no DTD and no processing instructions.
        default: // DTD, processing instructions, unresolved entities
            break;
        }
    }
    // No start element at all means there was no document, even without a reader error.
    if (r.hasError() || wurzel) {
        e.Befund = TBefund::KeinXml;
        e.Dokument.clear();
        return e;
    }
    // Links to ids the document never defines add no edge.
    for (const auto &[von, ziel] : g.verweise) {
        const auto it = g.ids.constFind(ziel.first);
        if (it != g.ids.constEnd())
            g.kanten[std::size_t(von)].push_back({it.value(), ziel.second});
    }
    qint64 tiefe = 0, elemente = 0;
    // The cycle check comes first, since depth and count are meaningless on a cyclic graph.
    if (!auswerten(g, tiefe, elemente))
        e.Befund = TBefund::Zirkel;
    else if (tiefe > MaxTiefe)
        e.Befund = TBefund::ZuTief;
    else if (elemente > MaxElemente)
        e.Befund = TBefund::ZuViele;
    else
        e.Befund = TBefund::Ok;
    if (e.Befund != TBefund::Ok)
        e.Dokument.clear();
    return e;
}

} // namespace svgbereinigung
