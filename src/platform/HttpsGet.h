#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

namespace orvella::platform {

struct HttpsGetResult
{
    bool ok = false;
    QByteArray body;  // the answer's body when ok
    QString error;    // the failure's own message otherwise
};

struct HttpsGetOptions
{
    /// The request is aborted when no complete answer has arrived by then.
    int timeoutMs = 10000;
    /// The request fails as soon as the answer's body turns out to be longer.
    qint64 maxBodyBytes = 1024 * 1024;
    /// Certificates trusted besides the system's authorities.
    QList<QSslCertificate> extraCaCertificates;
};

/// A GET over HTTPS, run to its end on the calling thread with an event loop of its own. The
/// server's certificate is verified; a failed verification, an HTTP error status, a time-out, a
/// body over the size limit or a URL that is not https fails the request. User input waits until the request has ended.
HttpsGetResult httpsGet(const QUrl &url, const HttpsGetOptions &options = {});

/// The address of the exchange-rate service set when the program was built (scheme, host and an
/// optional port), or empty.
QString rateServiceAddress();

/// The address of the document of euro reference rates set when the program was built, or empty.
/// It is asked for only when no rate service is set.
QString referenceRatesAddress();

/// The rate query to a service address: the path "/crncy.php" with "f" and "t" the two codes.
QUrl rateRequestUrl(const QString &serviceAddress, const QString &ccyFrom, const QString &ccyTo);

} // namespace orvella::platform
