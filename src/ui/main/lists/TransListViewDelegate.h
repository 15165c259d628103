#pragma once

#include "ListViewDelegate.h"

#include <vector>

namespace orvella {

class TPendingTransaction;
class TPendingTransactions;
class TTransactionSchedule;
class TTransactionSchedules;
class TTransactionTemplate;
class TTransactionTemplates;
class TTransactions;

/// A list of the whole transactions of one collection. Row r shows the collection's transaction
/// r + `startIndex`; the rows hold the transactions, and the operations below keep them and the
/// start in step with the collection as it changes.
class TCustomTransListViewDelegate : public TCustomListViewDelegate
{
    Q_OBJECT

public:
    using TCustomListViewDelegate::TCustomListViewDelegate;

    TTransactions *transactions() const { return fTransactions; }
    int startIndex() const { return fStartIndex; }
    /// The transaction of a row, nullptr outside the list.
    TTransaction *transactionAt(int row) const;
    /// The row of the transaction, or -1.
    int rowOfTransaction(const TTransaction *transaction) const;
    /// The selected transactions, top to bottom.
    std::vector<TTransaction *> selectedTransactions() const;
    /// Selects exactly these transactions' rows; the first gets the focus.
    void selectTransactions(const std::vector<TTransaction *> &transactions);

    /// Exactly one row is selected.
    bool canBeginDrag() const override;
    /// Only among the transactions of the dragged one's day.
    bool canDropOn(int targetRow) const override;
    /// The dragged transaction lands just before the target row.
    void dropOn(int targetRow) override;
    /// The first row, or the row of the default object.
    void initialSelection() override;

    bool rowHasData(int row) const override { return transactionAt(row) != nullptr; }
    const void *rowData(int row) const override { return transactionAt(row); }

    /// The collection's transaction at `index` was refilled in place (same date, same place).
    void transactionRefilled(int index);
    /// A transaction now stands at collection `index`; its row is inserted there.
    void transactionInserted(int index);
    /// The transaction at collection `fromIndex` was moved to `toIndex`; the selection follows it.
    void transactionMoved(int fromIndex, int toIndex);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    /// Rows whose transactions have left the collection.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

protected:
    void loadCollection(TTransactions &transactions);
    /// Rows for the collection positions `first` to `last`.
    void loadCollection(TTransactions &transactions, int first, int last);
    void clearRows() override;
    void forgetBooks() override;
    void forgetRowData(int row) override;
    /// Inserts a row for the transaction.
    void insertTransactionRow(int row, TTransaction *transaction);
    /// The drop itself; false when nothing moved.
    bool moveByDrop(int targetRow);
    /// The same-day rule of a drop; the template list accepts any row.
    virtual bool sameDayDropsOnly() const { return true; }

    QString summaryInflow(const TTransaction &transaction) const;
    QString summaryOutflow(const TTransaction &transaction) const;
    /// Text in the ordinary colour, or the future colour after today.
    QColor dateColor(const TTransaction &transaction) const;

    TTransactions *fTransactions = nullptr;
    int fStartIndex = 0;
    std::vector<TTransaction *> fRows;
};

/// The file's regular transactions within the selected period.
class TMainTransList : public TCustomTransListViewDelegate
{
    Q_OBJECT

public:
    TMainTransList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                   QObject *parent = nullptr);

    void loadList(TTransactions &transactions, const TDateRange &dateRange);
    /// The last row dated today or earlier.
    void initialSelection() override;
    /// New transactions, already placed in the collection, in collection order.
    void addTransactions(const std::vector<TTransaction *> &transactions);
    /// After the selected row's transaction was replaced by `newTransaction` in the collection.
    /// The row moves to where the collection put the new one (a same-date edit puts it at the end
    /// of its day), so rows keep mirroring the collection.
    void replaceSelectedTransaction(TTransaction *newTransaction, bool dateChanged);

protected:
    QString cellText(int row, int column) const override;
    bool rowBold(int) const override { return false; }
    QColor rowTextColor(int row) const override;

private:
    /// -1 before the period, the row count after it, else the first row dated on or after it.
    int listIndexForDate(TDate date) const;
    bool dateBeforePeriod(TDate date) const;
    bool dateAfterPeriod(TDate date) const;
};

/// The pending transactions, generated or imported, waiting for acceptance.
class TPendingTransList : public TCustomTransListViewDelegate
{
    Q_OBJECT

public:
    TPendingTransList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                      QObject *parent = nullptr);

    void loadList(TPendingTransactions &pendingTransactions);
    /// A pending transaction placed at collection `index` after an edit moved its date: its row is
    /// inserted, selected and shown; other selected rows stay selected.
    void insertPendingTransRow(TPendingTransaction *transaction, int index);
    TPendingTransaction *pendingTransactionAt(int row) const;

protected:
    QString cellText(int row, int column) const override;
    bool rowBold(int) const override { return false; }
    QColor rowTextColor(int row) const override;
};

/// The transaction schedules.
class TTransScheduleList : public TCustomTransListViewDelegate
{
    Q_OBJECT

public:
    TTransScheduleList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                       QObject *parent = nullptr);

    void loadList(TTransactionSchedules &transactionSchedules);
    /// A schedule placed at collection `index`: the selection is cleared, its row inserted,
    /// selected and shown.
    void insertTransScheduleRow(TTransactionSchedule *transSchedule, int index);
    TTransactionSchedule *scheduleAt(int row) const;

protected:
    QString cellText(int row, int column) const override;
};

/// The transaction templates in the user's order; a drop reorders them freely.
class TTransTemplateList : public TCustomTransListViewDelegate
{
    Q_OBJECT

public:
    TTransTemplateList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                       QObject *parent = nullptr);

    void loadList(TTransactionTemplates &transactionTemplates);
    /// A template appended to the collection: its row is appended, selected and shown.
    void addTransTemplateRow(TTransactionTemplate *transTemplate);
    /// After the selected template moved to collection `index`: the row follows and stays selected.
    void moveSelectedItemToIndex(int index);
    TTransactionTemplate *templateAt(int row) const;

    void dropOn(int targetRow) override;

signals:
    /// A drop reordered the templates: the New menus follow.
    void templatesOrderChanged();

protected:
    QString cellText(int row, int column) const override;
    bool sameDayDropsOnly() const override { return false; }
    /// A template's shortcut is always Shift and Ctrl with one key.
    QString widestCellSample(const TColumnMetadata &column) const override;
};

} // namespace orvella
