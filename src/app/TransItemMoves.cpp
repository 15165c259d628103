// Moving transaction items between owners: drags of items onto the tree and the merges of
// categories and payees.

#include "TransactionController.h"
#include "OwnerMerge.h"

#include "model/Account.h"
#include "model/Books.h"
#include "model/PendingTransaction.h"
#include "model/Questions.h"
#include "model/TransItem.h"

#include <cmath>

namespace orvella {

namespace {

TItemOwnerType typeOf(const TTransItemOwner *owner) { return owner ? owner->ownerType() : TItemOwnerType::otUnknown; }

bool isAccountKind(const TTransItemOwner *owner)
{
    return typeOf(owner) == TItemOwnerType::otAccount || typeOf(owner) == TItemOwnerType::otSubAccount;
}

/// The account itself, or a sub-account's account.
const TTransItemOwner *accountTarget(const TTransItemOwner &owner)
{
    if (typeOf(&owner) == TItemOwnerType::otSubAccount)
        return static_cast<const TSubAccount &>(owner).account();
    return &owner;
}

bool isSubAccountOf(const TTransItemOwner &owner, const TTransItemOwner *account)
{
    return typeOf(&owner) == TItemOwnerType::otSubAccount && static_cast<const TSubAccount &>(owner).account() == account;
}

/// The sub-account items of the transaction that belong to the account.
std::vector<TSubAccountTransItem *> subItemsOf(const TTransaction &transaction, const TTransItemOwner *account)
{
    std::vector<TSubAccountTransItem *> items;
    for (int i = 0; i < transaction.transItemCount(); ++i) {
        TTransItem *item = transaction.getTransItem(i);
        if (item->itemType() == TTransItemType::itSubAccount && isSubAccountOf(*item->owner(), account))
            items.push_back(static_cast<TSubAccountTransItem *>(item));
    }
    return items;
}

/// Schedules that accept on their own are booked like regular transactions.
bool itemsStayLoose(const TTransaction &transaction)
{
    switch (transaction.transGroup()) {
    case TTransGroup::tgPendingTrans:
    case TTransGroup::tgTemplate: return true;
    case TTransGroup::tgSchedule: return !static_cast<const TTransactionSchedule &>(transaction).isAutoAccept();
    case TTransGroup::tgRegular: break;
    }
    return false;
}

void changeUsage(TTransItemOwner &owner, int usage, int delta)
{
    // 0 pending transactions, 1 schedules, 2 templates.
    for (int i = 0; i < std::abs(delta); ++i) {
        if (usage == 0)
            delta > 0 ? owner.increasePendingTransCount() : owner.decreasePendingTransCount();
        else if (usage == 1)
            delta > 0 ? owner.increaseScheduleCount() : owner.decreaseScheduleCount();
        else
            delta > 0 ? owner.increaseTemplateCount() : owner.decreaseTemplateCount();
    }
}

int usageCount(const TTransItemOwner &owner, int usage)
{
    return usage == 0 ? owner.pendingTransCount() : usage == 1 ? owner.scheduleCount() : owner.templateCount();
}

/// Moves the transaction's items into the new item of the other kind.
template <typename To> To *replaceAccountItem(TTransItem &item)
{
    TTransaction *transaction = item.transaction();
    auto replacement = std::make_unique<To>();
    To *result = replacement.get();
    replacement->setOwner(item.owner());
    replacement->setAmount(item.amount());
    replacement->setReference(item.reference());
    if (TExchangeToken *token = item.exchangeToken())
        replacement->setExchangeToken(TExchangeToken::createWith(token->exchangeRate(), token->amountInTransCcy()));
    transaction->setTransItem(item.index(), std::move(replacement)); // frees the old item
    return result;
}

} // namespace

bool TTransactionController::isMovableAccountItem(const TAccountTransItem &sourceItem,
                                                  const TTransItemOwner &newOwner) const
{
    const TTransaction &transaction = *sourceItem.transaction();
    const TTransItemOwner *source = sourceItem.owner();
    if (itemsStayLoose(transaction))
        return newOwner.ccy() == source->ccy() && !transaction.transItemForOwner(&newOwner);

    if (!isSubAccountOf(newOwner, source)) {
        if (sourceItem.cleared() || sourceItem.amount().isZero() || newOwner.ccy() != source->ccy()
            || transaction.transItemForOwner(accountTarget(newOwner)))
            return false;
    }
    const std::vector<TSubAccountTransItem *> subItems = subItemsOf(transaction, source);
    if (subItems.size() > 1)
        return false;
    // Onto its own sub-account, an item without a sub-account item gains one.
    if (subItems.empty() && isSubAccountOf(newOwner, source) && transaction.transItemCount() >= transaction.itemCapacity())
        return false;
    return subItems.empty() || (subItems.front()->amount() == sourceItem.amount() && subItems.front()->owner() != &newOwner);
}

bool TTransactionController::isMovableSubAccountItem(const TSubAccountTransItem &sourceItem,
                                                     const TTransItemOwner &newOwner) const
{
    const TTransaction &transaction = *sourceItem.transaction();
    const TAccountTransItem *main = sourceItem.mainTransItem();
    if (!main)
        return newOwner.ccy() == sourceItem.owner()->ccy() && !transaction.transItemForOwner(&newOwner);
    const TTransItemOwner *account = main->owner();
    if (isSubAccountOf(newOwner, account))
        return !transaction.transItemForOwner(&newOwner);
    if (&newOwner != account)
        return isMovableAccountItem(*main, newOwner);
    return sourceItem.amount() == main->amount() && subItemsOf(transaction, account).size() == 1;
}

bool TTransactionController::changeTransItemOwner(TTransItem &sourceItem, TTransItemOwner &newOwner,
                                                  const TTransItemOwner *shownOwner)
{
    TTransaction &transaction = *sourceItem.transaction();
    const TTransItemOwner *draggedFrom = sourceItem.owner();
    TTransItem *item = &sourceItem;
    if (item->itemType() == TTransItemType::itAccount) {
        const std::vector<TSubAccountTransItem *> subItems = subItemsOf(transaction, item->owner());
        if (!subItems.empty())
            item = subItems.front();
    }

    TTransItem *moving = item;
    TTransItemOwner *moveTo = &newOwner;
    if (typeOf(&newOwner) == TItemOwnerType::otSubAccount) {
        auto &subAccount = static_cast<TSubAccount &>(newOwner);
        TSubAccountTransItem *subItem = nullptr;
        if (item->itemType() == TTransItemType::itSubAccount) {
            subItem = static_cast<TSubAccountTransItem *>(item);
            subItem->owner()->deleteTransItem(subItem);
            moving = subItem->mainTransItem();
        } else {
            auto *accountItem = static_cast<TAccountTransItem *>(item);
            auto created = std::make_unique<TSubAccountTransItem>();
            subItem = created.get();
            created->setMainTransItem(accountItem);
            created->setAmount(accountItem->amount());
            if (const TExchangeToken *token = accountItem->exchangeToken())
                created->setExchangeToken(TExchangeToken::createWith(token->exchangeRate(), accountItem->amountInTransCcy()));
            // A full transaction takes no sub-account item, and nothing has changed yet.
            if (!transaction.insertTransItemAtIndex(std::move(created), accountItem->index() + 1))
                return false;
            for (int i = 0; i < transaction.transItemCount(); ++i)
                transaction.getTransItem(i)->setIndex(i);
        }
        subAccount.placeTransItem(subItem);
        moveTo = subAccount.account();
    } else if (item->itemType() == TTransItemType::itSubAccount) {
        auto *subItem = static_cast<TSubAccountTransItem *>(item);
        moving = subItem->mainTransItem();
        subItem->owner()->deleteTransItem(subItem);
        transaction.deleteTransItem(*subItem); // freed here
    }

    bool removeRow = false;
    if (moving && (moving->owner() != moveTo || shownOwner != moveTo)) {
        const TTransItemOwner *formerOwner = moving->owner();
        if (moving->owner())
            moving->owner()->deleteTransItem(moving);
        moveTo->placeTransItem(moving);
        removeRow = shownOwner == draggedFrom || shownOwner == formerOwner;
    }
    setFileModified();
    return removeRow;
}

TTransItemsMove TTransactionController::changeTransItemsOwner(const std::vector<TTransItem *> &selected,
                                                             TTransItemOwner &newOwner)
{
    TTransItemsMove result;
    if (selected.empty())
        return result;
    if (selected.size() > 1
        && !fQuestions.confirm(QStringLiteral("Move selected transaction items from\r\n")
                               + selected.front()->owner()->fullDisplayName() + QStringLiteral(" to ")
                               + newOwner.fullDisplayName() + u'?')) {
        result.refused = true;
        return result;
    }
    for (TTransItem *item : selected) {
        if (item->transaction()->transItemForOwner(&newOwner)) {
            result.stillSelected.push_back(item);
            continue;
        }
        item->owner()->deleteTransItem(item);
        newOwner.placeTransItem(item);
        ++result.moved;
    }
    if (result.moved > 0)
        setFileModified();
    if (const std::size_t n = result.stillSelected.size(); n > 0) {
        const bool one = n == 1;
        const QString s = one ? QString() : QStringLiteral("s");
        fQuestions.inform(QString::number(n) + QStringLiteral(" transaction item") + s
                          + QStringLiteral(" (still selected) can not be moved to ") + newOwner.fullDisplayName()
                          + QStringLiteral(" without being merged with another existing item in ")
                          + (one ? QStringLiteral("its") : QStringLiteral("their")) + QStringLiteral(" transaction.\r\n\n")
                          + QStringLiteral("However, ") + (one ? QStringLiteral("this change") : QStringLiteral("these changes"))
                          + QStringLiteral(" can be completed by modifying the transaction") + s + QStringLiteral(" manually."));
    }
    return result;
}

TTransItem *TTransactionController::changeLooseItemOwner(TTransItem &transItem, TTransItemOwner &newOwner, TUsage usage)
{
    TTransItemOwner *oldOwner = transItem.owner();
    const bool sameKind = typeOf(oldOwner) == typeOf(&newOwner);
    if (!sameKind && !(isAccountKind(oldOwner) && isAccountKind(&newOwner)))
        return nullptr;
    const int counts = static_cast<int>(usage);
    if (usage == TUsage::uPending) {
        auto *pending = static_cast<TPendingTransaction *>(transItem.transaction());
        // The row's "Source / Mapping Key" cell now reads "Imported".
        if (pending->importMapping())
            pending->setImportMapping(nullptr);
    }
    changeUsage(*oldOwner, counts, -1);
    TTransItem *item = &transItem;
    if (!sameKind)
        item = item->itemType() == TTransItemType::itAccount ? static_cast<TTransItem *>(toSubAccountTransItem(*item))
                                                            : static_cast<TTransItem *>(toAccountTransItem(*item));
    item->setOwner(&newOwner);
    changeUsage(newOwner, counts, 1);
    setFileModified();
    return item;
}

TTransItem *TTransactionController::changePendingTransItemOwner(TTransItem &transItem, TTransItemOwner &newOwner)
{
    return changeLooseItemOwner(transItem, newOwner, TUsage::uPending);
}

TTransItem *TTransactionController::changeTransScheduleItemOwner(TTransItem &transItem, TTransItemOwner &newOwner)
{
    return changeLooseItemOwner(transItem, newOwner, TUsage::uSchedule);
}

TTransItem *TTransactionController::changeTransTemplateItemOwner(TTransItem &transItem, TTransItemOwner &newOwner)
{
    return changeLooseItemOwner(transItem, newOwner, TUsage::uTemplate);
}

void TTransactionController::mergeLooseItems(TTransactions &collection, TTransItemOwner &fromOwner,
                                             TTransItemOwner &toOwner, TUsage usage)
{
    if (&fromOwner == &toOwner)
        return;
    const int counts = static_cast<int>(usage);
    // The owner's count says how many items of the collection are still its own; every one of
    // them passes, several in one object included.
    for (int i = 0; i < collection.count() && usageCount(fromOwner, counts) > 0; ++i) {
        TTransaction &transaction = *collection.getItem(i);
        while (TTransItem *item = transaction.transItemForOwner(&fromOwner)) {
            if (TTransItem *survivor = transaction.transItemForOwner(&toOwner)) {
                survivor->takeOverTransItem(*item); // frees the item
            } else {
                item->setOwner(&toOwner);
                changeUsage(toOwner, counts, 1);
            }
            changeUsage(fromOwner, counts, -1);
        }
    }
}

void TTransactionController::changePendingTransOwner(TTransItemOwner &fromOwner, TTransItemOwner &toOwner)
{
    mergeLooseItems(pendingTransactions(), fromOwner, toOwner, TUsage::uPending);
}

void TTransactionController::changeTransSchedulesOwner(TTransItemOwner &fromOwner, TTransItemOwner &toOwner)
{
    mergeLooseItems(transactionSchedules(), fromOwner, toOwner, TUsage::uSchedule);
}

void TTransactionController::changeTransTemplatesOwner(TTransItemOwner &fromOwner, TTransItemOwner &toOwner)
{
    mergeLooseItems(transactionTemplates(), fromOwner, toOwner, TUsage::uTemplate);
}

TAccountTransItem *TTransactionController::toAccountTransItem(TTransItem &item)
{
    return replaceAccountItem<TAccountTransItem>(item);
}

TSubAccountTransItem *TTransactionController::toSubAccountTransItem(TTransItem &item)
{
    return replaceAccountItem<TSubAccountTransItem>(item);
}

void moveOwnerItems(Books &books, TTransItemOwner &source, TTransItemOwner &target)
{
    std::vector<TTransItem *> items;
    items.reserve(static_cast<std::size_t>(source.transItemCount()));
    for (int i = 0; i < source.transItemCount(); ++i)
        items.push_back(source.getTransItem(i));
    source.clear();
    for (TTransItem *item : items)
        item->transaction()->changeTransItemOwner(*item, target);
    books.pendingTransactions().replaceOwner(source, target);
    books.schedules().replaceOwner(source, target);
    books.templates().replaceOwner(source, target);
}

} // namespace orvella
