#include "RateSources.h"

#include <algorithm>

namespace orvella {

TServiceRateSource::TServiceRateSource(QString serviceAddress, platform::HttpsGetOptions options)
    : fServiceAddress(std::move(serviceAddress)), fOptions(std::move(options))
{
}

TRateSource::Answer TServiceRateSource::requestRate(const QString &ccyFrom, const QString &ccyTo)
{
    const platform::HttpsGetResult result =
        platform::httpsGet(platform::rateRequestUrl(fServiceAddress, ccyFrom, ccyTo), fOptions);
    return {result.ok, QString::fromUtf8(result.body), result.error, {}};
}

TReferenceRateSource::TReferenceRateSource(QUrl documentUrl, platform::HttpsGetOptions options)
    : fDocumentUrl(std::move(documentUrl)), fOptions(std::move(options))
{
    // The size limit of the document is the reader's; a longer answer is not worth fetching.
    fOptions.maxBodyBytes = std::min<qint64>(fOptions.maxBodyBytes, TReferenceRates::maxDocumentBytes);
}

TRateSource::Answer TReferenceRateSource::fetch(std::optional<TReferenceRates> &rates)
{
    const platform::HttpsGetResult result = platform::httpsGet(fDocumentUrl, fOptions);
    if (!result.ok)
        return {false, {}, result.error, {}};
    QString error;
    rates = TReferenceRates::read(result.body, &error);
    if (!rates)
        return {false, {}, error, {}};
    return {true, {}, {}, {}};
}

TRateSource::Answer TReferenceRateSource::answerFrom(const TReferenceRates &rates, const QString &ccyFrom,
                                                     const QString &ccyTo)
{
    // A currency the document lacks gets no rate, which the caller answers with its default.
    return {true, {}, {}, rates.crossRate(ccyFrom, ccyTo)};
}

TRateSource::Answer TReferenceRateSource::requestRate(const QString &ccyFrom, const QString &ccyTo)
{
    if (fRefreshRates)
        return answerFrom(*fRefreshRates, ccyFrom, ccyTo);
    std::optional<TReferenceRates> rates;
    const Answer fetched = fetch(rates);
    if (!fetched.ok)
        return fetched;
    return answerFrom(*rates, ccyFrom, ccyTo);
}

TRateSource::Answer TReferenceRateSource::beginRefresh()
{
    fRefreshRates.reset();
    return fetch(fRefreshRates);
}

void TReferenceRateSource::endRefresh()
{
    fRefreshRates.reset();
}

std::unique_ptr<TRateSource> builtInRateSource()
{
    if (const QString service = platform::rateServiceAddress(); !service.isEmpty())
        return std::make_unique<TServiceRateSource>(service);
    if (const QString document = platform::referenceRatesAddress(); !document.isEmpty())
        return std::make_unique<TReferenceRateSource>(QUrl(document));
    return nullptr;
}

} // namespace orvella
