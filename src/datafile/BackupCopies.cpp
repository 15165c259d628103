#include "BackupCopies.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvella {
namespace {

/// Copies `from` to `to`, which must not exist yet; 0 or the system error number. A copy that
/// fails half-way is removed again.
int copyNew(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got && error == 0;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR)
                error = errno;
            else if (put > 0)
                done += put;
        }
        if (error != 0)
            break;
    }
    if (error == 0 && ::fsync(out) != 0)
        error = errno;
    if (::close(out) != 0 && error == 0)
        error = errno;
    ::close(in);
    if (error != 0)
        ::unlink(target.constData());
    return error;
}

/// Renames without ever replacing an existing target; 0 or the system error number.
int renameNew(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a hard link refuses an existing target too.
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    ::unlink(source.constData());
    return 0;
}

} // namespace

TDate fileModifiedTime(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return TDate();
    return TDate::fromQDateTime(info.lastModified());
}

TBackupCopies::TBackupCopies(const QString &dataFile, const QString &folder) : fDataFile(dataFile)
{
    QString base = folder;
    if (!base.endsWith(u'/'))
        base += u'/';
    fBase = base + QFileInfo(dataFile).completeBaseName();
}

QString TBackupCopies::copyName(int number) const { return fBase + QStringLiteral(" - Copy %1.ovl").arg(number); }

QString TBackupCopies::temporaryName() const { return fBase + QStringLiteral(".tmp.ovl"); }

TDate TBackupCopies::newestCopyTime() const { return fileModifiedTime(copyName(1)); }

TBackupResult TBackupCopies::take()
{
    TBackupResult result;
    const QString temporary = temporaryName();
    if (const int error = copyNew(fDataFile, temporary)) {
        result.failed = TBackupResult::Failed::copy;
        result.errorCode = error;
        return result;
    }
    const QFileInfo data(fDataFile);
    const QDateTime modified = data.lastModified();
    {
        // The copy carries the data file's time, so a later look at copy 1 tells its age.
        QFile copy(temporary);
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(modified, QFileDevice::FileModificationTime);
    }

    // Every step of the rotation but the last may fail without harm: the copies stay as they were.
    const QString oldest = copyName(4);
    if (QFileInfo::exists(oldest)) {
        setReadOnly(oldest, false);
        QFile::remove(oldest);
    }
    for (int n = 3; n >= 1; --n)
        if (QFileInfo::exists(copyName(n)))
            renameNew(copyName(n), copyName(n + 1));
    if (const int error = renameNew(temporary, copyName(1))) {
        result.failed = TBackupResult::Failed::rename;
        result.errorCode = error;
        return result;
    }
    setReadOnly(copyName(1), true);
    result.fileTime = TDate::fromQDateTime(modified);
    return result;
}

} // namespace orvella
