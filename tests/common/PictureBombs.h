#pragma once

// Small files that cost a decoder far more than their size suggests, made
// at test time.
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <utility>
#include <vector>

// The scans of a JPEG: start of each SOS marker and end of its entropy-coded data.
inline std::vector<std::pair<qsizetype, qsizetype>> JpegScanBereiche(const QByteArray &d)
{
    std::vector<std::pair<qsizetype, qsizetype>> scans;
    qsizetype i = 2;
    while (i + 4 <= d.size() && uchar(d[i]) == 0xFF) {
        const uchar m = uchar(d[i + 1]);
        if (m == 0xD9) break;
        qsizetype j = i + 2 + ((uchar(d[i + 2]) << 8) | uchar(d[i + 3]));
        if (m == 0xDA) {
            while (j + 1 < d.size() && !(uchar(d[j]) == 0xFF && d[j + 1] != 0 && (uchar(d[j + 1]) < 0xD0 || uchar(d[j + 1]) > 0xD7)))
                ++j;
            scans.emplace_back(i, j);
        }
        i = j;
    }
    return scans;
}

// A progressive JPEG of Seite x Seite grey pixels whose smallest refinement
// scan is repeated Wiederholungen times before the end marker: each repeat
// is a few dozen bytes and costs the decoder a pass over every block.
inline QByteArray JpegScanBombe(int Seite, int Wiederholungen)
{
    QImage bild(Seite, Seite, QImage::Format_RGB32);
    bild.fill(QColor(128, 128, 128));
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        QImageWriter w(&b, "jpeg");
        w.setProgressiveScanWrite(true);
        w.write(bild);
    }
    const auto scans = JpegScanBereiche(jpeg);
    if (scans.size() < 2) return {};
    auto klein = scans[1];
    for (std::size_t k = 1; k < scans.size(); ++k)
        if (scans[k].second - scans[k].first < klein.second - klein.first) klein = scans[k];
    const QByteArray wiederholt = jpeg.mid(klein.first, klein.second - klein.first).repeated(Wiederholungen);
    return jpeg.insert(scans.back().second, wiederholt);
}

