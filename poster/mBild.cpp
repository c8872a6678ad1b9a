#include "poster/mBild.h"

#include "platform/ReadableFile.h"
#include "poster/JpegLeser.h"
#include "poster/PictureLoader.h"
#include "poster/printerset.h"
#include "platform/Printers.h"
#include "poster/qvrUtil.h"
#include "vxlib/util/VxRound.h"
#include "vxlib/progress/ProgressSink.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

// The poster has the proportions of the DIN series; the root is taken in
// extended precision like every other floating value here.
const long double Wurzel2 = std::sqrt(2.0L);

// 148.5 mm (the short side of A5) in inches.
constexpr long double A5KurzZoll = 5.8464566L;

int rundeInt(long double x)
{
    return static_cast<int>(RoundHalfEven(x));
}

QImage weissesBild(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    if (bild.isNull())
        throw std::bad_alloc();
    bild.fill(Qt::white);
    return bild;
}

// A file replaced since the load no longer fits the sheets.
[[noreturn]] void dateiVeraendert()
{
    throw EPosterError(QStringLiteral("Die Bilddatei wurde seit dem Laden verändert."));
}

class ProgressSchliessen {
public:
    explicit ProgressSchliessen(TProgressSink *dlg) : m_dlg(dlg) {}
    ~ProgressSchliessen()
    {
        if (m_dlg)
            m_dlg->Close();
    }

private:
    TProgressSink *m_dlg;
};

} // namespace

TPoster::TPoster()
{
    PrinterINIT();
}

TPoster::TPoster(TDruckerSpaeter) {}

TPoster::~TPoster()
{
    PruefungVerwerfen();
    Teilbilderfreiegen();
    aufgeteilt = false;
}

void TPoster::PrinterINIT()
{
    PrSet = std::make_unique<TPrinterSettings>();
}

// ---- loading ----------------------------------------------------------------

void TPoster::Bildladen(const QString &Datei, TProgressSink *ProgressDlg)
{
    FProgressDlg = ProgressDlg;
    // The user may cancel a load that takes long (a large picture, a
    // drawing whose child process works); the button goes with the dialog.
    struct AbbrechenAnbieten {
        TProgressSink *dlg;
        ~AbbrechenAnbieten()
        {
            if (dlg)
                dlg->SetCancelOffered(false);
        }
    } anbieten{ProgressDlg};
    ProgressSchliessen schliessen(ProgressDlg);
    if (ProgressDlg) {
        ProgressDlg->MainCaption(Datei);
        ProgressDlg->MainMax(110);
        ProgressDlg->SetCancelOffered(true);
        ProgressDlg->ShowOverMain(true);
    }
    int position = 0;
    const TPictureLoader::TFortschritt fortschritt = [ProgressDlg, &position](int prozent) {
        if (ProgressDlg)
            ProgressDlg->MainPosition(position = prozent);
    };
    // Asking also lets the dialog see its button: the position is set again.
    const TPictureLoader::TAbbruch abbruch = [ProgressDlg, &position] {
        if (!ProgressDlg)
            return false;
        ProgressDlg->MainPosition(position);
        return ProgressDlg->Cancelled();
    };

    // A large photo: every byte is still decoded (a damaged file is refused
    // here), but only at the scale the format page's preview needs.
    const auto teilerWahl = [](QSize angegeben) {
        if (static_cast<qint64>(angegeben.width()) * angegeben.height() > VollMaximal)
            return jpegleser::TeilerFuer(VorschauDichte(angegeben));
        return 1;
    };

    // Everything is built aside first: a failure leaves the model as it was.
    TPictureLoader::TErgebnis geladen = TPictureLoader::LadenFuerVorschau(Datei, fortschritt, teilerWahl, abbruch);

    if (ProgressDlg)
        ProgressDlg->MainCaption(QStringLiteral("Erzeuge Vorschau..."));
    QImage vorschau;
    try {
        vorschau = VorschauVon(geladen.Bild, geladen.Groesse);
    } catch (const std::bad_alloc &) {
        throw EPosterError(QStringLiteral("Nicht ausreichend Speicher für die Vorschau des Bildes."));
    }

    PruefungVerwerfen();
    Uebernehmen(Datei, std::move(geladen.Bild), geladen.Groesse, geladen.Teiler);
    Quelle = std::move(geladen.Quelle);
    Vorschau = std::make_unique<QImage>(std::move(vorschau));
    VorschauVorbereiten();
}

void TPoster::VorschauVorbereiten()
{
    if (!Bild.isNull() || Verkleinert.isNull())
        return;
    // The finest source any cut of this picture asks for; a full decode
    // stays with the cut that needs it (Qt's reader is not for a second thread).
    const QSize g = Bildgroesse();
    int teiler = VerkleinertTeiler;
    for (int f = ListenIndexZuFormatNummer(0); f <= ListenIndexZuFormatNummer(FormatAnzahl - 1); ++f)
        for (bool quer : {false, true})
            for (const TPapier &p : Papiere) // the paper may change after the load
                teiler = std::min(teiler, std::max(2, jpegleser::TeilerFuer(VorschauDichte(g, f, quer, p))));
    if (teiler >= VerkleinertTeiler)
        return;
    try {
        m_Vorbereitung = std::async(std::launch::async, [Datei = Dateinam, teiler, g, abbruch = &m_Abbrechen] {
            TPictureLoader::TErgebnis e = TPictureLoader::JpegLesen(Datei, teiler, {}, abbruch);
            if (e.Groesse != g)
                dateiVeraendert();
            return std::move(e.Bild);
        });
        m_VorbereitungTeiler = teiler;
    } catch (const std::system_error &) {
        // No second thread: a cut decodes what it needs itself.
    }
}

void TPoster::VorbereitungAbwarten()
{
    if (m_Vorbereitung.valid())
        m_Vorbereitung.wait();
}

void TPoster::Bildpruefen(const QString &Datei, TProgressSink *ProgressDlg, bool ImHintergrund)
{
    if (ImHintergrund) {
        // The sheets need only the size the header declares; every byte of
        // the picture is checked meanwhile on the second core.
        const QSize groesse = TPictureLoader::JpegGroesse(Datei);
        if (groesse.isValid()) {
            PruefungVerwerfen();
            try {
                m_PruefFortschritt = 0;
                m_Pruefung = std::async(std::launch::async, [this, Datei] {
                    return TPictureLoader::JpegLesen(
                               Datei, 0, [this](int prozent) { m_PruefFortschritt = prozent; }, &m_Abbrechen)
                        .Groesse;
                });
                Uebernehmen(Datei, QImage(), groesse, 0);
                Quelle = BildQuelleErmitteln(Datei, groesse);
                Vorschau.reset();
                return;
            } catch (const std::system_error &) {
                // No second thread: checked here, below.
            }
        }
    }
    FProgressDlg = ProgressDlg;
    ProgressSchliessen schliessen(ProgressDlg);
    if (ProgressDlg) {
        ProgressDlg->MainCaption(Datei);
        ProgressDlg->MainMax(100);
        ProgressDlg->ShowOverMain(true);
    }
    TPictureLoader::TErgebnis geladen = TPictureLoader::Laden(
        Datei,
        [ProgressDlg](int prozent) {
            if (ProgressDlg)
                ProgressDlg->MainPosition(prozent);
        },
        TPictureLoader::TUmfang::Pruefen);
    PruefungVerwerfen();
    Uebernehmen(Datei, std::move(geladen.Bild), geladen.Groesse, 0);
    Quelle = std::move(geladen.Quelle);
    Vorschau.reset();
}

void TPoster::PruefungAbwarten(TProgressSink *ProgressDlg)
{
    if (!m_Pruefung.valid())
        return;
    using namespace std::chrono_literals;
    if (ProgressDlg && m_Pruefung.wait_for(0s) != std::future_status::ready) {
        ProgressDlg->MainCaption(Dateinam);
        ProgressDlg->MainMax(100);
        while (m_Pruefung.wait_for(100ms) != std::future_status::ready)
            ProgressDlg->MainPosition(m_PruefFortschritt.load());
        ProgressDlg->MainPosition(100);
    }
    // get() leaves the future empty; after a failed check the file's data
    // never pass on (a later print decodes them and meets the fault itself).
    QSize geprueft;
    try {
        geprueft = m_Pruefung.get();
    } catch (...) {
        Quelle.reset();
        throw;
    }
    if (geprueft != m_NurGeprueft && Bild.isNull()) {
        Quelle.reset();
        dateiVeraendert();
    }
}

void TPoster::PruefungVerwerfen()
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

void TPoster::BildVollstaendigLaden(TProgressSink *ProgressDlg)
{
    PruefungAbwarten(ProgressDlg);
    if (!Bild.isNull() || m_NurGeprueft.isEmpty())
        return;
    QImage geladen;
    {
        FProgressDlg = ProgressDlg;
        ProgressSchliessen schliessen(ProgressDlg);
        if (ProgressDlg) {
            ProgressDlg->MainCaption(Dateinam);
            ProgressDlg->MainMax(100);
            ProgressDlg->ShowOverMain(true);
        }
        geladen = TPictureLoader::Laden(Dateinam, [ProgressDlg](int prozent) {
                      if (ProgressDlg)
                          ProgressDlg->MainPosition(prozent);
                  }).Bild;
    }
    // A file replaced since the check no longer fits the sheets.
    if (geladen.size() != m_NurGeprueft)
        dateiVeraendert();
    Bild = std::move(geladen);
    m_NurGeprueft = QSize();
    Verkleinert = QImage();
    VerkleinertTeiler = 0;
}

const QImage &TPoster::VorschauQuelle(double Dichte, TProgressSink *ProgressDlg)
{
    if (!Bild.isNull() || m_NurGeprueft.isEmpty())
        return Bild;
    if (!Verkleinert.isNull() && VerkleinertTeiler * Dichte <= 1.0)
        return Verkleinert;
    if (m_Vorbereitung.valid() && m_VorbereitungTeiler * Dichte <= 1.0) {
        if (ProgressDlg)
            ProgressDlg->MainCaption(QStringLiteral("Erzeuge Vorschau..."));
        // A preparation that failed (memory, the file) is only a lost
        // head start: the decode below says what is wrong, if anything.
        try {
            Verkleinert = m_Vorbereitung.get();
            VerkleinertTeiler = m_VorbereitungTeiler;
            return Verkleinert;
        } catch (const std::exception &) {
        }
    }
    const int teiler = jpegleser::TeilerFuer(Dichte);
    if (teiler == 1) {
        BildVollstaendigLaden(nullptr);
        return Bild;
    }
    if (ProgressDlg)
        ProgressDlg->MainCaption(QStringLiteral("Erzeuge Vorschau..."));
    TPictureLoader::TErgebnis geladen = TPictureLoader::Laden(
        Dateinam,
        [ProgressDlg](int prozent) {
            if (ProgressDlg)
                ProgressDlg->MainPosition(prozent);
        },
        TPictureLoader::TUmfang::Verkleinert, teiler);
    if (geladen.Groesse != m_NurGeprueft)
        dateiVeraendert();
    Verkleinert = std::move(geladen.Bild);
    VerkleinertTeiler = geladen.Teiler;
    return Verkleinert;
}

void TPoster::Uebernehmen(const QString &Datei, QImage Geladen, QSize Groesse, int Teiler)
{
    const QFileInfo info(Datei);

    if (Teiler > 1) {
        Verkleinert = std::move(Geladen);
        VerkleinertTeiler = Teiler;
        Bild = QImage();
    } else {
        Bild = std::move(Geladen);
        Verkleinert = QImage();
        VerkleinertTeiler = 0;
    }
    m_NurGeprueft = Bild.isNull() ? Groesse : QSize();
    Quelle.reset(); // the caller sets the new one
    gedrehtum90 = false;
    BildGrX = Groesse.width();
    BildGrY = Groesse.height();
    Dateigr = info.exists() ? info.size() : -1;
    Dateinam = Datei;
}

// The format page shows the preview in a box of 226 x 258 pixels.
constexpr long double kVorschauBreiteMax = 226, kVorschauHoeheMax = 258;

double TPoster::VorschauDichte(QSize Voll)
{
    if (Voll.isEmpty())
        return 1.0;
    const long double w = Voll.width(), h = Voll.height();
    return static_cast<double>(h / w < 1 ? kVorschauBreiteMax / w : kVorschauHoeheMax / h);
}

QImage TPoster::VorschauVon(const QImage &Quelle, QSize Voll)
{
    const int w = Voll.width();
    const int h = Voll.height();
    if (w <= 0 || h <= 0 || Quelle.isNull())
        return QImage();
    constexpr long double kBreiteMax = kVorschauBreiteMax, kHoeheMax = kVorschauHoeheMax;
    int vw, vh;
    if (static_cast<long double>(h) / w < 1) {
        vw = static_cast<int>(kBreiteMax);
        vh = rundeInt(kBreiteMax / w * h);
    } else {
        vh = static_cast<int>(kHoeheMax);
        vw = rundeInt(kHoeheMax / h * w);
    }
    if (vw <= 0 || vh <= 0)
        return QImage();
    QImage vorschau = TeilSkaliert(Quelle, TRect{0, 0, Quelle.width(), Quelle.height()}, vw, vh);
    if (vorschau.isNull())
        throw std::bad_alloc();
    return vorschau;
}

void TPoster::Vorschauerzeugen()
{
    Vorschau.reset();
    Vorschau = std::make_unique<QImage>(VorschauVon(Bild.isNull() ? Verkleinert : Bild, Bildgroesse()));
}

// ---- formats and quality ------------------------------------------------------

void TPoster::Teilseitenausrechnen(int Format)
{
    const TFormat *f = ListenIndexZuFormat(FormatNummerZuListenIndex(Format));
    if (!f)
        return;
    Teilseitenx = f->Spalten;
    Teilseiteny = f->Zeilen;
}

void TPoster::PapierSetzen(const TPapier &P)
{
    if (P.Art == PapierArt) return;
    // DIN papers share their proportions: the sheets and their previews
    // stand, with the user's choice of them, and print on the new paper.
    const bool gleicheBlaetter = Papier().IstDin() && P.IstDin() && AufteilPapier == PapierArt;
    PapierArt = P.Art;
    if (gleicheBlaetter)
        AufteilPapier = P.Art;
    else
        aufgeteilt = false;
}

int TPoster::DPI_h(int Format)
{
    Teilseitenausrechnen(ListenIndexZuFormatNummer(Format));
    const QSize g = Bildgroesse();
    const long double lang = g.height() > g.width() ? g.height() : g.width();
    // The picture's long side against the poster's long side: on A4 that is
    // rows x 8.26 in for sideways sheets, columns x 11.69 in for upright ones.
    const long double posterLang = PosterLangeSeiteZoll(Format, Papier());
    if (posterLang <= 0)
        return -1; // no format chosen yet: "keine Angabe"
    return rundeInt(lang / posterLang);
}

QString TPoster::Qualitaetsbewertung(int Format)
{
    // Upper dpi bound of each word: below 45 dpi the pixels show from arm's
    // length; from 300 dpi on the printer, not the picture, limits the print.
    const int d = DPI_h(Format);
    if (d < 0) return QStringLiteral("keine Angabe");
    if (d <= 45) return QStringLiteral("Schlecht");
    if (d <= 72) return QStringLiteral("Mittelmäßig");
    if (d <= 110) return QStringLiteral("OK");
    if (d <= 150) return QStringLiteral("Gut");
    if (d <= 300) return QStringLiteral("Sehr gut");
    return QStringLiteral("Optimal");
}

int TPoster::DPI_v(int Format) const
{
    return rundeInt(BildGrX / (A5KurzZoll * std::pow(Wurzel2, static_cast<long double>(Format))));
}

int TPoster::Gesamtseiten() const
{
    return static_cast<int>(std::count_if(Einzelbilder.begin(), Einzelbilder.end(),
                                          [](const TEinzelbild &t) { return t.Gewaehlt; }));
}

// ---- cutting ------------------------------------------------------------------

void TPoster::Teilbilderfreiegen()
{
    Einzelbilder.clear();
    Einzelbilder.shrink_to_fit();
}

QString TPoster::Aufteilen(int Format, bool Quer, TProgressSink *ProgressDlg)
{
    Teilbilderfreiegen();
    FormatNummer = Format;
    AufteilPapier = PapierArt;
    const TPapier &papier = Papier();
    const QSize vorschauGroesse = VorschauGroesse(papier);
    try {
        if (ProgressDlg) {
            ProgressDlg->MainCaption(QStringLiteral("Bilddatei aufteilen"));
            ProgressDlg->MainMax(100);
            ProgressDlg->ShowOverMain(true);
        }
        Querformat = Quer;
        gedreht = Format % 2 != 0;
        const QSize g = Bildgroesse();
        if (Quer) {
            BildGrX = g.height();
            BildGrY = g.width();
        } else {
            BildGrX = g.width();
            BildGrY = g.height();
        }
        Teilseitenausrechnen(Format);
        if (Teilseitenx <= 0 || Teilseiteny <= 0)
            throw std::invalid_argument("no sheet counts for this format");
        const int n = Teilseitenx * Teilseiteny;

        const auto [tw, th] = Blattgroesse(BildGrX, BildGrY, Teilseitenx, Teilseiteny,
                                           PosterVerhaeltnis(FormatNummerZuListenIndex(Format), papier));

        Einzelbilder.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const int c = i % Teilseitenx;
            const int r = i / Teilseitenx;
            TEinzelbild t;
            t.HatRechts = (i + 1) % Teilseitenx != 0;
            t.HatUnten = r != Teilseiteny - 1;
            TRect rahmen{static_cast<int>(c * tw), static_cast<int>(r * th), 0, 0};
            rahmen.Right = static_cast<int>(rahmen.Left + tw);
            rahmen.Bottom = static_cast<int>(rahmen.Top + th);
            t.Gewaehlt = true;
            rahmen.Bottom = std::min(rahmen.Bottom, BildGrY);
            rahmen.Right = std::min(rahmen.Right, BildGrX);
            if (rahmen.Top > BildGrY) {
                rahmen = TRect{};
                t.Gewaehlt = false;
            }
            if (Quer)
                RechteckTauschen(rahmen, t.Ausschnitt);
            else
                t.Ausschnitt = rahmen;
            t.Breite = rahmen.Right - rahmen.Left;
            t.Hoehe = rahmen.Bottom - rahmen.Top;
            if (t.Leer())
                t.Gewaehlt = false;
            if (!OhneVorschauen)
                t.Teilbild = weissesBild(vorschauGroesse.width(), vorschauGroesse.height());
            Einzelbilder.push_back(std::move(t));
        }

        const long double q = VorschauMassstab(g, Format, Quer, papier);
        const long double liegend = Seitenverhaeltnis(papier);
        const bool seitlich = Quer != (Format % 2 != 0);
        // The previews come from the full picture or, for a large photo, from
        // a smaller decode that still has a pixel for every preview pixel.
        const QImage *quelle = &Bild;
        long double fx = 1, fy = 1;
        if (!OhneVorschauen && Bild.isNull()) {
            quelle = &VorschauQuelle(VorschauDichte(g, Format, Quer, papier), ProgressDlg);
            fx = static_cast<long double>(quelle->width()) / g.width();
            fy = static_cast<long double>(quelle->height()) / g.height();
        }
        const auto inQuelle = [fx, fy](const TRect &r) {
            return TRect{rundeInt(r.Left * fx), rundeInt(r.Top * fy), rundeInt(r.Right * fx), rundeInt(r.Bottom * fy)};
        };

        if (ProgressDlg)
            ProgressDlg->MainCaption(QStringLiteral("Vorschau der Druckseiten erstellen..."));
        for (int i = 0; i < n && !OhneVorschauen; ++i) {
            TEinzelbild &t = Einzelbilder[static_cast<std::size_t>(i)];
            const std::int64_t w = t.Ausschnitt.Right - t.Ausschnitt.Left;
            const std::int64_t h = t.Ausschnitt.Bottom - t.Ausschnitt.Top;
            if (w * h > 0) {
                if (!seitlich) {
                    BitmapTeilKopieren(t.Teilbild, *quelle, TRect{0, 0, rundeInt(w * q), rundeInt(h * q)},
                                       inQuelle(t.Ausschnitt));
                } else {
                    // Drawn lying (259 x 182 on DIN paper) and stood upright by a quarter turn.
                    QImage quer = weissesBild(vorschauGroesse.height(), vorschauGroesse.width());
                    BitmapTeilKopieren(quer, *quelle,
                                       TRect{0, 0, rundeInt(liegend * w * q), rundeInt(liegend * h * q)},
                                       inQuelle(t.Ausschnitt));
                    BitmapDrehen90(quer);
                    if (quer.isNull())
                        throw std::bad_alloc();
                    t.Teilbild = std::move(quer);
                }
            }
            if (ProgressDlg)
                ProgressDlg->MainPosition(RoundHalfEven(static_cast<long double>(i + 1) / n * 100));
        }

        if (ProgressDlg)
            ProgressDlg->Close();
        aufgeteilt = true;
    } catch (const EPosterError &e) {
        // The picture's file could not be read again for the previews.
        if (ProgressDlg)
            ProgressDlg->Close();
        return e.message();
    } catch (...) {
        if (ProgressDlg)
            ProgressDlg->Close();
        return QStringLiteral("Fehler beim Verarbeiten des Bildes: Nicht ausreichend Speicher.\n\r"
                              "Bitte starten Sie das Programm neu. Sollte dies nicht helfen, kann ein "
                              "Neustart Ihres Rechners helfen.");
    }
    return {};
}

std::pair<std::int64_t, std::int64_t> TPoster::Blattgroesse(std::int64_t X, std::int64_t Y, int Spalten, int Zeilen,
                                                             long double Verhaeltnis)
{
    // Poster area in frame pixels, height = Verhaeltnis x width (sqrt(2)
    // on DIN paper); the picture sits in its top-left corner.
    std::int64_t PW, PH;
    if (X > 0 && static_cast<long double>(Y) / X > Verhaeltnis) {
        PH = Y;
        PW = RoundHalfEven(Y / Verhaeltnis);
    } else {
        PW = X;
        PH = RoundHalfEven(Verhaeltnis * X);
    }
    // Sheet size, truncating; the remainder is not printed.
    return {PW / Spalten, PH / Zeilen};
}

long double TPoster::VorschauMassstab(QSize Groesse, int Format, bool Quer, const TPapier &P)
{
    // One preview scale for all sheets, from sheet 0, so that edge sheets
    // show their smaller part at the same scale.
    const int index = FormatNummerZuListenIndex(Format);
    const TFormat *f = ListenIndexZuFormat(index);
    if (!f || Groesse.isEmpty())
        return 1;
    const std::int64_t X = Quer ? Groesse.height() : Groesse.width();
    const std::int64_t Y = Quer ? Groesse.width() : Groesse.height();
    const auto [tw, th] = Blattgroesse(X, Y, f->Spalten, f->Zeilen, PosterVerhaeltnis(index, P));
    // Sheet 0 as the picture sees it: clipped to it, turned back for landscape.
    std::int64_t w0 = std::min(tw, X), h0 = std::min(th, Y);
    if (Quer)
        std::swap(w0, h0);
    if (w0 * h0 <= 0)
        return 1;
    const QSize v = VorschauGroesse(P);
    return std::min(static_cast<long double>(v.width()) / w0, static_cast<long double>(v.height()) / h0);
}

double TPoster::VorschauDichte(QSize Groesse, int Format, bool Quer, const TPapier &P)
{
    // Sideways sheets are drawn lying, larger by the paper's proportion
    // (sqrt(2) on DIN paper), before the turn.
    const bool seitlich = Quer != (Format % 2 != 0);
    const long double q = VorschauMassstab(Groesse, Format, Quer, P);
    return static_cast<double>(seitlich ? Seitenverhaeltnis(P) * q : q);
}

long double TPoster::Seitenverhaeltnis(const TPapier &P)
{
    if (P.IstDin()) return Wurzel2;
    return static_cast<long double>(P.LangZehntelMm) / P.KurzZehntelMm;
}

QSize TPoster::VorschauGroesse(const TPapier &P)
{
    return P.ImKasten({VorschauBreite, VorschauHoehe});
}

QString TPoster::DruckflaecheText(const TPapier &P)
{
    return QStringLiteral("Druckfläche bei ") + P.Bezeichnung();
}

// ---- printer-page diagram -------------------------------------------------------

void TPoster::Druckrandanzeigen(int R1, int R2, int R3, int R4, int KlebeRanddicke,
                                const TDiagrammForm &Papier, TDiagrammForm &DrFlae,
                                TDiagrammForm &Rrechts, TDiagrammForm &Runten,
                                TDiagrammForm &KlebRandMiddle, TDiagrammText &AlDruckflaeche,
                                const QColor &Rand, bool Aktiv, bool Ra, bool Kleberand) const
{
    const long double pw = Papier.Width;
    const long double ph = Papier.Height;
    // The sheet's sides in mm: 210 x 297 on A4.
    const long double bmm = this->Papier().KurzZehntelMm / 10.0L;
    const long double hmm = this->Papier().LangZehntelMm / 10.0L;
    // The printed area starts 2 pixels inside the sheet so that the sheet's
    // own outline stays visible around it.
    if (Aktiv) {
        DrFlae.Randfarbe = Rand;
        DrFlae.Randstil = Ra ? Qt::DotLine : Qt::NoPen;
        DrFlae.Left = rundeInt(R1 / bmm * pw) + 2;
        DrFlae.Top = rundeInt(R2 / hmm * ph) + 2;
        DrFlae.Width = Papier.Width - rundeInt((R1 + R3) / bmm * pw) - 2;
        DrFlae.Height = Papier.Height - rundeInt((R2 + R4) / hmm * ph) - 2;
    } else {
        // The outline disappears in the area's own colour.
        DrFlae.Randfarbe = DrFlae.Fuellfarbe;
        DrFlae.Randstil = Qt::SolidLine;
        DrFlae.Left = 2;
        DrFlae.Top = 2;
        DrFlae.Width = Papier.Width - 2;
        DrFlae.Height = Papier.Height - 2;
    }

    int k = 0;
    if (Kleberand) {
        Rrechts.Visible = Runten.Visible = KlebRandMiddle.Visible = true;
        k = std::max(3, rundeInt(KlebeRanddicke / bmm * pw));
        Rrechts.Top = DrFlae.Top;
        Rrechts.Left = DrFlae.Left + DrFlae.Width - k;
        Rrechts.Height = DrFlae.Height;
        Rrechts.Width = k;
        Runten.Top = DrFlae.Top + DrFlae.Height - k;
        Runten.Left = DrFlae.Left;
        Runten.Height = k;
        Runten.Width = DrFlae.Width;
        // The corner square sits inside both strips' outlines.
        KlebRandMiddle.Left = Rrechts.Left;
        KlebRandMiddle.Top = Runten.Top + 1;
        KlebRandMiddle.Width = Rrechts.Width - 1;
        KlebRandMiddle.Height = Runten.Height - 2;
        Rrechts.Randfarbe = Rand;
        Runten.Randfarbe = Rand;
    } else {
        Rrechts.Visible = Runten.Visible = KlebRandMiddle.Visible = false;
    }

    // Centred in the printable area less the glue strips; C++ division
    // truncates toward zero.
    AlDruckflaeche.Left = (DrFlae.Width - AlDruckflaeche.Width - k) / 2 + DrFlae.Left;
    AlDruckflaeche.Top = (DrFlae.Height - AlDruckflaeche.Height - k) / 2 + DrFlae.Top;
}

// ---- printing ----------------------------------------------------------------------

TDruckAusgang TPoster::Drucken(const TDruckEinstellungen &E, TProgressSink &Fortschritt)
{
    if (const QString verboten = PdfZielVerboten(E.PdfDatei); !verboten.isEmpty())
        throw platform::EPrintError(verboten);
    // The one choice between passing the file's data on and drawing the
    // decoded picture; without pixels only the first is possible, so the
    // other decodes them now.
    const TBildQuelle *quelle = Quelle && !gedrehtum90 ? &*Quelle : nullptr;
    const bool pdf = E.Drucker == PrSet->Pr->PdfIndex();
    if (!TPrinterSettings::Durchreichen(quelle, Bildgroesse(), pdf, Einzelbilder)) {
        quelle = nullptr;
        if (Bild.isNull()) BildVollstaendigLaden(&Fortschritt);
    }
    // The sheets print on the paper they were cut for.
    const TDruckVorlage vorlage{Einzelbilder,  Bild,        IstQuerformat(), WelchesFormat(),
                                Teilseitenx,   Teilseiteny, quelle,          AufteilPapier};
    return PrSet->Drucken(E, vorlage, Fortschritt, [this, &Fortschritt] { PruefungAbwarten(&Fortschritt); });
}

QString TPoster::PdfZielVerboten(const QString &Ziel) const
{
    if (Ziel.isEmpty() || !platform::SameFile(Ziel, Dateinam))
        return {};
    return QStringLiteral("Die PDF-Datei „%1“ ist die geladene Bilddatei selbst und wird nicht überschrieben. "
                          "Bitte wählen Sie einen anderen Dateinamen.")
        .arg(QDir::toNativeSeparators(Ziel));
}

// ---- turning ----------------------------------------------------------------------

void TPoster::Bilddrehen90()
{
    BildVollstaendigLaden(nullptr);
    BitmapDrehen90(Bild);
    gedrehtum90 = true;
}

void TPoster::Bilddrehenvirtuell()
{
    std::swap(BildGrX, BildGrY);
}
