#include "CoreFixture.h"

#include <gtest/gtest.h>

using namespace coretest;

TEST(TransItem, AmountInTransactionCurrencyGoesThroughTheToken)
{
    TCategoryTransItem plain;
    plain.setAmount(money(12));
    EXPECT_FALSE(plain.isExchange());
    EXPECT_EQ(plain.exchangeRate(), 1.0L);
    EXPECT_EQ(plain.amountInTransCcy(), money(12));
    plain.setAmountInTransCcy(money(7));
    EXPECT_EQ(plain.amount(), money(7));

    TCategoryTransItem foreign;
    foreign.setExchangeToken(TExchangeToken::createWith(1.5L, money(10)));
    foreign.setAmount(foreign.exchangeToken()->amountInOwnerCcy(2));
    EXPECT_EQ(foreign.amount(), money(15));
    EXPECT_EQ(foreign.exchangeRate(), 1.5L);
    foreign.setAmountInTransCcy(money(20));
    EXPECT_EQ(foreign.amountInTransCcy(), money(20));
    EXPECT_EQ(foreign.amount(), money(15)); // until the builder recomputes it

    EXPECT_EQ(TExchangeToken(0.5L, money(-1.25)).amountInOwnerCcy(2), money(-0.63));
}

TEST(TransItem, TakeOverMergesAmountsAndKeepsThePayeeItem)
{
    TestBooks books;
    TestOwner category(books, TItemOwnerType::otCategory);
    TestOwner payee(books, TItemOwnerType::otPayee);
    TestOwner otherPayee(books, TItemOwnerType::otPayee);

    // Two items of a foreign transaction at rate 2.0: 10.00 and 5.00 in the transaction currency.
    TTransaction trans;
    for (double inTransCcy : {10.0, 5.0}) {
        auto item = std::make_unique<TCategoryTransItem>();
        item->setOwner(&category);
        item->setExchangeToken(TExchangeToken::createWith(2.0L, money(inTransCcy)));
        item->setAmount(item->exchangeToken()->amountInOwnerCcy(2));
        EXPECT_TRUE(trans.addTransItem(std::move(item)));
    }
    auto payeeItem = std::make_unique<TPayeeTransItem>();
    payeeItem->setOwner(&otherPayee);
    payeeItem->setAmount(money(4));
    trans.setPayeeTransItem(payeeItem.get());
    EXPECT_TRUE(trans.addTransItem(std::move(payeeItem)));
    auto survivorPayee = std::make_unique<TPayeeTransItem>();
    survivorPayee->setOwner(&payee);
    survivorPayee->setAmount(money(11));
    EXPECT_TRUE(trans.addTransItem(std::move(survivorPayee)));

    trans.getTransItem(0)->takeOverTransItem(*trans.getTransItem(1));
    ASSERT_EQ(trans.transItemCount(), 3);
    EXPECT_EQ(trans.getTransItem(0)->amountInTransCcy(), money(15));
    EXPECT_EQ(trans.getTransItem(0)->amount(), money(30));
    for (int i = 0; i < trans.transItemCount(); ++i)
        EXPECT_EQ(trans.getTransItem(i)->index(), i);

    // When the merged item was the payee item, the survivor becomes it.
    TTransItem *survivor = trans.getTransItem(2);
    survivor->takeOverTransItem(*trans.getTransItem(1));
    EXPECT_EQ(trans.payeeTransItem(), survivor);
    EXPECT_EQ(survivor->amount(), money(15));
    EXPECT_EQ(trans.transItemCount(), 2);
}

TEST(TransItem, SubAccountItemReadsItsMainItem)
{
    TAccountTransItem main;
    main.setReference(QStringLiteral("1001"));
    TSubAccountTransItem sub;
    sub.setReference(QStringLiteral("own"));
    EXPECT_EQ(sub.reference(), QStringLiteral("own"));
    EXPECT_FALSE(sub.cleared());

    sub.setMainTransItem(&main);
    EXPECT_EQ(sub.reference(), QStringLiteral("1001"));
    main.setCleared(true);
    EXPECT_TRUE(sub.cleared());
    main.setCleared(false);
    EXPECT_FALSE(sub.cleared());
}
