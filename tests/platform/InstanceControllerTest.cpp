#include "platform/InstanceController.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace orvella;

namespace {

// Counts the activation requests of a copy; `wait` runs the event loop until one more arrives.
class ActivationCount
{
public:
    explicit ActivationCount(TInstanceController &guard)
    {
        QObject::connect(&guard, &TInstanceController::activateRequested, &fContext, [this] {
            ++fCount;
            fLoop.quit();
        });
    }
    int count() const { return fCount; }
    bool wait(int ms)
    {
        const int before = fCount;
        QTimer::singleShot(ms, &fLoop, &QEventLoop::quit);
        fLoop.exec();
        return fCount > before;
    }

private:
    QObject fContext;
    QEventLoop fLoop;
    int fCount = 0;
};

class InstanceControllerTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return QDir(fFolder.path()).filePath(QLatin1String(name)); }

    // Sends raw bytes to the running copy's socket, as any local client could.
    void sendRaw(const QByteArray &bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(path("OV4MutexMap"));
        ASSERT_TRUE(socket.waitForConnected(2000));
        if (!bytes.isEmpty()) {
            socket.write(bytes);
            ASSERT_TRUE(socket.waitForBytesWritten(2000));
        }
        socket.disconnectFromServer();
    }

    QTemporaryDir fFolder;
};

TEST_F(InstanceControllerTest, SecondCopySeesTheFirstAndBringsItForward)
{
    TInstanceController first(fFolder.path());
    ASSERT_FALSE(first.instanceAlreadyRunning());
    ASSERT_TRUE(first.createFileMap());
    ActivationCount activations(first);

    TInstanceController second(fFolder.path());
    EXPECT_TRUE(second.instanceAlreadyRunning());
    EXPECT_TRUE(second.restoreRunningInstance());
    EXPECT_TRUE(activations.wait(2000));
    EXPECT_EQ(activations.count(), 1);
}

TEST_F(InstanceControllerTest, AnythingButTheActivateMessageIsIgnored)
{
    TInstanceController first(fFolder.path());
    ASSERT_FALSE(first.instanceAlreadyRunning());
    ASSERT_TRUE(first.createFileMap());
    ActivationCount activations(first);

    const QByteArray strays[] = {"hello", "activat", "ACTIVATE", "activate\n", "activateactivate", "",
                                 QByteArray(70000, 'a')};
    for (const QByteArray &stray : strays) {
        sendRaw(stray);
        EXPECT_FALSE(activations.wait(150)) << stray.left(20).constData();
    }
    EXPECT_EQ(activations.count(), 0);

    // The copy still answers the real message afterwards.
    sendRaw(TInstanceController::activateMessage);
    EXPECT_TRUE(activations.wait(2000));
}

TEST_F(InstanceControllerTest, OnlyTheUserCanReachTheSocket)
{
    TInstanceController first(fFolder.path());
    ASSERT_FALSE(first.instanceAlreadyRunning());
    ASSERT_TRUE(first.createFileMap());
    const QFileInfo socket(path("OV4MutexMap"));
    ASSERT_TRUE(socket.exists());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(socket.permissions() & others, QFile::Permissions());
}

TEST_F(InstanceControllerTest, TheLockLastsAsLongAsTheCopyRuns)
{
    {
        TInstanceController first(fFolder.path());
        ASSERT_FALSE(first.instanceAlreadyRunning());
        // A copy that has run for an hour still holds its lock.
        QFile lock(path("OV4Mutex"));
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        lock.close();
        EXPECT_TRUE(TInstanceController(fFolder.path()).instanceAlreadyRunning());
    }
    // Ending the first copy frees the lock for the next start.
    TInstanceController next(fFolder.path());
    EXPECT_FALSE(next.instanceAlreadyRunning());
}

TEST_F(InstanceControllerTest, ACopyThatEndedWithoutCleaningUpDoesNotBlockTheNext)
{
    // A copy that ended at once, as the fatal path ends it, leaves its lock and socket files.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(path("OV4Mutex"));
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(path("OV4Mutex")));
    QFile leftSocket(path("OV4MutexMap"));
    ASSERT_TRUE(leftSocket.open(QIODevice::WriteOnly));
    leftSocket.close();

    TInstanceController next(fFolder.path());
    EXPECT_FALSE(next.instanceAlreadyRunning());
    EXPECT_TRUE(next.createFileMap());
    ActivationCount activations(next);
    EXPECT_TRUE(TInstanceController(fFolder.path()).restoreRunningInstance());
    EXPECT_TRUE(activations.wait(2000));
}

TEST_F(InstanceControllerTest, NoRunningCopyToReach)
{
    EXPECT_FALSE(TInstanceController(fFolder.path()).restoreRunningInstance());
}

} // namespace
