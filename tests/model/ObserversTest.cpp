#include "model/Observers.h"
#include "model/WorkItems.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvella;

TEST(WorkItems, CloneIsIndependent)
{
    TWorkTransItem first;
    first.amount = Money::fromUnits(10);
    first.exchangeRate = 1.25L;
    first.reference = QStringLiteral("1001");
    std::unique_ptr<TWorkTransItem> copy = first.clone();
    EXPECT_EQ(copy->exchangeRate, 1.25L);
    EXPECT_EQ(copy->reference, QStringLiteral("1001"));
    copy->amount = Money::fromUnits(99);
    EXPECT_EQ(first.amount, Money::fromUnits(10));

    TWorkTransItems items;
    items.freeItems();
    EXPECT_EQ(items.count(), 0);
    items.add(std::move(copy));
    items.insert(0, first.clone());
    EXPECT_EQ(items.getWorkItem(1)->amount, Money::fromUnits(99));
    std::unique_ptr<TWorkTransItem> removed = items.remove(0);
    EXPECT_EQ(removed->amount, Money::fromUnits(10));
    EXPECT_EQ(items.lastIndex(), 0);
}

TEST(Observers, DispatchEachEventToItsHandler)
{
    std::vector<int> heard;
    TCategoryObserver observer;
    observer.onNewCategory = [&](TCategory *) { heard.push_back(0); };
    observer.onCategoryUpdated = [&](void *) { heard.push_back(1); };
    observer.onCategoriesChanged = [&](void *) { heard.push_back(2); };
    observer.onCategoryDeleted = [&](TCategory *) { heard.push_back(3); };
    observer.onNewBudgetEntry = [&](TBudgetEntry *) { heard.push_back(4); };
    observer.onBudgetEntryUpdated = [&](TBudgetEntry *) { heard.push_back(5); };
    observer.onBudgetEntriesDeleted = [&](const std::vector<TBudgetEntry *> *) { heard.push_back(6); };
    for (int e = 0; e <= 6; ++e)
        observer.handleEvent(static_cast<TCategoryEventType>(e), nullptr);
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    // The transaction reaches its handler; unset handlers are skipped.
    TTransactionObserver transObserver;
    TTransaction *created = nullptr;
    auto *marker = reinterpret_cast<TTransaction *>(&heard);
    transObserver.onTransCreated = [&](TTransaction *t) { created = t; };
    transObserver.handleEvent(TTransEventType::evTransCreated, marker);
    transObserver.handleEvent(TTransEventType::evTransDeleted, marker);
    transObserver.handleEvent(TTransEventType::evTransUpdated, marker);
    EXPECT_EQ(created, marker);
}

TEST(Observers, ListCallsEnabledObserversInOrderAndToleratesUnregistering)
{
    std::vector<int> heard;
    TObserverList<TTransactionObserver> list;
    TTransactionObserver a, b, c, off;
    list.add(&a);
    list.add(&off);
    list.add(&b);
    list.add(&c);
    a.enabled = b.enabled = c.enabled = true;
    off.onTransCreated = [&](TTransaction *) { heard.push_back(-1); };
    // The first observer unregisters itself and the last one while the event is sent.
    a.onTransCreated = [&](TTransaction *) { heard.push_back(1); list.remove(&a); list.remove(&c); };
    b.onTransCreated = [&](TTransaction *) { heard.push_back(2); };
    c.onTransCreated = [&](TTransaction *) { heard.push_back(3); };

    list.notify(TTransEventType::evTransCreated, nullptr);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(list.count(), 2);
}
