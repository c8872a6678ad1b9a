/*
 * Cuts parts of a JPEG losslessly with TurboJPEG and writes a PDF that embeds them unchanged.
 * TJpegTeile::Schneiden reads the file once and cuts every requested rectangle in one transform
 * pass. It then checks the first and last cut against the loaded picture, and Finden later matches
 * an image and source rectangle drawn on the page. TPdfJpegWriter is a paint device whose
 * PdfJpegEngine turns QPainter calls into PDF content. The engine writes each object to the output
 * as it is made and records its byte offset for the cross-reference table written in end. Objects
 * 1 to 4 are reserved at begin and written last.
 */
#include "platform/PdfJpegWriter.h"

#include <QFile>
#include <QIODevice>
#include <QPaintEngine>
#include <QPageSize>
#include <QPainterPath>
#include <QTextItem>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <turbojpeg.h>

namespace platform {

namespace {

// TurboJPEG handles freed on every path.
struct TjHandle {
    // May be null when the init call failed; the destructor skips a null handle.
    tjhandle h;
    explicit TjHandle(tjhandle handle) : h(handle) {}
    ~TjHandle()
    {
        if (h) tjDestroy(h);
    }
    // Copying is forbidden so each handle is destroyed exactly once.
    TjHandle(const TjHandle &) = delete;
    TjHandle &operator=(const TjHandle &) = delete;
};

// The cut must show the picture as loaded: decoded at 1/8 (one value per
// 8x8 block, nearly free) it has to match the block averages of the picture.
// A turned, mirrored or other picture of the same size fails clearly; block
// edges of subsampled colour stay far below the limit.
bool teilPasst(tjhandle dec, const QImage &bild, const TJpegTeile::TTeil &t, bool grau)
{
    const QRect &a = t.Ausschnitt;
    // Block counts rounded up: a cut 100 pixels wide gives 13 blocks, the last covering only 4
    // pixels.
    const int bw = (a.width() + 7) / 8, bh = (a.height() + 7) / 8;
    const int kanaele = grau ? 1 : 3;
    std::vector<unsigned char> klein(static_cast<std::size_t>(bw) * bh * kanaele);
    // Asking for bw x bh output makes TurboJPEG pick its 1/8 scale, so each decoded value stands
    // for one 8x8 block; pitch 0 means packed rows.
    if (tjDecompress2(dec, reinterpret_cast<const unsigned char *>(t.Jpeg.constData()),
                      static_cast<unsigned long>(t.Jpeg.size()), klein.data(), bw, 0, bh,
                      grau ? TJPF_GRAY : TJPF_RGB, 0) != 0)
        return false;
    // A grid of at most 48 x 48 blocks per part is plenty.
    const int sx = std::max(1, bw / 48), sy = std::max(1, bh / 48);
    double summe = 0;
    long long n = 0;
    for (int by = 0; by < bh; by += sy) {
        for (int bx = 0; bx < bw; bx += sx) {
            const int x0 = a.x() + bx * 8, y0 = a.y() + by * 8;
            // Clamped to the cut's right and bottom edges, so a partial last block averages only
            // the pixels it covers.
            const int x1 = std::min(x0 + 8, a.x() + a.width()), y1 = std::min(y0 + 8, a.y() + a.height());
            long long r = 0, g = 0, b = 0;
            const int pixel = (x1 - x0) * (y1 - y0);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const QRgb p = bild.pixel(x, y);
                    if (grau) {
                        r += qGray(p);
                    } else {
                        r += qRed(p);
                        g += qGreen(p);
                        b += qBlue(p);
                    }
                }
            }
            const unsigned char *k = &klein[(static_cast<std::size_t>(by) * bw + bx) * kanaele];
            // Absolute difference between the picture's pixel average and the decoded block value,
            // in levels of 0 to 255.
            summe += std::abs(double(r) / pixel - k[0]);
            if (!grau) summe += std::abs(double(g) / pixel - k[1]) + std::abs(double(b) / pixel - k[2]);
            n += kanaele;
        }
    }
    // Accepts when the mean difference over all compared channel values stays below 6 levels.
    return n > 0 && summe / n < 6.0;
}

// The file's frame is progressive (SOF2, SOF6, SOF10, SOF14).
bool progressiv(const uchar *d, qint64 n)
{
    // Walks the marker segments from just after the start-of-image marker; each must begin with
    // 0xFF.
    qint64 i = 2; // after SOI
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return false;
        const uchar m = d[i + 1];
        // A repeated 0xFF is fill before a marker and is skipped one byte at a time.
        if (m == 0xFF) {
            ++i;
            continue;
        }
        // Frame markers are 0xC0 to 0xCF except C4, C8 and CC. Among them C2, C6, CA and CE have
        // low bits 10 and mark progressive frames.
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) return (m & 0x03) == 0x02;
        // Reaching scan data or the end of the image before any frame header counts as not
        // progressive.
        if (m == 0xDA || m == 0xD9) return false;
        // Skips the marker and its segment; the two-byte big-endian length counts itself but not
        // the marker bytes.
        i += 2 + ((d[i + 2] << 8) | d[i + 3]);
    }
    return false;
}

} // namespace

bool TJpegTeile::Schneiden(const QString &Datei, const QImage &Bild, const std::vector<QRect> &Teile)
{
    // Cleared first, so every failing return below leaves no parts and Finden returns null.
    m_teile.clear();
    m_bildKey = 0;
    if (Bild.isNull() || Teile.empty()) return false;
    QFile f(Datei);
    // The size is handed to TurboJPEG as unsigned long, so larger files are refused.
    if (!f.open(QIODevice::ReadOnly) || f.size() <= 0 || f.size() > (qint64(1) << 32) - 1) return false;
    const qint64 groesse = f.size();
    QByteArray gelesen;
    // Maps the file when possible; otherwise reads it whole, and a short read fails.
    const uchar *daten = f.map(0, groesse);
    if (!daten) {
        gelesen = f.readAll();
        if (gelesen.size() != groesse) return false;
        daten = reinterpret_cast<const uchar *>(gelesen.constData());
    }

    TjHandle xf(tjInitTransform());
    TjHandle dec(tjInitDecompress());
    if (!xf.h || !dec.h) return false;
    int w = 0, h = 0, samp = -1, farbraum = -1;
    // Reads size, chroma subsampling and colour space from the header without decoding.
    if (tjDecompressHeader3(xf.h, daten, static_cast<unsigned long>(groesse), &w, &h, &samp, &farbraum) != 0)
        return false;
    // A picture turned or scaled after loading differs in size here; one with the same size but
    // other content is caught by teilPasst.
    if (w != Bild.width() || h != Bild.height()) return false;
    if (farbraum == TJCS_CMYK || farbraum == TJCS_YCCK) return false;
    if (samp < 0 || samp >= TJ_NUMSAMP) return false;
    const bool grau = samp == TJSAMP_GRAY;
    // Crops must start on the MCU grid: 16 x 16 for 4:2:0, 8 x 8 for 4:4:4 and gray.
    const int mw = tjMCUWidth[samp], mh = tjMCUHeight[samp];
    // A progressive file stays progressive: baseline would be larger.
    const int art = progressiv(daten, groesse) ? TJXOPT_PROGRESSIVE : 0;

    std::vector<TTeil> teile;
    std::vector<tjtransform> auftraege;
    const QRect ganz(0, 0, w, h);
    for (const QRect &q : Teile) {
        if (q.isEmpty() || !ganz.contains(q)) return false;
        // A rectangle asked for twice is cut once; Finden returns that one part for both requests.
        if (std::any_of(teile.begin(), teile.end(), [&](const TTeil &t) { return t.Quelle == q; })) continue;
        TTeil t;
        t.Quelle = q;
        // Left and top are rounded down to the MCU grid while right and bottom stay. With 16 x 16
        // MCUs, a part at (35, 20) of size 100 x 50 becomes (32, 16) of size 103 x 54.
        const int x0 = q.x() / mw * mw, y0 = q.y() / mh * mh;
        t.Ausschnitt = QRect(x0, y0, q.x() + q.width() - x0, q.y() + q.height() - y0);
        tjtransform a{};
        a.r = {t.Ausschnitt.x(), t.Ausschnitt.y(), t.Ausschnitt.width(), t.Ausschnitt.height()};
        a.op = TJXOP_NONE;
        // COPYNONE leaves other markers out of each part, and the progressive flag keeps the
        // file's coding.
        a.options = TJXOPT_CROP | TJXOPT_COPYNONE | art;
        teile.push_back(t);
        auftraege.push_back(a);
    }

    // One pass over the file for all parts: reading its coefficients is the
    // expensive step.
    const int n = static_cast<int>(auftraege.size());
    // Null targets let TurboJPEG allocate each output buffer; every one is released with tjFree
    // below.
    std::vector<unsigned char *> ziele(static_cast<std::size_t>(n), nullptr);
    std::vector<unsigned long> groessen(static_cast<std::size_t>(n), 0);
    const int rc = tjTransform(xf.h, daten, static_cast<unsigned long>(groesse), n, ziele.data(), groessen.data(),
                               auftraege.data(), 0);
    bool ok = rc == 0;
    for (int i = 0; i < n; ++i) {
        // Any failed or empty part fails the whole cut, but the loop still runs to the end so
        // every buffer is freed.
        if (ok && ziele[i] && groessen[i] > 0)
            teile[i].Jpeg = QByteArray(reinterpret_cast<const char *>(ziele[i]), static_cast<qsizetype>(groessen[i]));
        else
            ok = false;
        if (ziele[i]) tjFree(ziele[i]);
    }
    if (!ok) return false;
    // The file is the picture when its first and last parts show it; the
    // cuts themselves are exact.
    if (!teilPasst(dec.h, Bild, teile.front(), grau) || !teilPasst(dec.h, Bild, teile.back(), grau)) return false;
    m_teile = std::move(teile);
    // Finden accepts only an image with this cache key and size, so a modified or other picture
    // gets no parts.
    m_bildKey = Bild.cacheKey();
    m_bildGroesse = Bild.size();
    m_grau = grau;
    return true;
}

const TJpegTeile::TTeil *TJpegTeile::Finden(const QImage &Bild, const QRectF &Quelle) const
{
    if (m_teile.empty() || Bild.cacheKey() != m_bildKey || Bild.size() != m_bildGroesse) return nullptr;
    const QRect q = Quelle.toRect();
    // Only whole-pixel source rectangles match: (10.5, 0, 20, 20) converts to a different QRect
    // and is rejected.
    if (QRectF(q) != Quelle) return nullptr;
    for (const TTeil &t : m_teile)
        if (t.Quelle == q) return &t;
    return nullptr;
}

// ---- the PDF ---------------------------------------------------------------

namespace {

QByteArray zahl(double v)
{
    // Values this close to zero print as 0, so no -0 reaches the file.
    if (std::abs(v) < 0.00005) return "0";
    // Four decimals, then trailing zeros and a bare point are dropped: 2.0 prints as 2, 1.50 as
    // 1.5.
    QByteArray s = QByteArray::number(v, 'f', 4);
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s;
}

QByteArray farbe(const QColor &c)
{
    // Converted to RGB first; the three components lie in 0 to 1 as the rg and RG operators
    // expect.
    const QColor r = c.toRgb();
    return zahl(r.redF()) + ' ' + zahl(r.greenF()) + ' ' + zahl(r.blueF());
}

QByteArray matrix(const QTransform &t)
{
    // The cm operator takes a b c d e f, which are Qt's m11 m12 m21 m22 dx dy.
    return zahl(t.m11()) + ' ' + zahl(t.m12()) + ' ' + zahl(t.m21()) + ' ' + zahl(t.m22()) + ' ' + zahl(t.dx()) +
           ' ' + zahl(t.dy()) + " cm\n";
}

// Text of a PDF string in WinAnsi: Latin-1 covers what the labels use,
// anything else becomes '?'.
QByteArray winAnsi(const QString &text)
{
    QByteArray r;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Control codes and 0x7F to 0x9F become '?'; other codes up to 0xFF are written as that
        // byte.
        const char b = (u >= 0x20 && u <= 0xFF && !(u >= 0x7F && u < 0xA0)) ? static_cast<char>(u) : '?';
        // Parentheses and backslash are escaped, as PDF literal strings require.
        if (b == '(' || b == ')' || b == '\\') r += '\\';
        r += b;
    }
    return r;
}

QByteArray utf16Hex(const QString &text)
{
    QByteArray r = "<FEFF";
    // Each UTF-16 unit becomes four upper-case hex digits. OR-ing 0x10000 forces five digits and
    // mid(1) drops the leading 1, so 0x41 gives 0041.
    for (const QChar c : text) r += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return r + '>';
}

} // namespace

// Page content gathers in m_inhalt and is written as a stream when the page ends. Images are
// written as objects at once, when first drawn.
class PdfJpegEngine : public QPaintEngine {
public:
    PdfJpegEngine(TPdfJpegWriter *geraet, QIODevice *out, QString title, QString creator,
                  std::shared_ptr<const TJpegTeile> teile)
        : QPaintEngine(AllFeatures), m_geraet(geraet), m_out(out), m_title(std::move(title)),
          m_creator(std::move(creator)), m_teile(std::move(teile))
    {
    }

    bool begin(QPaintDevice *) override
    {
        if (m_begonnen) return true; // the document runs on over painter sessions
        m_begonnen = true;
        // Object numbers 1 to 4 keep offset 0 until end writes them; new objects get 5 onward.
        m_offsets.assign(5, 0); // 1 catalog, 2 pages, 3 font, 4 info
        // The header line, followed by a comment of bytes above 0x7F that marks the file as
        // binary.
        schreiben("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        seiteBeginnen();
        setActive(true);
        // False when a write already fell short.
        return m_ok;
    }

    bool end() override
    {
        if (!m_begonnen) return true;
        // begin always opens a page, so the finished document has at least one page.
        seiteBeenden();
        QByteArray kids;
        for (int s : m_seiten) kids += QByteArray::number(s) + " 0 R ";
        objekt(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(m_seiten.size()) + " >>");
        objekt(1, "<< /Type /Catalog /Pages 2 0 R >>");
        objekt(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
        objekt(4, "<< /Title " + utf16Hex(m_title) + " /Creator " + utf16Hex(m_creator) + " /Producer " +
                      utf16Hex(m_creator) + " >>");
        // The xref position is the byte count written so far, tracked in m_pos rather than asked
        // of the device.
        const qint64 xref = m_pos;
        QByteArray x = "xref\n0 " + QByteArray::number(m_offsets.size()) + "\n0000000000 65535 f \n";
        // Entry i is object i's offset in ten digits with generation 0; entry 0 heads the free
        // list.
        for (std::size_t i = 1; i < m_offsets.size(); ++i)
            x += QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n";
        x += "trailer\n<< /Size " + QByteArray::number(m_offsets.size()) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" +
             QByteArray::number(xref) + "\n%%EOF\n";
        schreiben(x);
        m_begonnen = false;
        return m_ok;
    }

    bool neueSeite()
    {
        // Writes the current page's content and page object, then starts a fresh content stream
        // with the page transform.
        seiteBeenden();
        seiteBeginnen();
        return m_ok;
    }

    void updateState(const QPaintEngineState &s) override
    {
        // Only the parts of the state marked dirty are taken; the others keep their earlier
        // values.
        const DirtyFlags f = s.state();
        if (f & DirtyPen) m_pen = s.pen();
        if (f & DirtyBrush) m_brush = s.brush();
        if (f & DirtyTransform) m_welt = s.transform();
        if (f & DirtyFont) m_font = s.font();
    }

    void drawPath(const QPainterPath &path) override
    {
        // Only a solid brush with alpha above zero fills; any other brush style draws no fill.
        const bool fuellen = m_brush.style() == Qt::SolidPattern && m_brush.color().alpha() > 0;
        const bool ziehen = m_pen.style() != Qt::NoPen && m_pen.color().alpha() > 0;
        if ((!fuellen && !ziehen) || path.isEmpty()) return;
        // Wrapped in q and Q so this shape's matrix, colours and line style do not carry over to
        // later drawing.
        QByteArray c = "q\n" + matrix(m_welt);
        if (fuellen) c += farbe(m_brush.color()) + " rg\n";
        if (ziehen) c += stift();
        QPointF start;
        // Counts the move plus the segments of the current subpath. h closes it only when it has
        // two or more segments and ends on its start point.
        int imZug = 0;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo()) {
                if (imZug > 2 && QPointF(path.elementAt(i - 1)) == start) c += "h\n";
                start = e;
                imZug = 1;
                c += zahl(e.x) + ' ' + zahl(e.y) + " m\n";
            } else if (e.isLineTo()) {
                ++imZug;
                c += zahl(e.x) + ' ' + zahl(e.y) + " l\n";
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                const QPainterPath::Element c1 = path.elementAt(i + 1), c2 = path.elementAt(i + 2);
                c += zahl(e.x) + ' ' + zahl(e.y) + ' ' + zahl(c1.x) + ' ' + zahl(c1.y) + ' ' + zahl(c2.x) + ' ' +
                     zahl(c2.y) + " c\n";
                i += 2;
                ++imZug;
            }
        }
        if (imZug > 2 && QPointF(path.elementAt(path.elementCount() - 1)) == start) c += "h\n";
        const bool eo = path.fillRule() == Qt::OddEvenFill;
        // B fills and strokes, f only fills and S only strokes; the starred forms use the even-odd
        // rule.
        c += fuellen ? (ziehen ? (eo ? "B*" : "B") : (eo ? "f*" : "f")) : "S";
        m_inhalt += c + "\nQ\n";
    }

    void drawPolygon(const QPointF *punkte, int anzahl, PolygonDrawMode modus) override
    {
        if (anzahl < 1) return;
        QPainterPath p(punkte[0]);
        for (int i = 1; i < anzahl; ++i) p.lineTo(punkte[i]);
        // A polyline is only stroked: the brush is set aside for the call and put back afterwards.
        if (modus == PolylineMode) {
            const QBrush b = m_brush;
            m_brush = Qt::NoBrush;
            drawPath(p);
            m_brush = b;
            return;
        }
        p.closeSubpath();
        // Convex and winding modes both use the nonzero rule.
        p.setFillRule(modus == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        drawPath(p);
    }

    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        // Pixmaps take the same path as images after conversion.
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF &r, const QImage &bild, const QRectF &sr, Qt::ImageConversionFlags) override
    {
        if (r.isEmpty() || sr.isEmpty()) return;
        // A matching cut part is written once per engine and reused by every page that draws it.
        const TJpegTeile::TTeil *teil = m_teile ? m_teile->Finden(bild, sr) : nullptr;
        int obj = 0;
        QRectF ausschnitt = sr;
        if (teil) {
            auto it = m_bildObjekte.find(teil);
            if (it == m_bildObjekte.end())
                it = m_bildObjekte.emplace(teil, bildObjekt(teil->Jpeg, teil->Ausschnitt.size(), m_teile->Grau())).first;
            obj = it->second;
            ausschnitt = teil->Ausschnitt;
        } else {
            // Not a part of the file: compressed here, as any PDF writer would.
            obj = neuKomprimiert(bild, sr.toAlignedRect(), &ausschnitt);
            if (obj == 0) return;
        }
        // Listed for the page's XObject resources; duplicates are removed when the page ends.
        m_seitenBilder.push_back(obj);
        // The part is drawn so that sr fills r; what the aligned cut holds
        // beyond sr lies outside the clip.
        const double sx = r.width() / sr.width(), sy = r.height() / sr.height();
        // With sr at (35, 20), the cut at (32, 16) and scale 2, the cut's corner lands 6 units
        // left of r and 8 units above it.
        const QRectF ziel(r.x() - (sr.x() - ausschnitt.x()) * sx, r.y() - (sr.y() - ausschnitt.y()) * sy,
                          ausschnitt.width() * sx, ausschnitt.height() * sy);
        QByteArray c = "q\n" + matrix(m_welt);
        // re W n makes r the clip path without painting it.
        c += zahl(r.x()) + ' ' + zahl(r.y()) + ' ' + zahl(r.width()) + ' ' + zahl(r.height()) + " re W n\n";
        // The negative height and the offset y + height put the image's first row at the top of
        // ziel, because the page matrix already runs y downward.
        c += zahl(ziel.width()) + " 0 0 " + zahl(-ziel.height()) + ' ' + zahl(ziel.x()) + ' ' +
             zahl(ziel.y() + ziel.height()) + " cm\n/Im" + QByteArray::number(obj) + " Do\nQ\n";
        m_inhalt += c;
    }

    void drawTextItem(const QPointF &p, const QTextItem &ti) override
    {
        const QString text = ti.text();
        if (text.isEmpty() || m_pen.style() == Qt::NoPen) return;
        // Only the size is taken from the font; every text is set in Helvetica as F1.
        const QFont f = ti.font();
        // A point size is turned into device units: 10 pt at 300 dpi gives 41.6667.
        const double groesse = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * m_geraet->dpi() / 72.0;
        // Text space runs upward: turned back against the page's y downward.
        QByteArray c = "q\n" + matrix(m_welt) + "BT\n/F1 " + zahl(groesse) + " Tf\n" + farbe(m_pen.color()) +
                       " rg\n1 0 0 -1 " + zahl(p.x()) + ' ' + zahl(p.y()) + " Tm\n(" + winAnsi(text) + ") Tj\nET\nQ\n";
        m_inhalt += c;
    }

    Type type() const override { return QPaintEngine::User; }

private:
    QByteArray stift() const
    {
        const double w = m_pen.widthF();
        // Stroke colour and width come first; Qt's round and square caps map to PDF caps 1 and 2,
        // and all other caps to 0.
        QByteArray c = farbe(m_pen.color()) + " RG\n" + zahl(w) + " w\n";
        switch (m_pen.capStyle()) {
        case Qt::RoundCap: c += "1 J\n"; break;
        case Qt::SquareCap: c += "2 J\n"; break;
        default: c += "0 J\n"; break;
        }
        switch (m_pen.joinStyle()) {
        case Qt::RoundJoin: c += "1 j\n"; break;
        case Qt::BevelJoin: c += "2 j\n"; break;
        default: c += "0 j\n"; break;
        }
        if (m_pen.style() != Qt::SolidLine) {
            // Qt counts dashes in pen widths.
            const double e = w > 0 ? w : 1.0;
            QByteArray muster;
            for (qreal d : m_pen.dashPattern()) muster += zahl(d * e) + ' ';
            c += '[' + muster.trimmed() + "] " + zahl(m_pen.dashOffset() * e) + " d\n";
        }
        return c;
    }

    void schreiben(const QByteArray &b)
    {
        // A short write sets m_ok false for good, but m_pos still counts the bytes meant, and the
        // xref offsets are built from it.
        if (m_out->write(b) != b.size()) m_ok = false;
        m_pos += b.size();
    }

    int neuesObjekt()
    {
        // Reserves the next object number with offset 0 until the object is written.
        m_offsets.push_back(0);
        return static_cast<int>(m_offsets.size()) - 1;
    }

    void objekt(int nr, const QByteArray &inhalt)
    {
        // Records where the object starts before its bytes go out.
        m_offsets[static_cast<std::size_t>(nr)] = m_pos;
        schreiben(QByteArray::number(nr) + " 0 obj\n" + inhalt + "\nendobj\n");
    }

    void stromObjekt(int nr, const QByteArray &dict, const QByteArray &daten)
    {
        m_offsets[static_cast<std::size_t>(nr)] = m_pos;
        // Length is the raw data size; the bytes follow unchanged, so JPEG data goes in exactly as
        // cut.
        schreiben(QByteArray::number(nr) + " 0 obj\n<< " + dict + " /Length " + QByteArray::number(daten.size()) +
                  " >>\nstream\n");
        schreiben(daten);
        schreiben("\nendstream\nendobj\n");
    }

    int bildObjekt(const QByteArray &jpeg, QSize groesse, bool grau)
    {
        const int nr = neuesObjekt();
        // DCTDecode lets the PDF reader decode the JPEG bytes itself; the colour space must match
        // the channels the data was coded with.
        stromObjekt(nr,
                    "/Type /XObject /Subtype /Image /Width " + QByteArray::number(groesse.width()) + " /Height " +
                        QByteArray::number(groesse.height()) + " /ColorSpace " +
                        (grau ? "/DeviceGray" : "/DeviceRGB") + " /BitsPerComponent 8 /Filter /DCTDecode",
                    jpeg);
        return nr;
    }

    int neuKomprimiert(const QImage &bild, QRect teil, QRectF *ausschnitt)
    {
        // Limited to the picture, so a source rectangle reaching past its edge is cut down.
        teil &= bild.rect();
        if (teil.isEmpty()) return 0;
        // Gray and mono pictures are coded as one gray channel; all others as RGB with no chroma
        // subsampling, at quality 94.
        const bool grau = bild.format() == QImage::Format_Grayscale8 || bild.format() == QImage::Format_Mono;
        const QImage s = bild.copy(teil).convertToFormat(grau ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        TjHandle enc(tjInitCompress());
        if (!enc.h) return 0;
        unsigned char *daten = nullptr;
        unsigned long groesse = 0;
        const int rc = tjCompress2(enc.h, s.constBits(), s.width(), static_cast<int>(s.bytesPerLine()), s.height(),
                                   grau ? TJPF_GRAY : TJPF_RGB, &daten, &groesse, grau ? TJSAMP_GRAY : TJSAMP_444,
                                   94, 0);
        int nr = 0;
        if (rc == 0 && daten)
            nr = bildObjekt(QByteArray(reinterpret_cast<const char *>(daten), static_cast<qsizetype>(groesse)),
                            teil.size(), grau);
        if (daten) tjFree(daten);
        *ausschnitt = teil;
        return nr;
    }

    void seiteBeginnen()
    {
        m_inhalt.clear();
        m_seitenBilder.clear();
        // Device units (dpi, y downward) onto PDF points.
        const double k = 72.0 / m_geraet->dpi();
        m_inhalt = zahl(k) + " 0 0 " + zahl(-k) + " 0 " + zahl(m_geraet->pageSizePoints().height()) + " cm\n";
    }

    void seiteBeenden()
    {
        const int inhalt = neuesObjekt();
        // The content stream is written before the page object that refers to it by number.
        stromObjekt(inhalt, "", m_inhalt);
        QByteArray bilder;
        std::sort(m_seitenBilder.begin(), m_seitenBilder.end());
        m_seitenBilder.erase(std::unique(m_seitenBilder.begin(), m_seitenBilder.end()), m_seitenBilder.end());
        // Each image is named /Im plus its object number, matching the Do operators written by
        // drawImage.
        for (int b : m_seitenBilder) bilder += "/Im" + QByteArray::number(b) + ' ' + QByteArray::number(b) + " 0 R ";
        const QSizeF pt = m_geraet->pageSizePoints();
        const int seite = neuesObjekt();
        // Parent 2 and font 3 are the objects reserved at begin and written in end.
        objekt(seite, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + zahl(pt.width()) + ' ' + zahl(pt.height()) +
                          "] /Resources << /ProcSet [/PDF /Text /ImageB /ImageC] /Font << /F1 3 0 R >> /XObject << " +
                          bilder + ">> >> /Contents " + QByteArray::number(inhalt) + " 0 R >>");
        m_seiten.push_back(seite);
        m_inhalt.clear();
    }

    TPdfJpegWriter *m_geraet;
    QIODevice *m_out;
    QString m_title, m_creator;
    std::shared_ptr<const TJpegTeile> m_teile;
    bool m_begonnen = false;
    bool m_ok = true;
    qint64 m_pos = 0;
    std::vector<qint64> m_offsets; // by object number; 0 unused
    std::vector<int> m_seiten;
    std::vector<int> m_seitenBilder;
    std::map<const TJpegTeile::TTeil *, int> m_bildObjekte;
    QByteArray m_inhalt;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_welt;
    QFont m_font;
};

TPdfJpegWriter::TPdfJpegWriter(QIODevice *out, QPageLayout::Orientation orientation, int dpi, const QString &title,
                               const QString &creator, std::shared_ptr<const TJpegTeile> teile)
    : m_dpi(dpi)
{
    // The page in whole points, as Qt's own PDF writer makes it.
    QSizeF pt = QPageSize(QPageSize::A4).sizePoints();
    // A4 is 595 x 842 points upright, 842 x 595 in landscape.
    if (orientation == QPageLayout::Landscape) pt.transpose();
    m_pagePt = pt;
    // The engine keeps this device to read dpi and page size for every page.
    m_engine = std::make_unique<PdfJpegEngine>(this, out, title, creator, std::move(teile));
}

TPdfJpegWriter::~TPdfJpegWriter() = default;

QPaintEngine *TPdfJpegWriter::paintEngine() const { return m_engine.get(); }

bool TPdfJpegWriter::newPage() { return m_engine->neueSeite(); }

int TPdfJpegWriter::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    // Device pixels from points: 595 pt at 300 dpi gives 2479 pixels.
    case PdmWidth: return static_cast<int>(std::lround(m_pagePt.width() * m_dpi / 72.0));
    case PdmHeight: return static_cast<int>(std::lround(m_pagePt.height() * m_dpi / 72.0));
    // Millimetres from points: 595 pt gives 210 mm.
    case PdmWidthMM: return static_cast<int>(std::lround(m_pagePt.width() * 25.4 / 72.0));
    case PdmHeightMM: return static_cast<int>(std::lround(m_pagePt.height() * 25.4 / 72.0));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_dpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

} // namespace platform
