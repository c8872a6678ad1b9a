#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <vector>

class QIODevice;

// The file of a PDF this program writes itself, object by object: the
// catalogue is object 1, the page tree 2, Helvetica 3 and the document
// information InfoNr; the numbers between belong to the writer, further
// ones come from NeuesObjekt. Pages are listed in the order they are added;
// Abschliessen writes the page tree, the cross-reference table and the trailer.
class TPdfDatei {
public:
    TPdfDatei(QIODevice &Ziel, QSizeF SeitePt, int InfoNr);

    // Header ("1.4", "1.7"), catalogue, font and document information.
    void Anfangen(const char *Version, const QString &Titel, const QString &Ersteller);
    int NeuesObjekt();
    void ObjektSchreiben(int Nr, const QByteArray &Inhalt);
    // An object the writer writes in parts after this, ending it with "endobj".
    void ObjektBeginnen(int Nr);
    // A short write is noticed by the device's guard and fails the job at its end.
    void Schreiben(const char *Daten, qint64 N);
    void Schreiben(const QByteArray &Daten) { Schreiben(Daten.constData(), Daten.size()); }
    // A page of the file's size drawn by the content stream Inhalt, with the
    // images named in XObjekte ("/Im0 4 0 R"; empty for none).
    void Seite(const QByteArray &XObjekte, int Inhalt);
    int Seiten() const { return static_cast<int>(m_seiten.size()); }
    void Abschliessen();

private:
    QIODevice &m_ziel;
    QSizeF m_seitePt;
    int m_infoNr;
    qint64 m_pos = 0;
    std::vector<qint64> m_offsets; // by object number; 0 unused
    std::vector<int> m_seiten;     // page objects
};
