#include "CoreFixture.h"

#include "model/Account.h"
#include "model/Category.h"
#include "model/Payee.h"
#include "model/Schedule.h"
#include "model/WorkItems.h"

#include <gtest/gtest.h>

using namespace coretest;

namespace {

/// Local dollars and euros at 1.1; a dollar account A with sub-accounts S1 and S2, a second
/// account B, a euro account E, a tracking expense category, a non-tracking one and a payee.
struct CoreBooks
{
    TestBooks context;
    std::unique_ptr<TCurrency> euro = std::make_unique<TCurrency>();
    TAccount a{context}, b{context}, e{context};
    TSubAccount *s1 = nullptr, *s2 = nullptr;
    TCategory food{context}, gifts{context};
    TPayee shop{context};
    TTransactions transactions;

    CoreBooks()
    {
        euro->setCode(QStringLiteral("EUR"));
        euro->setExchangeRate(1.1L);
        a.setName(QStringLiteral("A"));
        a.setCcy(context.localCurrency());
        b.setCcy(context.localCurrency());
        e.setCcy(euro.get());
        for (auto [name, slot] : {std::pair{"S1", &s1}, {"S2", &s2}}) {
            auto sub = std::make_unique<TSubAccount>(context);
            sub->setName(QString::fromUtf8(name));
            *slot = sub.get();
            a.placeSubAccount(std::move(sub));
        }
        food.setCategoryType(TCategoryType::ctExpense);
        gifts.setCategoryType(TCategoryType::ctExpense);
        gifts.setIsTracking(false);
        shop.setName(QStringLiteral("Shop"));
    }

    /// Places a regular transaction as the controllers do, and returns it.
    TTransaction *place(std::unique_ptr<TTransaction> trans)
    {
        TTransaction *t = trans.get();
        EXPECT_TRUE(t->createImplicitAccountTransItems());
        transactions.placeTransaction(std::move(trans));
        t->placeTransItems();
        return t;
    }
};

TDate day(int d) { return ymd(2024, 3, d); }

} // namespace

TEST(TransactionList, PlacesAfterTheSameDateWithThePositionAsID)
{
    CoreBooks books;
    TCurrency *usd = books.context.localCurrency();
    TTransaction *t10 = books.place(makeTransaction(day(10), {{&books.a, -1}}, usd));
    TTransaction *t12 = books.place(makeTransaction(day(12), {{&books.a, -2}}, usd));
    TTransaction *second10 = books.place(makeTransaction(day(10), {{&books.a, -3}}, usd));

    ASSERT_EQ(books.transactions.count(), 3);
    EXPECT_EQ(books.transactions.getItem(0), t10);
    EXPECT_EQ(books.transactions.getItem(1), second10);
    EXPECT_EQ(books.transactions.getItem(2), t12);
    EXPECT_EQ(t10->ID(), 0);
    EXPECT_EQ(t12->ID(), 1);
    EXPECT_EQ(second10->ID(), 1);
    EXPECT_EQ(usd->transactionCount(), 3);

    books.transactions.deleteTransaction(*second10);
    EXPECT_EQ(books.transactions.count(), 2);
    EXPECT_EQ(books.a.transItemCount(), 2);
    EXPECT_EQ(usd->transactionCount(), 2);
}

TEST(TransactionList, FindsTransactionIDsByBinarySearch)
{
    TTransactions list;
    for (int id : {0, 1, 2, 5}) {
        auto t = std::make_unique<TTransaction>();
        t->setID(id);
        list.add(std::move(t));
    }
    const std::pair<int, int> cases[] = {{5, 3}, {4, 3}, {0, 0}, {2, 2}, {9, 4}};
    for (auto [id, position] : cases)
        EXPECT_EQ(list.indexOfTransID(id), position) << id;
}

TEST(Transaction, SubAccountItemsShareOneImplicitParentItem)
{
    CoreBooks books;
    auto trans = makeTransaction(day(1), {{books.s1, -50, u"101"_qs}, {books.s2, -20}, {&books.food, 70}});
    EXPECT_TRUE(trans->createImplicitAccountTransItems());

    ASSERT_EQ(trans->transItemCount(), 4);
    auto *main = asAccountItem(trans->getTransItem(0));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->owner(), &books.a);
    EXPECT_EQ(main->amount(), money(-70));
    EXPECT_EQ(main->reference(), u"101"_qs);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(trans->getTransItem(i)->index(), i);
    for (int i : {1, 2}) {
        auto *sub = static_cast<TSubAccountTransItem *>(trans->getTransItem(i));
        EXPECT_EQ(sub->mainTransItem(), main);
        EXPECT_EQ(sub->reference(), main->reference());
    }

    // The flow of a foreign sub-account item travels with its token.
    CoreBooks foreign;
    foreign.a.setCcy(foreign.euro.get());
    auto euroTrans = makeTransaction(day(1), {{foreign.s1, -11}, {&foreign.food, 10}});
    euroTrans->getTransItem(0)->setExchangeToken(TExchangeToken::createWith(1.1L, money(-10)));
    EXPECT_TRUE(euroTrans->createImplicitAccountTransItems());
    EXPECT_EQ(euroTrans->getTransItem(0)->amountInTransCcy(), money(-10));
    EXPECT_EQ(euroTrans->getTransItem(0)->amount(), money(-11));
}

TEST(Transaction, RefusesItemsBeyondWhatItsKindHolds)
{
    // A regular transaction's item positions are one byte; the other kinds count items in a word.
    CoreBooks books;
    TTransaction regular;
    TTransactionTemplate held;
    const auto fill = [&](TTransaction &t, int count) {
        for (int i = 0; i < count; ++i) {
            auto item = newTransItemFor(books.food);
            item->setAmount(money(1));
            if (!t.addTransItem(std::move(item)))
                return i;
        }
        return count;
    };
    EXPECT_EQ(fill(regular, 300), TTransaction::maxTransItems);
    EXPECT_EQ(regular.transItemCount(), TTransaction::maxTransItems);
    EXPECT_EQ(regular.getTransItem(255)->index(), 255);
    auto extra = newTransItemFor(books.food);
    EXPECT_FALSE(regular.insertTransItemAtIndex(std::move(extra), 0));
    EXPECT_EQ(fill(held, 300), 300);

    // The implicit parent item needs a place too: without one nothing changes.
    auto full = makeTransaction(day(1), {{books.s1, -255}});
    EXPECT_EQ(fill(*full, 255), 255);
    EXPECT_FALSE(full->createImplicitAccountTransItems());
    EXPECT_EQ(full->transItemCount(), TTransaction::maxTransItems);
    EXPECT_EQ(full->getTransItem(0)->owner(), books.s1);
    EXPECT_EQ(static_cast<TSubAccountTransItem *>(full->getTransItem(0))->mainTransItem(), nullptr);
    // With its account already there, the same number of items fits.
    auto withMain = makeTransaction(day(1), {{&books.a, 0}, {books.s1, -254}});
    EXPECT_EQ(fill(*withMain, 254), 254);
    EXPECT_TRUE(withMain->createImplicitAccountTransItems());
    EXPECT_EQ(withMain->transItemCount(), TTransaction::maxTransItems);
}

TEST(Transaction, TransferToOwnSubAccountIsAnInternalTransfer)
{
    CoreBooks books;
    auto trans = makeTransaction(day(1), {{&books.a, -100}, {books.s1, 100}});
    EXPECT_TRUE(trans->createImplicitAccountTransItems());
    ASSERT_EQ(trans->transItemCount(), 2);
    auto *accountItem = static_cast<TAccountTransItem *>(trans->getTransItem(0));
    EXPECT_EQ(accountItem->amount(), money(0));
    EXPECT_EQ(static_cast<TSubAccountTransItem *>(trans->getTransItem(1))->mainTransItem(), accountItem);

    trans->clearInternalTransfers();
    EXPECT_TRUE(accountItem->cleared());

    TWorkTransItems work;
    EXPECT_EQ(trans->decodeItems(work), TTransType::ttTransfer);
    ASSERT_EQ(work.count(), 2);
    EXPECT_EQ(work.getWorkItem(0)->owner, &books.a);
    EXPECT_EQ(work.getWorkItem(0)->amount, money(-100));
    EXPECT_EQ(work.getWorkItem(1)->amount, money(100));
}

TEST(Transaction, DecodesItemsAndClassifies)
{
    CoreBooks books;
    struct Case
    {
        const char *name;
        std::vector<ItemDef> items;
        TTransType type;
        int workItems;
    };
    const std::vector<Case> cases = {
        {"expense", {{&books.a, -25}, {&books.food, 25}, {&books.shop, 25}}, TTransType::ttExpense, 3},
        {"expense with a cheque", {{&books.a, -25, u"12"_qs}, {&books.food, 25}}, TTransType::ttExpense, 2},
        {"unequal expense", {{&books.a, -25}, {&books.food, 20}, {&books.shop, 25}}, TTransType::ttSplit, 3},
        {"four items", {{&books.a, -25}, {&books.food, 20}, {&books.gifts, 5}, {&books.shop, 25}}, TTransType::ttSplit, 4},
        {"income", {{&books.food, -40}, {&books.a, 40, u"dep"_qs}, {&books.shop, -40}}, TTransType::ttIncome, 3},
        {"transfer", {{&books.a, -60}, {&books.b, 60}}, TTransType::ttTransfer, 2},
        {"transfer with a reference on the way in", {{&books.a, -60}, {&books.b, 60, u"x"_qs}}, TTransType::ttSplit, 2},
        {"sub-account expense", {{books.s1, -30, u"77"_qs}, {&books.food, 30}}, TTransType::ttExpense, 2},
        {"account with its own flow besides a sub-account", {{&books.a, -10}, {books.s1, -30}, {&books.food, 40}},
         TTransType::ttSplit, 3},
    };
    for (const Case &c : cases) {
        auto trans = std::make_unique<TTransaction>();
        for (const ItemDef &def : c.items) {
            auto item = newTransItemFor(*def.owner);
            item->setAmount(money(def.amount));
            item->setReference(def.reference);
            EXPECT_TRUE(trans->addTransItem(std::move(item)));
        }
        EXPECT_TRUE(trans->createImplicitAccountTransItems());
        TWorkTransItems work;
        EXPECT_EQ(trans->decodeItems(work), c.type) << c.name;
        EXPECT_EQ(work.count(), c.workItems) << c.name;
    }

    // The implicit parent item goes, the sub-account keeps the reference it shows.
    auto subExpense = makeTransaction(day(1), {{books.s1, -30, u"77"_qs}, {&books.food, 30}});
    EXPECT_TRUE(subExpense->createImplicitAccountTransItems());
    TWorkTransItems work;
    subExpense->decodeItems(work);
    EXPECT_EQ(work.getWorkItem(0)->owner, books.s1);
    EXPECT_EQ(work.getWorkItem(0)->reference, u"77"_qs);
    // An account with a flow of its own keeps it, without the sub-account's part.
    auto mixed = makeTransaction(day(1), {{&books.a, -10}, {books.s1, -30}, {&books.food, 40}});
    EXPECT_TRUE(mixed->createImplicitAccountTransItems());
    TWorkTransItems mixedWork;
    mixed->decodeItems(mixedWork);
    EXPECT_EQ(mixedWork.getWorkItem(0)->amount, money(-10));
}

TEST(Transaction, FullDescriptionNamesThePayee)
{
    CoreBooks books;
    struct Case { QString description; bool withPayee; QString expected; };
    const Case cases[] = {
        {u"Bread"_qs, true, u"Bread at Shop"_qs}, {u""_qs, true, u"Shop"_qs}, {u"Bread"_qs, false, u"Bread"_qs}};
    for (const Case &c : cases) {
        auto trans = c.withPayee ? makeTransaction(day(1), {{&books.a, -5}, {&books.shop, 5}})
                                 : makeTransaction(day(1), {{&books.a, -5}});
        trans->setDescription(c.description);
        EXPECT_EQ(trans->fullDescription(), c.expected);
    }
}

TEST(Transaction, SummariesCountTheRightItemsInTheTransactionCurrency)
{
    CoreBooks books;
    // A euro expense: the euro account item without a token, the dollar-kept category with one.
    auto trans = makeTransaction(day(1), {{&books.e, -100, u"7"_qs}, {&books.food, 110}, {&books.shop, 110}},
                                 books.euro.get());
    for (int i : {1, 2})
        trans->getTransItem(i)->setExchangeToken(TExchangeToken::createWith(1.1L, money(100)));
    const TTransSummaryRec test = trans->transTestSummary();
    EXPECT_EQ(test.inflow, money(100));
    EXPECT_EQ(test.outflow, money(100));

    const TTransSummaryRec shown = trans->transSummary();
    EXPECT_EQ(shown.inflow, money(0));
    EXPECT_EQ(shown.outflow, money(100));
    EXPECT_EQ(shown.reference, u"7"_qs);

    // Non-tracking categories and payees are outside the balance test.
    auto gift = makeTransaction(day(1), {{&books.a, -30}, {&books.gifts, 30}, {&books.shop, 30}});
    EXPECT_EQ(gift->transTestSummary().inflow, money(0));
    EXPECT_EQ(gift->transTestSummary().outflow, money(30));

    // In a regular transaction the implicit parent item carries the sub-account flows.
    auto sub = makeTransaction(day(1), {{books.s1, -20}, {&books.food, 20}});
    EXPECT_TRUE(sub->createImplicitAccountTransItems());
    EXPECT_EQ(sub->transSummary().outflow, money(20));
}

TEST(TransactionList, ReplaceKeepsItemPlacesAndClearMarks)
{
    CoreBooks books;
    TCurrency *usd = books.context.localCurrency();
    books.place(makeTransaction(day(5), {{&books.a, -1}, {&books.food, 1}}, usd));
    TTransaction *old = books.place(makeTransaction(day(5), {{&books.a, -2}, {&books.food, 2}}, usd));
    books.place(makeTransaction(day(5), {{&books.a, -3}, {&books.food, 3}}, usd));
    books.a.clearTransItem(static_cast<TAccountTransItem *>(old->getTransItem(0)), true);

    auto edited = makeTransaction(day(5), {{&books.a, -20}, {&books.shop, 20}}, usd);
    TTransaction *fresh = edited.get();
    books.transactions.replaceTransaction(*old, std::move(edited));

    EXPECT_EQ(ownerAmounts(books.a), (std::vector<Money>{money(-1), money(-20), money(-3)}));
    EXPECT_TRUE(static_cast<TAccountTransItem *>(fresh->getTransItem(0))->cleared());
    EXPECT_EQ(ownerAmounts(books.food), (std::vector<Money>{money(1), money(3)}));
    EXPECT_EQ(books.shop.transItemCount(), 1);
    // The transaction itself goes to the end of its date.
    EXPECT_EQ(books.transactions.getItem(2), fresh);
    EXPECT_EQ(fresh->ID(), 2);
    EXPECT_EQ(usd->transactionCount(), 3);

    books.a.recalc();
    EXPECT_EQ(books.a.balanceAfter(2), money(-24));
    EXPECT_EQ(books.a.totalsAfter(2).clearBal, money(-20));
}

TEST(Transaction, ChangingAnItemsOwnerMergesIntoAnItemOfTheNewOwner)
{
    CoreBooks books;
    TCategory other(books.context);
    TTransaction *trans = books.place(makeTransaction(day(2), {{&books.a, -50}, {&books.food, 30}, {&other, 20}}));
    TTransaction *single = books.place(makeTransaction(day(3), {{&books.a, -5}, {&other, 5}}));

    TTransItem *moving = trans->getTransItem(2);
    other.deleteTransItem(moving);
    trans->changeTransItemOwner(*moving, books.food);
    ASSERT_EQ(trans->transItemCount(), 2);
    EXPECT_EQ(trans->getTransItem(1)->amount(), money(50));
    EXPECT_TRUE(books.food.needsRecalc());
    EXPECT_EQ(books.food.recalcIndex(), 0);

    TTransItem *alone = single->getTransItem(1);
    other.deleteTransItem(alone);
    single->changeTransItemOwner(*alone, books.food);
    EXPECT_EQ(alone->owner(), &books.food);
    EXPECT_EQ(ownerAmounts(books.food), (std::vector<Money>{money(50), money(5)}));
}

TEST(Transaction, MatchesClearMarksFromAnotherTransaction)
{
    CoreBooks books;
    auto before = makeTransaction(day(1), {{&books.a, -5}, {&books.b, 5}});
    static_cast<TAccountTransItem *>(before->getTransItem(1))->setCleared(true);
    auto after = makeTransaction(day(2), {{&books.b, 5}, {&books.a, -5}, {&books.e, 0}});
    static_cast<TAccountTransItem *>(after->getTransItem(1))->setCleared(true);
    after->matchClearFlagsFromTransaction(*before);
    EXPECT_TRUE(static_cast<TAccountTransItem *>(after->getTransItem(0))->cleared());
    EXPECT_FALSE(static_cast<TAccountTransItem *>(after->getTransItem(1))->cleared());
    EXPECT_FALSE(static_cast<TAccountTransItem *>(after->getTransItem(2))->cleared());
}
