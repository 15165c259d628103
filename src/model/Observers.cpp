#include "Observers.h"

namespace orvella {

void TTransactionObserver::handleEvent(TTransEventType eventType, void *data) const
{
    switch (eventType) {
    case TTransEventType::evTransCreated:
        if (onTransCreated)
            onTransCreated(static_cast<TTransaction *>(data));
        break;
    case TTransEventType::evTransDeleted:
        if (onTransDeleted)
            onTransDeleted(data);
        break;
    case TTransEventType::evTransUpdated:
        if (onTransUpdated)
            onTransUpdated(static_cast<TTransaction *>(data));
        break;
    }
}

void TCategoryObserver::handleEvent(TCategoryEventType eventType, void *data) const
{
    switch (eventType) {
    case TCategoryEventType::evNewCategory:
        if (onNewCategory)
            onNewCategory(static_cast<TCategory *>(data));
        break;
    case TCategoryEventType::evCategoryUpdated:
        if (onCategoryUpdated)
            onCategoryUpdated(data);
        break;
    case TCategoryEventType::evCategoriesChanged:
        if (onCategoriesChanged)
            onCategoriesChanged(data);
        break;
    case TCategoryEventType::evCategoryDeleted:
        if (onCategoryDeleted)
            onCategoryDeleted(static_cast<TCategory *>(data));
        break;
    case TCategoryEventType::evNewBudgetEntry:
        if (onNewBudgetEntry)
            onNewBudgetEntry(static_cast<TBudgetEntry *>(data));
        break;
    case TCategoryEventType::evBudgetEntryUpdated:
        if (onBudgetEntryUpdated)
            onBudgetEntryUpdated(static_cast<TBudgetEntry *>(data));
        break;
    case TCategoryEventType::evBudgetEntriesDeleted:
        if (onBudgetEntriesDeleted)
            onBudgetEntriesDeleted(static_cast<const std::vector<TBudgetEntry *> *>(data));
        break;
    }
}

} // namespace orvella
