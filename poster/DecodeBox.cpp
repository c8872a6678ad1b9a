#include "poster/DecodeBox.h"

#include "platform/MessageFilter.h"
#include "platform/ProcessLimits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

constexpr char KindSchalter[] = "--decode-child";
// The child's answer on stdout: a picture (width, height, then RGB32 rows) or
// a German message that the parent passes on.
constexpr char MagicBild[] = "TFXP";
constexpr char MagicMeldung[] = "TFXF";
// After the rows: the form of a drawing, or its end without one.
constexpr char MagicForm[] = "TFXV";
constexpr char MagicOhneForm[] = "TFXE";
// A form larger than this is no page anyone prints.
constexpr qint64 MaxForm = Q_INT64_C(512) << 20;
// Address space the child needs besides the picture: the program's
// libraries, fonts, the decoder's own tables.
constexpr qint64 Grundbedarf = Q_INT64_C(1) << 30;

[[noreturn]] void beschaedigt(const QString &endung) { TPictureLoader::Beschaedigt(endung); }

bool schreiben(const void *daten, std::size_t n)
{
    return std::fwrite(daten, 1, n, stdout) == n;
}

int meldungSchreiben(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const bool ok = schreiben(MagicMeldung, 4) && schreiben(utf8.constData(), std::size_t(utf8.size()))
                    && std::fflush(stdout) == 0;
    return ok ? 0 : 1;
}

} // namespace

TDecodeBox::TGrenzen TDecodeBox::StandardGrenzen()
{
    TGrenzen g;
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TAFELIX_DECODE_SECONDS", &ok);
    if (ok && n > 0) {
        g.CpuSekunden = n;
        g.Sekunden = 2 * n + 5;
    }
    return g;
}

int TDecodeBox::CpuSekundenFuer(qint64 Dateibytes, qint64 Punkte, int Hoechstens)
{
    // A few seconds for any file; a second more for each 64 KiB of it and
    // for each 4 megapixels of its drawing (a 6000² metafile of 178 bytes
    // takes some 2.5 s).
    constexpr qint64 Sockel = 5;
    const qint64 s = Sockel + std::max<qint64>(0, Dateibytes) / (64 * 1024) + std::max<qint64>(0, Punkte) / 4'000'000;
    return int(std::min<qint64>(s, std::max(1, Hoechstens)));
}

bool TDecodeBox::IstKind(int argc, char **argv)
{
    return argc >= 2 && argv[1] && qstrcmp(argv[1], KindSchalter) == 0;
}

namespace {

int kindLaufen(int argc, char **argv)
{
    // argv: program, switch, extension, file, bytes for the picture, CPU seconds, page,
    // "klein" or "ganz"
    if (argc != 8)
        return 2;
    const QString endung = QString::fromUtf8(argv[2]);
    const QString datei = QFile::decodeName(argv[3]);
    const qint64 speicher = QByteArray(argv[4]).toLongLong();
    const int cpu = QByteArray(argv[5]).toInt();
    const int seite = QByteArray(argv[6]).toInt();
    const bool klein = qstrcmp(argv[7], "klein") == 0;
    platform::LimitThisProcess(speicher > 0 ? speicher + Grundbedarf : 0, cpu);
    // The cap is for large work; a small file gets a few seconds until its
    // drawing turns out large.
    const qint64 bytes = QFileInfo(datei).size();
    platform::SetCpuSeconds(TDecodeBox::CpuSekundenFuer(bytes, 0, cpu));
    TPictureLoader::SetzeZeichenflaeche([bytes, cpu](qint64 punkte) {
        platform::SetCpuSeconds(TDecodeBox::CpuSekundenFuer(bytes, punkte, cpu));
    });

    // Fonts and painters need a GUI application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    platform::InstallMessageFilter();
    TPictureLoader::SetzeSpeichergrenze(speicher);

    QImage bild;
    std::shared_ptr<const TVektorbild> form;
    std::function<std::shared_ptr<const TVektorbild>()> formSpaeter;
    try {
        TGezeichnet g = TPictureLoader::VektorbildZeichnen(datei, endung, seite, klein);
        bild = std::move(g.Bild);
        form = std::move(g.Vektor);
        formSpaeter = std::move(g.FormSpaeter);
        if (bild.format() != QImage::Format_RGB32)
            bild.convertTo(QImage::Format_RGB32);
        if (bild.isNull())
            TPictureLoader::SpeicherFehlt();
    } catch (const EVxError &e) {
        return meldungSchreiben(e.message());
    } catch (const std::bad_alloc &) {
        try {
            TPictureLoader::SpeicherFehlt();
        } catch (const EVxError &e) {
            return meldungSchreiben(e.message());
        }
    }
    char kopf[12];
    std::memcpy(kopf, MagicBild, 4);
    qToLittleEndian<quint32>(quint32(bild.width()), kopf + 4);
    qToLittleEndian<quint32>(quint32(bild.height()), kopf + 8);
    if (!schreiben(kopf, sizeof kopf))
        return 1;
    const std::size_t zeile = std::size_t(bild.width()) * 4;
    for (int y = 0; y < bild.height(); ++y)
        if (!schreiben(bild.constScanLine(y), zeile))
            return 1;
    if (std::fflush(stdout) != 0)
        return 1;
    if (!form && formSpaeter) {
        bild = QImage();
        try {
            form = formSpaeter();
        } catch (...) {
            form.reset(); // the pixels are out: the picture prints from them
        }
    }
    if (!form || form->Vorlage.size() > MaxForm) {
        if (!schreiben(MagicOhneForm, 4))
            return 1;
    } else {
        char formKopf[4 + 4 + 16 + 16 + 8 + 8];
        char *k = formKopf;
        std::memcpy(k, MagicForm, 4);
        qToLittleEndian<quint32>(form->MitMass ? 1u : 0u, k + 4);
        const double pt[2] = {form->GroessePt.width(), form->GroessePt.height()};
        std::memcpy(k + 8, pt, 16);
        const qint32 zahlen[4] = {form->Seiten, form->Seite, form->Rasterbild.width(), form->Rasterbild.height()};
        for (int i = 0; i < 4; ++i)
            qToLittleEndian<qint32>(zahlen[i], k + 24 + 4 * i);
        qToLittleEndian<quint64>(quint64(form->Vorlage.size()), k + 40);
        qToLittleEndian<qint32>(form->Bildpunkte.width(), k + 48);
        qToLittleEndian<qint32>(form->Bildpunkte.height(), k + 52);
        if (!schreiben(formKopf, sizeof formKopf)
            || !schreiben(form->Vorlage.constData(), std::size_t(form->Vorlage.size())))
            return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int TDecodeBox::KindLaufen(int argc, char **argv)
{
    const int rc = kindLaufen(argc, argv);
    std::fflush(stdout);
    // The answer is out; the decoders' leftovers (libwmf has no way to free
    // all of its drawing) go with the process, without exit handlers that
    // would report them as leaks and turn a good answer into a failure.
    std::_Exit(rc);
}

TGezeichnet TDecodeBox::Zeichnen(const QString &Programm, const QString &Datei, const QString &Endung,
                                 const TPictureLoader::TFortschritt &Fortschritt, const TGrenzen &Grenzen,
                                 const TPictureLoader::TAbbruch &Abbruch, int Seite, bool Klein)
{
    const qint64 speicher = Grenzen.Speicher > 0 ? Grenzen.Speicher : TPictureLoader::Speichergrenze() / 2;
    QProcess kind; // its destructor kills a child that is still running
    kind.setProgram(Programm);
    kind.setArguments({QString::fromLatin1(KindSchalter), Endung, Datei, QString::number(speicher),
                       QString::number(Grenzen.CpuSekunden), QString::number(Seite),
                       Klein ? QStringLiteral("klein") : QStringLiteral("ganz")});
    kind.setStandardInputFile(QProcess::nullDevice());
    // The decoders' own complaints are for developers only.
    if (platform::VerboseMessages())
        kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else
        kind.setStandardErrorFile(QProcess::nullDevice());
    kind.start(QIODevice::ReadOnly);
    if (!kind.waitForStarted(30000))
        throw EPosterError(QCoreApplication::translate("Poster", "Der Decoder für das Format %1 ließ sich nicht starten.").arg(Endung.toUpper()));

    const QDeadlineTimer frist(qint64(Grenzen.Sekunden) * 1000);
    // Exactly n bytes, or false when the child ended, broke off or ran out
    // of time. Waits in tenths of a second, asking Abbruch between them.
    const auto lesen = [&](char *ziel, qint64 n) {
        qint64 gelesen = 0;
        while (gelesen < n) {
            if (kind.bytesAvailable() == 0
                && !kind.waitForReadyRead(int(std::clamp<qint64>(frist.remainingTime(), 1, 100)))) {
                if (Abbruch && Abbruch()) {
                    kind.kill();
                    kind.waitForFinished(5000);
                    TPictureLoader::Abgebrochen();
                }
                if ((kind.state() == QProcess::NotRunning && kind.bytesAvailable() == 0) || frist.hasExpired())
                    return false;
                continue;
            }
            const qint64 r = kind.read(ziel + gelesen, n - gelesen);
            if (r < 0)
                return false;
            gelesen += r;
            if (frist.hasExpired())
                return false;
        }
        return true;
    };

    char kopf[4];
    if (!lesen(kopf, 4))
        beschaedigt(Endung);
    if (std::memcmp(kopf, MagicMeldung, 4) == 0) {
        kind.waitForFinished(int(std::max<qint64>(1, frist.remainingTime())));
        const QString text = QString::fromUtf8(kind.readAll());
        if (text.isEmpty())
            beschaedigt(Endung);
        throw EPosterError(text);
    }
    char masse[8];
    if (std::memcmp(kopf, MagicBild, 4) != 0 || !lesen(masse, 8))
        beschaedigt(Endung);
    const qint64 breite = qFromLittleEndian<quint32>(masse);
    const qint64 hoehe = qFromLittleEndian<quint32>(masse + 4);
    if (breite <= 0 || hoehe <= 0)
        beschaedigt(Endung);
    TPictureLoader::PruefeGroesse(breite, hoehe, 4);
    QImage bild(int(breite), int(hoehe), QImage::Format_RGB32);
    if (bild.isNull())
        TPictureLoader::ZuGross(breite, hoehe);

    // Row after row straight into the picture; the rows are its progress.
    const qint64 zeile = breite * 4;
    const int jeSchritt = int(std::max<qint64>(1, (Q_INT64_C(1) << 20) / zeile));
    int prozent = -1;
    for (int y = 0; y < hoehe; y += jeSchritt) {
        const int zeilen = int(std::min<qint64>(jeSchritt, hoehe - y));
        if (!lesen(reinterpret_cast<char *>(bild.scanLine(y)), zeile * zeilen))
            beschaedigt(Endung);
        const int jetzt = int((qint64(y) + zeilen) * 100 / hoehe);
        if (Fortschritt && jetzt > prozent)
            Fortschritt(prozent = jetzt);
    }
    // The pixels are complete. What follows is the form: a child that fails
    // on it (a converter that crashes, spins or runs out of memory) costs
    // the form only; the picture prints from its pixels.
    TGezeichnet ergebnis;
    ergebnis.Bild = std::move(bild);
    const auto ohneForm = [&] {
        kind.kill();
        kind.waitForFinished(5000);
        return std::move(ergebnis);
    };
    char formMagic[4];
    if (!lesen(formMagic, 4))
        return ohneForm();
    if (std::memcmp(formMagic, MagicForm, 4) == 0) {
        char k[4 + 16 + 16 + 8 + 8];
        if (!lesen(k, sizeof k))
            return ohneForm();
        auto form = std::make_shared<TVektorbild>();
        form->MitMass = (qFromLittleEndian<quint32>(k) & 1u) != 0;
        double pt[2];
        std::memcpy(pt, k + 4, 16);
        form->GroessePt = QSizeF(pt[0], pt[1]);
        form->Seiten = qFromLittleEndian<qint32>(k + 20);
        form->Seite = qFromLittleEndian<qint32>(k + 24);
        const int rw = qFromLittleEndian<qint32>(k + 28), rh = qFromLittleEndian<qint32>(k + 32);
        if (rw > 0 && rh > 0)
            form->Rasterbild = QSize(rw, rh);
        const quint64 laenge = qFromLittleEndian<quint64>(k + 36);
        const int bw = qFromLittleEndian<qint32>(k + 44), bh = qFromLittleEndian<qint32>(k + 48);
        if (bw > 0 && bh > 0)
            form->Bildpunkte = QSize(bw, bh);
        if (laenge == 0 || laenge > quint64(MaxForm) || !(pt[0] >= 1) || !(pt[1] >= 1) || !std::isfinite(pt[0])
            || !std::isfinite(pt[1]))
            beschaedigt(Endung);
        form->Vorlage.resize(qsizetype(laenge));
        if (!lesen(form->Vorlage.data(), qint64(laenge)))
            return ohneForm();
        ergebnis.Vektor = std::move(form);
    } else if (std::memcmp(formMagic, MagicOhneForm, 4) != 0) {
        beschaedigt(Endung);
    }
    if (!kind.waitForFinished(int(std::max<qint64>(1, frist.remainingTime())))
        || kind.exitStatus() != QProcess::NormalExit || kind.exitCode() != 0 || kind.bytesAvailable() > 0)
        beschaedigt(Endung);
    return ergebnis;
}

void TDecodeBox::Installieren(const QString &Programm, const TGrenzen &Grenzen)
{
    TPictureLoader::SetzeAuslagerung([Programm, Grenzen](const QString &datei, const QString &endung, int seite,
                                                         bool klein, const TPictureLoader::TFortschritt &fortschritt,
                                                         const TPictureLoader::TAbbruch &abbruch) {
        const QString programm = Programm.isEmpty() ? QCoreApplication::applicationFilePath() : Programm;
        return Zeichnen(programm, datei, endung, fortschritt, Grenzen, abbruch, seite, klein);
    });
}
