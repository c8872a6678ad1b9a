#include "poster/IccProfil.h"

#include <QColorSpace>
#include <QImage>
#include <QtEndian>
#include <lcms2.h>
#include <memory>
#include <vector>

int IccKomponenten(const QByteArray &Profil)
{
    if (Profil.size() < 132) return 0;
    const auto *p = reinterpret_cast<const uchar *>(Profil.constData());
    // The declared size must be the data we hold: a cut profile is useless.
    if (qFromBigEndian<quint32>(p) != quint32(Profil.size())) return 0;
    if (Profil.mid(36, 4) != "acsp") return 0;
    const QByteArray klasse = Profil.mid(12, 4);
    if (klasse != "scnr" && klasse != "mntr" && klasse != "prtr" && klasse != "spac") return 0;
    const QByteArray raum = Profil.mid(16, 4);
    const int n = raum == "GRAY" ? 1 : raum == "RGB " ? 3 : raum == "CMYK" ? 4 : 0;
    if (n == 0) return 0;
    // The tags must take the colours somewhere: lcms2 opens the profile
    // and finds its way to the connection space. One it refuses is left
    // out everywhere, so the PDF and the drawn sheets agree.
    cmsHPROFILE h = cmsOpenProfileFromMem(Profil.constData(), cmsUInt32Number(Profil.size()));
    if (!h) return 0;
    const bool nutzbar = cmsIsIntentSupported(h, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_INPUT);
    cmsCloseProfile(h);
    return nutzbar ? n : 0;
}

int IccVersion(const QByteArray &Profil) { return Profil.size() < 132 ? 0 : uchar(Profil[8]); }

namespace {

struct ProfilFrei {
    void operator()(void *p) const { cmsCloseProfile(p); }
};
struct TransformFrei {
    void operator()(void *t) const { cmsDeleteTransform(t); }
};
using TProfil = std::unique_ptr<void, ProfilFrei>;
using TTransform = std::unique_ptr<void, TransformFrei>;

constexpr cmsUInt32Number kIntent = INTENT_RELATIVE_COLORIMETRIC;
constexpr cmsUInt32Number kFlags = cmsFLAGS_BLACKPOINTCOMPENSATION;

// Qt's 32-bit formats hold a pixel as one number 0xAARRGGBB.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr cmsUInt32Number kTyp32 = TYPE_BGRA_8;
#else
constexpr cmsUInt32Number kTyp32 = TYPE_ARGB_8;
#endif

// The band reader converts a picture strip by strip: each thread keeps the
// transform of its last profile rather than building it for every strip.
cmsHTRANSFORM zumSrgb(const QByteArray &Profil, cmsUInt32Number EinTyp, cmsUInt32Number AusTyp, cmsUInt32Number Flags)
{
    struct TGemerkt {
        QByteArray Profil;
        cmsUInt32Number Ein = 0, Aus = 0, Flags = 0;
        TTransform T;
    };
    thread_local TGemerkt g;
    if (g.T && g.Ein == EinTyp && g.Aus == AusTyp && g.Flags == Flags && g.Profil == Profil)
        return g.T.get();
    g.T.reset();
    const TProfil ein(cmsOpenProfileFromMem(Profil.constData(), cmsUInt32Number(Profil.size())));
    const TProfil srgb(cmsCreate_sRGBProfile());
    if (!ein || !srgb) return nullptr;
    g.T.reset(cmsCreateTransform(ein.get(), EinTyp, srgb.get(), AusTyp, kIntent, Flags));
    g.Profil = Profil;
    g.Ein = EinTyp;
    g.Aus = AusTyp;
    g.Flags = Flags;
    return g.T.get();
}

// What a CMYK JPEG showed before colour management, and still shows
// without a profile: the inks taken as they are.
void einfachCmyk(QImage &bild, int ab, int bis)
{
    const int w = bild.width();
    for (int y = ab; y < bis; ++y) {
        uchar *z = bild.scanLine(y);
        auto *aus = reinterpret_cast<QRgb *>(z);
        for (int x = 0; x < w; ++x) {
            const uchar *p = z + 4 * x;
            const int k = p[3];
            aus[x] = qRgb(k * p[0] / 255, k * p[1] / 255, k * p[2] / 255);
        }
    }
}

// Grey goes to sRGB's own tone curve; neutral stays neutral.
TProfil srgbGrau()
{
    const cmsFloat64Number srgb[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    cmsToneCurve *kurve = cmsBuildParametricToneCurve(nullptr, 4, srgb);
    if (!kurve) return {};
    TProfil p(cmsCreateGrayProfile(cmsD50_xyY(), kurve));
    cmsFreeToneCurve(kurve);
    return p;
}

// A grey profile is one curve: it becomes a table of every level, which
// also serves grey pictures that Qt's readers hand out in colour.
bool grauZeilen(QImage &bild, cmsHPROFILE ein, int ab, int bis)
{
    const TProfil aus = srgbGrau();
    if (!aus) return false;
    const bool tief = bild.depth() > 32 || bild.format() == QImage::Format_Grayscale16;
    const TTransform t(cmsCreateTransform(ein, tief ? TYPE_GRAY_16 : TYPE_GRAY_8, aus.get(),
                                          tief ? TYPE_GRAY_16 : TYPE_GRAY_8, kIntent, kFlags));
    if (!t) return false;
    const int w = bild.width();
    if (!tief) {
        uchar tabelle[256];
        uchar stufen[256];
        for (int i = 0; i < 256; ++i) stufen[i] = uchar(i);
        cmsDoTransform(t.get(), stufen, tabelle, 256);
        const int bytes = bild.format() == QImage::Format_Grayscale8 ? w : 4 * w;
        const bool mitAlpha = bild.format() != QImage::Format_Grayscale8;
        for (int y = ab; y < bis; ++y) {
            uchar *z = bild.scanLine(y);
            for (int i = 0; i < bytes; ++i)
                if (!mitAlpha || (i & 3) != (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0)) z[i] = tabelle[z[i]];
        }
        return true;
    }
    std::vector<quint16> stufen(65536), tabelle(65536);
    for (int i = 0; i < 65536; ++i) stufen[std::size_t(i)] = quint16(i);
    cmsDoTransform(t.get(), stufen.data(), tabelle.data(), 65536);
    const bool grau = bild.format() == QImage::Format_Grayscale16;
    for (int y = ab; y < bis; ++y) {
        auto *z = reinterpret_cast<quint16 *>(bild.scanLine(y));
        for (int x = 0; x < (grau ? w : 4 * w); ++x)
            if (grau || x % 4 != 3) z[x] = tabelle[z[x]];
    }
    return true;
}

} // namespace

bool IccInSrgb(QImage &Bild, const QByteArray &Profil, bool AdobeCmyk, int Ab, int Zeilen)
{
    if (Bild.isNull()) return false;
    Ab = std::clamp(Ab, 0, Bild.height());
    const int bis = Zeilen < 0 ? Bild.height() : std::min(Bild.height(), Ab + Zeilen);
    if (Ab >= bis) return false;
    const int komponenten = IccKomponenten(Profil);
    TProfil ein(komponenten > 0 ? cmsOpenProfileFromMem(Profil.constData(), cmsUInt32Number(Profil.size())) : nullptr);
    const cmsColorSpaceSignature raum = ein ? cmsGetColorSpace(ein.get()) : cmsSigXYZData;

    if (AdobeCmyk) {
        if (Bild.depth() != 32) return false;
        bool ok = false;
        if (raum == cmsSigCmykData) {
            // Adobe's inverted inks are lcms2's reversed CMYK.
            const cmsHTRANSFORM t = zumSrgb(Profil, TYPE_CMYK_8_REV, kTyp32, kFlags);
            if (t) {
                const int w = Bild.width();
                for (int y = Ab; y < bis; ++y) {
                    // Same four bytes in and out: lcms2 converts in place.
                    uchar *z = Bild.scanLine(y);
                    cmsDoTransform(t, z, z, cmsUInt32Number(w));
                    auto *p = reinterpret_cast<QRgb *>(z);
                    for (int x = 0; x < w; ++x) p[x] |= 0xFF000000u;
                }
                ok = true;
            }
        }
        if (!ok) einfachCmyk(Bild, Ab, bis);
        if (Bild.format() != QImage::Format_RGB32) Bild.reinterpretAsFormat(QImage::Format_RGB32);
        return ok;
    }
    if (!ein) return false;

    const QImage::Format f = Bild.format();
    const bool grauesBild = f == QImage::Format_Grayscale8 || f == QImage::Format_Grayscale16;
    if (raum == cmsSigGrayData) {
        // A grey profile on a colour picture would only be right for grey
        // pixels; Qt's readers hand grey with alpha out as 32 or 64 bits.
        if (!grauesBild) {
            const QImage::Format ziel = Bild.depth() > 32 ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
            if (f != ziel && f != QImage::Format_RGB32 && f != QImage::Format_RGBX64) Bild.convertTo(ziel);
            if (Bild.isNull()) return false;
        }
        return grauZeilen(Bild, ein.get(), Ab, bis);
    }
    if (raum != cmsSigRgbData || grauesBild) return false;

    // lcms2 reads 8-bit pixels as Qt's 32-bit number and 16-bit ones as
    // RGBA64; everything else (palettes, premultiplied alpha) is made one of them.
    const bool tief = Bild.depth() > 32;
    if (tief && f != QImage::Format_RGBA64 && f != QImage::Format_RGBX64)
        Bild.convertTo(Bild.hasAlphaChannel() ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
    else if (!tief && f != QImage::Format_RGB32 && f != QImage::Format_ARGB32)
        Bild.convertTo(Bild.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (Bild.isNull()) return false;
    const cmsUInt32Number typ = tief ? TYPE_RGBA_16 : kTyp32;
    const cmsHTRANSFORM t = zumSrgb(Profil, typ, typ, kFlags | cmsFLAGS_COPY_ALPHA);
    if (!t) return false;
    const int w = Bild.width();
    for (int y = Ab; y < bis; ++y) {
        uchar *z = Bild.scanLine(y);
        cmsDoTransform(t, z, z, cmsUInt32Number(w));
    }
    Bild.setColorSpace(QColorSpace::SRgb);
    return true;
}
