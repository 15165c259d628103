#pragma once

#include "model/Observers.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace orvella {

class Books;
class Questions;
class TBudgetEntry;
class TCategories;
class TCategory;
class TOwnerWizards;
class TTransactionFileAccess;

/// The one way in which windows and dialogs add, edit, move, merge and delete the open file's
/// categories and category groups and their budget entries. Every change is told to the
/// registered category observers (the main window is one of them); the file is marked modified
/// and never saved here.
class TCategoryController : public QObject
{
    Q_OBJECT

public:
    TCategoryController(TTransactionFileAccess &file, Questions &questions, QObject *parent = nullptr);

    void setOwnerWizards(TOwnerWizards *wizards) { fWizards = wizards; }

    /// Observers are told in registration order; a second registration is ignored.
    void registerObserver(TCategoryObserver *observer) { fObservers.add(observer); }
    void unregisterObserver(TCategoryObserver *observer) { fObservers.remove(observer); }

    /// Asks, then deletes the category with everything below it unless one of them is in use.
    void deleteCategory(TCategory &category);
    /// Deletes, without asking, every category that is unused with all its descendants; how many
    /// went.
    int deleteUnusedCategories();
    /// Asks, then deletes the given budget entries from their categories.
    bool deleteSelectedBudgetEntries(const std::vector<TBudgetEntry *> &entries);

    /// A drop on the tree: the category goes under `newParent` (nullptr: the top level), in name
    /// order. A group is never moved below itself.
    void moveCategory(TCategory &category, TCategory *newParent);
    /// `source` joins `target`: its items, the schedules, templates and pending transactions that
    /// name it, its budget entries and import mappings; then `source` is freed. The caller has
    /// checked that both are categories with the same purpose.
    void mergeCategories(TCategory &source, TCategory &target);
    /// The merge chosen in the merge dialog, with its closing message.
    void mergeCategoriesFromDialog(TCategory &source, TCategory &target);

    /// An import's new categories: each goes into its parent's list (the top level when it has
    /// none) in name order, with the new categories below it; the observers hear of it once.
    void addCategories(std::vector<std::unique_ptr<TCategory>> categories);
    /// After the new-category wizard placed a category.
    void categoryCreatedByWizard(TCategory &category);
    /// After an OK of the category details dialog, which wrote its fields into the category and
    /// set the change flags: the category moves to `newParent` or to its new place by name.
    void categoryDetailsDone(TCategory &category, TCategoryChangeRec changes, TCategory *newParent);
    /// After an OK of the budget entry dialog: `newEntry` is the new object for a new, replicated
    /// or re-categorised entry (it replaces `editedEntry` when that is set and `isNew` is not),
    /// nullptr when `editedEntry` was changed in place.
    void budgetEntryDone(bool isNew, TBudgetEntry *editedEntry, std::unique_ptr<TBudgetEntry> newEntry);

    /// A cleaned category path that a combo did not offer: every level at most 30 characters.
    bool validCategoryPath(const QString &categoryPath);
    /// Walks the path level by level, offering to create each missing group and the last
    /// category through the wizard; the category it names, or nullptr.
    TCategory *createCategoryFromPath(const QString &categoryPath);

private:
    Books &books();
    TCategories &listOf(TCategory *parent);
    void notifyObservers(TCategoryEventType event, void *data) { fObservers.notify(event, data); }
    void collectDeletable(TCategories &list, std::vector<TCategory *> &found);

    TTransactionFileAccess &fFile;
    Questions &fQuestions;
    TOwnerWizards *fWizards = nullptr;
    TObserverList<TCategoryObserver> fObservers;
};

} // namespace orvella
