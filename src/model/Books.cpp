#include "Books.h"

namespace orvella {

Books::~Books()
{
    fClosing = true;
}

void Books::ownerDestroyed(TTransItemOwner &owner)
{
    if (!fClosing && owner.importMappingCount() > 0)
        removeOwnerFromMappings(owner);
}

void Books::freeAccount(TAccount &account)
{
    removeOwnerFromMappings(account);
    for (int i = 0; i < account.subAccounts().count(); ++i)
        removeOwnerFromMappings(*account.subAccounts().getItemAtIndex(i));
    fAccounts.freeItem(account);
}

namespace {

void unlinkCategoryTree(Books &books, TCategory &category)
{
    books.removeOwnerFromMappings(category);
    for (int i = 0; i < category.categories().count(); ++i)
        unlinkCategoryTree(books, *category.categories().getCategoryAtIndex(i));
}

} // namespace

TCategory &Books::placeCategory(std::unique_ptr<TCategory> category, TCategory *parent)
{
    TCategory &placed = *category;
    category->setParentCategory(parent);
    (parent ? parent->categories() : fCategories).placeitem(std::move(category));
    return placed;
}

int Books::freeCategory(TCategory &category)
{
    unlinkCategoryTree(*this, category);
    TCategories &list = category.parentCategory() ? category.parentCategory()->categories() : fCategories;
    return list.freeCategory(&category);
}

void Books::freePayee(TPayee &payee)
{
    removeOwnerFromMappings(payee);
    fPayees.freeItem(payee);
}

void Books::removeOwnerFromMappings(TTransItemOwner &owner)
{
    // The walk ends when the owner's count reaches 0, and in any case at the end of the list.
    int i = 0;
    while (owner.importMappingCount() > 0 && i < fImportMappings.count()) {
        TImportMapping *mapping = fImportMappings.getImportMapping(i);
        const bool counterSide = static_cast<TTransItemOwner *>(mapping->account()) == &owner
            || static_cast<TTransItemOwner *>(mapping->category()) == &owner;
        if (counterSide) {
            // No pending transaction may keep pointing at a destroyed mapping.
            fPendingTransactions.removeMapping(*mapping);
            fImportMappings.deleteAt(i); // destroyed as it is handed back
            continue;
        }
        if (static_cast<TTransItemOwner *>(mapping->payee()) == &owner)
            mapping->setPayee(nullptr);
        ++i;
    }
}

void Books::replaceOwnerInMappings(TCategory &owner, TCategory &target)
{
    for (int i = 0; owner.importMappingCount() > 0 && i < fImportMappings.count(); ++i) {
        TImportMapping *mapping = fImportMappings.getImportMapping(i);
        if (mapping->category() == &owner)
            mapping->setCategory(&target);
    }
}

void Books::replaceOwnerInMappings(TPayee &owner, TPayee &target)
{
    for (int i = 0; owner.importMappingCount() > 0 && i < fImportMappings.count(); ++i) {
        TImportMapping *mapping = fImportMappings.getImportMapping(i);
        if (mapping->payee() == &owner)
            mapping->setPayee(&target);
    }
}

int Books::replaceImportMapping(TImportMapping &oldImportMapping, std::unique_ptr<TImportMapping> newImportMapping)
{
    TImportMapping &newMapping = *newImportMapping;
    TImportMappings::Replaced replaced = fImportMappings.replaceMapping(oldImportMapping, std::move(newImportMapping));
    if (replaced.old)
        fPendingTransactions.replaceMapping(*replaced.old, newMapping);
    return replaced.index;
}

} // namespace orvella
