#include "HttpsGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUrlQuery>

#ifndef ORVELLA_RATE_SERVICE_URL
#define ORVELLA_RATE_SERVICE_URL ""
#endif
#ifndef ORVELLA_REFERENCE_RATES_URL
#define ORVELLA_REFERENCE_RATES_URL ""
#endif

namespace orvella::platform {

HttpsGetResult httpsGet(const QUrl &url, const HttpsGetOptions &options)
{
    HttpsGetResult result;
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        result.error = QStringLiteral("Not a secure web address: %1").arg(url.toDisplayString());
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!options.extraCaCertificates.isEmpty())
        ssl.addCaCertificates(options.extraCaCertificates);
    request.setSslConfiguration(ssl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(0); // our own timer decides

    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // The announced length is checked first, the bytes that came as they come.
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (!tooLarge && (received > options.maxBodyBytes || total > options.maxBodyBytes)) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(options.timeoutMs);
    // The window keeps painting while it waits but takes no input, so nobody can start a second
    // request before this one has ended.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    if (timedOut) {
        result.error = QStringLiteral("The server did not answer within %1 seconds.").arg(options.timeoutMs / 1000.0);
    } else if (tooLarge) {
        result.error = QStringLiteral("The server's answer is longer than %1 bytes.").arg(options.maxBodyBytes);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else {
        result.ok = true;
        result.body = reply->readAll();
    }
    delete reply;
    return result;
}

QString rateServiceAddress()
{
    return QStringLiteral(ORVELLA_RATE_SERVICE_URL);
}

QString referenceRatesAddress()
{
    return QStringLiteral(ORVELLA_REFERENCE_RATES_URL);
}

QUrl rateRequestUrl(const QString &serviceAddress, const QString &ccyFrom, const QString &ccyTo)
{
    QUrl url(serviceAddress);
    url.setPath(QStringLiteral("/crncy.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("f"), ccyFrom);
    query.addQueryItem(QStringLiteral("t"), ccyTo);
    url.setQuery(query);
    return url;
}

} // namespace orvella::platform
