#pragma once

#include "poster/PictureLoader.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <unistd.h>

// The picture file as the decoders read it.
namespace ladung {

// Opens a regular file for reading; a device or FIFO is never opened for
// real. Throws EPosterError naming what is wrong.
void oeffnen(QFile &file, const QString &datei);

// The decoders read the file front to back while they decode, so the share
// of the file read is their progress.
class FortschrittsDatei final : public QFile {
public:
    FortschrittsDatei(const QString &name, const TPictureLoader::TFortschritt &fortschritt,
                      TPictureLoader::TAbbruch abbruch = {})
        : QFile(name), m_fortschritt(fortschritt), m_abbruch(std::move(abbruch))
    {
    }

    // Set once the load is to end: the decoder's next read fails, and our
    // libjpeg reading watches it between its reads as well.
    std::atomic<bool> Abgebrochen{false};

protected:
    qint64 readData(char *data, qint64 maxlen) override
    {
        // Asked now and then, not at every small read of a decoder: at the
        // latest after 50 ms, and whenever the shown position moved, so that
        // a fast decode still meets a cancel given at its last step.
        if (m_aktiv && m_abbruch && (m_weiter || !m_gefragt.isValid() || m_gefragt.elapsed() >= 50)) {
            m_gefragt.start();
            m_weiter = false;
            if (m_abbruch())
                Abgebrochen = true;
        }
        if (Abgebrochen)
            return -1;
        const qint64 n = QFile::readData(data, maxlen);
        const qint64 total = size();
        if (m_fortschritt && m_aktiv && total > 0) {
            // The true file offset: QIODevice's own position lags behind its buffer.
            const qint64 gelesen = std::min<qint64>(total, ::lseek(handle(), 0, SEEK_CUR));
            const int prozent = static_cast<int>(gelesen * 100 / total);
            if (prozent > m_prozent) { // a decoder may seek back after the header
                m_prozent = prozent;
                m_fortschritt(prozent);
                m_weiter = true;
            }
        }
        return n;
    }

public:
    // Only the decoder's reads are progress, not the header checks before
    // it or the end checks after it.
    void starten() { m_aktiv = true; }
    void fertig() { m_aktiv = false; }

private:
    const TPictureLoader::TFortschritt &m_fortschritt;
    const TPictureLoader::TAbbruch m_abbruch;
    QElapsedTimer m_gefragt;
    int m_prozent = -1;
    bool m_aktiv = false;
    bool m_weiter = false;   // the position moved since the last question
};

} // namespace ladung
