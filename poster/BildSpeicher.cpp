#include "poster/BildSpeicher.h"

#include "poster/JpegLeser.h"
#include "poster/qvrUtil.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <new>
#include <system_error>

TBildSpeicher::~TBildSpeicher()
{
    Verwerfen();
}

void TBildSpeicher::Verwerfen()
{
    // The threads stop at their next read of the file.
    m_Abbrechen = true;
    if (m_Pruefung.valid()) {
        m_Pruefung.wait();
        m_Pruefung = {};
    }
    if (m_Vorbereitung.valid()) {
        m_Vorbereitung.wait();
        m_Vorbereitung = {};
    }
    m_Abbrechen = false;
}

void TBildSpeicher::Uebernehmen(const QString &Datei, TPictureLoader::TErgebnis Geladen, int Feiner)
{
    Verwerfen();
    m_Datei = Datei;
    m_Verlustbehaftet = Geladen.Verlustbehaftet;
    m_Teiler = Geladen.Bild.isNull() ? 0 : std::max(1, Geladen.Teiler);
    m_Bild = std::move(Geladen.Bild);
    m_Groesse = Geladen.Groesse;
    m_Quelle = std::move(Geladen.Quelle);
    m_Vektor = std::move(Geladen.Vektor);
    m_Vorschau.reset();
    m_Gedreht = false;
    m_Drehungen = 0;
    if (m_Teiler > 1 && Feiner > 1 && Feiner < m_Teiler) {
        try {
            m_Vorbereitung = std::async(
                std::launch::async,
                [offen = std::move(Geladen.Offen), kopf = std::move(Geladen.Jpeg), Datei, Feiner, g = m_Groesse,
                 abbruch = &m_Abbrechen]() mutable {
                    // The load's handle closes with this decode, not with the picture;
                    // its marker header is the load's.
                    const std::shared_ptr<QFile> datei = std::move(offen);
                    TPictureLoader::TErgebnis e =
                        datei ? TPictureLoader::JpegLesen(*datei, Datei, Feiner, {}, abbruch, kopf ? &*kopf : nullptr)
                              : TPictureLoader::JpegLesen(Datei, Feiner, {}, abbruch);
                    if (e.Groesse != g)
                        throw EPosterError(QCoreApplication::translate("Poster", "Die Bilddatei wurde seit dem Laden verändert."));
                    return std::move(e.Bild);
                });
            m_VorbereitungTeiler = Feiner;
        } catch (const std::system_error &) {
            // No second thread: a cut decodes what it needs itself.
        }
    }
    Pruefen();
}

void TBildSpeicher::Setzen(QImage Bild)
{
    Verwerfen();
    m_Datei.clear();
    m_Verlustbehaftet = false;
    m_Teiler = Bild.isNull() ? 0 : 1;
    m_Groesse = Bild.size();
    m_Bild = std::move(Bild);
    m_Quelle.reset();
    m_Vektor.reset();
    m_Vorschau.reset();
    m_Gedreht = false;
    m_Drehungen = 0;
    Pruefen();
}

bool TBildSpeicher::PruefungStarten(const QString &Datei)
{
    // The sheets need only the size the header declares; every byte of the
    // picture is checked meanwhile on the second core. The file is opened
    // once: the source is read here, then the check takes the handle.
    TPictureLoader::TJpegDatei jpeg = TPictureLoader::JpegOeffnen(Datei);
    if (!jpeg.Groesse.isValid())
        return false;
    std::optional<TBildQuelle> quelle = BildQuelleErmitteln(*jpeg.Offen, Datei, jpeg.Groesse, &jpeg.Kopf);
    Verwerfen();
    try {
        m_PruefFortschritt = 0;
        m_Pruefung = std::async(std::launch::async, [this, offen = std::move(jpeg.Offen), kopf = jpeg.Kopf, Datei]() mutable {
            const std::shared_ptr<QFile> datei = std::move(offen);
            return TPictureLoader::JpegLesen(
                       *datei, Datei, 0, [this](int prozent) { m_PruefFortschritt = prozent; }, &m_Abbrechen, &kopf)
                .Groesse;
        });
    } catch (const std::system_error &) {
        return false; // no second thread: the caller checks the file itself
    }
    m_Datei = Datei;
    m_Verlustbehaftet = true;
    m_Bild = QImage();
    m_Teiler = 0;
    m_Groesse = jpeg.Groesse;
    m_Quelle = std::move(quelle);
    m_Vektor.reset();
    m_Vorschau.reset();
    m_Gedreht = false;
    m_Drehungen = 0;
    Pruefen();
    return true;
}

void TBildSpeicher::VorschauSetzen(QImage Vorschau)
{
    m_Vorschau = std::make_unique<QImage>(std::move(Vorschau));
}

void TBildSpeicher::PruefungAbwarten(const std::function<void(int)> &Zwischenstand)
{
    if (!m_Pruefung.valid())
        return;
    using namespace std::chrono_literals;
    if (Zwischenstand && m_Pruefung.wait_for(0s) != std::future_status::ready) {
        while (m_Pruefung.wait_for(100ms) != std::future_status::ready)
            Zwischenstand(m_PruefFortschritt.load());
        Zwischenstand(100);
    }
    // get() leaves the future empty; after a failed check the file's data
    // never pass on (a later print decodes them and meets the fault itself).
    QSize geprueft;
    try {
        geprueft = m_Pruefung.get();
    } catch (...) {
        m_Quelle.reset();
        throw;
    }
    if (geprueft != dateiGroesse())
        Veraendert();
}

void TBildSpeicher::VorbereitungAbwarten()
{
    if (m_Vorbereitung.valid())
        m_Vorbereitung.wait();
}

void TBildSpeicher::VollLaden(const TPictureLoader::TFortschritt &Fortschritt)
{
    PruefungAbwarten();
    if (m_Teiler == 1 || m_Groesse.isEmpty())
        return;
    // A PDF's pixels are those of the page its form shows.
    QImage geladen =
        TPictureLoader::Laden(m_Datei, Fortschritt, TPictureLoader::TUmfang::Ganz, 1, {}, m_Vektor ? m_Vektor->Seite : 1)
            .Bild;
    const QSize groesse = geladen.size();
    Nehmen(std::move(geladen), groesse, 1);
}

const QImage &TBildSpeicher::MindestensSoFein(double Dichte, const std::function<void()> &Dekodieren,
                                              const TPictureLoader::TFortschritt &Fortschritt)
{
    if (m_Teiler == 1 || m_Groesse.isEmpty())
        return m_Bild;
    if (m_Teiler > 1 && m_Teiler * Dichte <= 1.0)
        return m_Bild;
    if (m_Vorbereitung.valid() && m_VorbereitungTeiler * Dichte <= 1.0) {
        if (Dekodieren)
            Dekodieren();
        // A preparation that failed (memory, the file) is only a lost
        // head start: the decode below says what is wrong, if anything.
        try {
            QImage fein = drehen(m_Vorbereitung.get());
            if (fein.isNull())
                throw std::bad_alloc();
            m_Bild = std::move(fein);
            m_Teiler = m_VorbereitungTeiler;
            Pruefen();
            return m_Bild;
        } catch (const std::exception &) {
        }
    }
    const int teiler = jpegleser::TeilerFuer(Dichte);
    if (teiler == 1) {
        VollLaden({});
        return m_Bild;
    }
    if (Dekodieren)
        Dekodieren();
    TPictureLoader::TErgebnis geladen =
        TPictureLoader::Laden(m_Datei, Fortschritt, TPictureLoader::TUmfang::Verkleinert, teiler, {},
                              m_Vektor ? m_Vektor->Seite : 1);
    Nehmen(std::move(geladen.Bild), geladen.Groesse, geladen.Teiler);
    return m_Bild;
}

void TBildSpeicher::Nehmen(QImage Bild, QSize Groesse, int Teiler)
{
    // A file replaced since the load no longer fits the sheets.
    if (Groesse != dateiGroesse())
        Veraendert();
    // A preparation no finer than this form has nothing left to give.
    if (m_Vorbereitung.valid() && m_VorbereitungTeiler >= Teiler)
        Verwerfen();
    Bild = drehen(std::move(Bild));
    if (Bild.isNull())
        throw std::bad_alloc();
    m_Bild = std::move(Bild);
    m_Teiler = Teiler;
    Pruefen();
}

void TBildSpeicher::Veraendert()
{
    m_Quelle.reset();
    throw EPosterError(QCoreApplication::translate("Poster", "Die Bilddatei wurde seit dem Laden verändert."));
}

QImage TBildSpeicher::drehen(QImage Bild) const
{
    for (int i = 0; i < m_Drehungen && !Bild.isNull(); ++i)
        BitmapDrehen90(Bild);
    return Bild;
}

void TBildSpeicher::Drehen90()
{
    // A check still running compares its size with the picture's first.
    PruefungAbwarten();
    QImage gedreht = m_Bild;
    if (!gedreht.isNull())
        BitmapDrehen90(gedreht);
    if (gedreht.isNull() && !m_Bild.isNull())
        throw std::bad_alloc(); // the picture stays as it was
    // A finer form in preparation would come unturned: it is dropped.
    if (m_Vorbereitung.valid())
        Verwerfen();
    m_Bild = std::move(gedreht);
    m_Drehungen = (m_Drehungen + 1) % 4;
    m_Groesse.transpose();
    // The file's data and a drawing's form show the picture unturned.
    m_Quelle.reset();
    m_Vektor.reset();
    m_Gedreht = true;
    Pruefen();
}

void TBildSpeicher::Pruefen() const
{
    Q_ASSERT(m_Teiler >= 0);
    Q_ASSERT((m_Teiler == 0) == m_Bild.isNull());
    Q_ASSERT(m_Teiler != 1 || m_Bild.size() == m_Groesse);
    Q_ASSERT(m_Teiler <= 1
             || m_Bild.size()
                    == QSize((m_Groesse.width() + m_Teiler - 1) / m_Teiler, (m_Groesse.height() + m_Teiler - 1) / m_Teiler));
    Q_ASSERT(!m_Pruefung.valid() || m_Teiler != 1);
    Q_ASSERT(!m_Vorbereitung.valid() || (m_Teiler > m_VorbereitungTeiler && !m_Pruefung.valid()));
    Q_ASSERT(!m_Quelle || !m_Gedreht);
    Q_ASSERT(!m_Vektor || !m_Gedreht);
}
