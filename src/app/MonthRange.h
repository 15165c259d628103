#pragma once

#include "model/Date.h"
#include "model/DateRange.h"

namespace orvella {

/// The whole months from which the period pop-up builds a custom period: a start month and an
/// end month, each a year (1 to 9999) and a month (1 to 12).
struct TMonthRange
{
    static constexpr int minYear = 1;
    static constexpr int maxYear = 9999;

    int startYear = 0;
    int startMonth = 1;
    int endYear = 0;
    int endMonth = 12;

    /// The months of a period's bounds; with no period, January to December of today's year.
    static TMonthRange fromDateRange(const TDateRange &range, TDate today);
    /// Day 1 of the start month to the last day of the end month.
    TDateRange toDateRange() const;
    /// Whether the start month is not after the end month, the only ranges that can be accepted.
    bool isValid() const;

    /// Move the start month, the end month or both by whole months, across year ends. A step
    /// that would leave the years 1 to 9999 changes nothing; both rows move only together.
    void stepStart(int months);
    void stepEnd(int months);
    void stepBoth(int months);
};

} // namespace orvella
