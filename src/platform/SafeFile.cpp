#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orvella {

namespace {

constexpr qint64 blockSize = 64 * 1024;
/// How much of a file being written may wait in memory before it is started on its way to disk.
constexpr qint64 writeBehind = 8 * 1024 * 1024;

QString systemText(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

QString describe(const QString &path, const QString &reason)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

const QString notOrdinaryFile = QStringLiteral("This is not an ordinary file.");

bool injectedFailure(const TSafeWriteOptions &options)
{
    return options.faults != nullptr && options.faults->nextStepFails();
}

/// Makes the rename itself durable; the file is already complete, so a folder that cannot be
/// synced costs nothing but that guarantee.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/// A descriptor closed when it goes.
class TDescriptor
{
public:
    explicit TDescriptor(int fd = -1) : fFd(fd) {}
    ~TDescriptor()
    {
        if (fFd >= 0)
            ::close(fFd);
    }
    TDescriptor(const TDescriptor &) = delete;
    TDescriptor &operator=(const TDescriptor &) = delete;
    int get() const { return fFd; }

private:
    int fFd;
};

/// Opens an existing ordinary file for reading. The open does not wait for a pipe's writer, and
/// the kind is asked of the opened descriptor, so nothing can swap the name in between.
/// Returns the descriptor, or -1 with `error` set (0 for "not an ordinary file").
int openOrdinaryFile(const QString &path, struct stat &info, int &error)
{
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        error = errno;
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = 0;
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

/// Reads up to `size` bytes, fewer only at the end of the file; -1 with errno on failure.
qint64 readFully(int fd, char *data, qint64 size)
{
    qint64 total = 0;
    while (total < size) {
        const ssize_t n = ::read(fd, data + total, static_cast<size_t>(size - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

/// Writes all of `data` to `fd`; the system's reason when a call fails or writes nothing.
std::optional<QString> writeFully(int fd, const char *data, qint64 size)
{
    qint64 total = 0;
    while (total < size) {
        const ssize_t n = ::write(fd, data + total, static_cast<size_t>(size - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemText(errno);
        if (n == 0)
            return systemText(ENOSPC);
        total += n;
    }
    return std::nullopt;
}

/// Only an ordinary file or a name that does not exist yet may be replaced.
TFileResult checkTarget(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        const int error = errno;
        // A missing folder is left to the open below, which names it.
        if (error == ENOENT)
            return TFileResult::success();
        return TFileResult::failure(describe(path, systemText(error)));
    }
    if (!S_ISREG(info.st_mode))
        return TFileResult::failure(describe(path, notOrdinaryFile));
    return TFileResult::success();
}

/// The file a name stands for once its symbolic links are followed, so that a link keeps naming
/// the file it named; the name itself where the links run in a loop (the open then says so).
QString finalTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

/// A name beside `path` that nothing has yet, made of `path` and `tag`; `make` creates the entry
/// and returns false with errno set when it could not, EEXIST meaning the name was taken.
std::optional<QString> freshNameBeside(const QString &path, const char *tag, const std::function<bool(const QByteArray &)> &make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = path + QStringLiteral(".%1%2").arg(QLatin1String(tag)).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (make(QFile::encodeName(name)))
            return name;
        if (errno != EEXIST)
            return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

/// A temporary file beside its target, removed when it goes unless it took the target's place.
class TTemporaryFile
{
public:
    ~TTemporaryFile()
    {
        if (fFd >= 0)
            ::close(fFd);
        if (!fPath.isEmpty())
            ::unlink(QFile::encodeName(fPath).constData());
    }

    /// Creates the file with `mode`, whatever the process's mask; the system's reason if not.
    std::optional<QString> create(const QString &target, mode_t mode)
    {
        const std::optional<QString> name = freshNameBeside(target, "new", [&](const QByteArray &encoded) {
            do
                fFd = ::open(encoded.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
            while (fFd < 0 && errno == EINTR);
            return fFd >= 0;
        });
        if (!name)
            return systemText(errno);
        fPath = *name;
        if (::fchmod(fFd, mode) != 0)
            return systemText(errno);
        return std::nullopt;
    }
    int handle() const { return fFd; }
    const QString &path() const { return fPath; }
    /// Renames the complete file over `target`; from then on it is no longer removed.
    std::optional<QString> replace(const QString &target)
    {
        if (::close(fFd) != 0) {
            fFd = -1;
            return systemText(errno);
        }
        fFd = -1;
        if (::rename(QFile::encodeName(fPath).constData(), QFile::encodeName(target).constData()) != 0)
            return systemText(errno);
        fPath.clear();
        return std::nullopt;
    }

private:
    int fFd = -1;
    QString fPath;
};

/// The permission bits of an ordinary file, if it is one.
std::optional<mode_t> permissionsOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return info.st_mode & 0777;
}

/// Writes blocks into a temporary file beside `path` and renames it over `path` once it is
/// whole and synced. `fill` hands every block to the writer it is given, in order. Without
/// `permissions` the new file takes those of the file it replaces, or the owner's only.
TFileResult writeThroughTemporary(const QString &path, std::optional<mode_t> permissions, const TSafeWriteOptions &options,
                                  const std::function<TFileResult(const TBlockWriter &)> &fill)
{
    if (const TFileResult target = checkTarget(path); !target)
        return target;
    const QString finalPath = finalTarget(path);
    if (!permissions)
        permissions = permissionsOf(finalPath).value_or(S_IRUSR | S_IWUSR);

    TTemporaryFile file;
    if (injectedFailure(options))
        return TFileResult::failure(describe(path, systemText(EIO)));
    if (const std::optional<QString> reason = file.create(finalPath, *permissions))
        return TFileResult::failure(describe(path, *reason));

    auto fail = [&](const QString &reason) { return TFileResult::failure(describe(path, reason)); };

    // The blocks go straight to the descriptor, so a full disk is reported with the reason the
    // failing call gave.
    qint64 written = 0;
    qint64 handedToDisk = 0;
    const TBlockWriter writer = [&](const char *data, qint64 size) {
        for (qint64 offset = 0; offset < size; offset += blockSize) {
            const qint64 length = std::min(blockSize, size - offset);
            if (injectedFailure(options))
                return TFileResult::failure(systemText(ENOSPC));
            if (const std::optional<QString> reason = writeFully(file.handle(), data + offset, length))
                return TFileResult::failure(*reason);
            written += length;
        }
#ifdef SYNC_FILE_RANGE_WRITE
        // A large file goes to the disk while the rest is still being made, so that the sync at
        // the end waits for its last part only. The sync alone vouches for the file.
        if (written - handedToDisk >= writeBehind) {
            ::sync_file_range(file.handle(), handedToDisk, written - handedToDisk, SYNC_FILE_RANGE_WRITE);
            handedToDisk = written;
        }
#endif
        return TFileResult::success();
    };
    if (const TFileResult filled = fill(writer); !filled)
        return fail(filled.errorText);

    if (injectedFailure(options))
        return fail(systemText(EIO));
    if (::fsync(file.handle()) != 0)
        return fail(systemText(errno));

    if (options.beforeReplace) {
        if (const TFileResult prepared = options.beforeReplace(file.path()); !prepared)
            return prepared;
    }

    if (injectedFailure(options))
        return fail(systemText(EIO));
    if (const std::optional<QString> reason = file.replace(finalPath))
        return fail(*reason);
    syncFolder(QFileInfo(finalPath).absolutePath());
    return TFileResult::success();
}

/// The errors of a file system that keeps one name a file: another way is needed, not a retry.
bool linksRefused(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == EXDEV || error == EMLINK || error == ENOSYS;
}

} // namespace

TFileResult writeFileSafely(const QString &path, const QByteArray &data, const TSafeWriteOptions &options)
{
    return writeFileSafely(path, [&data](const TBlockWriter &write) { return write(data.constData(), data.size()); }, options);
}

TFileResult writeFileSafely(const QString &path, const std::function<TFileResult(const TBlockWriter &)> &fill,
                            const TSafeWriteOptions &options)
{
    const QFileInfo target(path);
    // The owner's write bit is the file's read-only mark, also for users whom the system would
    // let write regardless.
    if (target.exists() && target.isFile() && !(target.permissions() & QFileDevice::WriteOwner))
        return TFileResult::failure(describe(path, systemText(EACCES)));
    // The new file keeps the permissions of the one it replaces; a new one is the owner's only.
    return writeThroughTemporary(path, std::nullopt, options, fill);
}

TFileResult linkFileSafely(const QString &source, const QString &target, const TSafeWriteOptions &options)
{
    if (const TFileResult checked = checkTarget(target); !checked)
        return checked;
    const QByteArray encodedSource = QFile::encodeName(source);
    int linkError = 0;
    const std::optional<QString> linked = freshNameBeside(target, "link", [&](const QByteArray &encoded) {
        if (injectedFailure(options)) {
            errno = EIO;
        } else if (options.faults != nullptr && options.faults->linksRefused()) {
            errno = EPERM;
        } else if (::linkat(AT_FDCWD, encodedSource.constData(), AT_FDCWD, encoded.constData(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        linkError = errno;
        return false;
    });
    if (!linked) {
        if (linksRefused(linkError))
            return copyFileSafely(source, target, options);
        return TFileResult::failure(describe(target, systemText(linkError != 0 ? linkError : errno)));
    }
    const QByteArray encodedLink = QFile::encodeName(*linked);
    const int renamed = injectedFailure(options) ? (errno = EIO, -1)
                                                 : ::rename(encodedLink.constData(), QFile::encodeName(target).constData());
    if (renamed != 0) {
        const int error = errno;
        ::unlink(encodedLink.constData());
        return TFileResult::failure(describe(target, systemText(error)));
    }
    syncFolder(QFileInfo(target).absolutePath());
    return TFileResult::success();
}

TFileResult copyFileSafely(const QString &source, const QString &target, const TSafeWriteOptions &options)
{
    struct stat info {};
    int error = 0;
    const TDescriptor in(openOrdinaryFile(source, info, error));
    if (in.get() < 0)
        return TFileResult::failure(describe(source, error != 0 ? systemText(error) : notOrdinaryFile));
    return writeThroughTemporary(target, static_cast<mode_t>(info.st_mode & 0777), options, [&](const TBlockWriter &write) {
        QByteArray block(blockSize, Qt::Uninitialized);
        for (;;) {
            const qint64 n = readFully(in.get(), block.data(), block.size());
            if (n < 0)
                return TFileResult::failure(systemText(errno));
            if (n == 0)
                return TFileResult::success();
            if (const TFileResult written = write(block.constData(), n); !written)
                return written;
        }
    });
}

bool setReadOnly(const QString &path, bool readOnly)
{
    QFile::Permissions permissions = QFile::permissions(path);
    constexpr QFile::Permissions writeBits = QFileDevice::WriteOwner | QFileDevice::WriteUser;
    permissions = readOnly ? permissions & ~(writeBits | QFileDevice::WriteGroup | QFileDevice::WriteOther)
                           : permissions | writeBits;
    return QFile::setPermissions(path, permissions);
}

TFileSource::TFileSource(const QString &path, qint64 maxSize) : fLimit(maxSize + 1)
{
    struct stat info {};
    int error = 0;
    fFd = openOrdinaryFile(path, info, error);
    if (fFd < 0) {
        if (error == ENOENT || error == ENOTDIR) {
            fStatus = Status::notFound;
        } else {
            fStatus = Status::failed;
            fErrorText = error != 0 ? systemText(error) : notOrdinaryFile;
        }
        return;
    }
    fSize = info.st_size;
    fStatus = fSize > maxSize ? Status::tooLarge : Status::open;
}

TFileSource::~TFileSource()
{
    if (fFd >= 0)
        ::close(fFd);
}

qint64 TFileSource::read(char *data, qint64 size)
{
    if (fStatus != Status::open)
        return -1;
    // One byte more than allowed is all it takes to know the file is too large.
    const qint64 wanted = std::min(size, fLimit - fConsumed);
    const qint64 n = readFully(fFd, data, wanted);
    if (n < 0) {
        fErrorText = systemText(errno);
        return -1;
    }
    fConsumed += n;
    if (fConsumed >= fLimit) {
        fStatus = Status::tooLarge;
        return -1;
    }
    return n;
}

} // namespace orvella
