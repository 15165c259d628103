#pragma once

#include "CommonTypes.h"
#include "Date.h"
#include "DateRange.h"
#include "Money.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvella {

class TBooksContext;
class TCurrency;
class TTransItem;

/// An owner's running totals after one of its items: the sum of its inflows, the sum of the
/// magnitudes of its other amounts and, for accounts, the cleared balance. An account's totals
/// start from its opening balance.
struct TRunningTotals
{
    Money inflow;
    Money outflow;
    Money clearBal;

    Money balance() const { return inflow - outflow; }
    /// Adds the next item of the owner.
    void add(const TTransItem &item);
};

/// Whatever transaction items flow into or out of: accounts, sub-accounts, categories and payees.
/// Keeps its items (references; the transactions own them) in the order of their transactions'
/// dates, and counts what else refers to it.
///
/// The running totals are not kept on every item: a book holds millions of items and few are
/// ever shown at once. The owner keeps the totals before every 32nd item, recalculated lazily
/// from the lowest changed position, and adds up the few items from there to the one asked for.
class TTransItemOwner
{
public:
    explicit TTransItemOwner(TBooksContext &context);
    virtual ~TTransItemOwner();
    TTransItemOwner(const TTransItemOwner &) = delete;
    TTransItemOwner &operator=(const TTransItemOwner &) = delete;

    /// The books the owner belongs to: local currency and currency decimals.
    TBooksContext &context() const { return fContext; }
    /// The number by which its items name it.
    std::uint32_t slot() const { return fSlot; }

    /// The owner's number in the data file, kept by its reader and writer.
    int bindIndex() const { return fBindIndex; }
    void setBindIndex(int index) { fBindIndex = index; }
    /// The owner's own name, one level without its parents.
    const QString &name() const { return fName; }
    void setName(const QString &name) { fName = name; }
    const QString &notes() const { return fNotes; }
    void setNotes(const QString &notes) { fNotes = notes; }

    int importMappingCount() const { return fImportMappingCount; }
    int pendingTransCount() const { return fPendingTransCount; }
    int scheduleCount() const { return fScheduleCount; }
    int templateCount() const { return fTemplateCount; }
    void increasePendingTransCount() { ++fPendingTransCount; }
    void decreasePendingTransCount() { --fPendingTransCount; }
    void increaseScheduleCount() { ++fScheduleCount; }
    void decreaseScheduleCount() { --fScheduleCount; }
    void increaseTemplateCount() { ++fTemplateCount; }
    void decreaseTemplateCount() { --fTemplateCount; }
    void increaseImportMappingCount() { ++fImportMappingCount; }
    void decreaseImportMappingCount() { --fImportMappingCount; }

    /// Running totals are stale from `recalcIndex` on.
    bool needsRecalc() const { return fNeedsRecalc; }
    int recalcIndex() const { return fRecalcIndex; }
    /// Marks the totals stale from `index` on; a pending recalculation keeps the lower position.
    void setRecalcIndex(int index);

    // The owner's kind, currency and names.
    virtual TCurrency *ccy() const;
    virtual QString fullName() const { return fName; }
    virtual TItemOwnerType ownerType() const { return TItemOwnerType::otUnknown; }
    virtual bool isForeign() const { return false; }
    /// No items and no pending transaction, schedule, template or import mapping refers to it.
    virtual bool isNotInUse() const;
    bool isInUse() const { return !isNotInUse(); }
    /// Every owner is active in every period.
    bool activeInDateRange(const TDateRange &) const { return true; }

    QString displayName() const;
    QString fullDisplayName() const;
    QString typeIdent() const;

    // The item list, in date order.
    int transItemCount() const { return static_cast<int>(fItems.size()); }
    int lastIndex() const { return transItemCount() - 1; }
    TTransItem *getTransItem(int index) const { return fItems[static_cast<std::size_t>(index)]; }

    /// First position whose transaction date is on or after `date` (a lower bound), or the count.
    int nearestTransItemIndexByDate(TDate date) const;
    /// The item's position, or -1 when it is not in the list.
    int indexOfTransItem(const TTransItem *transItem) const;
    /// Where a new item goes: after every item dated on or before its transaction's date.
    virtual int insertIndexForTransItem(const TTransItem *transItem) const;
    /// Inserts the item at its place, makes this its owner, and returns the position.
    virtual int placeTransItem(TTransItem *transItem);
    /// Removes the item from the list (it is not freed).
    virtual void deleteTransItem(TTransItem *transItem);
    void deleteTransItemAtIndex(int index);
    /// Puts `newTransItem` at the position of `oldTransItem`, for an edit that keeps the date.
    virtual void replaceTransItem(TTransItem *oldTransItem, TTransItem *newTransItem);
    /// Moves `source` to the position of `dest` (just before it when `source` lies before it);
    /// without `dest`, to the first item dated on or after `periodEndDate`. False when nothing moves.
    bool moveTransItem(TTransItem *source, TTransItem *dest, TDate periodEndDate = TDate());
    /// Brings the running totals up to date when they are stale. Reading them does too.
    void recalc() const;
    /// The running totals after the item at `index`; for -1, those before the first item. Reading
    /// the items in order costs one addition each.
    TRunningTotals totalsAfter(int index) const;
    /// The totals after this item of the list; the starting totals for an item not in it.
    TRunningTotals totalsAfter(const TTransItem &item) const;
    Money balanceAfter(int index) const { return totalsAfter(index).balance(); }

    /// Appends as it is: no date placement, owner or recalculation mark (lists read in order).
    int add(TTransItem *transItem);
    void reserveTransItems(int count) { fItems.reserve(static_cast<std::size_t>(count)); }
    void insertAtIndex(int index, TTransItem *transItem);
    void setTransItem(int index, TTransItem *transItem);
    /// Empties the list; the items stay with their transactions.
    void clear();

    /// Characters an owner name may not contain: "[", "]", ":" and "\".
    static bool acceptedCharacter(QChar c);
    static bool isValidName(const QString &name);

protected:
    /// The totals before the first item: nothing, but for an account's opening balance.
    virtual TRunningTotals startingTotals() const { return {}; }

private:
    /// Items between two kept totals.
    static constexpr int totalsStride = 32;

    TBooksContext &fContext;
    std::uint32_t fSlot;
    int fBindIndex = 0;
    int fImportMappingCount = 0;
    QString fName;
    mutable bool fNeedsRecalc = false;
    QString fNotes;
    int fPendingTransCount = 0;
    mutable int fRecalcIndex = 0;
    int fScheduleCount = 0;
    int fTemplateCount = 0;
    std::vector<TTransItem *> fItems;
    /// The totals before items 0, 32, 64 and so on, for the first `fTotalledCount` items.
    mutable std::vector<TRunningTotals> fKeptTotals;
    mutable int fTotalledCount = 0;
    /// The last totals answered, from which the next item's are one addition away.
    mutable int fLastTotalsIndex = -1;
    mutable TRunningTotals fLastTotals;
};

/// An owning list of owners in case-insensitive name order: the file's accounts, categories and
/// payees and each account's sub-accounts.
class TTransItemOwners
{
public:
    TTransItemOwners() = default;
    virtual ~TTransItemOwners();
    TTransItemOwners(const TTransItemOwners &) = delete;
    TTransItemOwners &operator=(const TTransItemOwners &) = delete;

    int count() const { return static_cast<int>(fList.size()); }
    int lastIndex() const { return count() - 1; }
    TTransItemOwner *getItemAtIndex(int index) const { return fList[static_cast<std::size_t>(index)].get(); }

    /// The owner of that name regardless of letter case, or nullptr.
    TTransItemOwner *itemByName(const QString &name) const;
    /// The position of the owner with exactly that name; for a name that is not in the list, the
    /// last position probed (-1 for an empty list).
    int indexByName(const QString &name) const;
    /// Position of this very owner, or -1.
    int indexOf(const TTransItemOwner *owner) const;

    /// Inserts before the first owner whose name compares greater; returns the position.
    int placeitem(std::unique_ptr<TTransItemOwner> owner);
    /// Renames the owner and moves it to its new place; returns that position.
    int renameItem(TTransItemOwner &owner, const QString &newName);
    /// Removes the owner and frees it.
    void freeItem(TTransItemOwner &owner);
    void freeItems(const std::vector<TTransItemOwner *> &owners);

    /// Appends as it is (lists read in order).
    int addItem(std::unique_ptr<TTransItemOwner> owner);
    void insertItemAtIndex(int index, std::unique_ptr<TTransItemOwner> owner);
    /// Removes without freeing: the caller takes the owner.
    std::unique_ptr<TTransItemOwner> deleteitemAtIndex(int index);

private:
    std::vector<std::unique_ptr<TTransItemOwner>> fList;
};

} // namespace orvella
