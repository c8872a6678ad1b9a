#pragma once

#include "poster/PictureLoader.h"

#include <QString>

// Draws SVG, metafiles and PDF pages in a child process of the program: the
// same executable, started with a hidden first argument, decodes the file
// under a memory and a CPU-time limit and hands the pixels (and the form
// the print carries) back through its stdout.
// A crash, a hang or a refusal in the child becomes a German message in the
// parent; the parent (and its window) lives on.
class TDecodeBox {
public:
    struct TGrenzen {
        qint64 Speicher = 0;  // bytes for the child's picture; 0: half the loader's limit
        int CpuSekunden = 60; // processor time of the child at most (see CpuSekundenFuer)
        int Sekunden = 120;   // wall clock, checked by the parent
    };

    // The child's processor time for a file of Dateibytes whose drawing has
    // Punkte pixels (0 while that is not known yet): a few seconds for
    // any file, more for large files and large drawings, Hoechstens at most.
    // A small crafted file that spins is ended after the few seconds.
    static int CpuSekundenFuer(qint64 Dateibytes, qint64 Punkte, int Hoechstens);

    // The defaults; TAFELIX_DECODE_SECONDS=N sets N seconds of CPU time and
    // 2N + 5 seconds of wall clock (tests, slow machines).
    static TGrenzen StandardGrenzen();

    // Whether argv starts the child mode; the program's main asks this first.
    static bool IstKind(int argc, char **argv);
    // The child's main: no window, no display needed.
    static int KindLaufen(int argc, char **argv);

    // Draws the file in a child started from programm (the program's own
    // executable). Abbruch is asked every tenth of a second while the child
    // works; true ends the child and the load with the cancel message.
    // Seite: the page of a PDF, from 1; Klein: drawn small for a check.
    static TGezeichnet Zeichnen(const QString &Programm, const QString &Datei, const QString &Endung,
                                const TPictureLoader::TFortschritt &Fortschritt, const TGrenzen &Grenzen,
                                const TPictureLoader::TAbbruch &Abbruch = {}, int Seite = 1, bool Klein = false);

    // Lets TPictureLoader draw every SVG, metafile and PDF through Programm; empty:
    // the running program's own executable.
    static void Installieren(const QString &Programm = QString(), const TGrenzen &Grenzen = StandardGrenzen());
};
