#include "platform/InstanceController.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace orvella;

namespace {

// Byte strings that a local client might send: random bytes, and the activation message cut
// short, lengthened, with a byte changed, inserted or dropped.
class StrayMessages
{
public:
    explicit StrayMessages(unsigned seed) : fRandom(seed) {}

    QByteArray next()
    {
        const QByteArray &message = TInstanceController::activateMessage;
        QByteArray bytes = message;
        switch (pick(6)) {
        case 0: bytes = randomBytes(pick(17)); break;
        case 1: bytes = message.left(pick(static_cast<int>(message.size()))); break;
        case 2: bytes = message + randomBytes(1 + pick(4)); break;
        case 3: bytes = randomBytes(1 + pick(4)) + message; break;
        case 4: bytes[pick(static_cast<int>(bytes.size()))] = static_cast<char>(pick(256)); break;
        default:
            if (pick(2) == 0)
                bytes.insert(pick(static_cast<int>(bytes.size()) + 1), static_cast<char>(pick(256)));
            else
                bytes.remove(pick(static_cast<int>(bytes.size())), 1);
        }
        return bytes;
    }

private:
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(fRandom); }
    QByteArray randomBytes(int count)
    {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes.append(static_cast<char>(pick(256)));
        return bytes;
    }

    std::mt19937 fRandom;
};

// Sends the bytes on a connection of their own and closes it, as a second copy does.
bool send(const QString &socketPath, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(2000))
        return false;
    if (!bytes.isEmpty()) {
        socket.write(bytes);
        if (!socket.waitForBytesWritten(2000))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

void processEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(InstanceMessage, OnlyTheExactActivationMessageBringsTheCopyForward)
{
    QTemporaryDir folder;
    TInstanceController first(folder.path());
    ASSERT_FALSE(first.instanceAlreadyRunning());
    ASSERT_TRUE(first.createFileMap());
    int activations = 0;
    QObject::connect(&first, &TInstanceController::activateRequested, [&activations] { ++activations; });
    const QString socketPath = QDir(folder.path()).filePath(QStringLiteral("OV4MutexMap"));

    // Batches stay well below the server's queue of pending connections; the real message comes
    // at the end of every batch, so that a stray that activates shows as one activation too many.
    constexpr int batches = 12;
    constexpr int batchSize = 15;
    StrayMessages strays(20240611);
    int expected = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int batch = 0; batch < batches && elapsed.elapsed() < 60000; ++batch) {
        for (int i = 0; i < batchSize; ++i) {
            const QByteArray bytes = strays.next();
            if (bytes == TInstanceController::activateMessage)
                ++expected; // a mutation that changed nothing
            ASSERT_TRUE(send(socketPath, bytes)) << bytes.toHex().constData();
        }
        ASSERT_TRUE(send(socketPath, TInstanceController::activateMessage));
        ++expected;
        QElapsedTimer wait;
        wait.start();
        while (activations < expected && wait.elapsed() < 3000)
            processEventsFor(10);
        processEventsFor(100); // room for a stray's late activation
        ASSERT_EQ(activations, expected) << "batch " << batch;
    }
    EXPECT_EQ(activations, expected);
    EXPECT_GE(expected, batches);
}
