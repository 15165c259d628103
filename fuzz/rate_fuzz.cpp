// Feeds arbitrary bytes to the books as the rate service's answer, decoded as the program decodes
// it. The rate taken must be the currency's own rate or a finite rate above zero, and an answer
// that arrived is never reported as a failed request. Anything else traps.

#include "model/Currency.h"
#include "model/Questions.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>

using namespace orvella;

namespace {

class AnswerSource : public TRateSource
{
public:
    QString body;
    Answer requestRate(const QString &, const QString &) override { return {true, body, QString()}; }
};

class CountingQuestions : public Questions
{
public:
    int shown = 0;
    int showMessage(const QString &, TMsgDlgType, TMsgDlgButtons, int) override
    {
        ++shown;
        return ModalResult::mrOk;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    AnswerSource source;
    source.body = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    CountingQuestions questions;
    for (const Extended defaultRate : {1.2345L, 0.0L}) {
        const Extended rate =
            TCurrencies::exchangeRateFromNet(QStringLiteral("EUR"), QStringLiteral("USD"), defaultRate, source, questions);
        const bool isDefault = rate == defaultRate || (defaultRate == 0 && rate == 1.0L);
        if (!isDefault && !(std::isfinite(rate) && rate > 0))
            __builtin_trap();
    }
    if (questions.shown != 0)
        __builtin_trap();
    return 0;
}
