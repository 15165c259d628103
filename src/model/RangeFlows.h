#pragma once

#include "DateRange.h"
#include "Money.h"
#include "Transaction.h"
#include "TransItem.h"
#include "TransItemOwner.h"

#include <optional>

namespace orvella {

/// The flows of an owner's items within a period: the items from the first dated on or after the
/// start to the last dated on or before the end (all of them for the whole history). Empty when
/// no item falls in the period.
struct RangeFlows
{
    Money inflow;
    Money outflow;

    static std::optional<RangeFlows> of(const TTransItemOwner &owner, const TDateRange &range)
    {
        int from = 0;
        int to = owner.lastIndex();
        if (!range.isWholeHistory()) {
            from = owner.nearestTransItemIndexByDate(range.startDate);
            to = owner.nearestTransItemIndexByDate(range.endDate.addDays(1)) - 1;
        }
        if (from > to)
            return std::nullopt;
        // From the totals before the first item to those after the last.
        RangeFlows f;
        const TRunningTotals before = owner.totalsAfter(from - 1);
        const TRunningTotals after = owner.totalsAfter(to);
        f.inflow = after.inflow - before.inflow;
        f.outflow = after.outflow - before.outflow;
        return f;
    }
};

} // namespace orvella
