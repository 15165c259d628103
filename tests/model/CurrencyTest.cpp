#include "model/Currency.h"

#include "support/ScriptedQuestions.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

using namespace orvella;

namespace {

/// Answers rate requests from a script and records what was asked.
class ScriptedRates : public TRateSource
{
public:
    Answer requestRate(const QString &ccyFrom, const QString &ccyTo) override
    {
        asked.push_back(ccyFrom + QLatin1Char('>') + ccyTo);
        if (answers.empty())
            return {false, {}, QStringLiteral("no answer")};
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    Answer beginRefresh() override
    {
        ++refreshes;
        return ready;
    }
    void endRefresh() override { ++refreshesEnded; }
    std::deque<Answer> answers;
    std::vector<QString> asked;
    Answer ready{true, {}, {}, {}};
    int refreshes = 0;
    int refreshesEnded = 0;
};

TRateSource::Answer body(const char *text) { return {true, QString::fromLatin1(text), {}}; }

const QString failureMessage = QStringLiteral(
    "Unable to connect to currency exchange rates server.\r\nConnection refused\r\nPlease check your Internet "
    "connection and try again.");

} // namespace

TEST(Currency, FullNameCarriesNameAndCode)
{
    const auto euro = TCurrency::createWithName(QStringLiteral("Euro (EUR)"));
    EXPECT_EQ(euro->name(), QStringLiteral("Euro"));
    EXPECT_EQ(euro->code(), QStringLiteral("EUR"));
    EXPECT_EQ(euro->fullName(), QStringLiteral("Euro (EUR)"));
    EXPECT_EQ(euro->exchangeRate(), 1.0L);
    EXPECT_EQ(TCurrency::codeFromName(QStringLiteral("Pound Sterling (GBP)")), QStringLiteral("GBP"));
    euro->setExchangeRate(0.8L);
    EXPECT_DOUBLE_EQ(static_cast<double>(euro->reverseRate()), 1.25);
}

TEST(Currency, ConversionFactorsGoThroughTheLocalCurrency)
{
    TCurrencies list;
    TCurrency *usd = list.setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
    auto make = [&](const char *fullName, Extended rate) {
        auto ccy = TCurrency::createWithName(QString::fromLatin1(fullName));
        ccy->setExchangeRate(rate);
        TCurrency *result = ccy.get();
        list.place(std::move(ccy));
        return result;
    };
    TCurrency *eur = make("Euro (EUR)", 1.1L);
    TCurrency *gbp = make("Pound Sterling (GBP)", 1.25L);
    TCurrency *cad = make("Canadian Dollar (CAD)", 0.8L);
    TCurrency *x15 = make("Fifteen (XAA)", 1.5L);
    TCurrency *x05 = make("Half (XAB)", 0.5L);

    struct Case { const TCurrency *from; const TCurrency *to; double factor; };
    const Case cases[] = {
        {usd, cad, 1.25}, {x15, x05, 3.0}, {eur, eur, 1.0}, {usd, usd, 1.0},
        {eur, gbp, 0.88}, {eur, nullptr, 1.1}, {eur, usd, 1.1},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(static_cast<double>(list.getExchangeRate(c.from, c.to)), c.factor, 1e-15)
            << (c.from ? c.from->code().toStdString() : "") << ">" << (c.to ? c.to->code().toStdString() : "local");
    EXPECT_EQ(convertAmount(Money::fromRaw(-12500), 0.5L, 2), Money::fromRaw(-6300));
}

TEST(Currency, ListKeepsNameOrderAndTheLocalIndex)
{
    TCurrencies list;
    list.place(TCurrency::createWithName(QStringLiteral("Yen (JPY)")));
    TCurrency *usd = list.setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
    EXPECT_EQ(list.localCurrencyIndex(), 0);

    EXPECT_EQ(list.place(TCurrency::createWithName(QStringLiteral("Euro (EUR)"))), 0);
    EXPECT_EQ(list.localCurrencyIndex(), 1);
    EXPECT_EQ(list.place(TCurrency::createWithName(QStringLiteral("Zloty (PLN)"))), 3);
    EXPECT_EQ(list.localCurrencyIndex(), 1);
    EXPECT_EQ(list.getItem(list.localCurrencyIndex()), usd);
    EXPECT_EQ(list.findByCcyCode(QStringLiteral("PLN")), 3);
    EXPECT_EQ(list.findByCcyCode(QStringLiteral("pln")), -1);

    // Naming a currency of the same name keeps the list's own one.
    EXPECT_EQ(list.setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)"))), usd);
    EXPECT_EQ(list.count(), 4);

    // Taking out a currency before the local one keeps the index on it.
    list.remove(0);
    EXPECT_EQ(list.localCurrencyIndex(), 0);
    EXPECT_EQ(list.localCurrency(), usd);

    list.add(TCurrency::createWithName(QStringLiteral("Baht (THB)")));
    list.sortByName();
    EXPECT_EQ(list.getItem(0)->code(), QStringLiteral("THB"));
    EXPECT_EQ(list.localCurrencyIndex(), 1);
    EXPECT_EQ(list.localCurrency(), usd);
}

TEST(Currency, RateAnswersThatAreNoRateGiveTheDefault)
{
    struct Case { const char *answer; Extended defaultRate; double expected; };
    const Case cases[] = {
        {"1.2345\r\n", 0, 1.2345},
        {"  0.88 ", 2, 0.88},
        {"0", 0, 1.0},   // no rate and no default: 1.0
        {"0", 1.3L, 1.3},
        {"", 0, 1.0},
        {"abc", 1.3L, 1.3},
        {"1,5", 1.3L, 1.3},
        {"-1.5", 1.3L, 1.3},
        {"nan", 1.3L, 1.3},
        {"inf", 1.3L, 1.3},
        {"1e99999", 1.3L, 1.3},
        {"2.5e-1", 1.3L, 0.25},
        {"\x02" "1.25\x1a", 1.3L, 1.25}, // control characters around the number are trimmed too
        {"1.25 x", 1.3L, 1.3},
    };
    for (const Case &c : cases) {
        ScriptedRates rates;
        rates.answers.push_back(body(c.answer));
        test::ScriptedQuestions questions;
        const Extended rate = TCurrencies::exchangeRateFromNet(QStringLiteral("EUR"), QStringLiteral("USD"),
                                                               c.defaultRate, rates, questions);
        EXPECT_NEAR(static_cast<double>(rate), c.expected, 1e-12) << c.answer;
        EXPECT_TRUE(questions.shown().empty()) << c.answer;
        EXPECT_EQ(rates.asked, std::vector<QString>{QStringLiteral("EUR>USD")});
    }
}

TEST(Currency, FailedRequestsAreReportedAndAnsweredWithTheDefault)
{
    ScriptedRates rates;
    test::ScriptedQuestions questions;
    rates.answers.push_back({false, {}, QStringLiteral("Connection refused")});
    EXPECT_EQ(TCurrencies::exchangeRateFromNet(QStringLiteral("EUR"), QStringLiteral("USD"), 0, rates, questions), 0.0L);
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.lastText(), failureMessage);
    EXPECT_EQ(questions.shown()[0].kind, TMsgDlgType::mtInformation);

    // The same codes need no request.
    EXPECT_EQ(TCurrencies::exchangeRateFromNet(QStringLiteral("EUR"), QStringLiteral("EUR"), 0, rates, questions), 1.0L);
    EXPECT_EQ(rates.asked.size(), 1u);
}

TEST(Currency, LoadingRatesRefreshesEveryCurrency)
{
    TCurrencies list;
    TCurrency *usd = list.setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
    auto eur = TCurrency::createWithName(QStringLiteral("Euro (EUR)"));
    auto gbp = TCurrency::createWithName(QStringLiteral("Pound Sterling (GBP)"));
    gbp->setExchangeRate(1.2L);
    TCurrency *e = eur.get(), *g = gbp.get();
    list.place(std::move(eur));
    list.place(std::move(gbp));

    ScriptedRates rates;
    rates.answers.push_back(body("1.08"));
    rates.answers.push_back({false, {}, QStringLiteral("Connection refused")});
    test::ScriptedQuestions questions;
    list.loadCurrencyRates(rates, questions);

    EXPECT_EQ(rates.asked, (std::vector<QString>{QStringLiteral("EUR>USD"), QStringLiteral("GBP>USD")}));
    EXPECT_NEAR(static_cast<double>(e->exchangeRate()), 1.08, 1e-12);
    EXPECT_NEAR(static_cast<double>(g->exchangeRate()), 1.2, 1e-12) << "a failed request keeps the rate";
    EXPECT_EQ(usd->exchangeRate(), 1.0L);
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(rates.refreshes, 1);
    EXPECT_EQ(rates.refreshesEnded, 1);

    // A refresh that cannot start asks for no pair, says so once and keeps every rate.
    rates.asked.clear();
    rates.answers = {body("9"), body("9")};
    rates.ready = {false, {}, QStringLiteral("Connection refused"), {}};
    usd->setExchangeRate(1.0L);
    questions.clear();
    list.loadCurrencyRates(rates, questions);
    EXPECT_TRUE(rates.asked.empty());
    EXPECT_NEAR(static_cast<double>(e->exchangeRate()), 1.08, 1e-12);
    EXPECT_NEAR(static_cast<double>(g->exchangeRate()), 1.2, 1e-12);
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.lastText(), failureMessage);
}

TEST(Currency, ExchangesFindTheirPair)
{
    TCurrency a, b;
    TCurrencyExchanges exchanges;
    exchanges.add(std::make_unique<TCurrencyExchange>(&a, &b, 1.5L, Money::fromUnits(10)));
    exchanges.add(std::make_unique<TCurrencyExchange>(&b, &a, 0.5L, Money::fromUnits(4)));
    EXPECT_EQ(exchanges.exchangeForCurrencies(&b, &a), exchanges.getCurrencyExchange(1));
    EXPECT_EQ(exchanges.exchangeForCurrencies(&a, &a), nullptr);
    EXPECT_TRUE(exchanges.getCurrencyExchange(0)->needsConfirmation());
    exchanges.clear();
    EXPECT_EQ(exchanges.count(), 0);
}
