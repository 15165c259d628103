#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace orvella {

namespace {

constexpr qint64 blockSize = 64 * 1024;

QString systemText(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

QString describe(const QString &path, const QString &reason)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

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

} // namespace

TFileResult writeFileSafely(const QString &path, const QByteArray &data, const TSafeWriteOptions &options)
{
    const QFileInfo target(path);
    // The owner's write bit is the file's read-only mark, also for users whom the system would
    // let write regardless.
    if (target.exists() && !target.isDir() && !(target.permissions() & QFileDevice::WriteOwner))
        return TFileResult::failure(describe(path, systemText(EACCES)));

    QSaveFile file(path);
    if (injectedFailure(options))
        return TFileResult::failure(describe(path, systemText(EIO)));
    if (!file.open(QIODevice::WriteOnly))
        return TFileResult::failure(describe(path, file.errorString()));
    if (!target.exists() && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return TFileResult::failure(describe(path, file.errorString()));
    }

    auto fail = [&](const QString &reason) {
        file.cancelWriting();
        return TFileResult::failure(describe(path, reason));
    };

    for (qint64 offset = 0; offset < data.size(); offset += blockSize) {
        const qint64 length = std::min(blockSize, data.size() - offset);
        if (injectedFailure(options))
            return fail(systemText(ENOSPC));
        if (file.write(data.constData() + offset, length) != length)
            return fail(file.errorString());
    }
    if (injectedFailure(options))
        return fail(systemText(ENOSPC));
    if (!file.flush())
        return fail(file.errorString());
    if (injectedFailure(options))
        return fail(systemText(EIO));
    if (::fsync(file.handle()) != 0)
        return fail(systemText(errno));

    if (options.beforeReplace) {
        const TFileResult prepared = options.beforeReplace();
        if (!prepared) {
            file.cancelWriting();
            return prepared;
        }
    }

    if (injectedFailure(options))
        return fail(systemText(EIO));
    if (!file.commit())
        return TFileResult::failure(describe(path, file.errorString()));
    syncFolder(target.absolutePath());
    return TFileResult::success();
}

} // namespace orvella
