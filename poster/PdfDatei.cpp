/*
 * Writes a PDF to a device object by object, remembering each object's byte offset so the
 * cross-reference table can be built at the end. Anfangen comes first, then objects and pages, all
 * written through Schreiben, which counts every byte in m_pos. Abschliessen comes last: it writes
 * the page tree once all pages are known, then the table and the trailer that points at it.
 */
#include "poster/PdfDatei.h"

#include "poster/DurchreichPdf.h"

#include <QIODevice>

namespace {

// Fixed numbers that match the references written literally as "2 0 R", "3 0 R" and "1 0 R" in the
// objects and trailer.
constexpr int kKatalog = 1;
constexpr int kSeitenbaum = 2;
constexpr int kSchrift = 3;

// A text string of the document information in UTF-16 with its byte order mark.
QByteArray infoString(const QString &t)
{
    // Each UTF-16 code unit becomes four hex digits, e.g. "Ä" gives 00C4; characters beyond the
    // basic plane appear as their two surrogates.
    QByteArray s = "<FEFF";
    for (QChar c : t) s += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return s + '>';
}

} // namespace

TPdfDatei::TPdfDatei(QIODevice &Ziel, QSizeF SeitePt, int InfoNr)
    : m_ziel(Ziel), m_seitePt(SeitePt), m_infoNr(InfoNr), m_offsets(std::size_t(InfoNr) + 1, 0)
{
}

void TPdfDatei::Schreiben(const char *Daten, qint64 N)
{
    m_ziel.write(Daten, N);
    // m_pos grows by N whatever write returns; the offsets in the table rest on this count.
    m_pos += N;
}

void TPdfDatei::Anfangen(const char *Version, const QString &Titel, const QString &Ersteller)
{
    // The comment line of bytes above 127 marks the file as binary to readers.
    Schreiben("%PDF-" + QByteArray(Version) + "\n%\xE2\xE3\xCF\xD3\n");
    ObjektSchreiben(kKatalog, "<< /Type /Catalog /Pages 2 0 R >>");
    ObjektSchreiben(kSchrift, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    ObjektSchreiben(m_infoNr, "<< /Title " + infoString(Titel) + " /Creator " + infoString(Ersteller)
                                  + " /Producer " + infoString(Ersteller) + " >>");
}

int TPdfDatei::NeuesObjekt()
{
    m_offsets.push_back(0);
    return static_cast<int>(m_offsets.size()) - 1;
}

void TPdfDatei::ObjektBeginnen(int Nr)
{
    // The offset is taken before the object header, because the table must point at "Nr 0 obj".
    m_offsets[static_cast<std::size_t>(Nr)] = m_pos;
    Schreiben(QByteArray::number(Nr) + " 0 obj\n");
}

void TPdfDatei::ObjektSchreiben(int Nr, const QByteArray &Inhalt)
{
    ObjektBeginnen(Nr);
    Schreiben(Inhalt + "\nendobj\n");
}

void TPdfDatei::Seite(const QByteArray &XObjekte, int Inhalt)
{
    const int nr = NeuesObjekt();
    const QByteArray bilder = XObjekte.isEmpty() ? QByteArray() : "/XObject << " + XObjekte + " >> ";
    // Every page names F1 as the Helvetica object 3.
    ObjektSchreiben(nr, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + PdfZahlen({m_seitePt.width()}) + ' '
                            + PdfZahlen({m_seitePt.height()}) + "] /Resources << " + bilder
                            + "/Font << /F1 3 0 R >> >> /Contents " + QByteArray::number(Inhalt) + " 0 R >>");
    m_seiten.push_back(nr);
}

void TPdfDatei::Abschliessen()
{
    QByteArray kids;
    for (int s : m_seiten) kids += QByteArray::number(s) + " 0 R ";
    // Written last, though numbered 2; the table lists objects by number, not by position in the
    // file.
    ObjektSchreiben(kSeitenbaum, "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(Seiten())
                                     + " >>");
    const qint64 xref = m_pos;
    // Entry 0 heads the free list. Every other slot is listed as in use, so each number handed out
    // must have been written, or its offset stays 0.
    QByteArray t = "xref\n0 " + QByteArray::number(m_offsets.size()) + "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < m_offsets.size(); ++i)
        t += QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n";
    t += "trailer\n<< /Size " + QByteArray::number(m_offsets.size()) + " /Root 1 0 R /Info "
         + QByteArray::number(m_infoNr) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    Schreiben(t);
}
