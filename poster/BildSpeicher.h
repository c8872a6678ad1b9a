#pragma once

#include "poster/BildQuelle.h"
#include "poster/PictureLoader.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>

// The poster's picture in the one form it is held in, with the work a load
// leaves running on it on a second thread. What always holds:
//  1. At most one form describes the picture: every pixel (Voll), a decode
//     at 1/Teiler of each side (Verkleinert), or a file checked without
//     keeping its pixels (NurGeprueft). An empty store holds none.
//  2. Groesse() is the full picture as it stands (orientation tag applied,
//     quarter turns counted), in every form.
//  3. The source whose data a print may pass on is kept only while the
//     picture is its file's, unchanged: a quarter turn drops it, and so do
//     a failed check and a decode that finds the file changed. A drawing's
//     form (made from the file at its load) goes with a quarter turn too.
//  4. The check runs only while every pixel is not held; the preparation of
//     a finer decode only while a coarser one is held, and never beside the
//     check.
//  5. A new picture, and the end, cancel both and wait for them.
// Everything but the two threads' own work runs on the caller's thread.
class TBildSpeicher {
public:
    TBildSpeicher() = default;
    ~TBildSpeicher();
    TBildSpeicher(const TBildSpeicher &) = delete;
    TBildSpeicher &operator=(const TBildSpeicher &) = delete;

    // ---- what is held
    const QImage &Voll() const { return m_Teiler == 1 ? m_Bild : m_Keins; }
    const QImage &Verkleinert() const { return m_Teiler > 1 ? m_Bild : m_Keins; }
    int Teiler() const { return m_Teiler > 1 ? m_Teiler : 0; } // of Verkleinert
    bool NurGeprueft() const { return m_Teiler == 0 && !m_Groesse.isEmpty(); }
    QSize Groesse() const { return m_Groesse; }
    const QString &Datei() const { return m_Datei; } // empty for a picture from no file
    const std::optional<TBildQuelle> &Quelle() const { return m_Quelle; }
    // A drawing's form for the print (TVektorbild); empty for a raster picture.
    const std::shared_ptr<const TVektorbild> &Vektor() const { return m_Vektor; }
    const QImage *Vorschau() const { return m_Vorschau.get(); } // none until made for this picture
    bool Gedreht() const { return m_Gedreht; }                  // turned since it was taken
    int Drehungen() const { return m_Drehungen; }               // quarter turns clockwise since then, 0..3
    bool Verlustbehaftet() const { return m_Verlustbehaftet; }  // from a JPEG or lossy WebP

    // ---- a new picture: what was held goes
    // A load of Datei (TPictureLoader::LadenFuerVorschau, or Laden with
    // TUmfang::Pruefen): Geladen.Bild at 1/Geladen.Teiler of each side, or
    // null when only checked. Feiner: a divisor below Geladen.Teiler that
    // the sheet previews will want; that decode starts on a second thread
    // from the load's still open file (Geladen.Offen).
    void Uebernehmen(const QString &Datei, TPictureLoader::TErgebnis Geladen, int Feiner = 0);
    // A picture that comes from no file (a test, a measurement); null empties the store.
    void Setzen(QImage Bild);
    // Takes the JPEG Datei with only the size its header declares and
    // checks every byte of it on a second thread (PruefungAbwarten). False
    // when the header cannot be read or no thread can be had: the store
    // keeps its picture then, and the caller checks the file itself.
    bool PruefungStarten(const QString &Datei);
    void VorschauSetzen(QImage Vorschau);

    // ---- the work on the second thread
    // Waits for the check; throws its EPosterError. When the check is not
    // done at the first look, Zwischenstand gets its percent every tenth of
    // a second while it is waited for, and 100 at its end.
    void PruefungAbwarten(const std::function<void(int)> &Zwischenstand = {});
    void VorbereitungAbwarten();

    // ---- finer forms
    // Decodes every pixel of a picture held in a smaller form (after the
    // check, if one runs). Throws EPosterError like a load.
    void VollLaden(const TPictureLoader::TFortschritt &Fortschritt);
    // The picture with at least Dichte of the full one's pixels along each
    // side: the one held, the prepared one, or one decoded again (every
    // pixel when nothing smaller serves). Dekodieren is told before the
    // prepared one is taken or a scaled decode starts. Throws EPosterError.
    const QImage &MindestensSoFein(double Dichte, const std::function<void()> &Dekodieren,
                                   const TPictureLoader::TFortschritt &Fortschritt);

    // ---- changes
    // A quarter turn clockwise of the form held; a picture read from its
    // file again later (finer, whole, or band by band for a print) is
    // turned as often.
    void Drehen90();
    // Prints draw the decoded picture from now on (measuring, tests).
    void QuelleVerwerfen() { m_Quelle.reset(); }

private:
    // Cancels the check and the preparation and waits for them.
    void Verwerfen();
    // Takes a form of the picture read from m_Datei, whose full size must
    // be m_Groesse still; throws "verändert" (and drops the source) otherwise.
    void Nehmen(QImage Bild, QSize Groesse, int Teiler);
    [[noreturn]] void Veraendert();
    // The picture as its file gives it: Groesse before the quarter turns.
    QSize dateiGroesse() const { return m_Drehungen % 2 ? m_Groesse.transposed() : m_Groesse; }
    // A form read from the file, turned as the picture has been.
    QImage drehen(QImage Bild) const;
    void Pruefen() const; // the invariants, in debug builds

    QString m_Datei;
    QImage m_Bild;     // every pixel (m_Teiler 1), 1/m_Teiler of each side (2, 4, 8), or null (0)
    int m_Teiler = 0;
    QSize m_Groesse = QSize(0, 0); // empty store: no pixels
    const QImage m_Keins; // what Voll and Verkleinert answer without that form
    std::optional<TBildQuelle> m_Quelle;
    std::shared_ptr<const TVektorbild> m_Vektor;
    std::unique_ptr<QImage> m_Vorschau;
    bool m_Gedreht = false;
    int m_Drehungen = 0;
    bool m_Verlustbehaftet = false;

    std::future<QSize> m_Pruefung;          // the check PruefungStarten left running
    std::atomic<int> m_PruefFortschritt{0}; // its progress in percent
    std::future<QImage> m_Vorbereitung;     // the finer decode Uebernehmen started
    int m_VorbereitungTeiler = 0;
    std::atomic<bool> m_Abbrechen{false};   // both threads stop at their next read when set
};
