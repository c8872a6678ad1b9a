#pragma once

#include <QString>

// If the file exists or Always is set: the name without extension + Suffix +
// a number + the extension, for the first number from StartNo on whose file
// does not exist; otherwise FileName unchanged.
// UniqueFileName("/tmp/a.txt", "_Kopie", 1, false) -> "/tmp/a_Kopie1.txt" when a.txt exists.
QString UniqueFileName(const QString &fileName, const QString &suffix, int startNo, bool always);

// Writes go to a temporary file that Rename moves over the real file at the end.
class TTempFileRenamer {
public:
    // With autoCreateTempFileName the temporary name is the target name +
    // ".tmp" (" 1", " 2", ... before ".tmp" while such files exist) and its
    // folder is created.
    TTempFileRenamer(const QString &realFileName, bool autoCreateTempFileName);

    const QString &RealFileName() const { return FRealFileName; }
    void SetRealFileName(const QString &name);
    const QString &TempFileName() const { return FTempFileName; }
    // Throws EVxError while the temporary name is derived automatically.
    void SetTempFileName(const QString &name);
    // Rename replaces an existing target (True after construction); otherwise
    // the file is written beside it as name_Kopie1.ext, name_Kopie2.ext, ...
    bool OverwriteRealFile() const { return FOverwriteRealFile; }
    void SetOverwriteRealFile(bool value) { FOverwriteRealFile = value; }
    // The name finally written by Rename.
    const QString &UsedRealFileName() const { return FUsedRealFileName; }

    // Moves the temporary file to the target; False when that failed, in
    // which case an existing target is left as it was.
    bool Rename();

private:
    bool FAutoCreateTempFileName = false;
    QString FRealFileName;
    QString FTempFileName;
    bool FOverwriteRealFile = true;
    QString FUsedRealFileName;
};
