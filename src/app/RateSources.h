#pragma once

#include "model/Currency.h"
#include "model/ReferenceRates.h"
#include "platform/HttpsGet.h"

#include <QUrl>

#include <memory>
#include <optional>

namespace orvella {

/// A rate service that prices one pair a request (the path "/crncy.php" on its address).
class TServiceRateSource : public TRateSource
{
public:
    explicit TServiceRateSource(QString serviceAddress, platform::HttpsGetOptions options = {});
    Answer requestRate(const QString &ccyFrom, const QString &ccyTo) override;

private:
    QString fServiceAddress;
    platform::HttpsGetOptions fOptions;
};

/// The euro reference rates document: every pair is crossed through the euro from one day's
/// document, which a refresh fetches once.
class TReferenceRateSource : public TRateSource
{
public:
    explicit TReferenceRateSource(QUrl documentUrl, platform::HttpsGetOptions options = {});
    Answer requestRate(const QString &ccyFrom, const QString &ccyTo) override;
    Answer beginRefresh() override;
    void endRefresh() override;

private:
    /// Fetches and reads the document; a damaged one fails like a request that got no answer.
    Answer fetch(std::optional<TReferenceRates> &rates);
    static Answer answerFrom(const TReferenceRates &rates, const QString &ccyFrom, const QString &ccyTo);

    QUrl fDocumentUrl;
    platform::HttpsGetOptions fOptions;
    std::optional<TReferenceRates> fRefreshRates; // the document of the refresh under way
};

/// The rate source the program was built with: the pair service when its address is set, else
/// the reference rates document when that is; none when neither is.
std::unique_ptr<TRateSource> builtInRateSource();

} // namespace orvella
