#pragma once

#include "ListViewDelegate.h"

#include "model/Money.h"

#include <vector>

namespace orvella {

class TAccount;
class TAccounts;
class TCustomAccount;
class TPayees;
class TTransItemOwner;

/// The base of the lists that show one row per account, sub-account or payee with its figures
/// for the period, and total rows without an object. The rows keep their figures; a cell is
/// formatted when the view asks for it. A change in the books shows at the next load.
class TSummaryListDelegate : public TCustomListViewDelegate
{
    Q_OBJECT

public:
    using TCustomListViewDelegate::TCustomListViewDelegate;

    /// What a row shows.
    enum class RowKind { owner, total, separator };
    /// The figures a summary row can carry; each list shows some of them.
    enum Figure { startBal, inflow, outflow, netFlow, endBal, minBal, available, figureCount };

    struct Row
    {
        RowKind kind = RowKind::owner;
        TTransItemOwner *owner = nullptr;
        /// The first column: the owner's caption, or the total's.
        QString caption;
        QString type;
        QString currency;
        Money figures[figureCount];
    };

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool rowHasData(int row) const override;
    const void *rowData(int row) const override;
    const Row &row(int index) const { return fRows[static_cast<std::size_t>(index)]; }

protected:
    /// The meaning of each column of the list's table: a figure, or one of the texts.
    enum Column { colCaption = -1, colType = -2, colCurrency = -3 };
    virtual int columnFigure(int column) const = 0;
    /// The entry of `figures` for the column; outside the table, a meaning no cell has.
    template <std::size_t N>
    static int figureOfColumn(const int (&figures)[N], int column)
    {
        return column >= 0 && column < static_cast<int>(N) ? figures[column] : colCaption - 10;
    }
    /// The mask of a figure cell of a row.
    virtual QString figureMask(const Row &row, int figure) const = 0;
    /// Whether the cell turns red when its text shows a negative figure.
    virtual bool redWhenNegative(const Row &, int) const { return false; }

    QString cellText(int row, int column) const override;
    void clearRows() override;
    void forgetBooks() override;
    void forgetRowData(int row) override;

    /// Appends a row while the list loads.
    void addRow(Row row);
    /// Sums of the rows added since the last call, in a total row captioned `caption`.
    Row totalOf(const std::vector<Row> &rows, const QString &caption) const;

    QString maskPlain() const;
    QString maskNWZ() const { return environment().currencyMaskNWZ(); }
    QString maskWSWP() const { return environment().currencyMaskWSWP(); }
    QString maskNWZWSWP() const;

    /// An account's row: its figures for the period, converted into the local currency when
    /// `toLocal` is set and the account is foreign.
    Row accountRow(TAccount &account, bool toLocal) const;

private:
    std::vector<Row> fRows;
};

/// The base of the lists of all accounts: in- and outflows without zeros on an account row and
/// plain on a total, the other figures with their sign; the available figure turns red below zero.
class TAccountSummaryList : public TSummaryListDelegate
{
    Q_OBJECT
public:
    using TSummaryListDelegate::TSummaryListDelegate;

protected:
    QString figureMask(const Row &row, int figure) const override;
    bool redWhenNegative(const Row &, int figure) const override { return figure == available; }
};

/// Every account in tree order, in the local currency, ending in a grand total.
class TAccountListByName : public TAccountSummaryList
{
    Q_OBJECT
public:
    TAccountListByName(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                       QObject *parent = nullptr);
    void loadList(TAccounts &accounts, const TDateRange &dateRange);

protected:
    int columnFigure(int column) const override;
    bool redWhenNegative(const Row &row, int figure) const override;
};

/// Accounts grouped by type, in the local currency, each type ending in its total.
class TAccountListByType : public TAccountSummaryList
{
    Q_OBJECT
public:
    TAccountListByType(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                       QObject *parent = nullptr);
    void loadList(TAccounts &accounts, const TDateRange &dateRange);

protected:
    int columnFigure(int column) const override;
};

/// Accounts grouped by currency, each in its own currency, each currency ending in its total.
class TAccountListByCurrency : public TAccountSummaryList
{
    Q_OBJECT
public:
    TAccountListByCurrency(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                           QObject *parent = nullptr);
    void loadList(TAccounts &accounts, const TDateRange &dateRange);

protected:
    int columnFigure(int column) const override;
};

/// The sub-accounts of one account, in its currency, with a total.
class TSubAccountList : public TSummaryListDelegate
{
    Q_OBJECT
public:
    TSubAccountList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                    QObject *parent = nullptr);
    void loadList(TAccount &account, const TDateRange &dateRange);

protected:
    int columnFigure(int column) const override;
    QString figureMask(const Row &row, int figure) const override;
};

/// Every payee with what it paid and received, and a total when there is more than one.
class TPayeeList : public TSummaryListDelegate
{
    Q_OBJECT
public:
    TPayeeList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
               QObject *parent = nullptr);
    void loadList(TPayees &payees, const TDateRange &dateRange);

    /// The payee figures: paid, received and net paid stand in the inflow, outflow and net flow
    /// places.
    static constexpr int paid = inflow;
    static constexpr int received = outflow;
    static constexpr int netPaid = netFlow;

protected:
    int columnFigure(int column) const override;
    QString figureMask(const Row &row, int figure) const override;
};

} // namespace orvella
