#include "platform/Folders.h"
#include "platform/SafeFile.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orvella;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writePlain(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(data), data.size());
}

mode_t modeOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray bigContent()
{
    QByteArray data;
    for (int i = 0; data.size() < 150 * 1024; ++i)
        data += QByteArray::number(i) + '\n';
    return data;
}

/// A 150 KiB source that only its owner may write, and beside it the name of its copy.
struct SourceAndCopy
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("books.dat"));
    const QString copy = dir.filePath(QStringLiteral("books.copy"));
    const QByteArray content = bigContent();

    SourceAndCopy()
    {
        writePlain(source, content);
        ::chmod(QFile::encodeName(source).constData(), 0640);
    }
    /// A read-only older file where the copy goes.
    void writeOlderCopy() const
    {
        writePlain(copy, "an older copy");
        ::chmod(QFile::encodeName(copy).constData(), 0444);
    }
    QStringList bothNames() const { return {QStringLiteral("books.copy"), QStringLiteral("books.dat")}; }
};

} // namespace

TEST(SafeFile, AFailureAtAnyStepLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("books.dat"));
    const QByteArray old = "the old content\n";
    writePlain(path, old);
    ::chmod(QFile::encodeName(path).constData(), 0640);
    const QByteArray fresh = bigContent();

    int failAt = 1;
    for (;; ++failAt) {
        TWriteFaults faults(failAt);
        const TFileResult result = writeFileSafely(path, fresh, {.faults = &faults});
        if (faults.steps() < failAt) {
            ASSERT_TRUE(result.ok) << result.errorText.toStdString();
            break;
        }
        ASSERT_FALSE(result.ok) << "step " << failAt;
        EXPECT_FALSE(result.errorText.isEmpty());
        ASSERT_EQ(readAll(path), old) << "step " << failAt;
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("books.dat")}) << "step " << failAt;
        EXPECT_EQ(modeOf(path), 0640u);
    }
    // Opening, three blocks, sync and rename.
    EXPECT_EQ(failAt, 7);
    EXPECT_EQ(readAll(path), fresh);
    EXPECT_EQ(modeOf(path), 0640u) << "the replaced file keeps its permissions";
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("books.dat")});
}

TEST(SafeFile, NewFilesAreTheOwnersOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.ini"));
    const mode_t oldMask = ::umask(0);
    const TFileResult result = writeFileSafely(path, "x=1\n");
    ::umask(oldMask);
    ASSERT_TRUE(result.ok) << result.errorText.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("x=1\n"));
    EXPECT_EQ(modeOf(path), 0600u);

    // Empty content is a file of no bytes, not a failure.
    ASSERT_TRUE(writeFileSafely(path, QByteArray()).ok);
    EXPECT_TRUE(readAll(path).isEmpty());
}

TEST(SafeFile, RefusesReadOnlyTargetsAndMissingFolders)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.dat"));
    writePlain(path, "keep me");
    ::chmod(QFile::encodeName(path).constData(), 0444);
    const TFileResult locked = writeFileSafely(path, "replaced");
    EXPECT_FALSE(locked.ok);
    EXPECT_TRUE(locked.errorText.contains(QStringLiteral("locked.dat")));
    EXPECT_EQ(readAll(path), QByteArray("keep me"));

    const TFileResult missing = writeFileSafely(dir.filePath(QStringLiteral("no/such/folder/x.dat")), "x");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.errorText.isEmpty());
}

TEST(SafeFile, TheStepBeforeReplacingSeesTheOldTargetAndCanStopTheWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("books.dat"));
    writePlain(path, "old");

    QByteArray seen;
    TSafeWriteOptions refuse;
    refuse.beforeReplace = [&](const QString &) {
        seen = readAll(path);
        return TFileResult::failure(QStringLiteral("no recovery copy"));
    };
    const TFileResult refused = writeFileSafely(path, "new", refuse);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.errorText, QStringLiteral("no recovery copy"));
    EXPECT_EQ(seen, QByteArray("old"));
    EXPECT_EQ(readAll(path), QByteArray("old"));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("books.dat")});

    int calls = 0;
    TSafeWriteOptions allow;
    allow.beforeReplace = [&](const QString &) {
        ++calls;
        return TFileResult::success();
    };
    ASSERT_TRUE(writeFileSafely(path, "new", allow).ok);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(readAll(path), QByteArray("new"));
}

TEST(SafeFile, ACopyTakesTheSourcesPermissionsAndReplacesAReadOnlyCopy)
{
    const SourceAndCopy files;
    const QString &source = files.source;
    const QString &copy = files.copy;
    const QByteArray &content = files.content;
    files.writeOlderCopy();

    ASSERT_TRUE(copyFileSafely(source, copy).ok);
    EXPECT_EQ(readAll(copy), content);
    EXPECT_EQ(modeOf(copy), 0640u);
    EXPECT_EQ(entriesOf(files.dir.path()), files.bothNames());

    // Nothing but an ordinary file is copied: a pipe without a writer is not waited for.
    const QString fifo = files.dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int code = test::exitCodeInChild(
        [&] {
            const TFileResult piped = copyFileSafely(fifo, copy);
            return !piped.ok && piped.errorText == fifo + QStringLiteral(": This is not an ordinary file.") ? 0 : 1;
        },
        5000);
    EXPECT_EQ(code, 0) << "-1: still waiting after 5 s";
    EXPECT_EQ(readAll(copy), content);
}

TEST(SafeFile, ASecondNameReplacesTheOlderOneOnlyWhenItStands)
{
    const SourceAndCopy files;
    const QString &source = files.source;
    const QString &target = files.copy;
    const QByteArray &content = files.content;
    const auto inodeOf = [](const QString &path) {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_ino;
    };
    // Made by a link, the target is the source itself; where links are refused, a copy.
    for (const bool linksRefused : {false, true}) {
        SCOPED_TRACE(linksRefused ? "links refused" : "links made");
        QFile::remove(target); // not to write through a second name of the source
        files.writeOlderCopy();
        int failAt = 1;
        for (;; ++failAt) {
            TWriteFaults faults(failAt, linksRefused);
            const TFileResult result = linkFileSafely(source, target, {.faults = &faults});
            if (faults.steps() < failAt) {
                ASSERT_TRUE(result.ok) << result.errorText.toStdString();
                break;
            }
            ASSERT_FALSE(result.ok) << "step " << failAt;
            EXPECT_TRUE(result.errorText.startsWith(target)) << result.errorText.toStdString();
            EXPECT_EQ(readAll(target), QByteArray("an older copy")) << "step " << failAt;
            EXPECT_EQ(entriesOf(files.dir.path()), files.bothNames());
        }
        // The link and its rename; or the attempt, then opening, three blocks, sync and rename.
        EXPECT_EQ(failAt, linksRefused ? 8 : 3);
        EXPECT_EQ(readAll(target), content);
        EXPECT_EQ(modeOf(target), 0640u);
        EXPECT_EQ(inodeOf(target) == inodeOf(source), !linksRefused);
        EXPECT_EQ(entriesOf(files.dir.path()), files.bothNames());
    }
    // Only an ordinary file or a new name takes the second name; a missing source is an error.
    EXPECT_FALSE(linkFileSafely(source, files.dir.path()).ok);
    const TFileResult missing = linkFileSafely(files.dir.filePath(QStringLiteral("gone.dat")), target);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.errorText, target + QStringLiteral(": No such file or directory"));
    EXPECT_EQ(readAll(target), content);
}

/// Everything a source gives, read in pieces of `piece` bytes; empty after a failed read.
static QByteArray readThrough(TFileSource &source, qint64 piece)
{
    QByteArray all;
    QByteArray block(piece, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(block.data(), piece);
        if (n < 0)
            return {};
        if (n == 0)
            return all;
        all.append(block.constData(), n);
    }
}

TEST(SafeFile, AFileIsReadInPiecesUpToItsLimitAndNoFurther)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("books.dat"));
    const QByteArray content = bigContent();
    writePlain(path, content);

    TFileSource whole(path, content.size());
    ASSERT_EQ(whole.status(), TFileSource::Status::open);
    EXPECT_EQ(whole.size(), content.size());
    EXPECT_EQ(readThrough(whole, 4093), content);

    TFileSource tooLarge(path, content.size() - 1);
    EXPECT_EQ(tooLarge.status(), TFileSource::Status::tooLarge);
    QByteArray byte(1, Qt::Uninitialized);
    EXPECT_EQ(tooLarge.read(byte.data(), 1), -1);

    // A file that grows past the limit while it is read stops one byte beyond it.
    TFileSource grown(path, content.size());
    {
        QFile more(path);
        ASSERT_TRUE(more.open(QIODevice::Append));
        more.write("more");
    }
    EXPECT_TRUE(readThrough(grown, 1 << 16).isEmpty());
    EXPECT_EQ(grown.status(), TFileSource::Status::tooLarge);
    EXPECT_EQ(grown.consumed(), content.size() + 1);

    // A device says nothing of its size and is refused before anything is read.
    TFileSource device(QStringLiteral("/dev/zero"), 1 << 20);
    EXPECT_EQ(device.status(), TFileSource::Status::failed);
    EXPECT_EQ(device.errorText(), QStringLiteral("This is not an ordinary file."));
    EXPECT_EQ(TFileSource(dir.filePath(QStringLiteral("gone.dat")), 100).status(), TFileSource::Status::notFound);
}

TEST(Folders, PreferencesLiveInTheUsersConfigurationFolder)
{
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    const QString path = applicationDataPath();
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_EQ(path, dir.path() + QStringLiteral("/Tolvane/Orvella/Version 4"));
    EXPECT_FALSE(QFile::exists(path)) << "looking the folder up does not create it";
}

TEST(Folders, FileDialogsStartInTheDesktopsDocumentsFolderElseAtHome)
{
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral(".config"));
    ASSERT_TRUE(QDir().mkpath(config));
    {
        QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    }
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const QString withoutFolder = documentsFolder();
    QDir(home.path()).mkdir(QStringLiteral("Papers"));
    const QString withFolder = documentsFolder();
    qputenv("HOME", savedHome);
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
    EXPECT_EQ(withoutFolder, home.path());
    EXPECT_EQ(withFolder, home.filePath(QStringLiteral("Papers")));
}

TEST(Folders, SamePathComparesResolvedPathsWithCase)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Books.ovl"));
    writePlain(file, "x");
    ASSERT_TRUE(QFile::link(file, dir.filePath(QStringLiteral("link.ovl"))));

    EXPECT_TRUE(samePath(file, dir.path() + QStringLiteral("/./sub/../Books.ovl")));
    EXPECT_TRUE(samePath(file, dir.filePath(QStringLiteral("link.ovl"))));
    EXPECT_FALSE(samePath(file, dir.filePath(QStringLiteral("books.ovl"))));
    EXPECT_TRUE(samePath(QStringLiteral("/gone/a/../B.ovl"), QStringLiteral("/gone/B.ovl")));
    EXPECT_FALSE(samePath(QString(), file));
}
