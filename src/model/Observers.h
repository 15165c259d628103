#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace orvella {

class TBudgetEntry;
class TCategory;
class TTransaction;

enum class TTransEventType : std::uint8_t { evTransCreated = 0, evTransDeleted = 1, evTransUpdated = 2 };

enum class TCategoryEventType : std::uint8_t {
    evNewCategory = 0,
    evCategoryUpdated = 1,
    evCategoriesChanged = 2,
    evCategoryDeleted = 3,
    evNewBudgetEntry = 4,
    evBudgetEntryUpdated = 5,
    evBudgetEntriesDeleted = 6,
};

using TGenericEvent = std::function<void(void *p)>;
using TListEvent = std::function<void(const std::vector<TBudgetEntry *> *list)>;
using TTransEvent = std::function<void(TTransaction *transaction)>;
using TCategoryEvent = std::function<void(TCategory *category)>;
using TBudgetEntryEvent = std::function<void(TBudgetEntry *budgetEntry)>;

/// What one edit in the category dialog changed; travels with `evCategoryUpdated`.
struct TCategoryChangeRec
{
    TCategory *category = nullptr;
    TCategory *exParent = nullptr; // the parent before the edit, null at the top level
    bool parentChanged = false;
    bool nameChanged = false;
    bool typeChanged = false;
    bool isBudgetingChanged = false;
    bool isPassiveIncomeChanged = false;
    bool isTrackingChanged = false;
};

/// Hears of transaction events. Unset handlers are skipped; `enabled` is tested by whoever
/// notifies (`TObserverList`), not here.
class TTransactionObserver
{
public:
    bool enabled = false;
    TTransEvent onTransCreated;
    TGenericEvent onTransDeleted;
    TTransEvent onTransUpdated;

    /// `data` is the transaction for the created and updated events.
    void handleEvent(TTransEventType eventType, void *data) const;
};

/// Hears of category and budget-entry events.
class TCategoryObserver
{
public:
    TListEvent onBudgetEntriesDeleted;
    TBudgetEntryEvent onBudgetEntryUpdated;
    TBudgetEntryEvent onNewBudgetEntry;
    TGenericEvent onCategoriesChanged;
    TCategoryEvent onCategoryDeleted;
    TGenericEvent onCategoryUpdated; // data: a TCategoryChangeRec
    TCategoryEvent onNewCategory;
    bool enabled = false;

    void handleEvent(TCategoryEventType eventType, void *data) const;
};

/// The registered observers of one kind, called in registration order. Disabled observers are
/// skipped. A handler may register or unregister observers while an event is being sent: the
/// event goes to those registered when it started that are still registered.
template <typename Observer> class TObserverList
{
public:
    void add(Observer *observer)
    {
        if (observer && std::find(fList.begin(), fList.end(), observer) == fList.end())
            fList.push_back(observer);
    }
    void remove(Observer *observer) { std::erase(fList, observer); }
    int count() const { return static_cast<int>(fList.size()); }

    template <typename Event> void notify(Event eventType, void *data) const
    {
        const std::vector<Observer *> snapshot = fList;
        for (Observer *observer : snapshot)
            if (std::find(fList.begin(), fList.end(), observer) != fList.end() && observer->enabled)
                observer->handleEvent(eventType, data);
    }

private:
    std::vector<Observer *> fList;
};

} // namespace orvella
