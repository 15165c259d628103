#include "Transaction.h"

#include "Account.h"
#include "Category.h"
#include "CommonUnit.h"
#include "Currency.h"
#include "TransItemOwner.h"
#include "WorkItems.h"

#include <algorithm>
#include <stdexcept>

namespace orvella {
namespace {

bool isAccountItem(const TTransItem &item) { return item.itemType() == TTransItemType::itAccount; }

TItemOwnerType ownerTypeOf(const TTransItemOwner *owner)
{
    return owner ? owner->ownerType() : TItemOwnerType::otUnknown;
}

/// Adds an item's amount in the transaction currency to the side its owner-currency sign says.
void addFlow(TTransSummaryRec &summary, const TTransItem &item)
{
    if (item.amount().isPositive())
        summary.inflow += item.amountInTransCcy();
    else
        summary.outflow -= item.amountInTransCcy();
}

} // namespace

// -- TTransaction --------------------------------------------------------------------------------

TTransaction::~TTransaction() = default;

QString TTransaction::dateAsString(const QString &shortDateFormat, const TFormatSettings &settings) const
{
    return formatDateTime(shortDateFormat, fDate, settings);
}

TTransItem *TTransaction::transItemForOwner(const TTransItemOwner *owner) const
{
    for (const auto &item : fItems)
        if (item->owner() == owner)
            return item.get();
    return nullptr;
}

bool TTransaction::addTransItem(std::unique_ptr<TTransItem> transItem)
{
    const int index = transItemCount();
    if (index >= itemCapacity())
        return false;
    transItem->setIndex(index);
    transItem->setTransaction(this);
    fItems.push_back(std::move(transItem));
    return true;
}

bool TTransaction::insertTransItemAtIndex(std::unique_ptr<TTransItem> transItem, int index)
{
    if (transItemCount() >= itemCapacity())
        return false;
    transItem->setTransaction(this);
    fItems.insert(index, std::move(transItem));
    return true;
}

void TTransaction::setTransItem(int index, std::unique_ptr<TTransItem> transItem)
{
    auto &slot = fItems[index];
    if (slot.get() == fPayeeTransItem)
        fPayeeTransItem = nullptr;
    transItem->setIndex(index);
    transItem->setTransaction(this);
    slot = std::move(transItem);
}

void TTransaction::makeTransItemPlaces(int count)
{
    fItems.makePlaces(count);
}

std::unique_ptr<TTransItem> TTransaction::deleteTransItemAtIndex(int index)
{
    std::unique_ptr<TTransItem> item = fItems.take(index);
    if (item.get() == fPayeeTransItem)
        fPayeeTransItem = nullptr;
    return item;
}

std::unique_ptr<TTransItem> TTransaction::deleteTransItem(TTransItem &transItem)
{
    const auto it = std::find_if(fItems.begin(), fItems.end(), [&](const auto &item) { return item.get() == &transItem; });
    if (it == fItems.end())
        return nullptr;
    const int index = static_cast<int>(it - fItems.begin());
    std::unique_ptr<TTransItem> item = deleteTransItemAtIndex(index);
    for (int i = index; i < transItemCount(); ++i)
        getTransItem(i)->setIndex(i);
    return item;
}

void TTransaction::placeTransItems()
{
    for (const auto &item : fItems)
        if (item->owner())
            item->owner()->placeTransItem(item.get());
}

QString TTransaction::fullDescription() const
{
    if (!fPayeeTransItem || !fPayeeTransItem->owner())
        return description();
    const QString &payee = fPayeeTransItem->owner()->name();
    return description().isEmpty() ? payee : description() + QStringLiteral(" at ") + payee;
}

TTransSummaryRec TTransaction::transSummary() const
{
    // Regular transactions count sub-account flows already in their implicit parent items.
    const bool countSubAccounts = transGroup() != TTransGroup::tgRegular;
    TTransSummaryRec summary;
    for (const auto &item : fItems) {
        const TTransItemType type = item->itemType();
        if (type != TTransItemType::itAccount && !(countSubAccounts && type == TTransItemType::itSubAccount))
            continue;
        addFlow(summary, *item);
        if (summary.reference.isEmpty())
            summary.reference = item->reference();
    }
    return summary;
}

TTransSummaryRec TTransaction::transTestSummary() const
{
    TTransSummaryRec summary;
    for (const auto &item : fItems) {
        bool counts = false;
        switch (item->itemType()) {
        case TTransItemType::itAccount:
        case TTransItemType::itSubAccount: counts = true; break;
        case TTransItemType::itCategory:
            counts = ownerTypeOf(item->owner()) == TItemOwnerType::otCategory
                && static_cast<const TCategory *>(item->owner())->isTracking();
            break;
        default: break;
        }
        if (counts)
            addFlow(summary, *item);
    }
    return summary;
}

bool TTransaction::canTakeImplicitAccountTransItems() const
{
    // Each parent account without an item of its own gets one, shared by its sub-accounts.
    std::vector<const TAccount *> missing;
    for (const auto &item : fItems) {
        if (ownerTypeOf(item->owner()) != TItemOwnerType::otSubAccount)
            continue;
        const TAccount *account = static_cast<const TSubAccount *>(item->owner())->account();
        if (account && !transItemForOwner(account)
            && std::find(missing.begin(), missing.end(), account) == missing.end())
            missing.push_back(account);
    }
    return transItemCount() + static_cast<int>(missing.size()) <= maxTransItems;
}

bool TTransaction::createImplicitAccountTransItems()
{
    if (!canTakeImplicitAccountTransItems())
        return false;
    for (int i = 0; i < transItemCount(); ++i) {
        TTransItem *item = getTransItem(i);
        item->setIndex(i);
        if (ownerTypeOf(item->owner()) != TItemOwnerType::otSubAccount)
            continue;
        auto *sub = static_cast<TSubAccountTransItem *>(item);
        TAccount *account = static_cast<TSubAccount *>(sub->owner())->account();
        if (!account)
            continue;
        auto *main = asAccountItem(transItemForOwner(account));
        if (!main) {
            auto created = std::make_unique<TAccountTransItem>();
            created->setOwner(account);
            created->setReference(sub->reference());
            created->setAmount(sub->amount());
            if (const TExchangeToken *token = sub->exchangeToken())
                created->setExchangeToken(TExchangeToken::createWith(token->exchangeRate(), token->amountInTransCcy()));
            created->setIndex(i);
            main = created.get();
            if (!insertTransItemAtIndex(std::move(created), i))
                throw std::logic_error("an implicit account item beyond the counted room");
            ++i;
            sub->setIndex(i);
        } else {
            if (TExchangeToken *token = main->exchangeToken())
                token->setAmountInTransCcy(token->amountInTransCcy() + sub->amountInTransCcy());
            main->setAmount(main->amount() + sub->amount());
            // The reference moves to the main item; an explicit main item without one keeps the
            // sub-account's rather than losing it.
            if (main->reference().isEmpty())
                main->setReference(sub->reference());
        }
        sub->setReference(QString());
        sub->setMainTransItem(main);
    }
    return true;
}

void TTransaction::clearInternalTransfers()
{
    for (const auto &item : fItems)
        if (isAccountItem(*item) && item->amount().isZero())
            static_cast<TAccountTransItem *>(item.get())->setCleared(true);
}

void TTransaction::matchClearFlagsFromTransaction(const TTransaction &transaction)
{
    for (const auto &item : fItems) {
        if (!isAccountItem(*item))
            continue;
        const TTransItem *other = transaction.transItemForOwner(item->owner());
        if (other && isAccountItem(*other))
            static_cast<TAccountTransItem *>(item.get())->setCleared(static_cast<const TAccountTransItem *>(other)->cleared());
    }
}

void TTransaction::changeTransItemOwner(TTransItem &transItem, TTransItemOwner &newOwner)
{
    TTransItem *survivor = nullptr;
    for (const auto &item : fItems)
        if (item.get() != &transItem && item->owner() == &newOwner) {
            survivor = item.get();
            break;
        }
    if (!survivor) {
        newOwner.placeTransItem(&transItem);
        return;
    }
    survivor->takeOverTransItem(transItem);
    const int position = newOwner.indexOfTransItem(survivor);
    newOwner.setRecalcIndex(position >= 0 ? position : 0);
}

TTransType TTransaction::decodeItems(TWorkTransItems &workItems) const
{
    const int firstNew = workItems.count();
    for (const auto &item : fItems) {
        auto work = std::make_unique<TWorkTransItem>();
        work->amount = item->amountInTransCcy();
        work->exchangeRate = item->exchangeRate();
        work->owner = item->owner();
        work->reference = item->reference();
        workItems.add(std::move(work));
    }

    if (transGroup() == TTransGroup::tgRegular) {
        // Take the implicit parent-account flows out again.
        for (int w = firstNew; w < workItems.count();) {
            TWorkTransItem *accountItem = workItems.getWorkItem(w);
            if (ownerTypeOf(accountItem->owner) != TItemOwnerType::otAccount) {
                ++w;
                continue;
            }
            int found = 0;
            for (int v = firstNew; v < workItems.count(); ++v) {
                const TWorkTransItem *subItem = workItems.getWorkItem(v);
                if (ownerTypeOf(subItem->owner) == TItemOwnerType::otSubAccount
                    && static_cast<const TSubAccount *>(subItem->owner)->account() == accountItem->owner) {
                    accountItem->amount -= subItem->amount;
                    ++found;
                }
            }
            if (found > 0 && accountItem->amount.isZero())
                workItems.remove(w);
            else
                ++w;
        }
    }

    const int n = workItems.count() - firstNew;
    if (n > 3)
        return TTransType::ttSplit;
    const Money x = n > 0 ? workItems.getWorkItem(firstNew)->amount.abs() : Money();

    struct Element
    {
        bool accountOrSub; // an account item, or else a sub-account item
        TItemOwnerType type;
        bool negative;      // amount -X (any reference) or +X (no reference)
        bool anyReference;  // +X that may carry a reference
    };
    const auto matches = [&](const TWorkTransItem &w, const Element &e) {
        const TItemOwnerType type = ownerTypeOf(w.owner);
        const bool typeOk = e.accountOrSub
            ? (type == TItemOwnerType::otAccount || type == TItemOwnerType::otSubAccount)
            : type == e.type;
        if (!typeOk)
            return false;
        if (e.negative)
            return w.amount == -x;
        return w.amount == x && (e.anyReference || w.reference.isEmpty());
    };
    const auto consumesAll = [&](std::initializer_list<Element> pattern) {
        int next = firstNew;
        for (const Element &e : pattern)
            if (next < workItems.count() && matches(*workItems.getWorkItem(next), e))
                ++next;
        return next == workItems.count();
    };

    using OT = TItemOwnerType;
    if (consumesAll({{true, OT::otAccount, true, false}, {false, OT::otCategory, false, false}, {false, OT::otPayee, false, false}}))
        return TTransType::ttExpense;
    if (consumesAll({{false, OT::otCategory, true, false}, {true, OT::otAccount, false, true}, {false, OT::otPayee, true, false}}))
        return TTransType::ttIncome;
    if (n == 2 && consumesAll({{true, OT::otAccount, true, false}, {true, OT::otAccount, false, false}}))
        return TTransType::ttTransfer;
    return TTransType::ttSplit;
}

int compareTransactionDates(const TTransaction &a, const TTransaction &b)
{
    return a.date().dayNumber() - b.date().dayNumber();
}

int compareTransItemDates(const TTransItem &a, const TTransItem &b)
{
    return compareTransactionDates(*a.transaction(), *b.transaction());
}

// -- TTransactions -------------------------------------------------------------------------------

TTransactions::~TTransactions() = default;

int TTransactions::add(std::unique_ptr<TTransaction> transaction)
{
    adjustUsageCounts(*transaction, +1);
    fList.push_back(std::move(transaction));
    return lastIndex();
}

int TTransactions::placeTransaction(std::unique_ptr<TTransaction> transaction)
{
    const int index = nearestTransIndexForDate(transaction->date().addDays(1));
    transaction->setID(index);
    insertAt(index, std::move(transaction));
    adjustUsageCounts(*getItem(index), +1);
    return index;
}

int TTransactions::nearestTransIndexForDate(TDate transDate) const
{
    const auto it = std::partition_point(fList.begin(), fList.end(),
                                         [transDate](const auto &t) { return t->date() < transDate; });
    return static_cast<int>(it - fList.begin());
}

int TTransactions::indexOfTransaction(const TTransaction &transaction) const
{
    for (int i = nearestTransIndexForDate(transaction.date()); i < count(); ++i) {
        const TTransaction *t = getItem(i);
        if (t == &transaction)
            return i;
        if (t->date() > transaction.date())
            break;
    }
    // A transaction whose date changed while it stood in the list is no longer where its date
    // says; it must still be found.
    for (int i = 0; i < count(); ++i)
        if (getItem(i) == &transaction)
            return i;
    return -1;
}

int TTransactions::indexOfTransID(int id) const
{
    const auto it = std::partition_point(fList.begin(), fList.end(), [id](const auto &t) { return t->ID() < id; });
    return static_cast<int>(it - fList.begin());
}

void TTransactions::deleteTransaction(TTransaction &transaction)
{
    const int index = indexOfTransaction(transaction);
    if (index < 0)
        return;
    // Only regular transactions have their items in the owners' lists.
    if (transaction.transGroup() == TTransGroup::tgRegular)
        for (int i = 0; i < transaction.transItemCount(); ++i)
            if (TTransItem *item = transaction.getTransItem(i); item->owner())
                item->owner()->deleteTransItem(item);
    deleteTransactionAtIndex(index); // freed as it goes out of scope
}

std::unique_ptr<TTransaction> TTransactions::deleteTransactionAtIndex(int index)
{
    std::unique_ptr<TTransaction> transaction = takeAt(index);
    adjustUsageCounts(*transaction, -1);
    return transaction;
}

void TTransactions::replaceTransaction(TTransaction &oldTransaction, std::unique_ptr<TTransaction> newTransaction)
{
    for (int i = 0; i < newTransaction->transItemCount(); ++i) {
        TTransItem *item = newTransaction->getTransItem(i);
        TTransItemOwner *owner = item->owner();
        if (!owner)
            continue;
        TTransItem *old = oldTransaction.transItemForOwner(owner);
        if (!old) {
            owner->placeTransItem(item);
            continue;
        }
        owner->replaceTransItem(old, item);
        if (isAccountItem(*old) && isAccountItem(*item))
            static_cast<TAccountTransItem *>(item)->setCleared(static_cast<TAccountTransItem *>(old)->cleared());
        oldTransaction.deleteTransItem(*old); // freed here
    }
    deleteTransaction(oldTransaction);
    placeTransaction(std::move(newTransaction));
}

void TTransactions::moveTrans(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    std::unique_ptr<TTransaction> transaction = takeAt(curIndex);
    insertAt(newIndex, std::move(transaction));
}

void TTransactions::sortByDate()
{
    std::stable_sort(fList.begin(), fList.end(),
                     [](const auto &a, const auto &b) { return compareTransactionDates(*a, *b) < 0; });
}

void TTransactions::adjustUsageCounts(const TTransaction &transaction, int delta)
{
    if (TCurrency *ccy = transaction.ccy())
        delta > 0 ? ccy->increaseTransactionCount() : ccy->decreaseTransactionCount();
}

void TTransactions::insertAt(int index, std::unique_ptr<TTransaction> transaction)
{
    fList.insert(fList.begin() + index, std::move(transaction));
}

std::unique_ptr<TTransaction> TTransactions::takeAt(int index)
{
    std::unique_ptr<TTransaction> transaction = std::move(fList[static_cast<std::size_t>(index)]);
    fList.erase(fList.begin() + index);
    return transaction;
}

std::unique_ptr<TTransaction> TTransactions::putAt(int index, std::unique_ptr<TTransaction> transaction)
{
    std::swap(fList[static_cast<std::size_t>(index)], transaction);
    return transaction;
}

void TTransactions::replaceOwner(TTransItemOwner &from, TTransItemOwner &to)
{
    for (const auto &transaction : fList) {
        if (!transaction->transItemForOwner(&from))
            continue;
        adjustUsageCounts(*transaction, -1);
        for (int i = 0; i < transaction->transItemCount();) {
            TTransItem *item = transaction->getTransItem(i);
            if (item->owner() != &from) {
                ++i;
                continue;
            }
            if (TTransItem *survivor = transaction->transItemForOwner(&to))
                survivor->takeOverTransItem(*item); // frees the item; the next one moved up to i
            else {
                item->setOwner(&to);
                ++i;
            }
        }
        adjustUsageCounts(*transaction, +1);
    }
}

} // namespace orvella
