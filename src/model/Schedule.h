#pragma once

#include "CommonTypes.h"
#include "Date.h"
#include "FormatSettings.h"
#include "Transaction.h"

#include <QString>

#include <memory>

namespace orvella {

/// A transaction that repeats. Its `date` is the date of the next occurrence and its
/// `description` a mask whose variables are filled from `descriptionDate` and the occurrence
/// numbers. Its items stay out of the owners' lists.
class TTransactionSchedule : public TTransaction
{
public:
    TTransGroup transGroup() const override { return TTransGroup::tgSchedule; }
    int itemCapacity() const override { return maxTypedTransItems; }

    /// The date the mask's date variables are filled from; moves with the occurrence date.
    TDate descriptionDate() const { return fDescriptionDate; }
    void setDescriptionDate(TDate date) { fDescriptionDate = date; }
    /// Occurrences become regular transactions without the user's acceptance.
    bool isAutoAccept() const { return fIsAutoAccept; }
    void setIsAutoAccept(bool value) { fIsAutoAccept = value; }
    /// The schedule ends at `stopDate`.
    bool isUntil() const { return fIsUntil; }
    void setIsUntil(bool value) { fIsUntil = value; }
    /// 0 for none, else the month-end kind (1 to 7) that monthly and yearly occurrences fall on.
    int monthEndOffset() const { return fMonthEndOffset; }
    void setMonthEndOffset(int offset) { fMonthEndOffset = offset; }
    /// Number of the next occurrence, 1 to `topOccurrence`, cycling.
    int occurrenceNumber() const { return fOccurrenceNumber; }
    void setOccurrenceNumber(int number) { fOccurrenceNumber = number; }
    /// Cycle length in units of `repeatFrequency`.
    int repeatCount() const { return fRepeatCount; }
    void setRepeatCount(int count) { fRepeatCount = count; }
    TFrequency repeatFrequency() const { return fRepeatFrequency; }
    void setRepeatFrequency(TFrequency frequency) { fRepeatFrequency = frequency; }
    TDate stopDate() const { return fStopDate; }
    void setStopDate(TDate date) { fStopDate = date; }
    /// The highest occurrence number, the mask's "[MaxOcc#]".
    int topOccurrence() const { return fTopOccurrence; }
    void setTopOccurrence(int top) { fTopOccurrence = top; }

    /// The schedule has run past its stop date.
    bool done() const { return fIsUntil && fStopDate < date(); }
    QString isAutoAcceptAsString() const;
    QString stopDateAsString(const QString &shortDateFormat, const TFormatSettings &settings) const;
    /// "Every 2 weeks ", "Every month on the last day", ...
    QString frequencyDescription() const;

    /// The mask with each known variable replaced by leftBracket + value + rightBracket.
    static QString descMaskResult(const QString &mask, int nextOccNo, int maxOccNo, const QString &shortDateFormat,
                                  TDate descDate, const QString &leftBracket, const QString &rightBracket,
                                  const TFormatSettings &settings);

    /// One cycle after `aDate`, on the month-end day for monthly and yearly schedules that ask
    /// for one.
    TDate nextOccurrenceDate(TDate aDate) const;
    /// Whether advancing moves the schedule to a later date. Whatever walks through occurrences
    /// stops when it does not (a cycle of length 0, say), or it would never end.
    bool advancesDate() const { return nextOccurrenceDate(date()) > date(); }

    /// Builds the next occurrence, a regular transaction when `accept` and else a pending one
    /// created at `creationTime`, and advances the schedule. Placing it is the caller's. An
    /// occurrence whose parent-account items would not fit in one transaction is made pending.
    std::unique_ptr<TTransaction> nextTransaction(bool accept, TDate creationTime, const QString &shortDateFormat,
                                                  const TFormatSettings &settings);

private:
    void advance();

    TDate fDescriptionDate;
    bool fIsAutoAccept = false;
    bool fIsUntil = false;
    int fMonthEndOffset = 0;
    int fOccurrenceNumber = 1;
    int fRepeatCount = 1;
    TFrequency fRepeatFrequency = TFrequency::frMonthly;
    TDate fStopDate;
    int fTopOccurrence = 0;
};

/// A named transaction pattern from which the user starts new transactions.
class TTransactionTemplate : public TTransaction
{
public:
    TTransGroup transGroup() const override { return TTransGroup::tgTemplate; }
    int itemCapacity() const override { return maxTypedTransItems; }

    /// Unique among the templates regardless of letter case.
    const QString &name() const { return fName; }
    void setName(const QString &name) { fName = name; }
    /// The key combination that starts it, 0 for none.
    int shortcut() const { return fShortcut; }
    void setShortcut(int shortcut) { fShortcut = shortcut; }

private:
    QString fName;
    int fShortcut = 0;
};

/// The file's schedules in date order. Every schedule in the list counts once on its currency and
/// once per item on the item's owner.
class TTransactionSchedules : public TTransactions
{
public:
    TTransactionSchedule *getItem(int index) const { return static_cast<TTransactionSchedule *>(TTransactions::getItem(index)); }

    int placeSchedule(std::unique_ptr<TTransactionSchedule> schedule) { return placeTransaction(std::move(schedule)); }
    void deleteSchedule(TTransactionSchedule &schedule) { deleteTransaction(schedule); }
    /// The new schedule, of the same date, takes the old one's position; the old one is freed.
    void replaceSchedule(TTransactionSchedule &oldSchedule, std::unique_ptr<TTransactionSchedule> newSchedule);

protected:
    void adjustUsageCounts(const TTransaction &transaction, int delta) override;
};

/// The file's templates in the user's order. Every template in the list counts once on its
/// currency and once per item on the item's owner.
class TTransactionTemplates : public TTransactions
{
public:
    TTransactionTemplate *getItem(int index) const { return static_cast<TTransactionTemplate *>(TTransactions::getItem(index)); }

    /// Position of this very template, or -1 (templates are not in date order).
    int indexOfTransaction(const TTransaction &transaction) const override;
    void removeTemplate(TTransactionTemplate &transTemplate) { deleteTransaction(transTemplate); }
    /// The new template takes the old one's position, which it returns; the old one is freed.
    int replaceTemplate(TTransactionTemplate &oldTemplate, std::unique_ptr<TTransactionTemplate> newTemplate);
    /// The template of that name regardless of letter case, or nullptr.
    TTransactionTemplate *templateByName(const QString &name) const;

protected:
    void adjustUsageCounts(const TTransaction &transaction, int delta) override;
};

} // namespace orvella
