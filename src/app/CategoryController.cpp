#include "CategoryController.h"

#include "OwnerMerge.h"
#include "OwnerWizards.h"
#include "TransactionController.h"

#include "model/Books.h"
#include "model/CommonUnit.h"
#include "model/Questions.h"

namespace orvella {

namespace {

const QString crlflf = QStringLiteral("\r\n\n");

/// Takes the category out of its list and places it again in name order.
void replace(TCategories &from, TCategories &to, TCategory &category)
{
    const int index = from.indexOf(&category);
    if (index < 0)
        return;
    std::unique_ptr<TTransItemOwner> owner = from.deleteitemAtIndex(index);
    to.placeitem(std::move(owner));
}

} // namespace

TCategoryController::TCategoryController(TTransactionFileAccess &file, Questions &questions, QObject *parent)
    : QObject(parent), fFile(file), fQuestions(questions)
{
}

Books &TCategoryController::books() { return fFile.books(); }

TCategories &TCategoryController::listOf(TCategory *parent)
{
    return parent ? parent->categories() : books().categories();
}

// ---------------------------------------------------------------------------------------------
// Deleting

void TCategoryController::deleteCategory(TCategory &category)
{
    if (!fQuestions.confirm(u"Delete "_qs + category.fullDisplayName() + u" category"_qs
                            + (category.isGroup() ? u" group"_qs : QString()) + u"?"_qs))
        return;
    TCategory *culprit = nullptr;
    if (!category.canBeDeleted(culprit)) {
        fQuestions.inform(culprit->fullDisplayName() + u" category can not be deleted as is."_qs + crlflf
                          + u"That category is used in at least one transaction, transaction schedule,\r\n"
                            u"transaction template, import mapping and / or budget setup entry."_qs);
        return;
    }
    TCategory *identity = &category;
    books().freeCategory(category);
    notifyObservers(TCategoryEventType::evCategoryDeleted, identity); // an identity only: it is freed
    fFile.setFileModified();
}

void TCategoryController::collectDeletable(TCategories &list, std::vector<TCategory *> &found)
{
    for (int i = 0; i < list.count(); ++i) {
        TCategory *category = list.getCategoryAtIndex(i);
        TCategory *culprit = nullptr;
        if (category->canBeDeleted(culprit))
            found.push_back(category);
        else
            collectDeletable(category->categories(), found);
    }
}

int TCategoryController::deleteUnusedCategories()
{
    std::vector<TCategory *> found;
    collectDeletable(books().categories(), found);
    int freed = 0;
    // From the last found to the first, so each parent list still holds what follows.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        freed += books().freeCategory(**it);
    if (freed > 0) {
        notifyObservers(TCategoryEventType::evCategoriesChanged, nullptr);
        fFile.setFileModified();
    }
    return freed;
}

bool TCategoryController::deleteSelectedBudgetEntries(const std::vector<TBudgetEntry *> &entries)
{
    if (entries.empty())
        return false;
    if (!fQuestions.confirm(u"Delete budget setup entr"_qs + (entries.size() == 1 ? u"y"_qs : u"ies"_qs)
                            + u" selected?"_qs))
        return false;
    for (TBudgetEntry *entry : entries)
        if (TCategory *category = entry->category())
            category->freeBudgetEntry(entry);
    notifyObservers(TCategoryEventType::evBudgetEntriesDeleted, nullptr);
    fFile.setFileModified();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Moving and merging

void TCategoryController::moveCategory(TCategory &category, TCategory *newParent)
{
    if (newParent == category.parentCategory() || newParent == &category
        || (newParent && newParent->hasAsParent(&category)))
        return;
    TCategories &from = listOf(category.parentCategory());
    category.setParentCategory(newParent);
    replace(from, listOf(newParent), category);
    notifyObservers(TCategoryEventType::evCategoriesChanged, nullptr);
    fFile.setFileModified();
}

void TCategoryController::mergeCategories(TCategory &source, TCategory &target)
{
    if (&source == &target || target.hasAsParent(&source))
        return;
    // Items first: each joins the target's item of its transaction, or moves to the target.
    Books &b = books();
    moveOwnerItems(b, source, target);
    while (source.budgetEntries().count() > 0) {
        std::unique_ptr<TBudgetEntry> entry = source.budgetEntries().deleteAtIndex(0);
        target.addBudgetEntry(std::move(entry));
    }
    b.replaceOwnerInMappings(source, target);
    b.freeCategory(source);
    notifyObservers(TCategoryEventType::evCategoriesChanged, nullptr);
    fFile.setFileModified();
}

void TCategoryController::mergeCategoriesFromDialog(TCategory &source, TCategory &target)
{
    mergeCategories(source, target);
    notifyObservers(TCategoryEventType::evCategoriesChanged, nullptr);
    fFile.setFileModified();
    fQuestions.inform(u"Merge complete."_qs);
}

// ---------------------------------------------------------------------------------------------
// The dialogs' results

void TCategoryController::addCategories(std::vector<std::unique_ptr<TCategory>> categories)
{
    if (categories.empty())
        return;
    for (std::unique_ptr<TCategory> &category : categories) {
        TCategory *parent = category->parentCategory();
        listOf(parent).placeitem(std::move(category));
    }
    notifyObservers(TCategoryEventType::evCategoriesChanged, nullptr);
}

void TCategoryController::categoryCreatedByWizard(TCategory &category)
{
    notifyObservers(TCategoryEventType::evNewCategory, &category);
    fFile.setFileModified();
}

void TCategoryController::categoryDetailsDone(TCategory &category, TCategoryChangeRec changes, TCategory *newParent)
{
    changes.category = &category;
    changes.exParent = category.parentCategory();
    if (changes.parentChanged) {
        TCategories &from = listOf(category.parentCategory());
        category.setParentCategory(newParent);
        replace(from, listOf(newParent), category);
    } else if (changes.nameChanged) {
        TCategories &list = listOf(category.parentCategory());
        replace(list, list, category);
    }
    if (changes.parentChanged || changes.nameChanged || changes.typeChanged || changes.isBudgetingChanged
        || changes.isPassiveIncomeChanged || changes.isTrackingChanged)
        notifyObservers(TCategoryEventType::evCategoryUpdated, &changes);
    fFile.setFileModified();
}

void TCategoryController::budgetEntryDone(bool isNew, TBudgetEntry *editedEntry, std::unique_ptr<TBudgetEntry> newEntry)
{
    if (newEntry) {
        TBudgetEntry *entry = newEntry.get();
        TCategory *category = entry->category();
        if (!isNew && editedEntry && editedEntry->category())
            editedEntry->category()->freeBudgetEntry(editedEntry);
        if (category)
            category->addBudgetEntry(std::move(newEntry));
        notifyObservers(isNew ? TCategoryEventType::evNewBudgetEntry : TCategoryEventType::evBudgetEntryUpdated, entry);
    } else {
        notifyObservers(TCategoryEventType::evBudgetEntryUpdated, nullptr);
    }
    fFile.setFileModified();
}

// ---------------------------------------------------------------------------------------------
// Typed category paths

bool TCategoryController::validCategoryPath(const QString &categoryPath)
{
    return checkNameLengths(categoryPath, u"Category and sub-category"_qs, fQuestions);
}

TCategory *TCategoryController::createCategoryFromPath(const QString &categoryPath)
{
    const QStringList levels = categoryPath.split(u'\\');
    TCategory *parent = nullptr;
    for (int level = 0; level < levels.size(); ++level) {
        const QString &name = levels.at(level);
        const bool moreLevels = level + 1 < levels.size();
        TCategories &list = listOf(parent);
        auto *found = static_cast<TCategory *>(list.itemByName(name));
        while (!found) {
            if (parent && !parent->isGroup()) {
                fQuestions.inform(parent->fullDisplayName() + u" is a simple category; not a category group.\r\n"
                                                              u"Categories can belong to a group, but not other cateogies."_qs);
                return nullptr;
            }
            const QString shown = (parent ? parent->fullName() + u"\\"_qs : QString()) + name;
            if (!fWizards
                || !confirmCreateMissing(moreLevels ? u"category group"_qs : u"category"_qs, shown, fQuestions))
                return nullptr;
            if (!fWizards->newCategory(moreLevels, parent, name))
                return nullptr;
            found = static_cast<TCategory *>(list.itemByName(name));
        }
        parent = found;
    }
    return parent;
}

} // namespace orvella
