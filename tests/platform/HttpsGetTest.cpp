#include "platform/HttpsGet.h"

#include "support/LocalHttpsServer.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace orvella::platform;

namespace {

using HttpsGetTest = orvella::test::LocalHttpsTest;

} // namespace

TEST(RateRequestUrl, CarriesTheCodesAsQuery)
{
    const QUrl url = rateRequestUrl(QStringLiteral("https://rates.invalid:8443"), QStringLiteral("EUR"), QStringLiteral("USD"));
    EXPECT_EQ(url.toString(), QStringLiteral("https://rates.invalid:8443/crncy.php?f=EUR&t=USD"));
}

TEST_F(HttpsGetTest, TrustedServerAnswers)
{
    server->body = "1.2345\r\n";
    const HttpsGetResult result =
        httpsGet(rateRequestUrl(server->address(), QStringLiteral("EUR"), QStringLiteral("USD")), trusting());
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.body, QByteArray("1.2345\r\n"));
    EXPECT_EQ(server->lastRequestLine, QByteArray("GET /crncy.php?f=EUR&t=USD HTTP/1.1"));
}

TEST_F(HttpsGetTest, FailuresAreReportedWithTheirMessage)
{
    // An untrusted certificate, an HTTP error and a plain-text address all fail.
    server->body = "1.5";
    HttpsGetOptions untrusted;
    untrusted.timeoutMs = 30000;
    const HttpsGetResult refused = httpsGet(QUrl(server->address() + QStringLiteral("/crncy.php")), untrusted);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_TRUE(refused.body.isEmpty());

    server->status = "404 Not Found";
    const HttpsGetResult missing = httpsGet(QUrl(server->address() + QStringLiteral("/crncy.php")), trusting());
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());

    const HttpsGetResult plain = httpsGet(QUrl(QStringLiteral("http://127.0.0.1:%1/crncy.php").arg(server->serverPort())));
    EXPECT_FALSE(plain.ok);
}

TEST_F(HttpsGetTest, SilentServerTimesOut)
{
    server->silent = true;
    QElapsedTimer clock;
    clock.start();
    const HttpsGetResult result = httpsGet(QUrl(server->address() + QStringLiteral("/crncy.php")), trusting(300));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(HttpsGetTest, AnAnswerOverTheLimitFails)
{
    server->body = QByteArray(3000, 'x');
    HttpsGetOptions options = trusting();
    options.maxBodyBytes = 3000;
    EXPECT_TRUE(httpsGet(QUrl(server->address() + QStringLiteral("/crncy.php")), options).ok);
    options.maxBodyBytes = 2999;
    const HttpsGetResult result = httpsGet(QUrl(server->address() + QStringLiteral("/crncy.php")), options);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.body.isEmpty());
    EXPECT_TRUE(result.error.contains(QStringLiteral("2999"))) << result.error.toStdString();
}
