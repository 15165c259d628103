#pragma once

// What the lists ask of the program, as the tests and the benchmarks answer it. Header only, like
// the formats it takes.

#include "support/FixedFormats.h"

#include "ui/main/lists/ListEnvironment.h"

namespace orvella::test {

/// A fixed day and the US formats.
class FixedListEnvironment : public UsFormats<TListEnvironment>
{
public:
    explicit FixedListEnvironment(TDate today = TDate::fromYmd(2024, 5, 15)) : todayDate(today) {}

    TDate todayDate;
    TFormatSettings settings;

    TDate today() const override { return todayDate; }
    const TFormatSettings &formatSettings() const override { return settings; }
};

} // namespace orvella::test
