#pragma once

#include "ListViewDelegate.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvella {

class TAccount;
class TCategory;
class TCategoryObserver;
class TCustomAccount;
class TPayee;
class TTransItem;
class TTransItemOwner;

/// The register of one owner: a row for each of its items within the period, oldest first, with
/// the running figures read from the owner's lazily recalculated items when a cell is drawn.
/// Rows hold the items; a row without an item is the starting-balance row of the registers.
class TCustomTransItemListViewDelegate : public TCustomListViewDelegate
{
    Q_OBJECT

public:
    using TCustomListViewDelegate::TCustomListViewDelegate;

    TTransItemOwner *owner() const { return fOwner; }
    /// The position in the owner's item list of the first item of the period.
    int startIndex() const { return lastIndexBeforePeriod() + 1; }
    /// The item of a row, nullptr for the starting row or outside the list.
    TTransItem *transItemAt(int row) const;
    std::vector<TTransItem *> selectedTransItems() const;

    /// -1 before the period, the row count after it, else the first row whose item is dated on or
    /// after `date` (the row count when there is none).
    int listIndexForDate(TDate date) const;
    /// The item's row: -1 before the period, the row count when no row holds it.
    int listIndexForTransItem(const TTransItem *transItem) const;
    /// The row at which a new item of the owner goes: after every row of its day.
    virtual int insertIndexForTransItem(const TTransItem *newTransItem) const;

    /// Where the details panel keeps the item that the next load is to select (a double click on
    /// one of its rows): the function hands it over and forgets it.
    void setDefaultTransItemSource(std::function<TTransItem *()> takeDefaultTransItem);
    /// The details panel's item, else the last row dated today or earlier.
    void initialSelection() override;
    /// Selects the item's row at once; false when the item has no row (outside the period).
    bool selectTransItem(const TTransItem *transItem);

    /// New transactions, already placed, in date order. The item of the shown owner is taken from
    /// each; a transaction without one is skipped. Rows are inserted and selected, and the
    /// running figures refreshed from the first of them.
    void transactionItemsCreated(const std::vector<TTransaction *> &newTransactions);
    /// After the selected row's transaction was replaced by `transaction` in the books.
    void transactionReplacedWith(TTransaction *transaction, bool dateChanged);
    /// After the transactions of the rows were deleted from the books.
    void transactionRowsDeleted(const std::vector<int> &rows);

    /// Running cells are read when drawn; this redraws them and the starting row.
    void updateList(int fromIndex, int toIndex) override;

    /// Every selected row shows an item.
    bool canBeginDrag() const override;
    /// Only onto a row with an item of the dragged one's day.
    bool canDropOn(int targetRow) const override;
    /// The dragged item moves just before the target item in its owner's list.
    void dropOn(int targetRow) override;

    bool rowHasData(int row) const override { return transItemAt(row) != nullptr; }
    const void *rowData(int row) const override { return transItemAt(row); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

protected:
    /// The common load: the owner's figures are brought up to date, the period's range of items
    /// found, the starting row set, and one row added per item that `showsItem` accepts.
    void loadOwner(TTransItemOwner &owner, const TDateRange &dateRange);
    /// Whether an item of the owner gets a row (the registers leave some out).
    virtual bool showsItem(const TTransItem &) const { return true; }
    /// Whether the list shows a starting-balance row for `k`, the owner's last item before the
    /// period (-1 when there is none).
    virtual bool startingRowNeeded(int) const { return false; }
    void clearRows() override;
    void forgetBooks() override;
    void forgetRowData(int row) override;
    /// Sets, adds or removes the starting row for the owner's last item before the period.
    void setStartingRow(int k, bool inReset);
    bool hasStartingRowNow() const { return !fRows.empty() && fRows.front() == nullptr; }
    /// The owner's item before the period (-1 when there is none).
    int lastIndexBeforePeriod() const;

    /// Future rows in their colour; no row bold.
    bool rowBold(int) const override { return false; }
    QColor rowTextColor(int row) const override;

    QString dateCell(const TTransItem &item) const;
    /// An amount column is never narrower than the widest figure the load found (as a negative
    /// figure, the widest form); other columns as every list's.
    QString widestCellSample(const TColumnMetadata &column) const override;
    void insertItemRow(int row, TTransItem *item);
    /// The owner's running figures, current.
    void recalcOwner() const;
    /// Base of the running totals within the period: the balance after the last item before it.
    Money periodBase() const;
    bool dateBeforePeriod(TDate date) const;
    bool dateAfterPeriod(TDate date) const;

    TTransItemOwner *fOwner = nullptr;
    /// The item whose running figures the starting row shows, -1 for the opening balance.
    int fStartingItemIndex = -1;
    std::vector<TTransItem *> fRows;
    std::function<TTransItem *()> fTakeDefaultTransItem;
    /// The largest magnitude among the loaded rows' amounts and running figures.
    Money fWidestFigure;
};

/// What the two account registers share: the starting-balance row, inflows before outflows
/// within a day, and no drag of the starting row.
class TCustomAccountTransListViewDelegate : public TCustomTransItemListViewDelegate
{
    Q_OBJECT

public:
    using TCustomTransItemListViewDelegate::TCustomTransItemListViewDelegate;

    TCustomAccount *account() const;
    /// A new inflow goes after the inflows of its day, anything else after every row of its day.
    int insertIndexForTransItem(const TTransItem *newTransItem) const override;

protected:
    bool startingRowNeeded(int k) const override;
    /// The starting row's cells; `clearBalanceColumn` is -1 in a register without one.
    QString startingRowCell(int column, int balanceColumn, int clearBalanceColumn) const;
    /// The amount cells of an item row: inflow, outflow, or empty.
    QString inflowCell(const TTransItem &item) const;
    QString outflowCell(const TTransItem &item) const;
};

/// The register of a reconcilable account, with cleared flags and balances; cleared items can be
/// hidden.
class TAccountTransList : public TCustomAccountTransListViewDelegate
{
    Q_OBJECT

public:
    TAccountTransList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                      QObject *parent = nullptr);

    void loadList(TAccount &account, const TDateRange &dateRange);
    bool hiddenClearTrans() const { return fHiddenClearTrans; }
    /// Reloads with or without the cleared items, keeping the selected item when it stays listed
    /// and else the row position.
    void setHiddenClearTrans(bool hidden);

protected:
    QString cellText(int row, int column) const override;
    bool showsItem(const TTransItem &item) const override;
    /// Uncleared items bold.
    bool rowBold(int row) const override;
    /// A selected row keeps the list view's own colour.
    QColor rowTextColor(int row) const override;

private:
    bool fHiddenClearTrans = false;
};

/// The register of a non-reconcilable account or of a sub-account.
class TSubAccountTransList : public TCustomAccountTransListViewDelegate
{
    Q_OBJECT

public:
    TSubAccountTransList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                         QObject *parent = nullptr);

    /// An account shown for its own node leaves out its zero-amount items when it hides
    /// sub-account transfers; a sub-account shows every item.
    void loadList(TCustomAccount &account, const TDateRange &dateRange);

protected:
    QString cellText(int row, int column) const override;
    bool showsItem(const TTransItem &item) const override;
};

/// A category's items with the amount and its running total within the period.
class TCategoryTransList : public TCustomTransItemListViewDelegate
{
    Q_OBJECT

public:
    TCategoryTransList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                       QObject *parent = nullptr);
    ~TCategoryTransList() override;

    void loadList(TCategory &category, const TDateRange &dateRange);
    /// Switches the observer with the list.
    void setEnabled(bool enabled) override;
    /// Register it with the category controller; it acts only while the list is on screen.
    TCategoryObserver &categoryObserver() { return *fCategoryObserver; }

protected:
    QString cellText(int row, int column) const override;

private:
    void setAmountTitle();
    std::unique_ptr<TCategoryObserver> fCategoryObserver;
};

/// A payee's items with the paid and received amounts and the running net paid.
class TPayeeTransList : public TCustomTransItemListViewDelegate
{
    Q_OBJECT

public:
    TPayeeTransList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                    QObject *parent = nullptr);

    void loadList(TPayee &payee, const TDateRange &dateRange);

protected:
    QString cellText(int row, int column) const override;
};

} // namespace orvella
