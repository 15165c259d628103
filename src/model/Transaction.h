#pragma once

#include "CommonTypes.h"
#include "Date.h"
#include "FormatSettings.h"
#include "Money.h"
#include "ObjectPool.h"
#include "CompactText.h"
#include "TransItem.h"
#include "TransItemArray.h"

#include <QString>

#include <memory>
#include <vector>

namespace orvella {

class TCurrency;
class TTransItemOwner;
class TWorkTransItems;

/// Inflow and outflow of one transaction as the lists show it, with its first reference.
struct TTransSummaryRec
{
    Money inflow;
    Money outflow;
    QString reference;
};

/// One dated movement of money between owners. Owns its items; each item's `index` is its
/// position here. Schedules, templates and pending transactions are kinds of transaction.
class TTransaction
{
public:
    ORVELLA_POOLED_CLASS
    /// The most items one regular transaction holds (an item's stored position is one byte).
    static constexpr int maxTransItems = 256;
    /// The most items a pending transaction, schedule or template holds: the file counts them
    /// in a word and keeps them in order rather than by their stored positions.
    static constexpr int maxTypedTransItems = 65535;

    TTransaction() = default;
    virtual ~TTransaction();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

    TDate date() const { return fDate; }
    void setDate(TDate date) { fDate = date; }
    const QString &description() const { return fDescription.text(); }
    void setDescription(const QString &description) { fDescription = TSharedText(description); }
    /// The same text shared with the transactions that have it already.
    void setDescription(const TSharedText &description) { fDescription = description; }
    /// Identity within the file: the list position at placement, renumbered by the file writer.
    int ID() const { return fID; }
    void setID(int id) { fID = id; }
    /// The transaction's payee item, one of its own items, or nullptr.
    TTransItem *payeeTransItem() const { return fPayeeTransItem; }
    void setPayeeTransItem(TTransItem *item) { fPayeeTransItem = item; }
    TCurrency *ccy() const { return fCcy; }
    /// Set once, on a new transaction. The currency's usage count is kept by the list that the
    /// transaction enters and leaves, not here.
    virtual void setCcy(TCurrency *ccy) { fCcy = ccy; }
    virtual TTransGroup transGroup() const { return TTransGroup::tgRegular; }
    /// The most items this kind of transaction holds.
    virtual int itemCapacity() const { return maxTransItems; }

    /// The date in the program's short date format.
    QString dateAsString(const QString &shortDateFormat, const TFormatSettings &settings) const;

    int transItemCount() const { return fItems.size(); }
    int lastIndex() const { return transItemCount() - 1; }
    TTransItem *getTransItem(int index) const { return fItems[index].get(); }
    /// The first item of that owner, or nullptr.
    TTransItem *transItemForOwner(const TTransItemOwner *owner) const;

    /// Appends the item and sets its `index` and `transaction`. A transaction that already holds
    /// `itemCapacity` items refuses it (and frees it): false.
    [[nodiscard]] bool addTransItem(std::unique_ptr<TTransItem> transItem);
    /// Inserts and sets the item's `transaction`; the caller fixes the `index` values. Refused
    /// like `addTransItem` when the transaction is full.
    [[nodiscard]] bool insertTransItemAtIndex(std::unique_ptr<TTransItem> transItem, int index);
    /// Puts the item at the position (replacing and freeing what stood there), sets its `index`
    /// and `transaction`.
    void setTransItem(int index, std::unique_ptr<TTransItem> transItem);
    /// Gives a transaction without items `count` empty places, to be filled by setTransItem:
    /// for a reader that finds the items in another order than their positions.
    void makeTransItemPlaces(int count);
    /// Asks the processor to fetch the item places, for a reader about to fill them.
    void prefetchTransItemPlaces() const { __builtin_prefetch(fItems.data(), 1); }
    /// Removes without renumbering; the caller takes the item.
    std::unique_ptr<TTransItem> deleteTransItemAtIndex(int index);
    /// Removes the item and renumbers the items behind it; the caller takes the item.
    std::unique_ptr<TTransItem> deleteTransItem(TTransItem &transItem);

    /// Each item's owner places it, in item order.
    void placeTransItems();
    /// The description, " at " and the payee's name, or whichever of the two there is.
    QString fullDescription() const;
    /// Inflow and outflow of the account items (and, outside regular transactions, of the
    /// sub-account items), in the transaction currency.
    TTransSummaryRec transSummary() const;
    /// The balance test: account, sub-account and tracking-category items, in the transaction
    /// currency. Balanced when inflow equals outflow.
    TTransSummaryRec transTestSummary() const;
    /// Adds the parent-account items that carry the flow of the sub-account items of a regular
    /// transaction, before it is placed. When they would not fit beside the items already there,
    /// nothing changes and the answer is false.
    [[nodiscard]] bool createImplicitAccountTransItems();
    /// Whether the parent-account items of the sub-account items fit beside the items (the test
    /// that `createImplicitAccountTransItems` makes first).
    bool canTakeImplicitAccountTransItems() const;
    /// Account items of amount 0 (transfers within one account) are marked cleared.
    void clearInternalTransfers();
    /// Every account item takes the cleared mark of the other transaction's item of its owner.
    void matchClearFlagsFromTransaction(const TTransaction &transaction);
    /// Moves the item to `newOwner`, merging it into this transaction's item of that owner when
    /// there is one (the item is then freed). The item's former owner list is left to the caller,
    /// which takes the item out of it first or discards that owner.
    void changeTransItemOwner(TTransItem &transItem, TTransItemOwner &newOwner);
    /// Fills the editor's work items (without the implicit parent-account items) and classifies
    /// the transaction.
    TTransType decodeItems(TWorkTransItems &workItems) const;

private:
    TDate fDate;
    TSharedText fDescription;
    TTransItem *fPayeeTransItem = nullptr;
    TCurrency *fCcy = nullptr;
    // The ID takes the room the item array leaves at its end.
    [[no_unique_address]] TTransItemArray fItems;
    int fID = 0;
};

/// Whole days of a's date minus b's.
int compareTransactionDates(const TTransaction &a, const TTransaction &b);
/// The same on the dates of two items' transactions.
int compareTransItemDates(const TTransItem &a, const TTransItem &b);

/// An owning, date-ordered list of transactions: the file's regular transactions, and the base of
/// the schedule, template and pending lists. The list keeps the usage counts of what it holds:
/// whatever enters raises them, whatever leaves lowers them.
class TTransactions
{
public:
    TTransactions() = default;
    virtual ~TTransactions();
    TTransactions(const TTransactions &) = delete;
    TTransactions &operator=(const TTransactions &) = delete;

    int count() const { return static_cast<int>(fList.size()); }
    int lastIndex() const { return count() - 1; }
    TTransaction *getItem(int index) const { return fList[static_cast<std::size_t>(index)].get(); }

    /// Appends as it is, `ID` untouched (lists read in order).
    int add(std::unique_ptr<TTransaction> transaction);
    void reserve(int count) { fList.reserve(static_cast<std::size_t>(count)); }
    /// Asks the processor to fetch the list's entry at `index`, for a reader about to use it.
    void prefetchEntry(int index) const { __builtin_prefetch(&fList[static_cast<std::size_t>(index)]); }
    /// Inserts after every transaction of the same or an earlier date and sets `ID` to that
    /// position, which it returns. The items are placed separately (`placeTransItems`).
    virtual int placeTransaction(std::unique_ptr<TTransaction> transaction);
    /// First position whose date is on or after `transDate`, or the count.
    int nearestTransIndexForDate(TDate transDate) const;
    /// Position of this very transaction, or -1.
    virtual int indexOfTransaction(const TTransaction &transaction) const;
    /// Position of the transaction with that ID, or where it would stand.
    int indexOfTransID(int id) const;
    /// Takes the transaction's items out of their owners, removes it and frees it.
    void deleteTransaction(TTransaction &transaction);
    /// Removes without freeing: the caller takes the transaction.
    std::unique_ptr<TTransaction> deleteTransactionAtIndex(int index);
    /// For an edit that keeps the date: the new items take the places of the old items of the
    /// same owners, then the old transaction goes and the new one is placed.
    void replaceTransaction(TTransaction &oldTransaction, std::unique_ptr<TTransaction> newTransaction);
    /// The user's reordering within one date.
    void moveTrans(int curIndex, int newIndex);
    /// Sorts by date; the order among equal dates is not kept.
    void sortByDate();
    /// For a merge of owners in a list whose items stay out of their owners' lists (schedules,
    /// templates, pending transactions): every item of `from` goes to `to`, joined with the
    /// transaction's item of `to` when it has one; the usage counts move along.
    void replaceOwner(TTransItemOwner &from, TTransItemOwner &to);

protected:
    /// Raises (+1) or lowers (-1) the usage counts that a transaction in this list stands for:
    /// here its currency's transaction count.
    virtual void adjustUsageCounts(const TTransaction &transaction, int delta);

    /// List operations without counting, for the derived lists.
    void insertAt(int index, std::unique_ptr<TTransaction> transaction);
    std::unique_ptr<TTransaction> takeAt(int index);
    /// Puts `transaction` at the position and hands back what stood there.
    std::unique_ptr<TTransaction> putAt(int index, std::unique_ptr<TTransaction> transaction);

private:
    std::vector<std::unique_ptr<TTransaction>> fList;
};

} // namespace orvella
