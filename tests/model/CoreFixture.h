#pragma once

// Small books for the tests of items, owners, transactions and schedules.

#include "model/BooksContext.h"
#include "model/Currency.h"
#include "model/Date.h"
#include "model/Money.h"
#include "model/Transaction.h"
#include "model/TransItem.h"
#include "model/TransItemOwner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace coretest {

using namespace orvella;

inline Money money(double units) { return Money::fromRaw(std::llround(units * Money::scale)); }
inline TDate ymd(int y, int m, int d) { return TDate::fromYmd(y, m, d); }

/// A local currency (US dollars) and two currency decimals.
class TestBooks : public TBooksContext
{
public:
    TestBooks()
    {
        local->setName(QStringLiteral("US Dollar"));
        local->setCode(QStringLiteral("USD"));
    }
    TCurrency *localCurrency() const override { return local.get(); }
    int currencyDecimals() const override { return 2; }

    std::unique_ptr<TCurrency> local = std::make_unique<TCurrency>();
};

/// A plain owner that says it is of a given kind.
class TestOwner : public TTransItemOwner
{
public:
    TestOwner(TBooksContext &context, TItemOwnerType type, const QString &ownerName = {})
        : TTransItemOwner(context), fType(type)
    {
        setName(ownerName);
    }
    TItemOwnerType ownerType() const override { return fType; }

private:
    TItemOwnerType fType;
};

struct ItemDef
{
    TTransItemOwner *owner;
    double amount;
    QString reference = {};
};

/// A transaction of one date with items of the owners' kinds (owner-currency amounts, no tokens).
inline std::unique_ptr<TTransaction> makeTransaction(TDate date, std::initializer_list<ItemDef> items,
                                                     TCurrency *ccy = nullptr)
{
    auto trans = std::make_unique<TTransaction>();
    trans->setDate(date);
    trans->setCcy(ccy);
    for (const ItemDef &def : items) {
        auto item = newTransItemFor(*def.owner);
        if (!item)
            item = std::make_unique<TTransItem>();
        item->setOwner(def.owner);
        item->setAmount(money(def.amount));
        item->setReference(def.reference);
        TTransItem *added = item.get();
        EXPECT_TRUE(trans->addTransItem(std::move(item)));
        if (added->itemType() == TTransItemType::itPayee && !trans->payeeTransItem())
            trans->setPayeeTransItem(added);
    }
    return trans;
}

/// The amounts of an owner's items in list order.
inline std::vector<Money> ownerAmounts(const TTransItemOwner &owner)
{
    std::vector<Money> amounts;
    for (int i = 0; i < owner.transItemCount(); ++i)
        amounts.push_back(owner.getTransItem(i)->amount());
    return amounts;
}

} // namespace coretest
