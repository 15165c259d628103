#include "FileControllerKit.h"

#include "app/RateSources.h"
#include "model/Currency.h"

#include "support/LocalHttpsServer.h"
#include "support/ReferenceRatesFixture.h"

#include <gtest/gtest.h>

using namespace orvella;

namespace {

const QString failurePrefix = QStringLiteral("Unable to connect to currency exchange rates server.\r\n");
const QString failureSuffix = QStringLiteral("\r\nPlease check your Internet connection and try again.");

/// Books in US dollars that also keep euros, pounds and kronor (which the document lacks).
class RateRefreshTest : public test::LocalHttpsTest
{
protected:
    void SetUp() override
    {
        test::LocalHttpsTest::SetUp();
        if (IsSkipped())
            return;
        path = kit.writeBooks(QStringLiteral("rates.ovl"), [](TFileController &writer) {
            for (const auto &[name, rate] : {std::pair{"Euro (EUR)", 1.1L}, std::pair{"Pound Sterling (GBP)", 1.2L},
                                             std::pair{"Swedish Krona (SEK)", 0.09L}}) {
                auto ccy = TCurrency::createWithName(QString::fromLatin1(name));
                ccy->setExchangeRate(rate);
                writer.currencies().place(std::move(ccy));
            }
        });
        source = std::make_unique<TReferenceRateSource>(QUrl(server->address() + QStringLiteral("/daily.xml")),
                                                        trusting());
        files = std::make_unique<TFileController>(*kit.settings, *kit.period, kit.questions, kit.choices, source.get());
        files->setMainView(&kit.mainView);
        kit.settings->setAutoUpdateCurrencyRates(true);
    }

    double rate(const char *code) const
    {
        TCurrencies &list = files->currencies();
        return static_cast<double>(list.getItem(list.findByCcyCode(QString::fromLatin1(code)))->exchangeRate());
    }

    void expectRatesAsWritten() const
    {
        EXPECT_NEAR(rate("EUR"), 1.1, 1e-15);
        EXPECT_NEAR(rate("GBP"), 1.2, 1e-15);
        EXPECT_NEAR(rate("SEK"), 0.09, 1e-15);
        EXPECT_EQ(rate("USD"), 1.0);
    }

    test::FileControllerKit kit;
    QString path;
    std::unique_ptr<TReferenceRateSource> source;
    std::unique_ptr<TFileController> files;
};

} // namespace

TEST_F(RateRefreshTest, OpeningABookTakesEveryRateFromOneDocument)
{
    server->body = test::referenceRatesDocument;
    ASSERT_TRUE(files->openFile(path));
    EXPECT_EQ(server->requests, 1);
    EXPECT_EQ(server->lastRequestLine, QByteArray("GET /daily.xml HTTP/1.1"));
    EXPECT_TRUE(kit.questions.shown().empty()) << kit.questions.lastText().toStdString();
    EXPECT_NEAR(rate("EUR"), 1.04, 1e-15);
    EXPECT_NEAR(rate("GBP"), 1.04 / 0.83, 1e-15);
    EXPECT_NEAR(rate("SEK"), 0.09, 1e-15) << "a currency the document lacks keeps its rate";
    EXPECT_EQ(rate("USD"), 1.0);

    // A single request outside a refresh fetches the document for itself.
    EXPECT_NEAR(static_cast<double>(TCurrencies::exchangeRateFromNet(QStringLiteral("GBP"), QStringLiteral("JPY"), 0,
                                                                      *source, kit.questions)),
                163.5 / 0.83, 1e-12);
    EXPECT_EQ(server->requests, 2);
}

TEST_F(RateRefreshTest, AFailedRefreshSaysSoOnceAndKeepsEveryRate)
{
    const QByteArray whole = test::referenceRatesDocument;
    struct Case { const char *what; QByteArray status; QByteArray body; bool down; };
    int requests = 0;
    const Case cases[] = {
        {"damaged document", "200 OK", whole.left(whole.indexOf("<Cube currency='GBP'")), false},
        {"not a rates document", "200 OK", "<html><body>Moved</body></html>", false},
        {"HTTP error", "503 Service Unavailable", whole, false},
        {"server down", "200 OK", whole, true}, // last: the server stays down
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        server->status = c.status;
        server->body = c.body;
        if (c.down)
            server->close();
        kit.questions.clear();
        ASSERT_TRUE(files->openFile(path));
        ASSERT_EQ(kit.questions.shown().size(), 1u);
        const QString text = kit.questions.lastText();
        EXPECT_TRUE(text.startsWith(failurePrefix) && text.endsWith(failureSuffix)) << text.toStdString();
        EXPECT_GT(text.size(), failurePrefix.size() + failureSuffix.size()) << "the reason is named";
        EXPECT_EQ(kit.questions.shown()[0].kind, TMsgDlgType::mtInformation);
        expectRatesAsWritten();
        EXPECT_EQ(server->requests, c.down ? requests : requests + 1) << "one request a refresh";
        requests = server->requests;
    }
}

TEST_F(RateRefreshTest, NothingIsFetchedUnlessThePreferenceSaysSo)
{
    server->body = test::referenceRatesDocument;
    kit.settings->setAutoUpdateCurrencyRates(false);
    ASSERT_TRUE(files->openFile(path));
    EXPECT_EQ(server->requests, 0);
    expectRatesAsWritten();
}

TEST(BuiltInRateSource, WithoutAPairServiceTheReferenceRatesAnswer)
{
    if (!platform::rateServiceAddress().isEmpty() || platform::referenceRatesAddress().isEmpty())
        GTEST_SKIP() << "this build names its own rate source";
    const std::unique_ptr<TRateSource> source = builtInRateSource();
    EXPECT_NE(dynamic_cast<TReferenceRateSource *>(source.get()), nullptr);
}
