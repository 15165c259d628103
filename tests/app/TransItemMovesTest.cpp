#include "TransactionFixture.h"

#include "model/Account.h"
#include "model/Category.h"
#include "model/ImportMapping.h"
#include "model/Payee.h"

#include <gtest/gtest.h>

using namespace transtest;

namespace {

class TransItemMovesTest : public TransactionTest
{
protected:
    TransItemMovesTest()
        : bank(addAccount(QStringLiteral("Bank"))), visa(addSubAccount(bank, QStringLiteral("Visa"))),
          amex(addSubAccount(bank, QStringLiteral("Amex"))), cash(addAccount(QStringLiteral("Cash"))),
          food(addCategory(QStringLiteral("Food"))), groceries(addCategory(QStringLiteral("Groceries"))),
          rent(addCategory(QStringLiteral("Rent")))
    {
    }

    TTransaction &addRegular(TDate date, std::initializer_list<Item> items)
    {
        auto t = build(date, items);
        t->createImplicitAccountTransItems();
        return *controller->addTransaction(std::move(t), false);
    }

    TPendingTransaction &addPending(std::initializer_list<Item> items)
    {
        auto pending = build<TPendingTransaction>(ymd(2024, 3, 4), items);
        TPendingTransaction &result = *pending;
        std::vector<std::unique_ptr<TPendingTransaction>> list;
        list.push_back(std::move(pending));
        controller->addPendingTransactions(std::move(list));
        return result;
    }

    static std::vector<TTransItemOwner *> ownersOf(const TTransaction &t)
    {
        std::vector<TTransItemOwner *> owners;
        for (int i = 0; i < t.transItemCount(); ++i)
            owners.push_back(t.getTransItem(i)->owner());
        return owners;
    }

    TAccount &bank;
    TSubAccount &visa;
    TSubAccount &amex;
    TAccount &cash;
    TCategory &food;
    TCategory &groceries;
    TCategory &rent;
};

} // namespace

// A schedule may hold an owner more than once; a merge moves or absorbs every such item and
// keeps the usage counts equal to the items held.
TEST_F(TransItemMovesTest, MergesMoveOrAbsorbEveryItemOfTheOwner)
{
    TTransactionSchedule &twice = addSchedule(ymd(2024, 4, 1), {{&bank, -30}, {&food, 10}, {&food, 20}},
                                              TFrequency::frMonthly, false);
    TTransactionSchedule &both = addSchedule(ymd(2024, 4, 2), {{&bank, -12}, {&food, 5}, {&groceries, 7}},
                                             TFrequency::frMonthly, false);
    TTransactionSchedule &neither = addSchedule(ymd(2024, 4, 3), {{&bank, -1}, {&rent, 1}}, TFrequency::frMonthly, false);
    ASSERT_EQ(food.scheduleCount(), 3);

    controller->changeTransSchedulesOwner(food, groceries);
    EXPECT_EQ(ownersOf(twice), (std::vector<TTransItemOwner *>{&bank, &groceries}));
    EXPECT_EQ(twice.getTransItem(1)->amount(), money(30));
    EXPECT_EQ(ownersOf(both), (std::vector<TTransItemOwner *>{&bank, &groceries}));
    EXPECT_EQ(both.getTransItem(1)->amount(), money(12));
    EXPECT_EQ(ownersOf(neither), (std::vector<TTransItemOwner *>{&bank, &rent}));
    EXPECT_EQ(food.scheduleCount(), 0);
    EXPECT_EQ(groceries.scheduleCount(), 2);

    // A count above the items held ends the walk at the end of the list.
    rent.increaseScheduleCount();
    controller->changeTransSchedulesOwner(rent, groceries);
    EXPECT_EQ(ownersOf(neither), (std::vector<TTransItemOwner *>{&bank, &groceries}));
    EXPECT_EQ(rent.scheduleCount(), 1);
}

TEST_F(TransItemMovesTest, SeveralRowsMoveExceptThoseThatWouldMerge)
{
    struct Case { int clashing; const char *message; };
    const Case cases[] = {
        {1, "1 transaction item (still selected) can not be moved to Groceries without being merged with another "
            "existing item in its transaction.\r\n\nHowever, this change can be completed by modifying the transaction manually."},
        {2, "2 transaction items (still selected) can not be moved to Groceries without being merged with another "
            "existing item in their transaction.\r\n\nHowever, these changes can be completed by modifying the transactions manually."},
    };
    for (const Case &c : cases) {
        std::vector<TTransItem *> selected;
        selected.push_back(addRegular(ymd(2024, 3, 1), {{&bank, -10}, {&food, 10}}).getTransItem(1));
        for (int i = 0; i < c.clashing; ++i)
            selected.push_back(addRegular(ymd(2024, 3, 2), {{&bank, -10}, {&food, 4}, {&groceries, 6}}).getTransItem(1));
        questions.clear();
        questions.answer({ModalResult::mrYes});
        file.modified = false;
        const TTransItemsMove move = controller->changeTransItemsOwner(selected, groceries);
        EXPECT_EQ(move.moved, 1);
        EXPECT_EQ(move.stillSelected, std::vector<TTransItem *>(selected.begin() + 1, selected.end()));
        EXPECT_EQ(selected[0]->owner(), &groceries);
        EXPECT_GE(groceries.indexOfTransItem(selected[0]), 0);
        EXPECT_LT(food.indexOfTransItem(selected[0]), 0);
        EXPECT_TRUE(file.modified);
        ASSERT_EQ(shownTexts().size(), 2u);
        EXPECT_EQ(shownTexts()[0], QStringLiteral("Move selected transaction items from\r\nFood to Groceries?"));
        EXPECT_EQ(shownTexts()[1], QString::fromLatin1(c.message));
    }

    questions.clear();
    questions.answer({ModalResult::mrNo});
    TTransaction &t = addRegular(ymd(2024, 3, 5), {{&bank, -1}, {&food, 1}});
    TTransaction &u = addRegular(ymd(2024, 3, 5), {{&bank, -1}, {&food, 1}});
    EXPECT_TRUE(controller->changeTransItemsOwner({t.getTransItem(1), u.getTransItem(1)}, rent).refused);
    EXPECT_EQ(t.getTransItem(1)->owner(), &food);
}

TEST_F(TransItemMovesTest, AnAccountItemDroppedOnItsSubAccountGainsASubAccountItem)
{
    TCurrency *cad = addCurrency(QStringLiteral("Canadian Dollar (CAD)"), 0.75L);
    TAccount &loonie = addAccount(QStringLiteral("Loonie"), 0, cad);
    TSubAccount &coins = addSubAccount(loonie, QStringLiteral("Coins"));
    auto built = build(ymd(2024, 3, 1), {{&loonie, -40}, {&food, 30}});
    built->getTransItem(0)->setExchangeToken(TExchangeToken::createWith(1.0L / 0.75L, money(-30)));
    TTransaction &t = *controller->addTransaction(std::move(built), false);
    TTransItem *accountItem = t.getTransItem(0);

    EXPECT_TRUE(controller->isMovableAccountItem(*static_cast<TAccountTransItem *>(accountItem), coins));
    EXPECT_FALSE(controller->changeTransItemOwner(*accountItem, coins, &loonie)) << "the account keeps its row";
    ASSERT_EQ(t.transItemCount(), 3);
    auto *sub = asSubAccountItem(t.getTransItem(1));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->owner(), &coins);
    EXPECT_EQ(sub->mainTransItem(), accountItem);
    EXPECT_EQ(sub->amount(), money(-40));
    ASSERT_TRUE(sub->isExchange());
    EXPECT_EQ(sub->amountInTransCcy(), money(-30));
    EXPECT_EQ(coins.indexOfTransItem(sub), 0);
    EXPECT_EQ(t.getTransItem(2)->index(), 2);

    // From the sub-account's list to another account: the sub-account item goes, the account
    // item moves, and the sub-account's list loses the row.
    EXPECT_TRUE(controller->isMovableSubAccountItem(*sub, cash) == false) << "Cash keeps another currency";
    TTransaction &v = addRegular(ymd(2024, 3, 2), {{&visa, -25}, {&rent, 25}});
    auto *visaItem = static_cast<TSubAccountTransItem *>(v.transItemForOwner(&visa));
    EXPECT_TRUE(controller->isMovableSubAccountItem(*visaItem, amex));
    EXPECT_TRUE(controller->isMovableSubAccountItem(*visaItem, cash));
    EXPECT_TRUE(controller->changeTransItemOwner(*visaItem, cash, &visa));
    EXPECT_EQ(ownersOf(v), (std::vector<TTransItemOwner *>{&cash, &rent}));
    EXPECT_EQ(visa.transItemCount(), 0);
    EXPECT_EQ(bank.transItemCount(), 0);
    EXPECT_EQ(cash.transItemCount(), 1);

    // A transaction that holds all the items it may has no room for the sub-account item.
    auto crowded = build(ymd(2024, 3, 3), {{&bank, -255}});
    while (crowded->transItemCount() < TTransaction::maxTransItems) {
        auto item = newTransItemFor(food);
        item->setAmount(money(1));
        ASSERT_TRUE(crowded->addTransItem(std::move(item)));
    }
    TTransaction &full = *controller->addTransaction(std::move(crowded), false);
    auto *fullItem = static_cast<TAccountTransItem *>(full.getTransItem(0));
    EXPECT_FALSE(controller->isMovableAccountItem(*fullItem, visa));
    EXPECT_FALSE(controller->changeTransItemOwner(*fullItem, visa, &bank));
    EXPECT_EQ(full.transItemCount(), TTransaction::maxTransItems);
    EXPECT_EQ(visa.transItemCount(), 0);
    EXPECT_EQ(fullItem->owner(), &bank);
}

TEST_F(TransItemMovesTest, MovableRules)
{
    TTransaction &plain = addRegular(ymd(2024, 3, 1), {{&bank, -10}, {&food, 10}});
    TTransaction &withCash = addRegular(ymd(2024, 3, 1), {{&bank, -10}, {&cash, 10}});
    TTransaction &zero = addRegular(ymd(2024, 3, 1), {{&bank, 0}, {&food, 0}});
    auto accountItem = [](TTransaction &t) { return static_cast<TAccountTransItem *>(t.getTransItem(0)); };
    EXPECT_TRUE(controller->isMovableAccountItem(*accountItem(plain), cash));
    EXPECT_FALSE(controller->isMovableAccountItem(*accountItem(withCash), cash)) << "Cash has an item already";
    EXPECT_TRUE(controller->isMovableAccountItem(*accountItem(withCash), visa)) << "its own sub-account";
    EXPECT_FALSE(controller->isMovableAccountItem(*accountItem(zero), cash)) << "a zero amount";
    bank.clearTransItem(accountItem(plain), true);
    EXPECT_FALSE(controller->isMovableAccountItem(*accountItem(plain), cash)) << "a cleared item";

    TTransactionSchedule &loose = addSchedule(ymd(2024, 4, 1), {{&bank, -10}, {&cash, 10}}, TFrequency::frMonthly, false);
    auto *looseItem = static_cast<TAccountTransItem *>(loose.getTransItem(0));
    EXPECT_FALSE(controller->isMovableAccountItem(*looseItem, cash));
    EXPECT_TRUE(controller->isMovableAccountItem(*looseItem, visa));
}

TEST_F(TransItemMovesTest, APendingItemChangesKindAndLetsGoOfItsMapping)
{
    TPendingTransaction &p = addPending({{&bank, -30, QStringLiteral("55")}, {&food, 30}});
    p.getTransItem(0)->setExchangeToken(TExchangeToken::createWith(1.0L, money(-30)));
    auto mapping = std::make_unique<TImportMapping>();
    p.setImportMapping(mapping.get());
    ASSERT_EQ(mapping->pendingTransCount(), 1);
    ASSERT_EQ(bank.pendingTransCount(), 1);

    TTransItem *moved = controller->changePendingTransItemOwner(*p.getTransItem(0), visa);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved, p.getTransItem(0));
    EXPECT_EQ(moved->itemType(), TTransItemType::itSubAccount);
    EXPECT_EQ(moved->owner(), &visa);
    EXPECT_EQ(moved->amount(), money(-30));
    EXPECT_EQ(moved->reference(), QStringLiteral("55"));
    EXPECT_TRUE(moved->isExchange());
    EXPECT_EQ(p.importMapping(), nullptr);
    EXPECT_EQ(mapping->pendingTransCount(), 0);
    EXPECT_EQ(bank.pendingTransCount(), 0);
    EXPECT_EQ(visa.pendingTransCount(), 1);

    moved = controller->changePendingTransItemOwner(*moved, cash);
    EXPECT_EQ(moved->itemType(), TTransItemType::itAccount);
    EXPECT_EQ(cash.pendingTransCount(), 1);
    EXPECT_EQ(controller->changePendingTransItemOwner(*p.getTransItem(1), cash), nullptr) << "a category item on an account";
    EXPECT_EQ(food.pendingTransCount(), 1);
}
