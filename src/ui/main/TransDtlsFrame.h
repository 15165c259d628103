#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include "model/Money.h"
#include "model/Transaction.h"

#include <functional>
#include <vector>

class QLabel;
class QSplitter;
class QTableView;

namespace orvella {

class TFillingColumn;

class TTransaction;
class TTransItem;
class TTransItemOwner;
struct TFormatSettings;

/// The items of one transaction as the details panel lists them: who gives, who receives and
/// how much. Rows hold the items; names and codes are read from the books when shown.
class TTransDetailsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { colFromTo, colGroup, colName, colCode, colAmount, columnCount_ };

    TTransDetailsModel(const TFormatSettings &settings, QObject *parent = nullptr);

    struct Totals
    {
        Money inflow, outflow, income, expenses;
    };

    /// Lists the items of a transaction (none: empty) and answers the summary totals.
    Totals setTransaction(const TTransaction *transaction, const QString &currencyMask);
    TTransItem *itemAt(int row) const;
    /// Rows of the owner's items or of its descendants' items.
    std::vector<int> rowsOfOwner(const TTransItemOwner *owner) const;
    void ownerRenamed(const TTransItemOwner *owner);
    void setAmountCaption(const QString &caption);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// "From" for an amount leaving the owner, "To" for one entering it, "N / A" for zero.
    static QString fromToText(Money amount);

private:
    enum class RowKind { account, subAccount, category, payee };
    struct Row
    {
        TTransItem *item;
        RowKind kind;
        Money value; // signed, into the owner, in the transaction's currency
    };

    const TFormatSettings &fSettings;
    QString fCurrencyMask;
    QString fAmountCaption = QStringLiteral("Amount");
    std::vector<Row> fRows;
};

/// The item-details panel below the transaction list: the item list with the inflow / outflow
/// and income / expense summary of the transaction selected above.
class TfrmTransDetails : public QWidget
{
    Q_OBJECT

public:
    using TCurrencyMask = std::function<QString()>;
    using TSelectedOwner = std::function<const TTransItemOwner *()>;

    TfrmTransDetails(const TFormatSettings &settings, TCurrencyMask currencyMask, TSelectedOwner selectedOwner,
                     QWidget *parent = nullptr);

    TTransaction *transaction() const { return fTransaction; }
    /// Lists the items of a transaction, or clears the panel for none.
    void setTransaction(TTransaction *transaction);
    /// Lists the current transaction again (new owner names, new amounts).
    void refreshListView();
    /// Shows the new name in every row of the owner's items or of its descendants' items.
    void nameChangedForOwner(const TTransItemOwner *owner);
    /// Whether a double click on a row opens the item's owner (not for pending transactions,
    /// schedules and templates).
    void setRegularTransList(bool value) { fRegularTransList = value; }
    bool regularTransList() const { return fRegularTransList; }

    /// The item the next owner register is to select; cleared by that register, by a delete,
    /// a tree rebuild and a file close.
    TTransItem *defaultTransItem() const { return fDefaultTransItem; }
    void setDefaultTransItem(TTransItem *item) { fDefaultTransItem = item; }

    QTableView *listView() const { return fListView; }
    /// The Name column, which takes the width the other columns leave.
    const TFillingColumn &nameColumn() const { return *fNameColumn; }
    TTransDetailsModel &model() const { return *fModel; }
    QWidget *summaryPane() const { return fSummary; }
    /// The share of the item list beside the summary, in percent.
    int splitterPercent() const;
    void setSplitterPercent(int percent);

signals:
    /// A double click on an item row of a regular list: the window opens the owner's register.
    void itemDoubleClicked(TTransItem *item);

private:
    void listViewDblClick(const QModelIndex &index);

    const TFormatSettings &fSettings;
    TCurrencyMask fCurrencyMask;
    TSelectedOwner fSelectedOwner;
    TTransDetailsModel *fModel = nullptr;
    QTableView *fListView = nullptr;
    TFillingColumn *fNameColumn = nullptr;
    QSplitter *fSplitter = nullptr;
    QWidget *fSummary = nullptr;
    QLabel *fSummaryCaption = nullptr;
    QLabel *fInflowAmt = nullptr;
    QLabel *fOutflowAmt = nullptr;
    QLabel *fInOutTotalAmt = nullptr;
    QLabel *fIncomeAmt = nullptr;
    QLabel *fExpenseAmt = nullptr;
    QLabel *fIncExpTotalAmt = nullptr;
    TTransaction *fTransaction = nullptr;
    TTransItem *fDefaultTransItem = nullptr;
    bool fRegularTransList = true;
};

} // namespace orvella
