#include "TransItemListViewDelegate.h"

#include "ListView.h"

#include <QItemSelectionModel>

#include "model/Account.h"
#include "model/BooksContext.h"
#include "model/Category.h"
#include "model/Currency.h"
#include "model/Observers.h"
#include "model/Payee.h"
#include "model/Transaction.h"
#include "model/TransItem.h"
#include "model/TransItemOwner.h"

#include <algorithm>

namespace orvella {

TTransItem *TCustomTransItemListViewDelegate::transItemAt(int row) const
{
    return row >= 0 && row < static_cast<int>(fRows.size()) ? fRows[static_cast<std::size_t>(row)] : nullptr;
}

std::vector<TTransItem *> TCustomTransItemListViewDelegate::selectedTransItems() const
{
    std::vector<TTransItem *> items;
    for (int row : selectedRows())
        if (TTransItem *item = transItemAt(row))
            items.push_back(item);
    return items;
}

bool TCustomTransItemListViewDelegate::dateBeforePeriod(TDate date) const
{
    return !fDateRange.isWholeHistory() && date < fDateRange.startDate;
}

bool TCustomTransItemListViewDelegate::dateAfterPeriod(TDate date) const
{
    return !fDateRange.isWholeHistory() && fDateRange.endDate.value() >= 0.0 && date > fDateRange.endDate;
}

int TCustomTransItemListViewDelegate::listIndexForDate(TDate date) const
{
    if (dateBeforePeriod(date))
        return -1;
    if (dateAfterPeriod(date))
        return rowCount();
    const auto first = fRows.begin() + (hasStartingRowNow() ? 1 : 0);
    const auto found = std::partition_point(first, fRows.end(), [date](const TTransItem *item) {
        return item->transaction()->date() < date;
    });
    return static_cast<int>(found - fRows.begin());
}

int TCustomTransItemListViewDelegate::listIndexForTransItem(const TTransItem *transItem) const
{
    int row = listIndexForDate(transItem->transaction()->date());
    if (row < 0)
        return -1;
    while (row < rowCount() && fRows[static_cast<std::size_t>(row)] != transItem)
        ++row;
    return row;
}

int TCustomTransItemListViewDelegate::insertIndexForTransItem(const TTransItem *newTransItem) const
{
    return listIndexForDate(newTransItem->transaction()->date().addDays(1));
}

void TCustomTransItemListViewDelegate::setDefaultTransItemSource(std::function<TTransItem *()> takeDefaultTransItem)
{
    fTakeDefaultTransItem = std::move(takeDefaultTransItem);
}

void TCustomTransItemListViewDelegate::initialSelection()
{
    TTransItem *panelItem = fTakeDefaultTransItem ? fTakeDefaultTransItem() : nullptr;
    if (panelItem) {
        // Found by identity alone: an item that has no row here (outside the period) is not
        // found, and one that is gone is never read.
        const auto found = std::find(fRows.begin(), fRows.end(), panelItem);
        setDefaultItemIndex(static_cast<int>(found - fRows.begin()));
    } else if (defaultItemIndex() < 0) {
        setDefaultItemIndex(listIndexForDate(environment().today().dateOnly().addDays(1)) - 1);
    }
    if (defaultItemIndex() < 0 || rowCount() == 0) {
        clearSelection();
        setDefaultItemData(nullptr);
        setDefaultItemIndex(-1);
        emit detailsTransaction(nullptr);
        return;
    }
    TCustomListViewDelegate::initialSelection();
}

bool TCustomTransItemListViewDelegate::selectTransItem(const TTransItem *transItem)
{
    const auto found = std::find(fRows.begin(), fRows.end(), transItem);
    if (!transItem || found == fRows.end())
        return false;
    clearSelection();
    selectAndShowItem(static_cast<int>(found - fRows.begin()));
    return true;
}

void TCustomTransItemListViewDelegate::transactionItemsCreated(const std::vector<TTransaction *> &newTransactions)
{
    if (!fOwner)
        return;
    clearSelection();
    int r = rowCount();
    int lastInserted = -1;
    for (auto it = newTransactions.rbegin(); it != newTransactions.rend(); ++it) {
        // A transaction of another owner (a sub-category's, say) has no item here.
        TTransItem *item = (*it)->transItemForOwner(fOwner);
        if (!item || dateAfterPeriod((*it)->date()) || !showsItem(*item))
            continue;
        r = insertIndexForTransItem(item);
        if (r < 0)
            break;
        insertItemRow(r, item);
        selectRow(r);
        lastInserted = r;
    }
    updateList(r, -1);
    if (lastInserted >= 0) {
        selectionModel()->setCurrentIndex(index(lastInserted, 0), QItemSelectionModel::NoUpdate);
        emit showRow(lastInserted);
    }
}

void TCustomTransItemListViewDelegate::transactionReplacedWith(TTransaction *transaction, bool dateChanged)
{
    const int i = selectedRow();
    if (!fOwner || !transaction || i < 0 || !transItemAt(i))
        return;
    TTransItem *item = transaction->transItemForOwner(fOwner);
    const bool stays = item && !dateChanged && showsItem(*item);
    int select = -1;
    if (stays) {
        // A same-date edit keeps the owner's items where they stood.
        fRows[static_cast<std::size_t>(i)] = item;
        updateList(i, -1);
    } else {
        forgetRowData(i); // its transaction is gone
        removeRows(i, 1);
        select = i < rowCount() ? i : i - 1;
        if (!item || !showsItem(*item)) {
            updateList(i, -1);
        } else if (dateBeforePeriod(transaction->date())) {
            const bool account = fOwner->ownerType() == TItemOwnerType::otAccount
                                 || fOwner->ownerType() == TItemOwnerType::otSubAccount;
            updateList(account ? -1 : i, -1);
        } else if (!dateAfterPeriod(transaction->date())) {
            const int row = insertIndexForTransItem(item);
            insertItemRow(row, item);
            select = row;
            updateList(std::min(i, row), -1);
        } else {
            updateList(i, -1);
        }
    }
    if (selectedRow() >= 0) {
        emit detailsTransaction(transaction);
    } else if (select >= 0) {
        selectAndShowItem(select);
    }
}

void TCustomTransItemListViewDelegate::transactionRowsDeleted(const std::vector<int> &rows)
{
    if (rows.empty())
        return;
    rowsDeleted(rows);
    updateList(*std::min_element(rows.begin(), rows.end()), -1);
}

void TCustomTransItemListViewDelegate::updateList(int fromIndex, int toIndex)
{
    if (!fOwner)
        return;
    recalcOwner();
    if (fromIndex <= 1) {
        setStartingRow(lastIndexBeforePeriod(), false);
        fromIndex = hasStartingRowNow() ? 1 : 0;
    }
    // The running cells are worked out when drawn; here they are only redrawn, the starting
    // row with them.
    refreshRows(hasStartingRowNow() ? 0 : fromIndex, toIndex);
    emit statusText(QString());
}

bool TCustomTransItemListViewDelegate::canBeginDrag() const
{
    // Several rows may go to the tree together; only one moves within the list.
    const std::vector<int> rows = selectedRows();
    return !rows.empty() && std::all_of(rows.begin(), rows.end(), [this](int row) { return rowHasData(row); });
}

bool TCustomTransItemListViewDelegate::canDropOn(int targetRow) const
{
    if (selectedCount() != 1 || !canBeginDrag())
        return false;
    const TTransItem *dragged = transItemAt(selectedRow());
    const TTransItem *target = transItemAt(targetRow);
    if (!target)
        return false;
    const TTransItem *reference = compareTransItemDates(*target, *dragged) <= 0 ? target : transItemAt(targetRow - 1);
    return reference && compareTransItemDates(*reference, *dragged) == 0;
}

void TCustomTransItemListViewDelegate::dropOn(int targetRow)
{
    if (!canDropOn(targetRow))
        return;
    const int s = selectedRow();
    const int t = targetRow;
    if (t == s || t == s + 1)
        return;
    TTransItem *dragged = fRows[static_cast<std::size_t>(s)];
    if (!fOwner->moveTransItem(dragged, fRows[static_cast<std::size_t>(t)]))
        return;
    const int landed = t > s ? t - 1 : t;
    beginMoveRows(QModelIndex(), s, s, QModelIndex(), t);
    fRows.erase(fRows.begin() + s);
    fRows.insert(fRows.begin() + landed, dragged);
    endMoveRows();
    emit fileModified();
    clearSelection();
    selectAndShowItem(landed);
    updateList(std::min(s, landed), std::max(s, landed));
}

int TCustomTransItemListViewDelegate::rowCount(const QModelIndex &parent) const
{
    return rowCountOf(fRows, parent);
}

bool TCustomTransItemListViewDelegate::removeRows(int row, int count, const QModelIndex &parent)
{
    return removeRowsOf(fRows, row, count, parent);
}

void TCustomTransItemListViewDelegate::loadOwner(TTransItemOwner &owner, const TDateRange &dateRange)
{
    preLoadList(dateRange);
    fOwner = &owner;
    owner.recalc();
    const int first = startIndex();
    int last = owner.lastIndex();
    if (!dateRange.isWholeHistory() && dateRange.endDate.value() >= 0.0)
        last = owner.nearestTransItemIndexByDate(dateRange.endDate.addDays(1)) - 1;
    fRows.reserve(static_cast<std::size_t>(std::max(0, last - first + 2)));
    setStartingRow(first - 1, true);
    fWidestFigure = Money();
    const bool account = owner.ownerType() == TItemOwnerType::otAccount || owner.ownerType() == TItemOwnerType::otSubAccount;
    const auto widen = [this, account](const TTransItem &item, const TRunningTotals &totals) {
        fWidestFigure = std::max({fWidestFigure, item.amount().abs(), totals.balance().abs(),
                                  account ? totals.clearBal.abs() : Money()});
    };
    TRunningTotals totals = owner.totalsAfter(first - 1);
    if (first > 0)
        widen(*owner.getTransItem(first - 1), totals);
    for (int i = first; i <= last; ++i) {
        TTransItem *item = owner.getTransItem(i);
        totals.add(*item);
        if (showsItem(*item)) {
            fRows.push_back(item);
            widen(*item, totals);
        }
    }
    postLoadList();
    // Shown already, the list widens an amount column that its figures no longer fit.
    if (listView() && listView()->model() == this)
        widenColumnsForSamples(*listView()->horizontalHeader());
}

QString TCustomTransItemListViewDelegate::widestCellSample(const TColumnMetadata &column) const
{
    if (column.fColumnAlignment & Qt::AlignRight && !fWidestFigure.isZero())
        return formatAmount(environment().currencyMaskWSWP(), -fWidestFigure);
    return TCustomListViewDelegate::widestCellSample(column);
}

void TCustomTransItemListViewDelegate::clearRows()
{
    fRows.clear();
}

void TCustomTransItemListViewDelegate::forgetBooks()
{
    fOwner = nullptr;
    fStartingItemIndex = -1;
}

void TCustomTransItemListViewDelegate::forgetRowData(int row)
{
    forgetRowOf(fRows, row);
}

void TCustomTransItemListViewDelegate::setStartingRow(int k, bool inReset)
{
    fStartingItemIndex = k;
    if (startingRowNeeded(k)) {
        if (!hasStartingRowNow()) {
            if (!inReset)
                beginInsertRows(QModelIndex(), 0, 0);
            fRows.insert(fRows.begin(), nullptr);
            if (!inReset)
                endInsertRows();
        }
    } else if (hasStartingRowNow()) {
        if (!inReset)
            beginRemoveRows(QModelIndex(), 0, 0);
        fRows.erase(fRows.begin());
        if (!inReset)
            endRemoveRows();
    }
}

int TCustomTransItemListViewDelegate::lastIndexBeforePeriod() const
{
    if (!fOwner || fDateRange.isWholeHistory())
        return -1;
    return fOwner->nearestTransItemIndexByDate(fDateRange.startDate) - 1;
}

QColor TCustomTransItemListViewDelegate::rowTextColor(int row) const
{
    const TTransItem *item = transItemAt(row);
    if (item && item->transaction()->date().dayNumber() > environment().today().dayNumber())
        return colorFromBGR(futureRowColor);
    return fontColor();
}

QString TCustomTransItemListViewDelegate::dateCell(const TTransItem &item) const
{
    return item.transaction()->dateAsString(environment().shortDateFormat(), environment().formatSettings());
}

void TCustomTransItemListViewDelegate::insertItemRow(int row, TTransItem *item)
{
    row = std::clamp(row, 0, rowCount());
    beginInsertRows(QModelIndex(), row, row);
    fRows.insert(fRows.begin() + row, item);
    endInsertRows();
}

void TCustomTransItemListViewDelegate::recalcOwner() const
{
    if (fOwner)
        fOwner->recalc();
}

Money TCustomTransItemListViewDelegate::periodBase() const
{
    const int k = lastIndexBeforePeriod();
    return k >= 0 ? fOwner->balanceAfter(k) : Money();
}

// The account registers --------------------------------------------------------------------------

TCustomAccount *TCustomAccountTransListViewDelegate::account() const
{
    return static_cast<TCustomAccount *>(fOwner);
}

int TCustomAccountTransListViewDelegate::insertIndexForTransItem(const TTransItem *newTransItem) const
{
    if (newTransItem->amount() <= Money())
        return TCustomTransItemListViewDelegate::insertIndexForTransItem(newTransItem);
    // Inflows come before outflows within a day.
    const TTransaction &transaction = *newTransItem->transaction();
    int row = listIndexForDate(transaction.date());
    if (row < 0)
        return row;
    while (row < rowCount()) {
        const TTransItem *item = fRows[static_cast<std::size_t>(row)];
        if (!item || compareTransactionDates(*item->transaction(), transaction) != 0 || item->amount() <= Money())
            break;
        ++row;
    }
    return row;
}

bool TCustomAccountTransListViewDelegate::startingRowNeeded(int k) const
{
    return k >= 0 || (account() && account()->openingBalance() != Money());
}

QString TCustomAccountTransListViewDelegate::startingRowCell(int column, int balanceColumn,
                                                             int clearBalanceColumn) const
{
    enum { dateColumn = 0, descriptionColumn = 2 };
    const TCustomAccount &owner = *account();
    const int k = fStartingItemIndex;
    const bool periodStart = k != -1 || (!fDateRange.isWholeHistory() && fDateRange.startDate > owner.openingBalanceDate());
    if (column == dateColumn)
        return periodStart ? formatDate(fDateRange.startDate)
                           : owner.openingBalanceDateAsString(environment().shortDateFormat(),
                                                              environment().formatSettings());
    if (column == descriptionColumn) {
        if (periodStart)
            return QStringLiteral("Period Starting Balance");
        return owner.ownerType() == TItemOwnerType::otAccount ? QStringLiteral("Account Opening Balance")
                                                              : QStringLiteral("Sub-Account Opening Balance");
    }
    if (column != balanceColumn && column != clearBalanceColumn)
        return {};
    Money figure = owner.openingBalance();
    if (k >= 0 && k < owner.transItemCount()) {
        const TRunningTotals totals = owner.totalsAfter(k);
        figure = column == balanceColumn ? totals.balance() : totals.clearBal;
    }
    return formatAmount(environment().currencyMaskWSWP(), figure);
}

QString TCustomAccountTransListViewDelegate::inflowCell(const TTransItem &item) const
{
    return item.amount() >= Money() ? formatAmount(environment().currencyMaskNWZ(), item.amount()) : QString();
}

QString TCustomAccountTransListViewDelegate::outflowCell(const TTransItem &item) const
{
    return item.amount() < Money() ? formatAmount(environment().currencyMaskNWZ(), -item.amount()) : QString();
}

namespace {

enum AccountColumn { acDate, acCode, acDescription, acInflow, acOutflow, acBalance, acCleared, acClearBalance };

} // namespace

TAccountTransList::TAccountTransList(const TListEnvironment &environment, TApplicationData &preferences,
                                     TListView *listView, QObject *parent)
    : TCustomAccountTransListViewDelegate(TListIndex::liAccountTransactions, environment, preferences, listView,
                                          parent)
{
}

void TAccountTransList::loadList(TAccount &account, const TDateRange &dateRange)
{
    loadOwner(account, dateRange);
}

void TAccountTransList::setHiddenClearTrans(bool hidden)
{
    fHiddenClearTrans = hidden;
    if (!fOwner)
        return;
    const int row = selectedRow();
    if (row >= 0) {
        setDefaultItemIndex(row);
        const auto *item = static_cast<const TCustomAccountTransItem *>(transItemAt(row));
        if (item && (!hidden || !item->cleared()))
            setDefaultItemData(item);
    }
    const TDateRange dateRange = fDateRange;
    loadList(*static_cast<TAccount *>(fOwner), dateRange);
    initialSelection();
}

bool TAccountTransList::showsItem(const TTransItem &item) const
{
    if (fHiddenClearTrans && static_cast<const TCustomAccountTransItem &>(item).cleared())
        return false;
    return !(item.amount() == Money() && account()->hideSubTransfers());
}

QString TAccountTransList::cellText(int row, int column) const
{
    const auto *item = static_cast<const TCustomAccountTransItem *>(transItemAt(row));
    if (!item)
        return row == 0 && fOwner ? startingRowCell(column, acBalance, acClearBalance) : QString();
    switch (column) {
    case acDate:
        return dateCell(*item);
    case acCode:
        return item->reference();
    case acDescription:
        return item->transaction()->fullDescription();
    case acInflow:
        return inflowCell(*item);
    case acOutflow:
        return outflowCell(*item);
    case acBalance:
        return formatAmount(environment().currencyMaskWSWP(), fOwner->totalsAfter(*item).balance());
    case acCleared:
        return item->cleared() ? QStringLiteral("Yes") : QStringLiteral("No");
    case acClearBalance:
        return formatAmount(environment().currencyMaskWSWP(), fOwner->totalsAfter(*item).clearBal);
    default:
        return {};
    }
}

bool TAccountTransList::rowBold(int row) const
{
    const auto *item = static_cast<const TCustomAccountTransItem *>(transItemAt(row));
    return item && !item->cleared();
}

QColor TAccountTransList::rowTextColor(int row) const
{
    return isRowSelected(row) ? QColor() : TCustomAccountTransListViewDelegate::rowTextColor(row);
}

namespace {

enum SubAccountColumn { sacDate, sacCode, sacDescription, sacInflow, sacOutflow, sacBalance };

} // namespace

TSubAccountTransList::TSubAccountTransList(const TListEnvironment &environment, TApplicationData &preferences,
                                           TListView *listView, QObject *parent)
    : TCustomAccountTransListViewDelegate(TListIndex::liSubAccountTransactions, environment, preferences, listView,
                                          parent)
{
}

void TSubAccountTransList::loadList(TCustomAccount &account, const TDateRange &dateRange)
{
    loadOwner(account, dateRange);
}

bool TSubAccountTransList::showsItem(const TTransItem &item) const
{
    // An account's own node may hide the transfers between its sub-accounts; a sub-account's
    // node shows every item.
    return !(item.amount() == Money() && fOwner->ownerType() == TItemOwnerType::otAccount
             && account()->hideSubTransfers());
}

QString TSubAccountTransList::cellText(int row, int column) const
{
    const TTransItem *item = transItemAt(row);
    if (!item)
        return row == 0 && fOwner ? startingRowCell(column, sacBalance, -1) : QString();
    switch (column) {
    case sacDate:
        return dateCell(*item);
    case sacCode:
        return item->reference();
    case sacDescription:
        return item->transaction()->fullDescription();
    case sacInflow:
        return inflowCell(*item);
    case sacOutflow:
        return outflowCell(*item);
    case sacBalance:
        return formatAmount(environment().currencyMaskWSWP(), fOwner->totalsAfter(*item).balance());
    default:
        return {};
    }
}


// The category and payee lists -------------------------------------------------------------------

namespace {

enum CategoryColumn { ccDate, ccDescription, ccAmount, ccTotal };
enum PayeeColumn { pcDate, pcDescription, pcPaid, pcReceived, pcTotal };

QString totalTitle(const TTransItemOwner &owner)
{
    const TCurrency *local = owner.context().localCurrency();
    return QStringLiteral("Total ") + (local ? local->code() : QString());
}

} // namespace

TCategoryTransList::TCategoryTransList(const TListEnvironment &environment, TApplicationData &preferences,
                                       TListView *listView, QObject *parent)
    : TCustomTransItemListViewDelegate(TListIndex::liCategoryTransactions, environment, preferences, listView,
                                       parent),
      fCategoryObserver(std::make_unique<TCategoryObserver>())
{
    fCategoryObserver->onCategoryUpdated = [this](void *data) {
        const auto *change = static_cast<const TCategoryChangeRec *>(data);
        if (!change || !fOwner || change->category != fOwner || !change->typeChanged)
            return;
        setAmountTitle();
        updateList(0, -1);
    };
}

TCategoryTransList::~TCategoryTransList() = default;

void TCategoryTransList::loadList(TCategory &category, const TDateRange &dateRange)
{
    loadOwner(category, dateRange);
    setAmountTitle();
    setColumnTitle(ccTotal, totalTitle(category));
}

void TCategoryTransList::setEnabled(bool enabled)
{
    TCustomTransItemListViewDelegate::setEnabled(enabled);
    fCategoryObserver->enabled = enabled;
}

void TCategoryTransList::setAmountTitle()
{
    const auto &category = *static_cast<const TCategory *>(fOwner);
    if (category.isIncome())
        setColumnTitle(ccAmount, QStringLiteral("Income"));
    else
        setColumnTitle(ccAmount, category.isTracking() ? QStringLiteral("Expense") : QStringLiteral("Payment"));
}

QString TCategoryTransList::cellText(int row, int column) const
{
    const TTransItem *item = transItemAt(row);
    if (!item)
        return {};
    const bool income = static_cast<const TCategory *>(fOwner)->isIncome();
    switch (column) {
    case ccDate:
        return dateCell(*item);
    case ccDescription:
        return item->transaction()->fullDescription();
    case ccAmount:
        return formatAmount(environment().currencyMaskWSWP(), income ? -item->amount() : item->amount());
    case ccTotal: {
        const Money total = fOwner->totalsAfter(*item).balance() - periodBase();
        return formatAmount(environment().currencyMaskWSWP(), income ? -total : total);
    }
    default:
        return {};
    }
}

TPayeeTransList::TPayeeTransList(const TListEnvironment &environment, TApplicationData &preferences,
                                 TListView *listView, QObject *parent)
    : TCustomTransItemListViewDelegate(TListIndex::liPayeeTransactions, environment, preferences, listView, parent)
{
}

void TPayeeTransList::loadList(TPayee &payee, const TDateRange &dateRange)
{
    loadOwner(payee, dateRange);
    setColumnTitle(pcTotal, totalTitle(payee));
}

QString TPayeeTransList::cellText(int row, int column) const
{
    const TTransItem *item = transItemAt(row);
    if (!item)
        return {};
    const QString &maskNWZ = environment().currencyMaskNWZ();
    switch (column) {
    case pcDate:
        return dateCell(*item);
    case pcDescription:
        return item->transaction()->description();
    case pcPaid:
        return item->amount() < Money() ? formatAmount(maskNWZ, -item->amount()) : QString();
    case pcReceived:
        return item->amount() >= Money() ? formatAmount(maskNWZ, item->amount()) : QString();
    case pcTotal:
        // The net paid within the period.
        return formatAmount(environment().currencyMaskWSWP(), -(fOwner->totalsAfter(*item).balance() - periodBase()));
    default:
        return {};
    }
}

} // namespace orvella
