#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace orvella {

/// The outcome of a file operation: success, or the system's text of what went wrong.
struct TFileResult
{
    bool ok = true;
    QString errorText;

    static TFileResult success() { return {}; }
    static TFileResult failure(const QString &text) { return {false, text}; }
    explicit operator bool() const { return ok; }
};

/// Counts the steps of a safe write (opening the temporary file, each block written, the sync,
/// the rename; or the link and the rename of a second name) and makes one of them fail as a full
/// or broken disk would. It can also play a file system that refuses links. For tests.
class TWriteFaults
{
public:
    /// Step `failAt` (counted from 1) fails; 0 lets every step pass and only counts them.
    explicit TWriteFaults(int failAt = 0, bool linksRefused = false) : fFailAt(failAt), fLinksRefused(linksRefused) {}
    bool nextStepFails() { return ++fSteps == fFailAt; }
    int steps() const { return fSteps; }
    bool linksRefused() const { return fLinksRefused; }

private:
    int fFailAt;
    bool fLinksRefused;
    int fSteps = 0;
};

struct TSafeWriteOptions
{
    /// Runs once the temporary file at the path it is given holds the whole content on disk and
    /// before it replaces the target; a failure aborts the write and leaves the target untouched.
    std::function<TFileResult(const QString &temporaryPath)> beforeReplace;
    TWriteFaults *faults = nullptr;
};

/// Writes `data` as the whole new content of the file at `path`: into a temporary file in the
/// same folder, flushed and synced, then renamed over the target, so the target is either its old
/// self or the complete new content, never a part. The new file keeps the permissions of the
/// file it replaces; a file that did not exist is created readable and writable by its owner
/// only. A target without write permission is refused. The folder must exist.
TFileResult writeFileSafely(const QString &path, const QByteArray &data, const TSafeWriteOptions &options = {});

/// Writes the bytes of one block into the temporary file of a safe write.
using TBlockWriter = std::function<TFileResult(const char *data, qint64 size)>;

/// The same, with the content made by `fill`, which hands every block to the writer it is given,
/// in order, and returns the first failure. When `fill` fails or raises, the target stays as it
/// was, the temporary file is removed, and the failure or exception passes on.
TFileResult writeFileSafely(const QString &path, const std::function<TFileResult(const TBlockWriter &)> &fill,
                            const TSafeWriteOptions &options = {});

/// Makes `target` a copy of the file at `source` the same way: the copy is written under a
/// temporary name and renamed over `target` once it is whole, so an older `target` stays until
/// then. The copy takes the permissions of `source`, and replaces a `target` whatever its own
/// permissions. Only an ordinary file is copied (a pipe or device is never read), and only onto
/// an ordinary file or a new name.
TFileResult copyFileSafely(const QString &source, const QString &target, const TSafeWriteOptions &options = {});

/// Gives the file at `source` the second name `target` in the same way: a hard link under a
/// temporary name beside `target`, renamed over it, so an older `target` stays until then and
/// whatever permissions it had. Both names then stand for one file until either is replaced.
/// Where the file system refuses links, `target` becomes a copy as `copyFileSafely` makes it.
TFileResult linkFileSafely(const QString &source, const QString &target, const TSafeWriteOptions &options = {});

/// Sets or clears the platform's read-only mark: no write permission for anyone. False when the
/// system refuses.
bool setReadOnly(const QString &path, bool readOnly);

/// An ordinary file opened to be read from its start to its end in pieces, or why not. What the
/// name stands for is asked of the opened file itself, so a pipe, device or folder is refused
/// without waiting for a writer. A name that leads to nothing is `notFound`; a file above
/// `maxSize` bytes is `tooLarge`; every other failure (a folder that cannot be entered, a loop of
/// links) is `failed` with the system's reason. At most `maxSize` + 1 bytes are ever read, so a
/// file that grows while it is read is found too large as soon as it passes the limit.
class TFileSource
{
public:
    enum class Status { open, notFound, tooLarge, failed };

    TFileSource(const QString &path, qint64 maxSize);
    ~TFileSource();
    TFileSource(const TFileSource &) = delete;
    TFileSource &operator=(const TFileSource &) = delete;

    Status status() const { return fStatus; }
    /// The system's reason when `failed`, or after a failed read.
    const QString &errorText() const { return fErrorText; }
    /// The size the file had when it was opened.
    qint64 size() const { return fSize; }
    /// Bytes read so far.
    qint64 consumed() const { return fConsumed; }

    /// Reads up to `size` bytes into `data`, fewer only at the end of the file or at the limit.
    /// Returns the count read, 0 at the end, -1 when the system fails (`errorText` says why) or
    /// when the file has passed the limit (`status` becomes `tooLarge`).
    qint64 read(char *data, qint64 size);

private:
    int fFd = -1;
    Status fStatus = Status::failed;
    QString fErrorText;
    qint64 fSize = 0;
    qint64 fLimit = 0;
    qint64 fConsumed = 0;
};


} // namespace orvella
