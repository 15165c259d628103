#pragma once

// What the fuzz targets of the rate answers share.

#include "model/Currency.h"
#include "model/Questions.h"

#include <cmath>

namespace orvella::fuzz {

/// Counts the messages shown and answers each with OK.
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

/// Asks for one pair with a default and with none; the rate taken must be the default (1.0 for
/// none) or a finite rate above zero, else this traps.
inline void checkRateAnswers(const QString &ccyFrom, const QString &ccyTo, TRateSource &source, Questions &questions)
{
    for (const Extended defaultRate : {1.2345L, 0.0L}) {
        const Extended rate = TCurrencies::exchangeRateFromNet(ccyFrom, ccyTo, defaultRate, source, questions);
        const bool isDefault = rate == defaultRate || (defaultRate == 0 && rate == 1.0L);
        if (!isDefault && !(std::isfinite(rate) && rate > 0))
            __builtin_trap();
    }
}

} // namespace orvella::fuzz
