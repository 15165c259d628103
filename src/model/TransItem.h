#pragma once

#include "CommonTypes.h"
#include "CompactText.h"
#include "Money.h"
#include "ObjectPool.h"
#include "OwnerSlots.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <new>

namespace orvella {

class TTransItemOwner;
class TTransaction;

/// The amount of an item in the transaction's currency and the rate into its owner's currency.
/// Present on an item exactly when the owner's currency differs from the transaction's.
class TExchangeToken
{
public:
    ORVELLA_POOLED_CLASS
    TExchangeToken() = default;
    TExchangeToken(Extended exchangeRate, Money amountInTransCcy)
        : fAmountInTransCcy(amountInTransCcy), fExchangeRate(exchangeRate) {}
    static std::unique_ptr<TExchangeToken> createWith(Extended exchangeRate, Money amountInTransCcy)
    {
        return std::make_unique<TExchangeToken>(exchangeRate, amountInTransCcy);
    }

    Money amountInTransCcy() const { return fAmountInTransCcy; }
    void setAmountInTransCcy(Money amount) { fAmountInTransCcy = amount; }
    /// Owner-currency units per one unit of the transaction currency.
    Extended exchangeRate() const { return fExchangeRate; }
    void setExchangeRate(Extended rate) { fExchangeRate = rate; }

    /// The amount converted into the owner's currency, rounded to the locale's currency decimals.
    Money amountInOwnerCcy(int currencyDecimals) const;

private:
    Money fAmountInTransCcy;
    Extended fExchangeRate = 1.0L;
};

/// One movement of money into (positive) or out of (negative) one owner. The item belongs to its
/// transaction; its owner's date-ordered list only refers to it, and keeps the running totals.
///
/// A book holds millions of items, so they carry no table of virtual functions: each knows its
/// kind, and what differs by kind is chosen by it. Deleting an item through any of its classes
/// destroys it as the kind it is.
class TCustomTransItem
{
public:
    static void *operator new(std::size_t size) { return poolAllocate(size); }
    static void operator delete(TCustomTransItem *item, std::destroying_delete_t);

    TCustomTransItem(const TCustomTransItem &) = delete;
    TCustomTransItem &operator=(const TCustomTransItem &) = delete;

    /// Signed amount in the owner's currency.
    Money amount() const { return fAmount; }
    void setAmount(Money amount) { fAmount = amount; }
    /// Position in the transaction's item list. Kept wider than a byte in memory, for the
    /// pending transactions, schedules and templates of up to 65,535 items.
    int index() const { return fIndex; }
    void setIndex(int index) { fIndex = static_cast<std::uint16_t>(index); }
    TTransItemOwner *owner() const { return TOwnerSlots::owner(fOwnerSlot); }
    void setOwner(TTransItemOwner *owner);

    TTransItemType itemType() const { return fKind; }

protected:
    explicit TCustomTransItem(TTransItemType kind) : fKind(kind) {}
    ~TCustomTransItem() = default;

    /// An account item's reconciliation mark, kept here beside the index where the item would
    /// otherwise leave room unused.
    bool clearedMark() const { return fCleared; }
    void setClearedMark(bool cleared) { fCleared = cleared; }
    /// Whether the item has an exchange token. The few items that have one find it in a table
    /// beside the items: a pointer in every item would cost more than all the tokens.
    bool tokenMark() const { return fHasToken; }
    void setTokenMark(bool hasToken) { fHasToken = hasToken; }

private:
    Money fAmount;
    std::uint32_t fOwnerSlot = 0;
    std::uint16_t fIndex = 0;
    TTransItemType fKind;
    bool fCleared : 1 = false;
    bool fHasToken : 1 = false;
};

class TTransItem : public TCustomTransItem
{
public:
    /// An item of no known kind, for owners of none.
    TTransItem() : TCustomTransItem(TTransItemType::itUnknown) {}
    ~TTransItem();

    /// The item's token, which it owns; none for an item in its owner's currency.
    TExchangeToken *exchangeToken() const { return tokenMark() ? tokenOf(*this) : nullptr; }
    void setExchangeToken(std::unique_ptr<TExchangeToken> token);
    TTransaction *transaction() const { return fTransaction; }
    void setTransaction(TTransaction *transaction) { fTransaction = transaction; }

    bool isExchange() const { return tokenMark(); }
    /// The token's rate; 1.0 without a token.
    Extended exchangeRate() const { return tokenMark() ? tokenOf(*this)->exchangeRate() : 1.0L; }
    /// The token's amount when there is a token, else `amount`. Writing through a token leaves
    /// `amount` as it is until the builder recomputes it.
    Money amountInTransCcy() const { return tokenMark() ? tokenOf(*this)->amountInTransCcy() : amount(); }
    void setAmountInTransCcy(Money value);

    /// An account or sub-account item's reference (a sub-account item in a regular transaction
    /// answers its main item's); empty for the other kinds, which keep none.
    QString reference() const;
    void setReference(const QString &reference);

    /// Merges `other`, an item of the same transaction, into this one: the amounts add up (in the
    /// transaction currency when this item has a token) and `other` leaves the transaction and is
    /// freed. `other` stays in its former owner's list; the caller removes it there.
    void takeOverTransItem(TTransItem &other);

protected:
    explicit TTransItem(TTransItemType kind) : TCustomTransItem(kind) {}

private:
    friend class TCustomTransItem;
    static TExchangeToken *tokenOf(const TTransItem &item);

    TTransaction *fTransaction = nullptr;
};

class TCategoryTransItem : public TTransItem
{
public:
    TCategoryTransItem() : TTransItem(TTransItemType::itCategory) {}
};

class TPayeeTransItem : public TTransItem
{
public:
    TPayeeTransItem() : TTransItem(TTransItemType::itPayee) {}
};

class TCustomAccountTransItem : public TTransItem
{
public:
    /// An account item's own mark; a sub-account item's is that of its main item (none without).
    bool cleared() const;

protected:
    explicit TCustomAccountTransItem(TTransItemType kind) : TTransItem(kind) {}

private:
    friend class TTransItem;
    TCompactText fReference;
};

class TAccountTransItem : public TCustomAccountTransItem
{
public:
    TAccountTransItem() : TCustomAccountTransItem(TTransItemType::itAccount) {}
    /// The reconciliation mark, written directly (an account's `clearTransItem` also marks the
    /// cleared balances for recalculation).
    void setCleared(bool cleared) { setClearedMark(cleared); }
};

class TSubAccountTransItem : public TCustomAccountTransItem
{
public:
    TSubAccountTransItem() : TCustomAccountTransItem(TTransItemType::itSubAccount) {}
    /// In a regular transaction the parent account's item that carries this item's flow and its
    /// reference; none in schedules, templates and pending transactions.
    TAccountTransItem *mainTransItem() const { return fMainTransItem; }
    void setMainTransItem(TAccountTransItem *item) { fMainTransItem = item; }

private:
    TAccountTransItem *fMainTransItem = nullptr;
};

/// The item as an account item or a sub-account item; nullptr when it is of another kind.
inline TAccountTransItem *asAccountItem(TTransItem *item)
{
    return item && item->itemType() == TTransItemType::itAccount ? static_cast<TAccountTransItem *>(item) : nullptr;
}
inline TSubAccountTransItem *asSubAccountItem(TTransItem *item)
{
    return item && item->itemType() == TTransItemType::itSubAccount ? static_cast<TSubAccountTransItem *>(item) : nullptr;
}
inline const TSubAccountTransItem *asSubAccountItem(const TTransItem *item)
{
    return asSubAccountItem(const_cast<TTransItem *>(item));
}

/// A new, empty item of the class that fits the owner's kind (account, sub-account, category or
/// payee), owned by nobody yet; the owner is recorded on it. Nullptr for an owner of no known kind.
std::unique_ptr<TTransItem> newTransItemFor(TTransItemOwner &owner);

} // namespace orvella
