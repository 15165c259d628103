#include "BooksFixture.h"

using namespace bookstest;

TEST(Books, TwoSetsOfBooksShareNothing)
{
    Books dollars;
    Books euros(0);
    TCurrency *usd = dollars.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
    TCurrency *eur = euros.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("Euro (EUR)")));
    EXPECT_EQ(dollars.localCurrency(), usd);
    EXPECT_EQ(euros.localCurrency(), eur);
    EXPECT_EQ(euros.currencyDecimals(), 0);

    TPayee payee(euros);
    EXPECT_EQ(payee.ccy(), eur) << "an owner keeps the local currency of its own books";
    TAccount account(dollars);
    account.setCcy(usd);
    EXPECT_FALSE(account.isForeign());
    EXPECT_EQ(usd->accountCount(), 1);
    EXPECT_EQ(eur->accountCount(), 0);
}

TEST_F(BooksTest, AFullSetOfBooksTearsDownSafely)
{
    // Every list refers to others; going in the right order frees everything exactly once.
    TCurrency *eur = addCurrency(QStringLiteral("Euro (EUR)"), 1.1L);
    TAccount &bank = addAccount(QStringLiteral("Bank"));
    TAccount &euroBank = addAccount(QStringLiteral("Euro Bank"), 100, eur);
    TSubAccount &travel = addSubAccount(euroBank, QStringLiteral("Travel"));
    TAccountTypes &types = books.accountTypes();
    bank.setAccountType(types.getAccountTypeWithName(QStringLiteral("Bank"), true), types);
    TCategory &food = addCategory(QStringLiteral("Food"));
    food.addBudgetEntry(TBudgetEntry::createWith(money(100), TBudgetFrequency::bfMonthly, TDate(-1), TDate(-1)));
    TPayee &shop = addPayee(QStringLiteral("Shop"));
    place(ymd(2024, 1, 3), {{&bank, -20}, {&food, 20}, {&shop, 20}});
    place(ymd(2024, 1, 4), {{&travel, -5}, {&euroBank, 5}});

    auto mapping = std::make_unique<TImportMapping>();
    mapping->setKey(QStringLiteral("shop"));
    mapping->setCategory(&food);
    mapping->setPayee(&shop);
    TImportMapping *shopping = mapping.get();
    books.importMappings().place(std::move(mapping));
    auto pending = build<TPendingTransaction>(ymd(2024, 1, 5), {{&bank, -8}});
    pending->setImportMapping(shopping);
    EXPECT_TRUE(pending->createMappingTransItems());
    books.pendingTransactions().placeTransaction(std::move(pending));

    auto schedule = build<TTransactionSchedule>(ymd(2024, 2, 1), {{&bank, -50}, {&food, 50}});
    books.schedules().placeSchedule(std::move(schedule));
    auto pattern = build<TTransactionTemplate>(ymd(2024, 2, 1), {{&bank, -9}, {&shop, 9}});
    books.templates().add(std::move(pattern));

    EXPECT_EQ(usd->transactionCount(), 2);
    EXPECT_EQ(usd->pendingTransCount(), 1);
    EXPECT_EQ(food.scheduleCount(), 1);
    EXPECT_EQ(shop.templateCount(), 1);
    EXPECT_EQ(balances(euroBank), (std::vector<Money>{money(100)})) << "the internal transfer nets to zero";
}
