#pragma once

#include "CommonTypes.h"
#include "Date.h"
#include "DateRange.h"
#include "FormatSettings.h"
#include "Money.h"

#include <QString>

#include <memory>
#include <vector>

namespace orvella {

class TCategory;

/// One budget line of a category: an amount for each occurrence of a cycle within a date range.
class TBudgetEntry
{
public:
    TBudgetEntry() = default;
    /// A date below 0 means none.
    static std::unique_ptr<TBudgetEntry> createWith(Money amount, TBudgetFrequency frequency, TDate startDate,
                                                    TDate endDate);

    Money amount() const { return fAmount; }
    void setAmount(Money amount) { fAmount = amount; }
    TCategory *category() const { return fCategory; }
    void setCategory(TCategory *category) { fCategory = category; }
    TDate endDate() const { return fEndDate; }
    void setEndDate(TDate date) { fEndDate = date; }
    TBudgetFrequency frequency() const { return fFrequency; }
    void setFrequency(TBudgetFrequency frequency) { fFrequency = frequency; }
    TDate startDate() const { return fStartDate; }
    void setStartDate(TDate date) { fStartDate = date; }

    bool hasStartDate() const { return fStartDate.value() >= 0; }
    bool hasEndDate() const { return fEndDate.value() >= 0; }
    /// The date in the program's short date format, or "---" when there is none.
    QString startDateAsString(const QString &shortDateFormat, const TFormatSettings &settings) const;
    QString endDateAsString(const QString &shortDateFormat, const TFormatSettings &settings) const;
    QString repeatCycleAsString() const;

    /// The budget that falls within a period; 0 for the whole history.
    Money getBudgetForPeriod(const TDateRange &dateRange) const;

private:
    Money fAmount;
    TCategory *fCategory = nullptr;
    TDate fEndDate{-1.0};
    TBudgetFrequency fFrequency = TBudgetFrequency::bfMonthly;
    TDate fStartDate{-1.0};
};

/// The budget entries of one category, owned.
class TBudgetEntries
{
public:
    int count() const { return static_cast<int>(fList.size()); }
    int lastIndex() const { return count() - 1; }
    TBudgetEntry *getItem(int index) const { return fList[static_cast<std::size_t>(index)].get(); }
    void setItem(int index, std::unique_ptr<TBudgetEntry> entry) { fList[static_cast<std::size_t>(index)] = std::move(entry); }
    int add(std::unique_ptr<TBudgetEntry> entry);
    /// Takes the entry at a position out and hands it back.
    std::unique_ptr<TBudgetEntry> deleteAtIndex(int index);
    /// Removes the entry by identity and frees it.
    void freeEntry(TBudgetEntry *entry);
    int indexOf(const TBudgetEntry *entry) const;

private:
    std::vector<std::unique_ptr<TBudgetEntry>> fList;
};

} // namespace orvella
