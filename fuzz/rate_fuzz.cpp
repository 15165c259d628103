// Feeds arbitrary bytes to the books as the rate service's answer, decoded as the program decodes
// it. The rate taken must be the currency's own rate or a finite rate above zero, and an answer
// that arrived is never reported as a failed request. Anything else traps.

#include "RateFuzzKit.h"

#include "model/Currency.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

using namespace orvella;

namespace {

class AnswerSource : public TRateSource
{
public:
    QString body;
    Answer requestRate(const QString &, const QString &) override { return {true, body, QString()}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    AnswerSource source;
    source.body = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    fuzz::CountingQuestions questions;
    fuzz::checkRateAnswers(QStringLiteral("EUR"), QStringLiteral("USD"), source, questions);
    if (questions.shown != 0)
        __builtin_trap();
    return 0;
}
