#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>

namespace ladung {

// libjpeg and libtiff report a file that ends too early only as a warning and
// hand out a picture padded with grey. The warnings are collected while a
// file is decoded: Qt's messages are caught for the object's lifetime.
class WarnungenSammeln {
public:
    WarnungenSammeln();
    ~WarnungenSammeln();
    WarnungenSammeln(const WarnungenSammeln &) = delete;
    WarnungenSammeln &operator=(const WarnungenSammeln &) = delete;
    // Qt says so when a decoder's bitmap could not be allocated.
    bool speicherFehlte() const
    {
        for (const QString &w : m_warnungen)
            if (w.contains(u"out of memory", Qt::CaseInsensitive)
                || w.contains(u"allocation limit", Qt::CaseInsensitive))
                return true;
        return false;
    }
    // libjpeg: a scan broke off at a marker (the file's end or damage).
    bool jpegScanAbgebrochen() const
    {
        return std::any_of(m_warnungen.begin(), m_warnungen.end(), [](const QString &w) {
            return w.contains(u"premature end of data segment", Qt::CaseInsensitive);
        });
    }
    bool dateiendeZuFrueh() const
    {
        for (const QString &w : m_warnungen) {
            if (w.contains(u"Premature end", Qt::CaseInsensitive)
                || w.contains(u"Read error", Qt::CaseInsensitive)
                || w.contains(u"unexpected end", Qt::CaseInsensitive)
                || w.contains(u"truncated", Qt::CaseInsensitive)
                || w.contains(u"Not enough data", Qt::CaseInsensitive))
                return true;
        }
        return false;
    }
    const QStringList &warnungen() const { return m_warnungen; }

private:
    QStringList m_warnungen;
};

} // namespace ladung
