#include "model/Currency.h"
#include "model/ReferenceRates.h"

#include "support/ReferenceRatesFixture.h"
#include "support/ScriptedQuestions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvella;

namespace {

/// A day of rates inside the fixture's envelope.
QByteArray dayOf(const QByteArray &cubes)
{
    return "<Envelope xmlns='http://www.ecb.int/vocabulary/2002-08-01/eurofxref'><Cube><Cube time='2026-12-28'>" + cubes
        + "</Cube></Cube></Envelope>";
}

double cross(const TReferenceRates &rates, const char *from, const char *to)
{
    const std::optional<Extended> rate = rates.crossRate(QString::fromLatin1(from), QString::fromLatin1(to));
    return rate ? static_cast<double>(*rate) : -1.0;
}

} // namespace

TEST(ReferenceRates, CrossRatesGoThroughTheEuro)
{
    QString error;
    const std::optional<TReferenceRates> rates = TReferenceRates::read(test::referenceRatesDocument, &error);
    ASSERT_TRUE(rates) << error.toStdString();
    EXPECT_EQ(rates->date(), QDate(2026, 12, 28));
    EXPECT_EQ(rates->count(), 4);

    struct Case { const char *from; const char *to; double rate; };
    const Case cases[] = {
        {"EUR", "USD", 1.04},        {"USD", "EUR", 1 / 1.04},   {"GBP", "USD", 1.04 / 0.83},
        {"JPY", "CHF", 0.94 / 163.5}, {"USD", "USD", 1.0},       {"EUR", "EUR", 1.0},
        {"SEK", "EUR", -1},          {"USD", "SEK", -1},         {"usd", "EUR", -1}, // -1: none
    };
    for (const Case &c : cases)
        EXPECT_NEAR(cross(*rates, c.from, c.to), c.rate, 1e-15) << c.from << ">" << c.to;
}

TEST(ReferenceRates, LayoutVariationsAreRead)
{
    const QByteArray documents[] = {
        // A prefix of its own on every element, double quotes, blanks around the values.
        "<r:Envelope xmlns:r='urn:rates'>\n<r:Cube>\n  <r:Cube time=\" 2026-12-28 \">\n"
        "    <r:Cube currency=\" USD \" rate=\"\n 1.0400 \"/>\n  </r:Cube>\n</r:Cube></r:Envelope>",
        // No declaration, no namespace, no outer element of rates.
        "<Cube time='2026-12-28'><Cube currency='USD' rate='1.04'></Cube></Cube>",
        // Several days, the newest first: only the first counts, even where later ones repeat it.
        dayOf("<Cube currency='USD' rate='1.04'/>").replace("</Cube></Cube></Envelope>",
                                                            "</Cube><Cube time='2026-12-27'><Cube currency='USD' "
                                                            "rate='9'/><Cube currency='USD' rate='9'/></Cube></Cube></Envelope>"),
    };
    for (const QByteArray &document : documents) {
        QString error;
        const std::optional<TReferenceRates> rates = TReferenceRates::read(document, &error);
        ASSERT_TRUE(rates) << error.toStdString() << "\n" << document.toStdString();
        EXPECT_EQ(rates->date(), QDate(2026, 12, 28));
        EXPECT_EQ(rates->count(), 1);
        EXPECT_NEAR(cross(*rates, "EUR", "USD"), 1.04, 1e-15) << document.toStdString();
    }
}

TEST(ReferenceRates, DamagedDocumentsAreRefused)
{
    const QByteArray laughs = "<?xml version='1.0'?><!DOCTYPE Cube [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;'>]>"
                              "<Cube time='2026-12-28'><Cube currency='USD' rate='1.04'/>&b;</Cube>";
    const QByteArray external = "<!DOCTYPE Cube SYSTEM 'file:///etc/passwd'><Cube time='2026-12-28'>"
                                "<Cube currency='USD' rate='1.04'/></Cube>";
    const QByteArray whole = test::referenceRatesDocument;
    QByteArray padded = dayOf("<Cube currency='USD' rate='1.04'/>");
    padded.insert(padded.indexOf("<Cube>"), QByteArray(TReferenceRates::maxDocumentBytes, ' '));

    const QByteArray documents[] = {
        "",
        "1.0400",
        whole.left(whole.indexOf("<Cube currency='GBP'")), // cut short
        whole.left(whole.size() - 3),                       // the closing tag cut short
        laughs,
        external,
        "<Cube time='2026-12-28'><Cube currency='USD' rate='1.04'/>&rate;</Cube>",
        "<x:Cube time='2026-12-28'><x:Cube currency='USD' rate='1.04'/></x:Cube>", // undeclared prefix
        dayOf(""),                                                               // no rate at all
        "<Cube><Cube currency='USD' rate='1.04'/></Cube>",                        // no day
        dayOf("<Cube currency='USD'/>"),
        dayOf("<Cube currency='usd' rate='1.04'/>"),
        dayOf("<Cube currency='USDX' rate='1.04'/>"),
        dayOf("<Cube currency='EUR' rate='1.04'/>"),
        dayOf("<Cube currency='USD' rate='1.04'/><Cube currency='USD' rate='1.04'/>"),
        dayOf("<Cube currency='USD' rate='1.04'/>").replace("2026-12-28", "2026-13-28"),
        padded,
    };
    for (const QByteArray &document : documents) {
        QString error;
        EXPECT_FALSE(TReferenceRates::read(document, &error)) << document.left(200).toStdString();
        EXPECT_FALSE(error.isEmpty()) << document.left(200).toStdString();
    }
    // Without the padding the same document is sound.
    EXPECT_TRUE(TReferenceRates::read(padded.simplified()));
}

TEST(ReferenceRates, RatesThatAreNoNumberAboveZeroGiveTheDefault)
{
    // Read as a document, but every pair that needs such a rate is answered with the default.
    const std::optional<TReferenceRates> rates = TReferenceRates::read(
        dayOf("<Cube currency='USD' rate='1.04'/><Cube currency='AAA' rate='abc'/><Cube currency='BBB' rate='0'/>"
              "<Cube currency='CCC' rate='-2'/><Cube currency='DDD' rate='1e99999'/><Cube currency='EEE' rate=''/>"));
    ASSERT_TRUE(rates);
    class Source : public TRateSource
    {
    public:
        explicit Source(const TReferenceRates &rates) : fRates(rates) {}
        Answer requestRate(const QString &from, const QString &to) override
        {
            return {true, {}, {}, fRates.crossRate(from, to)};
        }
        const TReferenceRates &fRates;
    } source(*rates);
    test::ScriptedQuestions questions;
    for (const char *code : {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF"}) {
        for (const auto &[from, to] : {std::pair{code, "USD"}, std::pair{"USD", code}}) {
            const QString f = QString::fromLatin1(from), t = QString::fromLatin1(to);
            EXPECT_EQ(TCurrencies::exchangeRateFromNet(f, t, 1.5L, source, questions), 1.5L) << from << ">" << to;
            EXPECT_EQ(TCurrencies::exchangeRateFromNet(f, t, 0, source, questions), 1.0L) << from << ">" << to;
        }
    }
    EXPECT_NEAR(static_cast<double>(TCurrencies::exchangeRateFromNet(QStringLiteral("USD"), QStringLiteral("EUR"), 0,
                                                                      source, questions)),
                1 / 1.04, 1e-15);
    EXPECT_TRUE(questions.shown().empty());
}
