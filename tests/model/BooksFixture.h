#pragma once

// A set of books in US dollars with helpers to open accounts, categories and payees and to place
// regular transactions through the lists, as the program does.

#include "model/Books.h"
#include "model/TransItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace bookstest {

using namespace orvella;

inline Money money(double units) { return Money::fromRaw(std::llround(units * Money::scale)); }
inline TDate ymd(int y, int m, int d) { return TDate::fromYmd(y, m, d); }
inline TDateRange range(TDate start, TDate end) { return TDateRange{start, end}; }

struct Item
{
    TTransItemOwner *owner;
    double amount;
    QString reference = {};
};

class BooksTest : public ::testing::Test
{
protected:
    BooksTest() { usd = books.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)"))); }

    TCurrency *addCurrency(const QString &fullName, Extended rate)
    {
        auto ccy = TCurrency::createWithName(fullName);
        ccy->setExchangeRate(rate);
        TCurrency *result = ccy.get();
        books.currencies().place(std::move(ccy));
        return result;
    }

    TAccount &addAccount(const QString &name, double openingBalance = 0, TCurrency *ccy = nullptr)
    {
        auto account = std::make_unique<TAccount>(books);
        account->setName(name);
        account->setCcy(ccy ? ccy : usd);
        account->setOpeningBalance(money(openingBalance));
        account->setOpeningBalanceDate(ymd(2100, 1, 1));
        TAccount &result = *account;
        books.accounts().placeitem(std::move(account));
        return result;
    }

    TSubAccount &addSubAccount(TAccount &account, const QString &name)
    {
        auto sub = std::make_unique<TSubAccount>(books);
        sub->setName(name);
        sub->setOpeningBalanceDate(ymd(2100, 1, 1));
        TSubAccount &result = *sub;
        account.placeSubAccount(std::move(sub));
        return result;
    }

    TCategory &addCategory(const QString &name, TCategoryType type = TCategoryType::ctExpense, TCategory *parent = nullptr)
    {
        auto category = std::make_unique<TCategory>(books);
        category->setName(name);
        category->setCategoryType(type);
        return books.placeCategory(std::move(category), parent);
    }

    TPayee &addPayee(const QString &name)
    {
        auto payee = std::make_unique<TPayee>(books);
        payee->setName(name);
        TPayee &result = *payee;
        books.payees().placeitem(std::move(payee));
        return result;
    }

    /// Builds a transaction of owner-currency amounts in the local currency.
    template <typename T = TTransaction> std::unique_ptr<T> build(TDate date, std::initializer_list<Item> items)
    {
        auto trans = std::make_unique<T>();
        trans->setDate(date);
        trans->setCcy(usd);
        for (const Item &wanted : items) {
            auto item = newTransItemFor(*wanted.owner);
            item->setAmount(money(wanted.amount));
            item->setReference(wanted.reference);
            TTransItem *added = item.get();
            EXPECT_TRUE(trans->addTransItem(std::move(item)));
            if (added->itemType() == TTransItemType::itPayee && !trans->payeeTransItem())
                trans->setPayeeTransItem(added);
        }
        return trans;
    }

    /// Places a regular transaction and its items, as the transaction controller does.
    TTransaction &place(TDate date, std::initializer_list<Item> items)
    {
        auto trans = build(date, items);
        EXPECT_TRUE(trans->createImplicitAccountTransItems());
        TTransaction &result = *trans;
        books.transactions().placeTransaction(std::move(trans));
        result.placeTransItems();
        return result;
    }

    Books books;
    TCurrency *usd = nullptr;
};

inline std::vector<Money> amounts(const TTransItemOwner &owner)
{
    std::vector<Money> result;
    for (int i = 0; i < owner.transItemCount(); ++i)
        result.push_back(owner.getTransItem(i)->amount());
    return result;
}

inline std::vector<Money> balances(TTransItemOwner &owner)
{
    owner.recalc();
    std::vector<Money> result;
    for (int i = 0; i < owner.transItemCount(); ++i)
        result.push_back(owner.balanceAfter(i));
    return result;
}

} // namespace bookstest
