#include "poster/IccProfil.h"

#include <QtEndian>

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
    if (raum == "GRAY") return 1;
    if (raum == "RGB ") return 3;
    if (raum == "CMYK") return 4;
    return 0;
}

int IccVersion(const QByteArray &Profil) { return Profil.size() < 132 ? 0 : uchar(Profil[8]); }
