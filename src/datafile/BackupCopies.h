#pragma once

#include "model/Date.h"

#include <QString>

namespace orvella {

/// The outcome of taking a backup copy: the data file's last-modified time that the new copy 1
/// carries, or the system error number of the step that failed.
struct TBackupResult
{
    enum class Failed { nothing, copy, rename };
    Failed failed = Failed::nothing;
    int errorCode = 0;
    TDate fileTime;
    explicit operator bool() const { return failed == Failed::nothing; }
};

/// The four rotating backup copies of one data file in the backup folder: " - Copy 1.ovl" the
/// newest to " - Copy 4.ovl" the oldest, every one read-only, made through a temporary copy
/// ending ".tmp.ovl". No step ever replaces an existing file by accident.
class TBackupCopies
{
public:
    TBackupCopies(const QString &dataFile, const QString &folder);

    /// Copy 1 to 4.
    QString copyName(int number) const;
    QString temporaryName() const;

    /// The last-modified time of copy 1; 0 when there is none.
    TDate newestCopyTime() const;

    /// Copies the data file as it stands on disk to the temporary copy (refusing to replace one
    /// that is already there), with the data file's modification time; then drops copy 4, moves
    /// copies 3 to 1 one place down and makes the temporary copy the new, read-only copy 1.
    TBackupResult take();

private:
    QString fDataFile;
    QString fBase; // the folder with its delimiter and the data file's base name
};

/// A file's last-modified time as the books keep times (local time); 0 when it cannot be read.
TDate fileModifiedTime(const QString &path);

} // namespace orvella
