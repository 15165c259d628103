#include "PendingTransaction.h"

#include "Account.h"
#include "BooksContext.h"
#include "Category.h"
#include "CommonUnit.h"
#include "Currency.h"
#include "ImportMapping.h"
#include "Payee.h"
#include "TransItem.h"

namespace orvella {

// ---------------------------------------------------------------------------------------------
// TPendingTransaction

TPendingTransaction::~TPendingTransaction()
{
    if (fImportMapping)
        fImportMapping->decreasePendingTransCount();
}

QString TPendingTransaction::creationTimeAsString(const QString &shortDateFormat, const QString &shortTimeFormat,
                                                  const TFormatSettings &settings) const
{
    return formatDateLiteralSeparators(shortDateFormat + QLatin1Char(' ') + shortTimeFormat, fCreationTime, settings);
}

void TPendingTransaction::setImportMapping(TImportMapping *importMapping)
{
    if (fImportMapping)
        fImportMapping->decreasePendingTransCount();
    fImportMapping = importMapping;
    if (fImportMapping)
        fImportMapping->increasePendingTransCount();
}

namespace {

/// Gives the item its owner and amount, with an exchange token when the owner keeps another
/// currency than the transaction.
void setCounterAmount(TTransItem &item, TTransItemOwner &owner, const TTransaction &transaction, Money amount)
{
    item.setOwner(&owner);
    TCurrency *ownerCcy = owner.ccy();
    if (ownerCcy == transaction.ccy() || transaction.ccy() == nullptr) {
        item.setAmount(amount);
        return;
    }
    const TBooksContext &context = owner.context();
    auto token = TExchangeToken::createWith(getExchangeRate(transaction.ccy(), ownerCcy, context.localCurrency()), amount);
    item.setAmount(token->amountInOwnerCcy(context.currencyDecimals()));
    item.setExchangeToken(std::move(token));
}

void renumberItems(TTransaction &transaction)
{
    for (int i = 0; i < transaction.transItemCount(); ++i)
        transaction.getTransItem(i)->setIndex(i);
}

} // namespace

bool TPendingTransaction::createMappingTransItems()
{
    if (!fImportMapping || transItemCount() == 0)
        return true;
    TPayee *payee = fImportMapping->category() ? fImportMapping->payee() : nullptr;
    const int needed = (fImportMapping->account() || fImportMapping->category() ? 1 : 0) + (payee ? 1 : 0);
    if (transItemCount() + needed > itemCapacity())
        return false;
    const Money amount = -getTransItem(0)->amountInTransCcy();

    std::unique_ptr<TTransItem> counter;
    if (TAccount *account = fImportMapping->account()) {
        counter = std::make_unique<TAccountTransItem>();
        setCounterAmount(*counter, *account, *this, amount);
    } else if (TCategory *category = fImportMapping->category()) {
        counter = std::make_unique<TCategoryTransItem>();
        setCounterAmount(*counter, *category, *this, amount);
    }
    // The room was counted above, so neither addition is refused.
    bool added = true;
    if (counter) {
        if (amount >= Money()) {
            added = addTransItem(std::move(counter));
        } else {
            added = insertTransItemAtIndex(std::move(counter), 0);
            renumberItems(*this);
        }
    }
    if (payee) {
        auto payeeItem = std::make_unique<TPayeeTransItem>();
        setCounterAmount(*payeeItem, *payee, *this, amount);
        TTransItem *item = payeeItem.get();
        if (addTransItem(std::move(payeeItem)))
            setPayeeTransItem(item);
        else
            added = false;
    }
    return added;
}

void TPendingTransaction::destroyMappingTransItems()
{
    setPayeeTransItem(nullptr);
    if (!fImportMapping)
        return;
    for (int i = 0; i < transItemCount();) {
        TTransItem *item = getTransItem(i);
        if (fImportMapping->refersTo(item->owner()))
            deleteTransItem(*item); // renumbers the items behind it; the returned item is freed
        else
            ++i;
    }
}

void TPendingTransaction::replaceImportMapping(TImportMapping *newImportMapping)
{
    const TTransItemOwner *currentAccount = fImportMapping ? static_cast<TTransItemOwner *>(fImportMapping->account()) : nullptr;
    const TTransItemOwner *currentCategory = fImportMapping ? static_cast<TTransItemOwner *>(fImportMapping->category()) : nullptr;
    if (newImportMapping) {
        const TTransItemOwner *newAccount = newImportMapping->account();
        const TTransItemOwner *newCategory = newImportMapping->category();
        for (int i = 0; i < transItemCount(); ++i) {
            const TTransItemOwner *owner = getTransItem(i)->owner();
            if (owner == currentAccount || owner == currentCategory)
                continue;
            if ((newAccount && owner == newAccount) || (newCategory && owner == newCategory)) {
                // The amount would move from and to the same owner.
                setImportMapping(nullptr);
                return;
            }
        }
    }
    destroyMappingTransItems();
    setImportMapping(newImportMapping);
    if (!createMappingTransItems()) {
        setImportMapping(nullptr);
        return;
    }
    if (newImportMapping && !newImportMapping->description().isEmpty())
        setDescription(newImportMapping->description());
}

// ---------------------------------------------------------------------------------------------
// TPendingTransactions

void TPendingTransactions::adjustOwnerCounts(const TTransaction &transaction, int delta)
{
    for (int i = 0; i < transaction.transItemCount(); ++i) {
        TTransItemOwner *owner = transaction.getTransItem(i)->owner();
        if (!owner)
            continue;
        if (delta > 0)
            owner->increasePendingTransCount();
        else
            owner->decreasePendingTransCount();
    }
}

void TPendingTransactions::adjustUsageCounts(const TTransaction &transaction, int delta)
{
    adjustOwnerCounts(transaction, delta);
    if (TCurrency *ccy = transaction.ccy())
        ccy->increasePendingTransCount(delta);
}

void TPendingTransactions::removeTransaction(TPendingTransaction &pendingTrans)
{
    const int index = indexOfTransaction(pendingTrans);
    if (index < 0)
        return;
    adjustUsageCounts(pendingTrans, -1);
    takeAt(index); // freed as the returned transaction goes
}

void TPendingTransactions::replacePendingTrans(TPendingTransaction &oldPendingTrans,
                                               std::unique_ptr<TPendingTransaction> newPendingTrans)
{
    const int index = indexOfTransaction(oldPendingTrans);
    if (index < 0)
        return;
    adjustUsageCounts(oldPendingTrans, -1);
    const TTransaction &entering = *newPendingTrans;
    putAt(index, std::move(newPendingTrans)); // the old one is freed as it is handed back
    adjustUsageCounts(entering, +1);
}

void TPendingTransactions::removeMapping(TImportMapping &importMapping)
{
    // Bounded by the list as well as by the count, so a count that went wrong cannot run past it.
    for (int i = 0; i < count() && importMapping.pendingTransCount() > 0; ++i) {
        TPendingTransaction *pending = getPendingTrans(i);
        if (pending->importMapping() == &importMapping)
            pending->setImportMapping(nullptr);
    }
}

void TPendingTransactions::replaceMapping(TImportMapping &oldImportMapping, TImportMapping &newImportMapping)
{
    for (int i = 0; i < count() && oldImportMapping.pendingTransCount() > 0; ++i) {
        TPendingTransaction *pending = getPendingTrans(i);
        if (pending->importMapping() != &oldImportMapping)
            continue;
        // The mapping's items are rebuilt: their owners' pending counts follow them.
        adjustOwnerCounts(*pending, -1);
        pending->replaceImportMapping(&newImportMapping);
        adjustOwnerCounts(*pending, +1);
    }
}

} // namespace orvella
