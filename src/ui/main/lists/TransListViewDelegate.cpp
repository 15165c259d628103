#include "TransListViewDelegate.h"

#include "ui/kit/WidgetUtils.h"
#include "model/ImportMapping.h"
#include "model/PendingTransaction.h"
#include "model/Schedule.h"
#include "model/Transaction.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace orvella {

TTransaction *TCustomTransListViewDelegate::transactionAt(int row) const
{
    return row >= 0 && row < static_cast<int>(fRows.size()) ? fRows[static_cast<std::size_t>(row)] : nullptr;
}

int TCustomTransListViewDelegate::rowOfTransaction(const TTransaction *transaction) const
{
    if (!transaction)
        return -1;
    const auto found = std::find(fRows.begin(), fRows.end(), transaction);
    return found == fRows.end() ? -1 : static_cast<int>(found - fRows.begin());
}

std::vector<TTransaction *> TCustomTransListViewDelegate::selectedTransactions() const
{
    std::vector<TTransaction *> transactions;
    for (int row : selectedRows())
        if (TTransaction *transaction = transactionAt(row))
            transactions.push_back(transaction);
    return transactions;
}

void TCustomTransListViewDelegate::selectTransactions(const std::vector<TTransaction *> &transactions)
{
    clearSelection();
    int first = -1;
    for (const TTransaction *transaction : transactions) {
        const int row = rowOfTransaction(transaction);
        if (row < 0)
            continue;
        selectRow(row);
        first = first < 0 ? row : std::min(first, row);
    }
    if (first >= 0) {
        selectionModel()->setCurrentIndex(index(first, 0), QItemSelectionModel::NoUpdate);
        emit showRow(first);
    }
}

bool TCustomTransListViewDelegate::canBeginDrag() const
{
    return selectedCount() == 1;
}

bool TCustomTransListViewDelegate::canDropOn(int targetRow) const
{
    const TTransaction *target = transactionAt(targetRow);
    const TTransaction *dragged = transactionAt(selectedRow());
    if (!target || !dragged || selectedCount() != 1)
        return false;
    if (!sameDayDropsOnly())
        return true;
    // A drop lands just before the target, so the row above it decides when the target lies on
    // a later day: the end of a day is reached by a drop on the first row of the next.
    const TTransaction *reference = compareTransactionDates(*target, *dragged) <= 0 ? target : transactionAt(targetRow - 1);
    return reference && compareTransactionDates(*reference, *dragged) == 0;
}

void TCustomTransListViewDelegate::dropOn(int targetRow)
{
    moveByDrop(targetRow);
}

bool TCustomTransListViewDelegate::moveByDrop(int targetRow)
{
    if (!canDropOn(targetRow))
        return false;
    const int s = selectedRow();
    const int t = s < targetRow ? targetRow - 1 : targetRow;
    if (s == t)
        return false;
    beginMoveRows(QModelIndex(), s, s, QModelIndex(), t > s ? t + 1 : t);
    fTransactions->moveTrans(s + fStartIndex, t + fStartIndex);
    TTransaction *dragged = fRows[static_cast<std::size_t>(s)];
    fRows.erase(fRows.begin() + s);
    fRows.insert(fRows.begin() + t, dragged);
    endMoveRows();
    emit fileModified();
    clearSelection();
    selectAndShowItem(t);
    return true;
}

void TCustomTransListViewDelegate::initialSelection()
{
    if (rowCount() > 0) {
        setDefaultItemIndex(0);
    } else {
        setDefaultItemData(nullptr);
        setDefaultItemIndex(-1);
        emit detailsTransaction(nullptr);
    }
    TCustomListViewDelegate::initialSelection();
}

void TCustomTransListViewDelegate::transactionRefilled(int index)
{
    const int row = index - fStartIndex;
    if (!fTransactions || row < 0 || row >= rowCount() || index >= fTransactions->count())
        return;
    fRows[static_cast<std::size_t>(row)] = fTransactions->getItem(index);
    refreshRows(row, row);
}

void TCustomTransListViewDelegate::transactionInserted(int index)
{
    if (!fTransactions || index < 0 || index >= fTransactions->count())
        return;
    insertTransactionRow(index - fStartIndex, fTransactions->getItem(index));
}

void TCustomTransListViewDelegate::transactionMoved(int fromIndex, int toIndex)
{
    const int from = fromIndex - fStartIndex;
    const int to = toIndex - fStartIndex;
    if (from == to || from < 0 || to < 0 || from >= rowCount() || to >= rowCount())
        return;
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    TTransaction *moved = fRows[static_cast<std::size_t>(from)];
    fRows.erase(fRows.begin() + from);
    fRows.insert(fRows.begin() + to, moved);
    endMoveRows();
}

int TCustomTransListViewDelegate::rowCount(const QModelIndex &parent) const
{
    return rowCountOf(fRows, parent);
}

bool TCustomTransListViewDelegate::removeRows(int row, int count, const QModelIndex &parent)
{
    return removeRowsOf(fRows, row, count, parent);
}

void TCustomTransListViewDelegate::loadCollection(TTransactions &transactions)
{
    loadCollection(transactions, 0, transactions.lastIndex());
}

void TCustomTransListViewDelegate::loadCollection(TTransactions &transactions, int first, int last)
{
    fTransactions = &transactions;
    fStartIndex = first;
    fRows.clear();
    fRows.reserve(static_cast<std::size_t>(std::max(0, last - first + 1)));
    for (int i = first; i <= last; ++i)
        fRows.push_back(transactions.getItem(i));
}

void TCustomTransListViewDelegate::clearRows()
{
    fRows.clear();
}

void TCustomTransListViewDelegate::forgetBooks()
{
    fTransactions = nullptr;
    fStartIndex = 0;
}

void TCustomTransListViewDelegate::forgetRowData(int row)
{
    forgetRowOf(fRows, row);
}

void TCustomTransListViewDelegate::insertTransactionRow(int row, TTransaction *transaction)
{
    row = std::clamp(row, 0, rowCount());
    beginInsertRows(QModelIndex(), row, row);
    fRows.insert(fRows.begin() + row, transaction);
    endInsertRows();
}

QString TCustomTransListViewDelegate::summaryInflow(const TTransaction &transaction) const
{
    return formatAmount(environment().currencyMaskNWZ(), transaction.transSummary().inflow);
}

QString TCustomTransListViewDelegate::summaryOutflow(const TTransaction &transaction) const
{
    return formatAmount(environment().currencyMaskNWZ(), transaction.transSummary().outflow);
}

QColor TCustomTransListViewDelegate::dateColor(const TTransaction &transaction) const
{
    return transaction.date().dayNumber() > environment().today().dayNumber() ? colorFromBGR(futureRowColor)
                                                                               : fontColor();
}


// The main list ----------------------------------------------------------------------------------

namespace {

enum MainColumn { mcDate, mcCode, mcDescription, mcInflow, mcOutflow };

} // namespace

TMainTransList::TMainTransList(const TListEnvironment &environment, TApplicationData &preferences,
                               TListView *listView, QObject *parent)
    : TCustomTransListViewDelegate(TListIndex::liMainTransactions, environment, preferences, listView, parent)
{
}

void TMainTransList::loadList(TTransactions &transactions, const TDateRange &dateRange)
{
    preLoadList(dateRange);
    int first = 0;
    int last = transactions.lastIndex();
    if (!dateRange.isWholeHistory()) {
        first = transactions.nearestTransIndexForDate(dateRange.startDate);
        if (dateRange.endDate.value() >= 0.0)
            last = transactions.nearestTransIndexForDate(dateRange.endDate.addDays(1)) - 1;
    }
    loadCollection(transactions, first, last);
    postLoadList();
}

void TMainTransList::initialSelection()
{
    clearSelection();
    const int r = listIndexForDate(environment().today().dateOnly().addDays(1));
    if (r - 1 < 0 || rowCount() == 0) {
        emit detailsTransaction(nullptr);
        return;
    }
    selectAndShowItem(std::min(r, rowCount()) - 1);
}

void TMainTransList::addTransactions(const std::vector<TTransaction *> &transactions)
{
    if (!fTransactions)
        return;
    const int remembered = selectedRow();
    clearSelection();
    int last = -1;
    for (TTransaction *transaction : transactions) {
        if (dateAfterPeriod(transaction->date()))
            break;
        if (dateBeforePeriod(transaction->date())) {
            ++fStartIndex;
            continue;
        }
        // The position the collection gave it; its ID was that position when it was placed.
        const int index = fTransactions->indexOfTransaction(*transaction);
        if (index < 0)
            continue;
        const int row = std::clamp(index - fStartIndex, 0, rowCount());
        insertTransactionRow(row, transaction);
        selectRow(row);
        last = row;
    }
    if (last >= 0) {
        selectionModel()->setCurrentIndex(index(last, 0), QItemSelectionModel::NoUpdate);
        emit showRow(last);
    } else if (remembered >= 0) {
        selectAndShowItem(remembered);
    }
}

void TMainTransList::replaceSelectedTransaction(TTransaction *newTransaction, bool dateChanged)
{
    const int i = selectedRow();
    if (!fTransactions || !newTransaction || i < 0)
        return;
    // The old transaction has left the collection and the new one stands where it was placed,
    // for a same-date edit at the end of its day: the row follows it there.
    forgetRowData(i);
    removeRows(i, 1);
    const TDate date = newTransaction->date();
    int select = -1;
    if (dateChanged && dateBeforePeriod(date)) {
        ++fStartIndex;
        select = i < rowCount() ? i : i - 1;
    } else if (!dateChanged || !dateAfterPeriod(date)) {
        const int index = fTransactions->indexOfTransaction(*newTransaction);
        if (index >= 0) {
            select = std::clamp(index - fStartIndex, 0, rowCount());
            insertTransactionRow(select, newTransaction);
        }
    }
    clearSelection();
    if (select >= 0)
        selectAndShowItem(select);
    if (!dateChanged)
        emit detailsTransaction(newTransaction);
}

QString TMainTransList::cellText(int row, int column) const
{
    const TTransaction *transaction = transactionAt(row);
    if (!transaction)
        return {};
    switch (column) {
    case mcDate:
        return transaction->dateAsString(environment().shortDateFormat(), environment().formatSettings());
    case mcCode:
        return transaction->transSummary().reference;
    case mcDescription:
        return transaction->fullDescription();
    case mcInflow:
        return summaryInflow(*transaction);
    case mcOutflow:
        return summaryOutflow(*transaction);
    default:
        return {};
    }
}

QColor TMainTransList::rowTextColor(int row) const
{
    const TTransaction *transaction = transactionAt(row);
    return transaction ? dateColor(*transaction) : fontColor();
}

int TMainTransList::listIndexForDate(TDate date) const
{
    if (dateBeforePeriod(date))
        return -1;
    if (dateAfterPeriod(date) || !fTransactions)
        return rowCount();
    return std::clamp(fTransactions->nearestTransIndexForDate(date) - fStartIndex, 0, rowCount());
}

bool TMainTransList::dateBeforePeriod(TDate date) const
{
    return !fDateRange.isWholeHistory() && date < fDateRange.startDate;
}

bool TMainTransList::dateAfterPeriod(TDate date) const
{
    return !fDateRange.isWholeHistory() && fDateRange.endDate.value() >= 0.0 && date > fDateRange.endDate;
}

// The pending list -------------------------------------------------------------------------------

namespace {

enum PendingColumn { pcDate, pcCode, pcDescription, pcInflow, pcOutflow, pcSource, pcCreated };

} // namespace

TPendingTransList::TPendingTransList(const TListEnvironment &environment, TApplicationData &preferences,
                                     TListView *listView, QObject *parent)
    : TCustomTransListViewDelegate(TListIndex::liPendingTransactions, environment, preferences, listView, parent)
{
}

void TPendingTransList::loadList(TPendingTransactions &pendingTransactions)
{
    preLoadList();
    loadCollection(pendingTransactions);
    postLoadList();
}

void TPendingTransList::insertPendingTransRow(TPendingTransaction *transaction, int index)
{
    if (!fTransactions || !transaction)
        return;
    transactionInserted(index);
    selectAndShowItem(index - fStartIndex);
}

TPendingTransaction *TPendingTransList::pendingTransactionAt(int row) const
{
    return static_cast<TPendingTransaction *>(transactionAt(row));
}

QString TPendingTransList::cellText(int row, int column) const
{
    const TPendingTransaction *transaction = pendingTransactionAt(row);
    if (!transaction)
        return {};
    const TListEnvironment &env = environment();
    switch (column) {
    case pcDate:
        return transaction->dateAsString(env.shortDateFormat(), env.formatSettings());
    case pcCode:
        return transaction->transSummary().reference;
    case pcDescription:
        return transaction->fullDescription();
    case pcInflow:
        return summaryInflow(*transaction);
    case pcOutflow:
        return summaryOutflow(*transaction);
    case pcSource:
        if (transaction->source() == TTransSource::tsGenerated)
            return QStringLiteral("Generated");
        return transaction->importMapping() ? transaction->importMapping()->key() : QStringLiteral("Imported");
    case pcCreated:
        return transaction->creationTimeAsString(env.shortDateFormat(), env.shortTimeFormat(), env.formatSettings());
    default:
        return {};
    }
}

QColor TPendingTransList::rowTextColor(int row) const
{
    // A selected row keeps the list view's own colour; the others show when they fall due.
    if (isRowSelected(row))
        return {};
    const TTransaction *transaction = transactionAt(row);
    return transaction ? dateColor(*transaction) : fontColor();
}

// The schedule list ------------------------------------------------------------------------------

namespace {

enum ScheduleColumn { scNextDate, scDescription, scInflow, scOutflow, scFrequency, scAutoAccept, scStopDate };

} // namespace

TTransScheduleList::TTransScheduleList(const TListEnvironment &environment, TApplicationData &preferences,
                                       TListView *listView, QObject *parent)
    : TCustomTransListViewDelegate(TListIndex::liTransactionSchedules, environment, preferences, listView, parent)
{
}

void TTransScheduleList::loadList(TTransactionSchedules &transactionSchedules)
{
    preLoadList();
    loadCollection(transactionSchedules);
    postLoadList();
}

void TTransScheduleList::insertTransScheduleRow(TTransactionSchedule *transSchedule, int index)
{
    if (!fTransactions || !transSchedule)
        return;
    clearSelection();
    transactionInserted(index);
    selectAndShowItem(index - fStartIndex);
}

TTransactionSchedule *TTransScheduleList::scheduleAt(int row) const
{
    return static_cast<TTransactionSchedule *>(transactionAt(row));
}

QString TTransScheduleList::cellText(int row, int column) const
{
    const TTransactionSchedule *schedule = scheduleAt(row);
    if (!schedule)
        return {};
    const TListEnvironment &env = environment();
    switch (column) {
    case scNextDate:
        return schedule->dateAsString(env.shortDateFormat(), env.formatSettings());
    case scDescription:
        // The next occurrence's description, each filled-in value kept in its brackets.
        return TTransactionSchedule::descMaskResult(schedule->fullDescription(), schedule->occurrenceNumber(),
                                                    schedule->topOccurrence(), env.shortDateFormat(),
                                                    schedule->descriptionDate(), QStringLiteral("["),
                                                    QStringLiteral("]"), env.formatSettings());
    case scInflow:
        return summaryInflow(*schedule);
    case scOutflow:
        return summaryOutflow(*schedule);
    case scFrequency:
        return schedule->frequencyDescription();
    case scAutoAccept:
        return schedule->isAutoAcceptAsString();
    case scStopDate:
        return schedule->stopDateAsString(env.shortDateFormat(), env.formatSettings());
    default:
        return {};
    }
}

// The template list ------------------------------------------------------------------------------

namespace {

enum TemplateColumn { tcName, tcDescription, tcInflow, tcOutflow, tcShortcut };

} // namespace

TTransTemplateList::TTransTemplateList(const TListEnvironment &environment, TApplicationData &preferences,
                                       TListView *listView, QObject *parent)
    : TCustomTransListViewDelegate(TListIndex::liTransactionTemplates, environment, preferences, listView, parent)
{
}

void TTransTemplateList::loadList(TTransactionTemplates &transactionTemplates)
{
    preLoadList();
    loadCollection(transactionTemplates);
    postLoadList();
}

void TTransTemplateList::addTransTemplateRow(TTransactionTemplate *transTemplate)
{
    if (!fTransactions || !transTemplate)
        return;
    clearSelection();
    const int index = fTransactions->indexOfTransaction(*transTemplate);
    if (index < 0)
        return;
    transactionInserted(index);
    selectAndShowItem(index - fStartIndex);
}

void TTransTemplateList::moveSelectedItemToIndex(int index)
{
    const int s = selectedRow();
    if (s < 0)
        return;
    transactionMoved(s + fStartIndex, index);
    clearSelection();
    selectAndShowItem(index - fStartIndex);
}

TTransactionTemplate *TTransTemplateList::templateAt(int row) const
{
    return static_cast<TTransactionTemplate *>(transactionAt(row));
}

QString TTransTemplateList::widestCellSample(const TColumnMetadata &column) const
{
    if (column.fColumnIndex == tcShortcut)
        return shortCutDisplayText(0x2000 | 0x4000 | 0x20); // wider than a letter or a function key
    return TCustomTransListViewDelegate::widestCellSample(column);
}

void TTransTemplateList::dropOn(int targetRow)
{
    if (moveByDrop(targetRow))
        emit templatesOrderChanged();
}

QString TTransTemplateList::cellText(int row, int column) const
{
    const TTransactionTemplate *transTemplate = templateAt(row);
    if (!transTemplate)
        return {};
    switch (column) {
    case tcName:
        return transTemplate->name();
    case tcDescription:
        return transTemplate->fullDescription();
    case tcInflow:
        return summaryInflow(*transTemplate);
    case tcOutflow:
        return summaryOutflow(*transTemplate);
    case tcShortcut:
        return shortCutDisplayText(transTemplate->shortcut());
    default:
        return {};
    }
}

} // namespace orvella
