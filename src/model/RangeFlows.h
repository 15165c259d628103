#pragma once

#include "DateRange.h"
#include "Money.h"
#include "Transaction.h"
#include "TransItem.h"
#include "TransItemOwner.h"

#include <optional>

namespace orvella {

/// The flows of an owner's items within a period: the items from the first dated on or after the
/// start to the last dated on or before the end (all of them for the whole history). The running
/// totals must be current. Empty when no item falls in the period.
struct RangeFlows
{
    Money inflow;
    Money outflow;
    const TTransItem *first = nullptr;
    const TTransItem *last = nullptr;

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
        RangeFlows f;
        f.first = owner.getTransItem(from);
        f.last = owner.getTransItem(to);
        f.inflow = f.last->inflow() - f.first->inflow();
        f.outflow = f.last->outflow() - f.first->outflow();
        // The first item's own flow lies inside the period too.
        const Money amount = f.first->amount();
        if (amount >= Money())
            f.inflow += amount;
        else
            f.outflow -= amount;
        return f;
    }
};

} // namespace orvella
