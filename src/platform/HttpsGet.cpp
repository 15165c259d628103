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
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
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

HttpsGetResult requestExchangeRate(const QString &ccyFrom, const QString &ccyTo)
{
    const QString address = rateServiceAddress();
    if (address.isEmpty()) {
        HttpsGetResult result;
        result.error = QStringLiteral("No exchange rate service was set for this build.");
        return result;
    }
    return httpsGet(rateRequestUrl(address, ccyFrom, ccyTo));
}

} // namespace orvella::platform
