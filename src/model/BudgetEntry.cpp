#include "BudgetEntry.h"

#include "CommonUnit.h"
#include "Names.h"

#include <algorithm>

namespace orvella {
namespace {

/// Occurrences of a cycle of `n` days within the range.
std::int64_t dayCycles(const TBudgetEntry &entry, const TDateRange &range, int n)
{
    int first = range.startDate.dayNumber();
    if (range.startDate <= entry.startDate()) {
        first = entry.startDate().dayNumber();
    } else if (entry.hasStartDate()) {
        // The first cycle day on or after the range start, counted from the entry's start.
        const int k = (range.startDate.dayNumber() - entry.startDate().dayNumber()) % n;
        if (k > 0)
            first = range.startDate.dayNumber() + n - k;
    } else {
        first = range.startDate.dayNumber() + n - 1;
    }
    int last = range.endDate.dayNumber();
    if (entry.hasEndDate() && entry.endDate() < range.endDate)
        last = entry.endDate().dayNumber();
    if (last < first)
        return 0;
    const std::int64_t days = static_cast<std::int64_t>(last) - first + 1;
    return (days + n - 1) / n;
}

int monthNumber(TDate date)
{
    return date.year() * 12 + date.month();
}

/// Occurrences of a cycle of `n` months within the range; months count whole.
std::int64_t monthCycles(const TBudgetEntry &entry, const TDateRange &range, int n)
{
    int b = 0;
    if (range.startDate > entry.startDate()) {
        b = monthNumber(range.startDate);
        if (entry.hasStartDate()) {
            const int e = (b - monthNumber(entry.startDate())) % n;
            if (e > 0)
                b += n - e;
        } else {
            b += n - 1;
        }
    } else {
        b = monthNumber(entry.startDate());
    }
    int l = monthNumber(range.endDate);
    if (entry.hasEndDate() && entry.endDate() < range.endDate)
        l = monthNumber(entry.endDate());
    if (l < b)
        return 0;
    return (static_cast<std::int64_t>(l) - b + 1 + n - 1) / n;
}

QString dateOrDashes(TDate date, const QString &shortDateFormat, const TFormatSettings &settings)
{
    if (date.value() < 0)
        return QStringLiteral("---");
    return formatDateTime(shortDateFormat, date, settings);
}

} // namespace

std::unique_ptr<TBudgetEntry> TBudgetEntry::createWith(Money amount, TBudgetFrequency frequency, TDate startDate,
                                                       TDate endDate)
{
    auto entry = std::make_unique<TBudgetEntry>();
    entry->fAmount = amount;
    entry->fFrequency = frequency;
    entry->fStartDate = startDate;
    entry->fEndDate = endDate;
    return entry;
}

QString TBudgetEntry::startDateAsString(const QString &shortDateFormat, const TFormatSettings &settings) const
{
    return dateOrDashes(fStartDate, shortDateFormat, settings);
}

QString TBudgetEntry::endDateAsString(const QString &shortDateFormat, const TFormatSettings &settings) const
{
    return dateOrDashes(fEndDate, shortDateFormat, settings);
}

QString TBudgetEntry::repeatCycleAsString() const
{
    return Names::budgetFrequencyName(fFrequency);
}

Money TBudgetEntry::getBudgetForPeriod(const TDateRange &dateRange) const
{
    if (dateRange.isWholeHistory())
        return Money();
    switch (fFrequency) {
    case TBudgetFrequency::bfOnce:
        if (hasStartDate() && dateRange.startDate <= fStartDate && fStartDate <= dateRange.endDate)
            return fAmount;
        return Money();
    case TBudgetFrequency::bfDaily:
        return fAmount.times(dayCycles(*this, dateRange, 1));
    case TBudgetFrequency::bfWeekly:
        return fAmount.times(dayCycles(*this, dateRange, 7));
    case TBudgetFrequency::bfBiWeekly:
        return fAmount.times(dayCycles(*this, dateRange, 14));
    case TBudgetFrequency::bfSemiMonthly:
        return fAmount.times(monthCycles(*this, dateRange, 1) * 2);
    case TBudgetFrequency::bfMonthly:
        return fAmount.times(monthCycles(*this, dateRange, 1));
    case TBudgetFrequency::bfQuarterly:
        return fAmount.times(monthCycles(*this, dateRange, 3));
    case TBudgetFrequency::bfSemiAnnually:
        return fAmount.times(monthCycles(*this, dateRange, 6));
    case TBudgetFrequency::bfAnnually:
        return fAmount.times(monthCycles(*this, dateRange, 12));
    }
    return Money();
}

int TBudgetEntries::add(std::unique_ptr<TBudgetEntry> entry)
{
    fList.push_back(std::move(entry));
    return lastIndex();
}

std::unique_ptr<TBudgetEntry> TBudgetEntries::deleteAtIndex(int index)
{
    auto entry = std::move(fList[static_cast<std::size_t>(index)]);
    fList.erase(fList.begin() + index);
    return entry;
}

void TBudgetEntries::freeEntry(TBudgetEntry *entry)
{
    const int index = indexOf(entry);
    if (index >= 0)
        deleteAtIndex(index);
}

int TBudgetEntries::indexOf(const TBudgetEntry *entry) const
{
    for (int i = 0; i < count(); ++i)
        if (fList[static_cast<std::size_t>(i)].get() == entry)
            return i;
    return -1;
}

} // namespace orvella
