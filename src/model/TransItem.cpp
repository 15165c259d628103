#include "TransItem.h"

#include "BooksContext.h"
#include "Transaction.h"
#include "TransItemOwner.h"

namespace orvella {

Money TExchangeToken::amountInOwnerCcy(int currencyDecimals) const
{
    return convertAmount(fAmountInTransCcy, fExchangeRate, currencyDecimals);
}

TTransItem::~TTransItem() = default;

void TTransItem::setAmountInTransCcy(Money value)
{
    if (fExchangeToken)
        fExchangeToken->setAmountInTransCcy(value);
    else
        setAmount(value);
}

void TTransItem::takeOverTransItem(TTransItem &other)
{
    if (&other == this)
        return;
    if (fExchangeToken) {
        fExchangeToken->setAmountInTransCcy(fExchangeToken->amountInTransCcy() + other.amountInTransCcy());
        setAmount(fExchangeToken->amountInOwnerCcy(owner()->context().currencyDecimals()));
    } else {
        setAmount(amount() + other.amount());
    }
    if (TTransaction *trans = other.transaction()) {
        // The merged item may have been the payee item; this one carries its amount now.
        if (trans->payeeTransItem() == &other)
            trans->setPayeeTransItem(this);
        trans->deleteTransItem(other); // the returned item is freed here
    }
}

std::unique_ptr<TTransItem> newTransItemFor(TTransItemOwner &owner)
{
    std::unique_ptr<TTransItem> item;
    switch (owner.ownerType()) {
    case TItemOwnerType::otAccount: item = std::make_unique<TAccountTransItem>(); break;
    case TItemOwnerType::otSubAccount: item = std::make_unique<TSubAccountTransItem>(); break;
    case TItemOwnerType::otCategory: item = std::make_unique<TCategoryTransItem>(); break;
    case TItemOwnerType::otPayee: item = std::make_unique<TPayeeTransItem>(); break;
    case TItemOwnerType::otUnknown: return nullptr;
    }
    if (item)
        item->setOwner(&owner);
    return item;
}

} // namespace orvella
