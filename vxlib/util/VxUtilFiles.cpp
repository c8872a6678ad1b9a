/*
 * Finds free file names and moves a finished temporary file onto its target. UniqueFileName counts
 * up a numbered name until neither a file nor a link has it. TTempFileRenamer holds the target and
 * temporary names. Its Rename either moves over an existing target through moveReplacing or writes
 * beside it under a "_Kopie" name. moveReplacing uses one rename on the same file system and a
 * staged copy across file systems.
 */
#include "VxUtilFiles.h"

#include "VxUtilErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

bool pathTaken(const QString &name)
{
    const QFileInfo info(name);
    // exists() follows links and is false for a dangling one, so isSymLink makes such a link count
    // as taken too.
    return info.exists() || info.isSymLink();
}

std::filesystem::path fsPath(const QString &name)
{
    // The path is built from UTF-8, so names outside ASCII keep their characters whatever the
    // narrow locale encoding is.
    const QByteArray utf8 = name.toUtf8();
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t *>(utf8.constData()), size_t(utf8.size())));
}

// Moves source over target in one step, so that the target is either the old
// or the new file, never missing. Across file systems the copy is first put
// beside the target and then renamed.
bool moveReplacing(const QString &source, const QString &target)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(source), fsPath(target), ec);
    if (!ec)
        return true;
    // Any other rename error returns false with source and target untouched.
    if (ec != std::errc::cross_device_link)
        return false;
    // The copy goes beside the target so that the final rename stays on the target's file system;
    // a taken ".part" name is numbered with " 1", " 2", ….
    const QString staging = UniqueFileName(target + QStringLiteral(".part"), QStringLiteral(" "), 1, false);
    if (!QFile::copy(source, staging))
        return false;
    std::filesystem::rename(fsPath(staging), fsPath(target), ec);
    if (ec) {
        // The partial copy is removed and the target is left unchanged.
        QFile::remove(staging);
        return false;
    }
    // The source is removed only after the target is in place; a failed removal still returns
    // true.
    QFile::remove(source);
    return true;
}

} // namespace

QString UniqueFileName(const QString &fileName, const QString &suffix, int startNo, bool always)
{
    if (!always && !pathTaken(fileName))
        return fileName;
    // The extension starts at the last "." after the last path separator.
    const qsizetype slash = qMax(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(QDir::separator()));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype extStart = dot > slash ? dot : fileName.size();
    const QString base = fileName.left(extStart);
    const QString ext = fileName.mid(extStart);
    // The loop ends only at a free name; the counter is qint64 so it cannot overflow an int.
    for (qint64 n = startNo;; ++n) {
        const QString candidate = base + suffix + QString::number(n) + ext;
        if (!pathTaken(candidate))
            return candidate;
    }
}

TTempFileRenamer::TTempFileRenamer(const QString &realFileName, bool autoCreateTempFileName)
    : FAutoCreateTempFileName(autoCreateTempFileName), FOverwriteRealFile(true)
{
    SetRealFileName(realFileName);
}

void TTempFileRenamer::SetRealFileName(const QString &name)
{
    FRealFileName = name;
    if (FAutoCreateTempFileName) {
        // "a.txt" gives "a.txt.tmp", or "a.txt 1.tmp" when that is taken.
        FTempFileName = UniqueFileName(name + QStringLiteral(".tmp"), QStringLiteral(" "), 1, false);
        // The folder is created so that the writer can open the temporary file at once; mkpath's
        // result is not checked.
        QDir().mkpath(QFileInfo(FTempFileName).absolutePath());
    }
}

void TTempFileRenamer::SetTempFileName(const QString &name)
{
    if (FAutoCreateTempFileName)
        throw EVxError(QStringLiteral("TTempFileRenamer.SetTempFileName not allowed if FAutoCreateTempFileName = true"));
    FTempFileName = name;
}

bool TTempFileRenamer::Rename()
{
    // Set first, so that after a failure it still names the intended target.
    FUsedRealFileName = FRealFileName;
    // Without a temporary file nothing is moved and the target keeps its state.
    if (!QFileInfo::exists(FTempFileName))
        return false;
    if (pathTaken(FRealFileName)) {
        if (FOverwriteRealFile) {
            // A folder of that name is never replaced.
            if (QFileInfo(FRealFileName).isDir())
                return false;
            return moveReplacing(FTempFileName, FRealFileName);
        }
        // With overwriting off, an existing target gets the first free "name_Kopie1.ext",
        // "name_Kopie2.ext", … instead.
        FUsedRealFileName = UniqueFileName(FRealFileName, QStringLiteral("_Kopie"), 1, false);
    }
    // This name is free at this point, so the plain QFile::rename has nothing to replace.
    return QFile::rename(FTempFileName, FUsedRealFileName);
}
