#include "InstanceController.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

namespace orvella {
namespace {

// A connection that has not sent the whole message by then is dropped, so that a stray client
// cannot hold one open.
constexpr int kReadTimeoutMs = 2000;
constexpr int kSendTimeoutMs = 2000;

} // namespace

const QByteArray TInstanceController::activateMessage = QByteArrayLiteral("activate");

TInstanceController::TInstanceController(const QString &folder, QObject *parent)
    : QObject(parent)
    , fLockPath(QDir(folder).filePath(QStringLiteral("OV4Mutex")))
    , fSocketPath(QDir(folder).filePath(QStringLiteral("OV4MutexMap")))
{
}

TInstanceController::~TInstanceController()
{
    if (fServer) {
        fServer->close();
        delete fServer;
    }
    // Unlocking removes the lock file.
    fMutex.reset();
}

QString TInstanceController::defaultFolder()
{
    // Qt creates the folder owner-only when it is missing and refuses one that others can enter.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

bool TInstanceController::instanceAlreadyRunning()
{
    if (fMutex && fMutex->isLocked())
        return false;
    fMutex = std::make_unique<QLockFile>(fLockPath);
    // The lock is held for the whole run: it must never turn stale by its age, only when the
    // copy that wrote it has gone.
    fMutex->setStaleLockTime(0);
    if (fMutex->tryLock(0))
        return false;
    // Another copy runs when the lock is held by a live process; any other failure (a folder
    // that cannot be written) is not taken for one.
    const bool running = fMutex->error() == QLockFile::LockFailedError;
    fMutex.reset();
    return running;
}

bool TInstanceController::createFileMap()
{
    if (fServer)
        return fServer->isListening();
    fServer = new QLocalServer(this);
    fServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(fServer, &QLocalServer::newConnection, this, &TInstanceController::newConnection);
    // A socket file left by a copy that ended without cleaning up: this copy holds the lock,
    // so nobody listens on it.
    QLocalServer::removeServer(fSocketPath);
    return fServer->listen(fSocketPath);
}

bool TInstanceController::restoreRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(fSocketPath);
    if (!socket.waitForConnected(kSendTimeoutMs))
        return false;
    socket.write(activateMessage);
    const bool sent = socket.waitForBytesWritten(kSendTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kSendTimeoutMs);
    return sent;
}

void TInstanceController::newConnection()
{
    while (QLocalSocket *socket = fServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // The message counts only when the sender closed right after it: anything sent
            // after it makes it void.
            if (socket->property("received").toByteArray() == activateMessage && socket->bytesAvailable() == 0)
                emit activateRequested();
            socket->deleteLater();
        });
        QTimer::singleShot(kReadTimeoutMs, socket, [socket] { dropConnection(socket); });
        readFrom(socket);
    }
}

void TInstanceController::readFrom(QLocalSocket *socket)
{
    // Never more than the message and one byte beyond it; the bytes so far stay on the socket.
    QByteArray received = socket->property("received").toByteArray();
    received += socket->read(activateMessage.size() + 1 - received.size());
    if (!activateMessage.startsWith(received)) {
        dropConnection(socket);
        return;
    }
    socket->setProperty("received", received);
}

void TInstanceController::dropConnection(QLocalSocket *socket)
{
    socket->setProperty("received", QByteArray());
    socket->abort();
}

} // namespace orvella
