#include "TransItem.h"

#include "BooksContext.h"
#include "Transaction.h"
#include "TransItemOwner.h"

#include <type_traits>
#include <unordered_map>

namespace orvella {

Money TExchangeToken::amountInOwnerCcy(int currencyDecimals) const
{
    return convertAmount(fAmountInTransCcy, fExchangeRate, currencyDecimals);
}

// A book holds millions of items: their size is the book's size in memory.
static_assert(sizeof(TCategoryTransItem) == 24 && sizeof(TPayeeTransItem) == 24);
static_assert(sizeof(TAccountTransItem) == 32 && sizeof(TSubAccountTransItem) == 40);

namespace {

/// The exchange tokens by their items. Made once and never destroyed, since items of books held
/// in static objects may go after any other static.
std::unordered_map<const TTransItem *, std::unique_ptr<TExchangeToken>> &exchangeTokens()
{
    static auto *tokens = new std::unordered_map<const TTransItem *, std::unique_ptr<TExchangeToken>>;
    return *tokens;
}

} // namespace

void TCustomTransItem::operator delete(TCustomTransItem *item, std::destroying_delete_t)
{
    // Each kind is destroyed as itself and its block given back with its own size.
    const auto destroy = [item](auto *typed) {
        using Kind = std::remove_pointer_t<decltype(typed)>;
        typed->~Kind();
        poolRelease(item, sizeof(Kind));
    };
    switch (item->fKind) {
    case TTransItemType::itAccount: destroy(static_cast<TAccountTransItem *>(item)); break;
    case TTransItemType::itSubAccount: destroy(static_cast<TSubAccountTransItem *>(item)); break;
    case TTransItemType::itCategory: destroy(static_cast<TCategoryTransItem *>(item)); break;
    case TTransItemType::itPayee: destroy(static_cast<TPayeeTransItem *>(item)); break;
    default: destroy(static_cast<TTransItem *>(item)); break;
    }
}

void TCustomTransItem::setOwner(TTransItemOwner *owner) { fOwnerSlot = owner ? owner->slot() : 0; }

TTransItem::~TTransItem()
{
    if (tokenMark())
        exchangeTokens().erase(this);
}

QString TTransItem::reference() const
{
    switch (itemType()) {
    case TTransItemType::itAccount: return static_cast<const TCustomAccountTransItem *>(this)->fReference.toString();
    case TTransItemType::itSubAccount: {
        const auto *sub = static_cast<const TSubAccountTransItem *>(this);
        return sub->mainTransItem() ? sub->mainTransItem()->reference() : sub->fReference.toString();
    }
    default: return {};
    }
}

void TTransItem::setReference(const QString &reference)
{
    if (itemType() == TTransItemType::itAccount || itemType() == TTransItemType::itSubAccount)
        static_cast<TCustomAccountTransItem *>(this)->fReference = reference;
}

bool TCustomAccountTransItem::cleared() const
{
    if (itemType() == TTransItemType::itAccount)
        return clearedMark();
    const TAccountTransItem *main = static_cast<const TSubAccountTransItem *>(this)->mainTransItem();
    return main && main->cleared();
}

TExchangeToken *TTransItem::tokenOf(const TTransItem &item) { return exchangeTokens().find(&item)->second.get(); }

void TTransItem::setExchangeToken(std::unique_ptr<TExchangeToken> token)
{
    if (token) {
        exchangeTokens()[this] = std::move(token);
        setTokenMark(true);
    } else if (tokenMark()) {
        exchangeTokens().erase(this);
        setTokenMark(false);
    }
}

void TTransItem::setAmountInTransCcy(Money value)
{
    if (TExchangeToken *token = exchangeToken())
        token->setAmountInTransCcy(value);
    else
        setAmount(value);
}

void TTransItem::takeOverTransItem(TTransItem &other)
{
    if (&other == this)
        return;
    if (TExchangeToken *token = exchangeToken()) {
        token->setAmountInTransCcy(token->amountInTransCcy() + other.amountInTransCcy());
        setAmount(token->amountInOwnerCcy(owner()->context().currencyDecimals()));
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
