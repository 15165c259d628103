#include "BudgetSetupLists.h"

#include "CategoryLists.h"
#include "ListView.h"

#include "app/CategoryController.h"
#include "model/BudgetEntry.h"
#include "model/Category.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

namespace orvella {

// ---------------------------------------------------------------------------------------------
// Shared

TBudgetSetupList::TBudgetSetupList(TListIndex listIndex, const TListEnvironment &environment,
                                   TApplicationData &preferences, TListView *listView,
                                   TCategoryController *categories, QObject *parent)
    : TCustomListViewDelegate(listIndex, environment, preferences, listView, parent), fController(categories)
{
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TBudgetSetupList::selectionChanged);
    if (fController)
        fController->registerObserver(&fCategoryObserver);
}

TBudgetSetupList::~TBudgetSetupList()
{
    if (fController)
        fController->unregisterObserver(&fCategoryObserver);
}

void TBudgetSetupList::setEnabled(bool enabled)
{
    TCustomListViewDelegate::setEnabled(enabled);
    fCategoryObserver.enabled = enabled;
}

int TBudgetSetupList::rowCount(const QModelIndex &parent) const
{
    return rowCountOf(fRows, parent);
}

bool TBudgetSetupList::removeRows(int row, int count, const QModelIndex &parent)
{
    return removeRowsOf(fRows, row, count, parent);
}

bool TBudgetSetupList::rowHasData(int row) const
{
    return row >= 0 && row < rowCount() && fRows[static_cast<std::size_t>(row)];
}

const void *TBudgetSetupList::rowData(int row) const
{
    return entryAt(row);
}

TBudgetEntry *TBudgetSetupList::entryAt(int row) const
{
    return rowHasData(row) ? fRows[static_cast<std::size_t>(row)] : nullptr;
}

std::vector<TBudgetEntry *> TBudgetSetupList::selectedEntries() const
{
    std::vector<TBudgetEntry *> entries;
    for (int row : selectedRows())
        if (TBudgetEntry *entry = entryAt(row))
            entries.push_back(entry);
    return entries;
}

void TBudgetSetupList::clearRows() { fRows.clear(); }

void TBudgetSetupList::forgetBooks()
{
    fRows.clear();
    fSelectionBudget = Money();
}

void TBudgetSetupList::forgetRowData(int row) { forgetRowOf(fRows, row); }

Money TBudgetSetupList::signedBudget(const TBudgetEntry &entry) const
{
    const Money budget = entry.getBudgetForPeriod(fDateRange);
    return entry.category() && entry.category()->isExpense() ? -budget : budget;
}

void TBudgetSetupList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (fDateRange.startDate.value() < 0)
        return;
    const auto add = [this](const QItemSelection &selection, int sign) {
        for (const QModelIndex &index : selection.indexes())
            if (index.column() == 0)
                if (TBudgetEntry *entry = entryAt(index.row()))
                    fSelectionBudget += sign > 0 ? signedBudget(*entry) : -signedBudget(*entry);
    };
    add(selected, 1);
    add(deselected, -1);
}

void TBudgetSetupList::insertRowAt(int index, TBudgetEntry *entry)
{
    beginInsertRows(QModelIndex(), index, index);
    fRows.insert(fRows.begin() + index, entry);
    endInsertRows();
}

int TBudgetSetupList::deleteSelectedRows()
{
    const std::vector<int> rows = selectedRows();
    // The entries are gone: unselecting their rows must not count them out again.
    for (int row : rows)
        forgetRowData(row);
    rowsDeleted(rows);
    return rows.empty() ? -1 : rows.front();
}

void TBudgetSetupList::focusRow(int index)
{
    if (rowCount() == 0 || index < 0)
        return;
    index = std::min(index, rowCount() - 1);
    selectionModel()->setCurrentIndex(this->index(index, 0), QItemSelectionModel::NoUpdate);
    emit showRow(index);
}

QString TBudgetSetupList::entryCell(const TBudgetEntry &entry, const QString &title) const
{
    const TListEnvironment &env = environment();
    if (title == QLatin1String("Amount"))
        return formatAmount(env.currencyMaskWSWP(), entry.amount());
    if (title == QLatin1String("Frequency"))
        return entry.repeatCycleAsString();
    if (title == QLatin1String("Start Date"))
        return entry.startDateAsString(env.shortDateFormat(), env.formatSettings());
    if (title == QLatin1String("End Date"))
        return entry.endDateAsString(env.shortDateFormat(), env.formatSettings());
    if (title == QLatin1String("Type"))
        return entry.category() ? entry.category()->budgetTypeAsText() : QString();
    return {};
}

// ---------------------------------------------------------------------------------------------
// The Budget Setup view

namespace {

/// The columns of the Budget Setup view, in table order.
enum MainColumn { mcCategory, mcType, mcAmount, mcFrequency, mcStart, mcEnd, mcCurrent };
const char *const mainTitles[] = {"Category Name", "Type", "Amount", "Frequency", "Start Date", "End Date", "Current"};

void collectEntries(TCategory &category, std::vector<TBudgetEntry *> &entries)
{
    for (int i = 0; i < category.budgetEntries().count(); ++i)
        entries.push_back(category.budgetEntries().getItem(i));
    for (int i = 0; i < category.categories().count(); ++i)
        collectEntries(*category.categories().getCategoryAtIndex(i), entries);
}

int entriesBefore(TCategory &category, const TCategory *target, bool &found)
{
    if (&category == target) {
        found = true;
        return 0;
    }
    int count = category.budgetEntries().count();
    for (int i = 0; i < category.categories().count() && !found; ++i)
        count += entriesBefore(*category.categories().getCategoryAtIndex(i), target, found);
    return count;
}

} // namespace

TMainBudgetSetupList::TMainBudgetSetupList(const TListEnvironment &environment, TApplicationData &preferences,
                                           TListView *listView, TCategoryController *categories, QObject *parent)
    : TBudgetSetupList(TListIndex::liBudgetSetup, environment, preferences, listView, categories, parent)
{
    fCategoryObserver.onNewBudgetEntry = [this](TBudgetEntry *entry) { onNewBudgetEntry(entry); };
    fCategoryObserver.onBudgetEntriesDeleted = [this](const std::vector<TBudgetEntry *> *) { onBudgetEntriesDeleted(); };
    fCategoryObserver.onBudgetEntryUpdated = [this](TBudgetEntry *entry) { onBudgetEntryUpdated(entry); };
    fCategoryObserver.onCategoryUpdated = [this](void *data) {
        if (data)
            onCategoryUpdated(*static_cast<const TCategoryChangeRec *>(data));
    };
}

void TMainBudgetSetupList::loadList(TCategory *node, std::vector<TCategory *> topLevel, const TDateRange &dateRange)
{
    fNode = node;
    fTopLevel = std::move(topLevel);
    preLoadList(dateRange);
    fSelectionBudget = Money();
    fTotalBudget = Money();
    std::vector<TBudgetEntry *> entries;
    if (fNode)
        collectEntries(*fNode, entries);
    else
        for (TCategory *category : fTopLevel)
            collectEntries(*category, entries);
    for (TBudgetEntry *entry : entries) {
        fRows.push_back(entry);
        fTotalBudget += signedBudget(*entry);
    }
    if (totalNeeded())
        fRows.push_back(nullptr);
    postLoadList();
}

bool TMainBudgetSetupList::totalNeeded() const
{
    return fDateRange.startDate.value() >= 0 && rowCount() > 1 && fRows[1] != nullptr;
}

void TMainBudgetSetupList::updateTotalRow()
{
    const bool present = hasTotalRow();
    if (present) {
        // Out of the count while it is weighed.
        const bool stillNeeded = fDateRange.startDate.value() >= 0 && rowCount() > 2;
        if (stillNeeded)
            refreshRows(rowCount() - 1, rowCount() - 1);
        else
            removeRows(rowCount() - 1, 1);
    } else if (totalNeeded()) {
        insertRowAt(rowCount(), nullptr);
    }
}

bool TMainBudgetSetupList::underNode(const TCategory *category) const
{
    return category && (!fNode || category == fNode || category->hasAsParent(fNode));
}

int TMainBudgetSetupList::placeOf(const TBudgetEntry &entry) const
{
    const TCategory *category = entry.category();
    bool found = false;
    int before = 0;
    if (fNode) {
        before = entriesBefore(*fNode, category, found);
    } else {
        for (TCategory *top : fTopLevel) {
            before += entriesBefore(*top, category, found);
            if (found)
                break;
        }
    }
    return before + category->budgetEntries().indexOf(&entry);
}

void TMainBudgetSetupList::onNewBudgetEntry(TBudgetEntry *entry)
{
    if (!entry || !underNode(entry->category()))
        return;
    clearSelection();
    const int at = std::min(placeOf(*entry), rowCount() - (hasTotalRow() ? 1 : 0));
    insertRowAt(at, entry);
    fTotalBudget += signedBudget(*entry);
    selectAndShowItem(at);
    updateTotalRow();
}

void TMainBudgetSetupList::onBudgetEntriesDeleted()
{
    const int first = deleteSelectedRows();
    fTotalBudget -= fSelectionBudget;
    fSelectionBudget = Money();
    updateTotalRow();
    focusRow(first);
}

void TMainBudgetSetupList::onBudgetEntryUpdated(TBudgetEntry *entry)
{
    if (entry) {
        // The entry moved to another category: a new object took the old one's place.
        onBudgetEntriesDeleted();
        onNewBudgetEntry(entry);
        return;
    }
    fTotalBudget -= fSelectionBudget;
    const int row = selectedRow();
    fSelectionBudget = Money();
    if (TBudgetEntry *edited = entryAt(row))
        fSelectionBudget = signedBudget(*edited);
    fTotalBudget += fSelectionBudget;
    refreshRows(row, row);
    updateTotalRow();
}

void TMainBudgetSetupList::onCategoryUpdated(const TCategoryChangeRec &change)
{
    TCategory *category = change.category;
    if (!category || category->totalBudgetEntryCount() == 0)
        return;
    if (!change.parentChanged && !change.nameChanged && !change.typeChanged)
        return;
    const bool concerned = !fNode || category == fNode || (change.exParent && underNode(change.exParent))
                           || (change.parentChanged && underNode(category->parentCategory()));
    if (concerned)
        loadList(fNode, fTopLevel, fDateRange);
}

QString TMainBudgetSetupList::cellText(int row, int column) const
{
    const TBudgetEntry *entry = entryAt(row);
    if (!entry) {
        if (column == mcCategory)
            return QStringLiteral("TOTAL");
        return column == mcCurrent ? formatAmount(environment().currencyMaskWSWP(), fTotalBudget) : QString();
    }
    switch (column) {
    case mcCategory: return entry->category() ? entry->category()->fullName() : QString();
    case mcCurrent: return formatAmount(environment().currencyMaskNWZ(), signedBudget(*entry));
    default: return column >= 0 && column < mcCurrent ? entryCell(*entry, QString::fromLatin1(mainTitles[column])) : QString();
    }
}

// ---------------------------------------------------------------------------------------------
// The budget-entries pane

namespace {
enum DetailColumn { dcType, dcAmount, dcFrequency, dcStart, dcEnd, dcCurrent };
const char *const detailTitles[] = {"Type", "Amount", "Frequency", "Start Date", "End Date", "Current"};
} // namespace

TDetailBudgetSetupList::TDetailBudgetSetupList(const TListEnvironment &environment, TApplicationData &preferences,
                                               TListView *listView, TCategoryController *categories, QObject *parent)
    : TBudgetSetupList(TListIndex::liBudgetSetupSub, environment, preferences, listView, categories, parent)
{
    fCategoryObserver.onNewBudgetEntry = [this](TBudgetEntry *entry) { onNewBudgetEntry(entry); };
    fCategoryObserver.onBudgetEntriesDeleted = [this](const std::vector<TBudgetEntry *> *) { onBudgetEntriesDeleted(); };
    fCategoryObserver.onBudgetEntryUpdated = [this](TBudgetEntry *) { onBudgetEntryUpdated(); };
    // The pane holds this list alone: its columns are set at once.
    takeOverListView();
    fView = listView;
}

TDetailBudgetSetupList::~TDetailBudgetSetupList()
{
    if (fView && fView->model() == this)
        getColumnsMetadata(*fView->horizontalHeader());
}

void TDetailBudgetSetupList::setCategory(TCategory *category)
{
    fSelectionBudget = Money();
    beginResetModel();
    fCategory = category;
    fRows.clear();
    if (category)
        for (int i = 0; i < category->budgetEntries().count(); ++i)
            fRows.push_back(category->budgetEntries().getItem(i));
    endResetModel();
    fSelectionBudget = Money();
    selectAndShowItem(rowCount() - 1);
}

void TDetailBudgetSetupList::passOn(Money oldAmount, Money newAmount)
{
    if (fBudgetActualList)
        fBudgetActualList->updateSelectionBudget(oldAmount, newAmount);
}

void TDetailBudgetSetupList::onNewBudgetEntry(TBudgetEntry *entry)
{
    if (!entry || !fCategory || entry->category() != fCategory)
        return;
    clearSelection();
    insertRowAt(rowCount(), entry);
    selectAndShowItem(rowCount() - 1);
    if (!fSelectionBudget.isZero())
        passOn(Money(), fSelectionBudget);
}

void TDetailBudgetSetupList::onBudgetEntriesDeleted()
{
    const Money gone = fSelectionBudget;
    const int first = deleteSelectedRows();
    if (first < 0)
        return;
    if (!gone.isZero())
        passOn(gone, Money());
    fSelectionBudget = Money();
    focusRow(first);
}

void TDetailBudgetSetupList::onBudgetEntryUpdated()
{
    const int row = selectedRow();
    const TBudgetEntry *entry = entryAt(row);
    if (!entry)
        return;
    refreshRows(row, row);
    const Money budget = fDateRange.startDate.value() >= 0 ? signedBudget(*entry) : Money();
    if (budget != fSelectionBudget)
        passOn(fSelectionBudget, budget);
    fSelectionBudget = budget;
}

QString TDetailBudgetSetupList::cellText(int row, int column) const
{
    const TBudgetEntry *entry = entryAt(row);
    if (!entry)
        return {};
    if (column == dcCurrent) {
        if (fDateRange.startDate.value() < 0)
            return {};
        return formatAmount(environment().currencyMaskWSWP(), entry->getBudgetForPeriod(fDateRange));
    }
    return column >= 0 && column < dcCurrent ? entryCell(*entry, QString::fromLatin1(detailTitles[column])) : QString();
}

} // namespace orvella
