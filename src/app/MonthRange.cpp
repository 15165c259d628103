#include "MonthRange.h"

namespace orvella {

namespace {

/// The month so many months on, or false when it falls outside the years the pop-up offers.
bool stepped(int &year, int &month, int months)
{
    const int absolute = year * 12 + (month - 1) + months;
    const int newYear = absolute / 12;
    if (absolute < 0 || newYear < TMonthRange::minYear || newYear > TMonthRange::maxYear)
        return false;
    year = newYear;
    month = absolute % 12 + 1;
    return true;
}

} // namespace

TMonthRange TMonthRange::fromDateRange(const TDateRange &range, TDate today)
{
    if (range.isWholeHistory())
        return {.startYear = today.year(), .startMonth = 1, .endYear = today.year(), .endMonth = 12};
    return {.startYear = range.startDate.year(),
            .startMonth = range.startDate.month(),
            .endYear = range.endDate.year(),
            .endMonth = range.endDate.month()};
}

TDateRange TMonthRange::toDateRange() const
{
    return {TDate::fromYmd(startYear, startMonth, 1),
            TDate::fromYmd(endYear, endMonth, daysInMonth(endYear, endMonth))};
}

bool TMonthRange::isValid() const
{
    return startYear * 12 + startMonth <= endYear * 12 + endMonth;
}

void TMonthRange::stepStart(int months)
{
    stepped(startYear, startMonth, months);
}

void TMonthRange::stepEnd(int months)
{
    stepped(endYear, endMonth, months);
}

void TMonthRange::stepBoth(int months)
{
    TMonthRange moved = *this;
    if (stepped(moved.startYear, moved.startMonth, months) && stepped(moved.endYear, moved.endMonth, months))
        *this = moved;
}

} // namespace orvella
