// Feeds arbitrary bytes to the reader of the euro reference rates document. A document it takes
// must fit the size limit, name a day and give at least one rate, and every pair answered from
// it must come out as the caller's default or as a finite rate above zero. Anything else traps.

#include "RateFuzzKit.h"

#include "model/Currency.h"
#include "model/ReferenceRates.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

using namespace orvella;

namespace {

class DocumentSource : public TRateSource
{
public:
    explicit DocumentSource(const TReferenceRates &rates) : fRates(rates) {}
    Answer requestRate(const QString &ccyFrom, const QString &ccyTo) override
    {
        return {true, {}, {}, fRates.crossRate(ccyFrom, ccyTo)};
    }

private:
    const TReferenceRates &fRates;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray document(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<TReferenceRates> rates = TReferenceRates::read(document, &error);
    if (!rates) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (document.size() > TReferenceRates::maxDocumentBytes || !rates->date().isValid() || rates->count() < 1)
        __builtin_trap();

    DocumentSource source(*rates);
    fuzz::CountingQuestions questions;
    const QString codes[] = {QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("GBP"), QStringLiteral("JPY"),
                             QStringLiteral("AAA")};
    for (const QString &from : codes)
        for (const QString &to : codes)
            fuzz::checkRateAnswers(from, to, source, questions);
    if (questions.shown != 0)
        __builtin_trap();
    return 0;
}
