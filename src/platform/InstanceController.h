#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace orvella {

/// Makes sure that one copy of the program runs per user. The first copy holds a lock file and
/// listens on a local socket beside it, in the user's runtime folder, which only the same user
/// can reach; a second copy finds the lock taken and asks the first one, through the socket, to
/// come forward. The socket takes the one fixed activation message and nothing else.
class TInstanceController : public QObject
{
    Q_OBJECT

public:
    /// The message a second copy sends.
    static const QByteArray activateMessage;

    /// `folder` holds the lock file and the socket; it must exist and belong to the user.
    explicit TInstanceController(const QString &folder, QObject *parent = nullptr);
    /// Releases the lock and stops listening.
    ~TInstanceController() override;

    /// The user's runtime folder, which only the user can enter.
    static QString defaultFolder();

    /// Takes the lock and answers whether another copy holds it already. A lock left behind by
    /// a copy that no longer runs is taken over.
    bool instanceAlreadyRunning();
    /// Opens the socket through which a second copy reaches this one (first copy only). False
    /// when it cannot be opened; the program then runs without being reachable.
    bool createFileMap();
    /// Asks the running copy to come forward. False when it cannot be reached.
    bool restoreRunningInstance();

signals:
    /// A second copy asked this one to come forward.
    void activateRequested();

private:
    void newConnection();
    void readFrom(QLocalSocket *socket);
    static void dropConnection(QLocalSocket *socket);

    QString fLockPath;
    QString fSocketPath;
    std::unique_ptr<QLockFile> fMutex;
    QLocalServer *fServer = nullptr;
};

} // namespace orvella
