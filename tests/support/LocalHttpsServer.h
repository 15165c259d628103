#pragma once

// A local HTTPS server for the tests of what the program fetches over the net. Only tests that
// link the platform layer (Qt Network) include it.

#include "platform/HttpsGet.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace orvella::test {

/// A key and a self-signed certificate for 127.0.0.1, made with the openssl command.
struct TestIdentity
{
    QSslCertificate certificate;
    QSslKey key;

    static const TestIdentity *get()
    {
        static std::unique_ptr<TestIdentity> identity = make();
        return identity.get();
    }

private:
    static std::unique_ptr<TestIdentity> make()
    {
        QTemporaryDir dir;
        const QString keyFile = dir.filePath(QStringLiteral("key.pem"));
        const QString certFile = dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), keyFile,
                       QStringLiteral("-out"), certFile});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return nullptr;
        QFile k(keyFile), c(certFile);
        if (!k.open(QIODevice::ReadOnly) || !c.open(QIODevice::ReadOnly))
            return nullptr;
        auto identity = std::make_unique<TestIdentity>();
        identity->key = QSslKey(k.readAll(), QSsl::Rsa);
        identity->certificate = QSslCertificate(c.readAll());
        if (identity->key.isNull() || identity->certificate.isNull())
            return nullptr;
        return identity;
    }
};

/// A one-thread HTTPS server on the loopback address. It answers every request with a fixed
/// status and body, or not at all. It serves while the thread waits in an event loop, as a
/// request does.
class TestServer : public QTcpServer
{
public:
    explicit TestServer(const TestIdentity &identity) : fIdentity(identity) { listen(QHostAddress::LocalHost, 0); }

    QByteArray status = "200 OK";
    QByteArray body;
    bool silent = false;
    QByteArray lastRequestLine;
    int requests = 0;

    QString address() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(fIdentity.certificate);
        socket->setPrivateKey(fIdentity.key);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n") || silent)
                return;
            lastRequestLine = request->left(request->indexOf("\r\n"));
            ++requests;
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    const TestIdentity &fIdentity;
};

/// A test with a local server whose certificate the requests it makes trust; skipped where
/// there is no TLS.
class LocalHttpsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "no TLS backend";
        identity = TestIdentity::get();
        if (!identity)
            GTEST_SKIP() << "the openssl command could not make a test certificate";
        server = std::make_unique<TestServer>(*identity);
        ASSERT_TRUE(server->isListening());
    }

    // Generous: a loaded machine running sanitized builds can take seconds over one handshake.
    platform::HttpsGetOptions trusting(int timeoutMs = 30000) const
    {
        platform::HttpsGetOptions options;
        options.timeoutMs = timeoutMs;
        options.extraCaCertificates = {identity->certificate};
        return options;
    }

    const TestIdentity *identity = nullptr;
    std::unique_ptr<TestServer> server;
};

} // namespace orvella::test
