#pragma once

#include "Date.h"

namespace orvella {

/// A period of the books. A start date of -1.0 stands for the whole history.
struct TDateRange
{
    TDate startDate;
    TDate endDate;

    static constexpr TDateRange wholeHistory() { return TDateRange{TDate(-1.0), TDate(-1.0)}; }
    constexpr bool isWholeHistory() const { return startDate.value() == -1.0; }
    bool operator==(const TDateRange &) const = default;
};

} // namespace orvella
