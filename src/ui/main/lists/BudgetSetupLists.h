#pragma once

#include "ListViewDelegate.h"

#include "model/Money.h"
#include "model/Observers.h"

#include <QPointer>

#include <functional>
#include <vector>

class QItemSelection;

namespace orvella {

class TBudgetActualList;
class TBudgetEntry;
class TCategory;
class TCategoryController;

/// The base of the lists of budget entries: one row an entry, and the budget of the selected
/// entries for the list's period (negative for payments). Both follow the category controller's
/// budget-entry news while they are on screen.
class TBudgetSetupList : public TCustomListViewDelegate
{
    Q_OBJECT

public:
    TBudgetSetupList(TListIndex listIndex, const TListEnvironment &environment, TApplicationData &preferences,
                     TListView *listView, TCategoryController *categories, QObject *parent);
    ~TBudgetSetupList() override;

    void setEnabled(bool enabled) override;
    /// The signed period budget of the selected entries.
    Money selectionBudget() const { return fSelectionBudget; }
    TBudgetEntry *entryAt(int row) const;
    /// The entries of the selected rows, top to bottom.
    std::vector<TBudgetEntry *> selectedEntries() const;
    /// The signed period budget of an entry: negative for a payment category.
    Money signedBudget(const TBudgetEntry &entry) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool rowHasData(int row) const override;
    const void *rowData(int row) const override;

protected:
    /// Keeps the selection budget as rows are selected and unselected.
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    /// Deletes the selected rows; their entries are freed already. Returns the first index.
    int deleteSelectedRows();
    /// Gives the focus (not the selection) to the row at `index`, or the last row past the end.
    void focusRow(int index);
    QString entryCell(const TBudgetEntry &entry, const QString &what) const;
    void clearRows() override;
    void forgetBooks() override;
    void forgetRowData(int row) override;
    void insertRowAt(int index, TBudgetEntry *entry);

    TCategoryObserver fCategoryObserver;
    std::vector<TBudgetEntry *> fRows;
    Money fSelectionBudget;

private:
    TCategoryController *fController;
};

/// Every budget entry at or under the selected categories node, with a "TOTAL" row: the Budget
/// Setup view.
class TMainBudgetSetupList : public TBudgetSetupList
{
    Q_OBJECT
public:
    TMainBudgetSetupList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                         TCategoryController *categories, QObject *parent = nullptr);

    /// `node` is the selected category, nullptr for the root; `categories` the top level.
    void loadList(TCategory *node, std::vector<TCategory *> topLevel, const TDateRange &dateRange);
    Money totalBudget() const { return fTotalBudget; }

    void onNewBudgetEntry(TBudgetEntry *entry);
    void onBudgetEntriesDeleted();
    void onBudgetEntryUpdated(TBudgetEntry *entry);
    void onCategoryUpdated(const TCategoryChangeRec &change);

protected:
    QString cellText(int row, int column) const override;

private:
    bool totalNeeded() const;
    bool hasTotalRow() const { return !fRows.empty() && !fRows.back(); }
    void updateTotalRow();
    bool underNode(const TCategory *category) const;
    /// The entry's place in the pre-order of the shown categories.
    int placeOf(const TBudgetEntry &entry) const;

    TCategory *fNode = nullptr;
    std::vector<TCategory *> fTopLevel;
    Money fTotalBudget;
};

/// The entries of the category selected in the budget-against-actual list: the budget-entries
/// pane. Each change in the selected entries' budget goes on to that list's figures.
class TDetailBudgetSetupList : public TBudgetSetupList
{
    Q_OBJECT
public:
    TDetailBudgetSetupList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                           TCategoryController *categories, QObject *parent = nullptr);
    ~TDetailBudgetSetupList() override;

    void setBudgetActualList(TBudgetActualList *list) { fBudgetActualList = list; }
    TCategory *category() const { return fCategory; }
    /// Shows the entries of `category` (nullptr: none) and selects the last.
    void setCategory(TCategory *category);
    void setDateRange(const TDateRange &dateRange) { fDateRange = dateRange; }

    void onNewBudgetEntry(TBudgetEntry *entry);
    void onBudgetEntriesDeleted();
    void onBudgetEntryUpdated();

protected:
    QString cellText(int row, int column) const override;

private:
    void passOn(Money oldAmount, Money newAmount);

    TCategory *fCategory = nullptr;
    TBudgetActualList *fBudgetActualList = nullptr;
    /// The pane's view, which the window may have freed before this list.
    QPointer<TListView> fView;
};

} // namespace orvella
