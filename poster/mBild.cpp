#include "poster/mBild.h"

#include "platform/ReadableFile.h"
#include "poster/BandLeser.h"
#include "poster/JpegLeser.h"
#include "poster/PictureLoader.h"
#include "poster/printerset.h"
#include "platform/Printers.h"
#include "poster/qvrUtil.h"
#include "vxlib/util/VxRound.h"
#include "vxlib/progress/ProgressSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <stdexcept>
#include <tuple>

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
    TPictureLoader::TErgebnis geladen =
        TPictureLoader::LadenFuerVorschau(Datei, fortschritt, teilerWahl, abbruch, Seite);

    if (ProgressDlg)
        ProgressDlg->MainCaption(QCoreApplication::translate("Poster", "Erzeuge Vorschau..."));
    QImage vorschau;
    try {
        vorschau = VorschauVon(geladen.Bild, geladen.Groesse);
    } catch (const std::bad_alloc &) {
        throw EPosterError(QCoreApplication::translate("Poster", "Nicht ausreichend Speicher für die Vorschau des Bildes."));
    }

    const int feiner = geladen.Teiler > 1 ? VorbereitungsTeiler(geladen.Groesse, geladen.Teiler) : 0;
    m_Bild.Uebernehmen(Datei, std::move(geladen), feiner);
    m_Bild.VorschauSetzen(std::move(vorschau));
    Angenommen();
}

int TPoster::VorbereitungsTeiler(QSize Groesse, int Teiler)
{
    for (int f = ListenIndexZuFormatNummer(0); f <= ListenIndexZuFormatNummer(FormatAnzahl - 1); ++f)
        for (bool quer : {false, true})
            for (const TPapier &p : Papiere) // the paper may change after the load
                Teiler = std::min(Teiler, std::max(2, jpegleser::TeilerFuer(VorschauDichte(Groesse, f, quer, p))));
    return Teiler;
}

void TPoster::VorbereitungAbwarten()
{
    m_Bild.VorbereitungAbwarten();
}

void TPoster::Bildpruefen(const QString &Datei, TProgressSink *ProgressDlg, bool ImHintergrund)
{
    if (ImHintergrund && m_Bild.PruefungStarten(Datei)) {
        Angenommen();
        return;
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
        TPictureLoader::TUmfang::Pruefen, 1, {}, Seite);
    m_Bild.Uebernehmen(Datei, std::move(geladen));
    Angenommen();
}

void TPoster::PruefungAbwarten(TProgressSink *ProgressDlg)
{
    std::function<void(int)> zwischenstand;
    if (ProgressDlg)
        zwischenstand = [ProgressDlg, this, angesagt = false](int prozent) mutable {
            if (!angesagt) {
                ProgressDlg->MainCaption(Dateiname());
                ProgressDlg->MainMax(100);
                angesagt = true;
            }
            ProgressDlg->MainPosition(prozent);
        };
    m_Bild.PruefungAbwarten(zwischenstand);
}

void TPoster::BildVollstaendigLaden(TProgressSink *ProgressDlg)
{
    PruefungAbwarten(ProgressDlg);
    if (!m_Bild.Voll().isNull() || m_Bild.Groesse().isEmpty())
        return;
    FProgressDlg = ProgressDlg;
    ProgressSchliessen schliessen(ProgressDlg);
    if (ProgressDlg) {
        ProgressDlg->MainCaption(Dateiname());
        ProgressDlg->MainMax(100);
        ProgressDlg->ShowOverMain(true);
    }
    m_Bild.VollLaden([ProgressDlg](int prozent) {
        if (ProgressDlg)
            ProgressDlg->MainPosition(prozent);
    });
}

const QImage &TPoster::VorschauQuelle(double Dichte, TProgressSink *ProgressDlg)
{
    return m_Bild.MindestensSoFein(
        Dichte,
        [ProgressDlg] {
            if (ProgressDlg)
                ProgressDlg->MainCaption(QCoreApplication::translate("Poster", "Erzeuge Vorschau..."));
        },
        [ProgressDlg](int prozent) {
            if (ProgressDlg)
                ProgressDlg->MainPosition(prozent);
        });
}

void TPoster::Angenommen()
{
    const QFileInfo info(m_Bild.Datei());
    const QSize g = m_Bild.Groesse();
    BildGrX = g.width();
    BildGrY = g.height();
    Dateigr = info.exists() ? info.size() : -1;
}

void TPoster::BildSetzen(QImage Bild)
{
    m_Bild.Setzen(std::move(Bild));
    Angenommen();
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
    m_Bild.VorschauSetzen(VorschauVon(m_Bild.Voll().isNull() ? m_Bild.Verkleinert() : m_Bild.Voll(), Bildgroesse()));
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
    // Not so at the original size, whose sheets hold what the paper holds.
    const bool gleicheBlaetter =
        Papier().IstDin() && P.IstDin() && AufteilPapier == PapierArt && !IstOriginalFormat(FormatNummer);
    PapierArt = P.Art;
    if (gleicheBlaetter)
        AufteilPapier = P.Art;
    else
        aufgeteilt = false;
}

int TPoster::DPI_h(int Format)
{
    if (Format == OriginalListenIndex) {
        // The picture's pixels over its own size on paper.
        if (!HatOriginalgroesse())
            return -1;
        const QSize g = Vektor()->Rasterbild.isValid() ? Vektor()->Rasterbild : Bildgroesse();
        const QSizeF mm = Vektor()->GroesseMm();
        const long double px = std::max(g.width(), g.height());
        const long double zoll = std::max(mm.width(), mm.height()) / 25.4L;
        return rundeInt(px / zoll);
    }
    Teilseitenausrechnen(ListenIndexZuFormatNummer(Format));
    // A PDF page holding one picture prints that picture's pixels.
    const QSize g = Vektor() && Vektor()->Rasterbild.isValid() ? Vektor()->Rasterbild : Bildgroesse();
    const long double lang = g.height() > g.width() ? g.height() : g.width();
    // The picture's long side against the poster's long side: on A4 that is
    // rows x 8.26 in for sideways sheets, columns x 11.69 in for upright ones.
    const long double posterLang = PosterLangeSeiteZoll(Format, Papier());
    if (posterLang <= 0)
        return -1; // no format chosen yet: "keine Angabe"
    return rundeInt(lang / posterLang);
}

QString TPoster::VektorgrafikText() { return QCoreApplication::translate("Poster", "Vektorgrafik"); }

QStringList TPoster::Bewertungen()
{
    return {QCoreApplication::translate("Poster", "keine Angabe"), QCoreApplication::translate("Poster", "Schlecht"), QCoreApplication::translate("Poster", "Mittelmäßig"), QCoreApplication::translate("Poster", "OK"),
            QCoreApplication::translate("Poster", "Gut"),          QCoreApplication::translate("Poster", "Sehr gut"), QCoreApplication::translate("Poster", "Optimal")};
}

QString TPoster::Qualitaetsbewertung(int Format)
{
    // Upper dpi bound of each word: below 45 dpi the pixels show from arm's
    // length; from 300 dpi on the printer, not the picture, limits the print.
    const int d = DPI_h(Format);
    if (d < 0) return QCoreApplication::translate("Poster", "keine Angabe");
    // Lines and text are drawn at the printer's own resolution.
    if (IstZeichnung()) return QCoreApplication::translate("Poster", "Optimal");
    if (d <= 45) return QCoreApplication::translate("Poster", "Schlecht");
    if (d <= 72) return QCoreApplication::translate("Poster", "Mittelmäßig");
    if (d <= 110) return QCoreApplication::translate("Poster", "OK");
    if (d <= 150) return QCoreApplication::translate("Poster", "Gut");
    if (d <= 300) return QCoreApplication::translate("Poster", "Sehr gut");
    return QCoreApplication::translate("Poster", "Optimal");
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
    return aufteilen(Format, Quer, ProgressDlg, nullptr);
}

QString TPoster::aufteilen(int Format, bool Quer, TProgressSink *ProgressDlg, const TDruckEinstellungen *Blatt)
{
    Teilbilderfreiegen();
    FormatNummer = Format;
    AufteilPapier = PapierArt;
    const TPapier &papier = Papier();
    const QSize vorschauGroesse = VorschauGroesse(papier);
    try {
        if (ProgressDlg) {
            ProgressDlg->MainCaption(QCoreApplication::translate("Poster", "Bilddatei aufteilen"));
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
        std::int64_t tw = 0, th = 0;
        if (IstOriginalFormat(Format)) {
            // The sheets hold what their usable area holds at the picture's own size.
            m_OriginalSchnitt = originalSchnitt(Quer, Blatt ? *Blatt : blatteinstellungen());
            Teilseitenx = m_OriginalSchnitt.Spalten;
            Teilseiteny = m_OriginalSchnitt.Zeilen;
            tw = m_OriginalSchnitt.tw;
            th = m_OriginalSchnitt.th;
        } else {
            Teilseitenausrechnen(Format);
            if (Teilseitenx <= 0 || Teilseiteny <= 0)
                throw std::invalid_argument("no sheet counts for this format");
            std::tie(tw, th) = Blattgroesse(BildGrX, BildGrY, Teilseitenx, Teilseiteny,
                                            PosterVerhaeltnis(FormatNummerZuListenIndex(Format), papier));
        }
        const int n = Teilseitenx * Teilseiteny;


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

        long double q = VorschauMassstab(g, Format, Quer, papier);
        if (IstOriginalFormat(Format)) {
            // From tile 0, as for the table's formats.
            const TRect &a = Einzelbilder.front().Ausschnitt;
            q = a.Width() > 0 && a.Height() > 0
                    ? std::min(static_cast<long double>(vorschauGroesse.width()) / a.Width(),
                               static_cast<long double>(vorschauGroesse.height()) / a.Height())
                    : 1;
        }
        const long double liegend = Seitenverhaeltnis(papier);
        const bool seitlich = Quer != (Format % 2 != 0);
        // The previews come from the full picture or, for a large photo, from
        // a smaller decode that still has a pixel for every preview pixel.
        const QImage *quelle = &m_Bild.Voll();
        long double fx = 1, fy = 1;
        if (!OhneVorschauen && quelle->isNull()) {
            quelle = &VorschauQuelle(VorschauDichte(g, Format, Quer, papier), ProgressDlg);
            fx = static_cast<long double>(quelle->width()) / g.width();
            fy = static_cast<long double>(quelle->height()) / g.height();
        }
        const auto inQuelle = [fx, fy](const TRect &r) {
            return TRect{rundeInt(r.Left * fx), rundeInt(r.Top * fy), rundeInt(r.Right * fx), rundeInt(r.Bottom * fy)};
        };

        if (ProgressDlg)
            ProgressDlg->MainCaption(QCoreApplication::translate("Poster", "Vorschau der Druckseiten erstellen..."));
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
        // The picture's file could not be read again for the previews, or
        // the original size does not fit the sheets.
        if (ProgressDlg)
            ProgressDlg->Close();
        return e.message();
    } catch (const platform::EPrintError &e) {
        // The printer whose sheets the original size needs cannot be asked.
        if (ProgressDlg)
            ProgressDlg->Close();
        return e.message();
    } catch (...) {
        if (ProgressDlg)
            ProgressDlg->Close();
        return QCoreApplication::translate("Poster", "Fehler beim Verarbeiten des Bildes: Nicht ausreichend Speicher.\n\r"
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
    return QCoreApplication::translate("Poster", "Druckfläche bei %1").arg(P.Bezeichnung());
}

// ---- the original size ------------------------------------------------------------

double TPoster::OriginalMassstab() const
{
    if (!HatOriginalgroesse() || Bildgroesse().width() <= 0)
        return 0;
    // The form lies on the picture's pixels at one scale for both axes (see TVektorPdf).
    return Vektor()->GroesseMm().width() * 10.0 / Bildgroesse().width();
}

TDruckEinstellungen TPoster::blatteinstellungen() const
{
    if (Blatteinstellungen)
        return Blatteinstellungen();
    TDruckEinstellungen e;
    e.Drucker = PrSet ? PrSet->Pr->PdfIndex() : -1;
    return e;
}

TPoster::TOriginalSchnitt TPoster::OriginalSchnitt(bool Quer)
{
    return originalSchnitt(Quer, blatteinstellungen());
}

TPoster::TOriginalSchnitt TPoster::originalSchnitt(bool Quer, const TDruckEinstellungen &Blatt)
{
    if (!HatOriginalgroesse())
        throw EPosterError(QCoreApplication::translate("Poster", "Das Bild nennt keine Größe auf Papier; „%1“ gibt es nur für PDF-Seiten, "
                                          "SVG-Grafiken mit Maßen in mm, cm, in oder pt und Windows-Metadateien.")
                               .arg(OriginalBezeichnung()));
    if (!PrSet)
        PrinterINIT();
    const double s = OriginalMassstab();
    // The usable area of one sheet of the chosen paper, as the print lays it out.
    QSize flaeche;
    try {
        flaeche = PrSet->Nutzflaeche(Blatt, Papier(), OriginalFormatNummer, Quer);
    } catch (const platform::EPrintError &) {
        // A printer that cannot be asked now: the PDF file's sheets meanwhile;
        // the print cuts again for its printer, which then says what is wrong.
        TDruckEinstellungen pdf = Blatt;
        pdf.Drucker = PrSet->Pr->PdfIndex();
        pdf.PdfDatei.clear();
        flaeche = PrSet->Nutzflaeche(pdf, Papier(), OriginalFormatNummer, Quer);
    }
    // Whole picture pixels per sheet, so that neighbours meet without a gap.
    const std::int64_t bx = static_cast<std::int64_t>(std::floor(flaeche.width() / s + 1e-9));
    const std::int64_t by = static_cast<std::int64_t>(std::floor(flaeche.height() / s + 1e-9));
    if (flaeche.isEmpty() || bx < 1 || by < 1)
        throw EPosterError(QCoreApplication::translate("Poster", 
            "Die Ränder sind zu breit: Auf den Seiten bleibt kein Platz für das Bild. Es wurde nichts aufgeteilt."));
    const QSize g = Bildgroesse();
    const std::int64_t X = Quer ? g.height() : g.width();
    const std::int64_t Y = Quer ? g.width() : g.height();
    TOriginalSchnitt o;
    // A landscape poster's frame is the picture turned: its x runs along
    // the picture's y, which on the sideways sheet runs down the page.
    o.tw = Quer ? by : bx;
    o.th = Quer ? bx : by;
    const std::int64_t spalten = (X + o.tw - 1) / o.tw, zeilen = (Y + o.th - 1) / o.th;
    if (spalten * zeilen > MaxOriginalSeiten)
        throw EPosterError(QCoreApplication::translate("Poster", "In Originalgröße bräuchte das Bild %1 × %2 = %3 Seiten; mehr als %4 werden "
                                          "nicht gedruckt.")
                               .arg(spalten)
                               .arg(zeilen)
                               .arg(spalten * zeilen)
                               .arg(MaxOriginalSeiten));
    o.Spalten = static_cast<int>(spalten);
    o.Zeilen = static_cast<int>(zeilen);
    return o;
}

double TPoster::MassstabProzent(int ListenIndex, bool Quer)
{
    const TFormat *f = ListenIndexZuFormat(ListenIndex);
    const double original = OriginalMassstab();
    if (!f || original <= 0)
        return 0;
    const int format = ListenIndexZuFormatNummer(ListenIndex);
    const QSize g = Bildgroesse();
    const std::int64_t X = Quer ? g.height() : g.width();
    const std::int64_t Y = Quer ? g.width() : g.height();
    const auto [tw, th] = Blattgroesse(X, Y, f->Spalten, f->Zeilen, PosterVerhaeltnis(ListenIndex, Papier()));
    // Tile 0 as the picture sees it, and the scale the print takes from it.
    TEinzelbild kachel0;
    kachel0.Ausschnitt = Quer ? TRect{0, 0, int(std::min(th, Y)), int(std::min(tw, X))}
                              : TRect{0, 0, int(std::min(tw, X)), int(std::min(th, Y))};
    if (!PrSet)
        PrinterINIT();
    try {
        const QSize flaeche = PrSet->Nutzflaeche(blatteinstellungen(), Papier(), format, Quer);
        TDruckRaender R;
        R.aw = flaeche.width();
        R.ah = flaeche.height();
        return 100.0 * DruckMassstab(kachel0, R) / original;
    } catch (const platform::EPrintError &) {
        return 0;
    }
}

int TPoster::DinEintragDesOriginals() const
{
    if (!HatOriginalgroesse())
        return -1;
    const QSizeF mm = Vektor()->GroesseMm();
    const double lang = std::max(mm.width(), mm.height()), kurz = std::min(mm.width(), mm.height());
    for (int i = 0; i < FormatAnzahl; ++i) {
        // The poster's own size on the chosen paper (DIN A0 for 16 A4 sheets).
        const double posterLang = static_cast<double>(PosterLangeSeiteZoll(i, Papier())) * 25.4;
        const double posterKurz = posterLang / static_cast<double>(PosterVerhaeltnis(i, Papier()));
        if (std::abs(lang - posterLang) <= 0.01 * posterLang && std::abs(kurz - posterKurz) <= 0.01 * posterKurz)
            return i;
    }
    return -1;
}

bool TPoster::OriginalAnpassen(const TDruckEinstellungen &Einstellungen, TProgressSink *ProgressDlg)
{
    if (!IstOriginalFormat(FormatNummer) || !aufgeteilt || !HatOriginalgroesse())
        return false;
    try {
        if (originalSchnitt(Querformat, Einstellungen) == m_OriginalSchnitt)
            return false;
    } catch (const std::exception &) {
        // The cut below says what does not fit.
    }
    const TOriginalSchnitt vorher = m_OriginalSchnitt;
    std::vector<bool> auswahl;
    for (const TEinzelbild &t : Einzelbilder)
        auswahl.push_back(t.Gewaehlt);
    const QString fehler = aufteilen(OriginalFormatNummer, Querformat, ProgressDlg, &Einstellungen);
    if (!fehler.isEmpty())
        throw EPosterError(fehler);
    // The same grid: the same sheets, only their parts moved a little.
    if (m_OriginalSchnitt.Spalten == vorher.Spalten && m_OriginalSchnitt.Zeilen == vorher.Zeilen)
        for (std::size_t i = 0; i < Einzelbilder.size() && i < auswahl.size(); ++i)
            Einzelbilder[i].Gewaehlt = auswahl[i] && !Einzelbilder[i].Leer();
    return true;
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
    // A poster at its original size is cut for the sheets of this print.
    const bool original = IstOriginalFormat(WelchesFormat());
    const int seitenVorher = Teilseitenx * Teilseiteny;
    const bool alleGewaehlt = std::all_of(Einzelbilder.begin(), Einzelbilder.end(),
                                          [](const TEinzelbild &t) { return t.Gewaehlt || t.Leer(); });
    const bool neuAufgeteilt = original && OriginalAnpassen(E, &Fortschritt);
    if (neuAufgeteilt && Teilseitenx * Teilseiteny != seitenVorher && !alleGewaehlt) {
        // The sheets the user chose are not the sheets of this print.
        TDruckAusgang aus;
        aus.Meldungen.push_back({QCoreApplication::translate("Poster", "Für Papier und Ränder dieses Drucks braucht das Poster in "
                                                "Originalgröße %1 × %2 Seiten. Bitte wählen Sie die Seiten neu aus. "
                                                "Es wurde nichts gedruckt.")
                                     .arg(Teilseitenx)
                                     .arg(Teilseiteny),
                                 false});
        return aus;
    }
    // The one choice between passing the file's data on and drawing the
    // decoded picture; without pixels only the first is possible, so the
    // other decodes them now.
    const TBildQuelle *quelle = m_Bild.Quelle() ? &*m_Bild.Quelle() : nullptr;
    // A drawing prints as its form, on a printer and into a file alike.
    std::shared_ptr<const TVektorbild> vektor = Vektor();
    const bool pdf = E.Drucker == PrSet->Pr->PdfIndex();
    std::unique_ptr<TBandLeser> baender;
    if (vektor || !TPrinterSettings::Durchreichen(quelle, Bildgroesse(), pdf, Einzelbilder)) {
        quelle = nullptr;
        // A JPEG is read one band of sheet rows at a time: memory for a
        // band, not for the picture. Also when its pixels are held, so that
        // every print of the file draws the same sheets (the window's and
        // the command line's, which holds none).
        if (!vektor && !m_Bild.Datei().isEmpty()) {
            QRect bereich;
            for (const TEinzelbild &t : Einzelbilder)
                if (t.Gewaehlt && !t.Leer())
                    bereich |= QRect(t.Ausschnitt.Left, t.Ausschnitt.Top, t.Ausschnitt.Width(), t.Ausschnitt.Height());
            if (!bereich.isEmpty()) baender = TBandLeser::Fuer(m_Bild.Datei(), Bildgroesse(), bereich, m_Bild.Drehungen());
        }
        if (m_Bild.Voll().isNull() && !vektor && !baender) BildVollstaendigLaden(&Fortschritt);
    }
    // The sheets print on the paper they were cut for.
    TDruckVorlage vorlage{Einzelbilder, m_Bild.Voll(), IstQuerformat(), WelchesFormat(), Teilseitenx,
                          Teilseiteny,  quelle,        AufteilPapier, !m_Bild.Verlustbehaftet()};
    vorlage.Vektor = std::move(vektor);
    vorlage.Bildpunkte = Bildgroesse();
    if (original)
        vorlage.Massstab = OriginalMassstab();
    vorlage.Baender = baender.get();
    TDruckAusgang aus = PrSet->Drucken(E, vorlage, Fortschritt, [this, &Fortschritt] { PruefungAbwarten(&Fortschritt); });
    if (neuAufgeteilt && Teilseitenx * Teilseiteny != seitenVorher)
        aus.Meldungen.insert(aus.Meldungen.begin(),
                             TDruckMeldung{QCoreApplication::translate("Poster", "Für Papier und Ränder dieses Drucks wurde das Poster in "
                                                          "Originalgröße neu aufgeteilt: %1 × %2 Seiten.")
                                               .arg(Teilseitenx)
                                               .arg(Teilseiteny),
                                           false});
    return aus;
}

QString TPoster::PdfZielVerboten(const QString &Ziel) const
{
    if (Ziel.isEmpty() || !platform::SameFile(Ziel, Dateiname()))
        return {};
    return QCoreApplication::translate("Poster", "Die PDF-Datei „%1“ ist die geladene Bilddatei selbst und wird nicht überschrieben. "
                          "Bitte wählen Sie einen anderen Dateinamen.")
        .arg(QDir::toNativeSeparators(Ziel));
}

// ---- turning ----------------------------------------------------------------------

void TPoster::Bilddrehen90()
{
    // The form held turns; what is read from the file later turns as often.
    m_Bild.Drehen90();
}

void TPoster::Bilddrehenvirtuell()
{
    std::swap(BildGrX, BildGrY);
}
