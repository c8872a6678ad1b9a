#include "poster/printerset.h"

TPrinterSettings::TPrinterSettings(platform::TPrinter *pPr) : Pr(pPr) {}

void TPrinterSettings::DruckerSetzen(int) {}
int TPrinterSettings::DrRand1mm() const { return 0; }
int TPrinterSettings::DrRand2mm() const { return 0; }
int TPrinterSettings::DrRand3mm() const { return 0; }
int TPrinterSettings::DrRand4mm() const { return 0; }

bool TPrinterSettings::IstGrenzseiteleer(int, int, const int, const TEinzelbildListe &, TRichtung) const
{
    return false;
}

TDruckErgebnis TPrinterSettings::Drucken(int, int, const TEinzelbildListe &, const QImage &, TRect &,
                                         bool, bool, bool, int, const QColor &, Record_Kleberand &,
                                         TProgressDlg *)
{
    return TDruckErgebnis::Abgebrochen;
}
