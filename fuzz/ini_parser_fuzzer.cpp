// Feeds arbitrary bytes to the settings file reader. Besides crashes it checks
// that a parsed file survives a save and reload unchanged, and that the
// hashed lookups find what a plain first-match search finds.
#include "vxlib/ini/VxMemIni.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

namespace {

QString naiveRead(const QStringList &sections, TVxMemIniFile &ini, const QString &section, const QString &ident,
                  bool &found)
{
    found = false;
    for (const QString &name : sections) {
        if (name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        QStringList lines;
        ini.ReadSectionValues(name, lines);
        for (const QString &line : lines) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq >= 0 && QStringView(line).left(eq).compare(ident, Qt::CaseInsensitive) == 0) {
                found = true;
                return line.mid(eq + 1);
            }
        }
        return QString();
    }
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    for (TVxTextEncoding enc : {TVxTextEncoding::UTF16LE, TVxTextEncoding::Default}) {
        TVxMemIniFile ini(QString(), enc);
        TVxTextEncoding writeEnc = enc;
        ini.SetText(TVxMemIniFile::DecodeBytes(bytes, enc, &writeEnc));

        // Save and reload: the same content, byte for byte.
        const QByteArray saved = ini.ToBytes(TVxTextEncoding::UTF16LE, true);
        TVxMemIniFile again(QString(), TVxTextEncoding::UTF16LE);
        again.SetText(TVxMemIniFile::DecodeBytes(saved, TVxTextEncoding::UTF16LE));
        if (again.ToBytes(TVxTextEncoding::UTF16LE, true) != saved)
            abort();

        // Lookups agree with a first-match search that compares letter case the Qt way.
        QStringList sections;
        ini.ReadSections(sections);
        int checks = 0;
        for (const QString &section : sections) {
            QStringList keys;
            ini.ReadSection(section, keys);
            for (const QString &key : keys) {
                if (++checks > 64)
                    break;
                bool found = false;
                const QString expected = naiveRead(sections, ini, section.toUpper(), key.toLower(), found);
                const QString got = ini.ReadString(section.toUpper(), key.toLower(), QStringLiteral("\x01"));
                if (found ? got != expected : got != QStringLiteral("\x01"))
                    abort();
            }
        }

        // Changes keep the store consistent.
        if (!sections.isEmpty()) {
            const QString s = sections.last();
            ini.WriteString(s, QStringLiteral("k"), QStringLiteral("v"));
            if (ini.ReadString(s, QStringLiteral("K"), QString()) != QLatin1String("v"))
                abort();
            ini.DeleteKey(s, QStringLiteral("k"));
            ini.EraseSection(sections.first());
            QStringList after;
            ini.ReadSections(after);
            if (after.size() != sections.size() - 1)
                abort();
        }
        (void)ini.ToBytes(TVxTextEncoding::ANSI, false);
    }
    return 0;
}
