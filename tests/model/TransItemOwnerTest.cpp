#include "CoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace coretest;

namespace {

/// An owner with items of given days of January 2024 and amounts, placed in the given order.
struct OwnerWithItems
{
    TestBooks books;
    TestOwner owner{books, TItemOwnerType::otCategory};
    std::vector<std::unique_ptr<TTransaction>> transactions;

    TTransItem *place(int day, double amount)
    {
        transactions.push_back(makeTransaction(ymd(2024, 1, day), {{&owner, amount}}));
        TTransItem *item = transactions.back()->getTransItem(0);
        owner.placeTransItem(item);
        return item;
    }
    std::vector<int> days() const
    {
        std::vector<int> result;
        for (int i = 0; i < owner.transItemCount(); ++i)
            result.push_back(owner.getTransItem(i)->transaction()->date().day());
        return result;
    }
};

} // namespace

TEST(TransItemOwner, PlacesByDateKeepingPlacingOrderWithinADay)
{
    OwnerWithItems o;
    EXPECT_EQ(o.owner.nearestTransItemIndexByDate(ymd(2024, 1, 1)), 0);
    TTransItem *firstFive = o.place(5, 1);
    o.place(3, 2);
    TTransItem *secondFive = o.place(5, 3);
    o.place(4, 4);

    EXPECT_EQ(o.days(), (std::vector<int>{3, 4, 5, 5}));
    EXPECT_EQ(o.owner.getTransItem(2), firstFive);
    EXPECT_EQ(o.owner.getTransItem(3), secondFive);
    EXPECT_EQ(firstFive->owner(), &o.owner);

    // A lower bound: the first item on or after the date, or the count after the last.
    EXPECT_EQ(o.owner.nearestTransItemIndexByDate(ymd(2024, 1, 5)), 2);
    EXPECT_EQ(o.owner.nearestTransItemIndexByDate(ymd(2024, 1, 2)), 0);
    EXPECT_EQ(o.owner.nearestTransItemIndexByDate(ymd(2024, 1, 6)), 4);
    EXPECT_EQ(o.owner.indexOfTransItem(secondFive), 3);
}

TEST(TransItemOwner, RecalculatesRunningTotalsLazilyFromTheLowestChange)
{
    OwnerWithItems o;
    for (auto [day, amount] : {std::pair{1, 100.0}, {2, -30.0}, {3, 0.0}, {4, 5.0}})
        o.place(day, amount);
    o.owner.recalc();
    EXPECT_FALSE(o.owner.needsRecalc());
    const double expected[][3] = {{100, 0, 100}, {100, 30, 70}, {100, 30, 70}, {105, 30, 75}};
    for (int i = 0; i < 4; ++i) {
        const TRunningTotals totals = o.owner.totalsAfter(i);
        EXPECT_EQ(totals.inflow, money(expected[i][0])) << i;
        EXPECT_EQ(totals.outflow, money(expected[i][1])) << i;
        EXPECT_EQ(totals.balance(), money(expected[i][2])) << i;
    }

    // Stale from a late position, then a change at the front: the front wins.
    o.owner.setRecalcIndex(3);
    o.owner.setRecalcIndex(7);
    EXPECT_EQ(o.owner.recalcIndex(), 3);
    o.place(1, -10); // lands after the first item of day 1
    EXPECT_EQ(o.owner.recalcIndex(), 1);
    o.owner.recalc();
    EXPECT_EQ(o.owner.totalsAfter(1).outflow, money(10));
    EXPECT_EQ(o.owner.balanceAfter(4), money(65));

    // Removing and replacing mark from the position they touched.
    TTransItem *removed = o.owner.getTransItem(1);
    o.owner.deleteTransItem(removed);
    EXPECT_EQ(o.owner.recalcIndex(), 1);
    o.owner.recalc();
    EXPECT_EQ(o.owner.balanceAfter(3), money(75));

    auto replacement = makeTransaction(ymd(2024, 1, 2), {{&o.owner, -50}});
    o.owner.replaceTransItem(o.owner.getTransItem(1), replacement->getTransItem(0));
    EXPECT_EQ(o.owner.getTransItem(1), replacement->getTransItem(0));
    EXPECT_EQ(o.owner.recalcIndex(), 1);
    o.owner.recalc();
    EXPECT_EQ(o.owner.balanceAfter(3), money(55));
}

TEST(TransItemOwner, RunningTotalsOfALongListMatchTheItemsAfterEveryChange)
{
    // Several hundred items, so that the totals kept every few items are crossed, and changes at
    // the front, in the middle and at the end; each time every position is read out of order,
    // in order and by its item, against the sums worked out here.
    OwnerWithItems o;
    std::mt19937 dice(7);
    const auto place = [&] {
        const int day = std::uniform_int_distribution<int>(1, 28)(dice);
        const double amount = std::uniform_int_distribution<int>(-5000, 5000)(dice) / 100.0;
        o.transactions.push_back(makeTransaction(ymd(2024, 1 + day % 12, day), {{&o.owner, amount}}));
        o.owner.placeTransItem(o.transactions.back()->getTransItem(0));
    };
    const auto expectTotals = [&](const char *after) {
        SCOPED_TRACE(after);
        std::vector<TRunningTotals> sums;
        TRunningTotals sum;
        for (int i = 0; i < o.owner.transItemCount(); ++i) {
            const Money amount = o.owner.getTransItem(i)->amount();
            (amount >= Money() ? sum.inflow : sum.outflow) += amount >= Money() ? amount : -amount;
            sums.push_back(sum);
        }
        std::vector<int> order(sums.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), dice);
        for (const int i : order) {
            const TRunningTotals totals = o.owner.totalsAfter(i);
            ASSERT_EQ(totals.inflow, sums[i].inflow) << i;
            ASSERT_EQ(totals.outflow, sums[i].outflow) << i;
        }
        for (int i = 0; i < o.owner.transItemCount(); ++i) {
            ASSERT_EQ(o.owner.balanceAfter(i), sums[i].balance()) << i;
            ASSERT_EQ(o.owner.totalsAfter(*o.owner.getTransItem(i)).balance(), sums[i].balance()) << i;
        }
        EXPECT_EQ(o.owner.balanceAfter(-1), Money());
    };

    for (int n = 0; n < 300; ++n)
        place();
    expectTotals("placing");
    for (const int index : {0, 150, 299}) {
        TTransItem &item = *o.owner.getTransItem(index);
        item.setAmount(item.amount() + money(1000));
        o.owner.setRecalcIndex(index);
        expectTotals("an amount changed");
    }
    for (const int index : {0, 64, 100, 200}) // on and between the kept positions
        o.owner.deleteTransItemAtIndex(index);
    expectTotals("removing");
    for (int n = 0; n < 40; ++n)
        place();
    expectTotals("placing more");
    while (o.owner.transItemCount() > 31)
        o.owner.deleteTransItemAtIndex(o.owner.lastIndex());
    expectTotals("cut short");
    o.owner.clear();
    EXPECT_EQ(o.owner.balanceAfter(-1), Money());
}

TEST(TransItemOwner, MovesAnItemOntoAnotherOrToThePeriodEnd)
{
    struct Case { int from; int onto; bool moved; int landsAt; };
    const Case cases[] = {{2, 5, true, 4}, {2, 0, true, 0}, {5, 1, true, 1}, {2, 2, false, 2}, {2, 3, false, 2}};
    for (const Case &c : cases) {
        OwnerWithItems o;
        for (int n = 1; n <= 7; ++n)
            o.place(9, n); // the user reorders the items of one day
        o.owner.recalc();
        TTransItem *source = o.owner.getTransItem(c.from);
        EXPECT_EQ(o.owner.moveTransItem(source, o.owner.getTransItem(c.onto)), c.moved) << c.from << "->" << c.onto;
        EXPECT_EQ(o.owner.indexOfTransItem(source), c.landsAt) << c.from << "->" << c.onto;
        EXPECT_EQ(o.owner.needsRecalc(), c.moved);
        if (c.moved) {
            EXPECT_EQ(o.owner.recalcIndex(), std::min(c.from, c.landsAt));
        }
    }

    // Without a target: before the first item dated on or after the period's end.
    OwnerWithItems o;
    for (int day = 1; day <= 7; ++day)
        o.place(day, day);
    TTransItem *first = o.owner.getTransItem(0);
    EXPECT_TRUE(o.owner.moveTransItem(first, nullptr, ymd(2024, 1, 5)));
    EXPECT_EQ(o.owner.indexOfTransItem(first), 3);
}

TEST(TransItemOwner, IsInUseWhileAnythingRefersToIt)
{
    TestBooks books;
    TestOwner owner(books, TItemOwnerType::otPayee, QStringLiteral("A & B"));
    EXPECT_TRUE(owner.isNotInUse());
    EXPECT_EQ(owner.ccy(), books.localCurrency());
    EXPECT_EQ(owner.displayName(), QStringLiteral("A && B"));
    EXPECT_EQ(owner.typeIdent(), QStringLiteral("payee"));

    using Counter = void (TTransItemOwner::*)();
    const std::pair<Counter, Counter> counters[] = {
        {&TTransItemOwner::increaseImportMappingCount, &TTransItemOwner::decreaseImportMappingCount},
        {&TTransItemOwner::increasePendingTransCount, &TTransItemOwner::decreasePendingTransCount},
        {&TTransItemOwner::increaseScheduleCount, &TTransItemOwner::decreaseScheduleCount},
        {&TTransItemOwner::increaseTemplateCount, &TTransItemOwner::decreaseTemplateCount},
    };
    for (auto [increase, decrease] : counters) {
        (owner.*increase)();
        EXPECT_TRUE(owner.isInUse());
        (owner.*decrease)();
        EXPECT_TRUE(owner.isNotInUse());
    }
    auto trans = makeTransaction(ymd(2024, 1, 1), {{&owner, 1}});
    owner.placeTransItem(trans->getTransItem(0));
    EXPECT_TRUE(owner.isInUse());
}

TEST(TransItemOwner, NamesRefuseTheSeparatorCharacters)
{
    const std::pair<const char *, bool> cases[] = {
        {"Groceries", true}, {"", true}, {"Rent: flat", false}, {"A[1]", false}, {"B]", false}, {"Car\\Fuel", false}};
    for (auto [name, valid] : cases)
        EXPECT_EQ(TTransItemOwner::isValidName(QString::fromUtf8(name)), valid) << name;
}

TEST(TransItemOwners, KeepsOwnersInCaseInsensitiveNameOrder)
{
    TestBooks books;
    TTransItemOwners owners;
    const auto make = [&](const char *name) {
        return std::make_unique<TestOwner>(books, TItemOwnerType::otPayee, QString::fromUtf8(name));
    };
    EXPECT_EQ(owners.indexByName(QStringLiteral("x")), -1);
    EXPECT_EQ(owners.placeitem(make("Alpha")), 0);
    EXPECT_EQ(owners.placeitem(make("Gamma")), 1);
    EXPECT_EQ(owners.placeitem(make("beta")), 1);
    EXPECT_EQ(owners.placeitem(make("Zulu")), 3);

    EXPECT_EQ(owners.itemByName(QStringLiteral("ALPHA")), owners.getItemAtIndex(0));
    EXPECT_EQ(owners.itemByName(QStringLiteral("Delta")), nullptr);
    EXPECT_EQ(owners.indexByName(QStringLiteral("Gamma")), 2);

    TTransItemOwner *zulu = owners.getItemAtIndex(3);
    EXPECT_EQ(owners.renameItem(*zulu, QStringLiteral("Able")), 0);
    EXPECT_EQ(owners.getItemAtIndex(0), zulu);
    EXPECT_EQ(zulu->name(), QStringLiteral("Able"));

    // Two owners whose names differ only in case: each is removed by identity.
    owners.placeitem(make("BETA"));
    TTransItemOwner *upper = owners.getItemAtIndex(owners.indexOf(owners.itemByName(QStringLiteral("beta"))) + 1);
    ASSERT_EQ(upper->name(), QStringLiteral("BETA"));
    owners.freeItem(*upper);
    EXPECT_EQ(owners.count(), 4);
    EXPECT_EQ(owners.itemByName(QStringLiteral("BETA"))->name(), QStringLiteral("beta"));

    std::unique_ptr<TTransItemOwner> taken = owners.deleteitemAtIndex(0);
    EXPECT_EQ(taken.get(), zulu);
    EXPECT_EQ(owners.indexOf(zulu), -1);
}
