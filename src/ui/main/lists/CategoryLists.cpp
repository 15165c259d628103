#include "CategoryLists.h"

#include "app/CategoryController.h"
#include "app/TransactionController.h"
#include "model/NameCompare.h"
#include "model/TransItem.h"
#include "model/Transaction.h"
#include "ui/kit/WidgetUtils.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>

namespace orvella {

namespace {

const QColor negativeRed(0xFF, 0x00, 0x00);
/// The width of one indent level and of the expander area beyond it.
constexpr int indentWidth = 16;
constexpr int expanderWidth = 22;

bool showsNegative(const QString &text)
{
    return text.startsWith(u'(') || text.startsWith(u'-');
}

} // namespace

TCategoryTreeList::TCategoryTreeList(TListIndex listIndex, const TListEnvironment &environment,
                                     TApplicationData &preferences, TListView *listView,
                                     TCategoryController *categories, TTransactionController *transactions,
                                     QObject *parent)
    : TCustomListViewDelegate(listIndex, environment, preferences, listView, parent),
      fCategoryController(categories),
      fTransactionController(transactions)
{
    fIncomeSummary.groupType = TCategoryType::ctIncome;
    fExpenseSummary.groupType = TCategoryType::ctExpense;
    fCategoryObserver.onNewCategory = [this](TCategory *category) { onNewCategory(category); };
    fCategoryObserver.onCategoryUpdated = [this](void *data) {
        if (data)
            onCategoryUpdated(*static_cast<const TCategoryChangeRec *>(data));
    };
    fCategoryObserver.onCategoryDeleted = [this](TCategory *category) { onCategoryDeleted(category); };
    fTransactionObserver.onTransCreated = [this](TTransaction *transaction) { onTransCreated(transaction); };
    if (fCategoryController)
        fCategoryController->registerObserver(&fCategoryObserver);
    if (fTransactionController)
        fTransactionController->registerObserver(&fTransactionObserver);
}

TCategoryTreeList::~TCategoryTreeList()
{
    if (fCategoryController)
        fCategoryController->unregisterObserver(&fCategoryObserver);
    if (fTransactionController)
        fTransactionController->unregisterObserver(&fTransactionObserver);
}

void TCategoryTreeList::setEnabled(bool enabled)
{
    TCustomListViewDelegate::setEnabled(enabled);
    fCategoryObserver.enabled = enabled;
    fTransactionObserver.enabled = enabled;
}

// ---------------------------------------------------------------------------------------------
// Rows

int TCategoryTreeList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fRows.size());
}

bool TCategoryTreeList::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    fRows.erase(fRows.begin() + row, fRows.begin() + row + count);
    endRemoveRows();
    return true;
}

bool TCategoryTreeList::rowHasData(int row) const
{
    return row >= 0 && row < rowCount() && fRows[static_cast<std::size_t>(row)].category;
}

const void *TCategoryTreeList::rowData(int row) const
{
    return categoryAt(row);
}

TCategory *TCategoryTreeList::categoryAt(int index) const
{
    return rowHasData(index) ? fRows[static_cast<std::size_t>(index)].category : nullptr;
}

void TCategoryTreeList::clearRows()
{
    fRows.clear();
}

void TCategoryTreeList::forgetBooks()
{
    fRows.clear();
    fNode = nullptr;
    fCategories = nullptr;
    fIncomeItemCount = fExpenseItemCount = 0;
    fIsIncomeTotalRow = fIsExpenseTotalRow = fIsGrandTotalRow = false;
}

void TCategoryTreeList::forgetRowData(int row)
{
    if (row >= 0 && row < rowCount())
        fRows[static_cast<std::size_t>(row)].category = nullptr;
}

void TCategoryTreeList::insertAt(int index, const Row &row)
{
    if (!fResetting)
        beginInsertRows(QModelIndex(), index, index);
    fRows.insert(fRows.begin() + index, row);
    if (!fResetting)
        endInsertRows();
}

void TCategoryTreeList::removeAt(int index)
{
    if (fResetting) {
        fRows.erase(fRows.begin() + index);
        return;
    }
    forgetRowData(index);
    removeRow(index);
}

void TCategoryTreeList::countRow(TCategoryType group, int delta)
{
    if (group == TCategoryType::ctIncome)
        fIncomeItemCount += delta;
    else
        fExpenseItemCount += delta;
}

int TCategoryTreeList::expenseTotalIndex() const
{
    if (!fIsExpenseTotalRow)
        return -1;
    return fIncomeItemCount + (fIsIncomeTotalRow ? 2 : 0) + fExpenseItemCount;
}

int TCategoryTreeList::nodeLevel() const
{
    return fNode ? fNode->level() + 1 : 0;
}

bool TCategoryTreeList::underNode(const TCategory *category) const
{
    return category && (!fNode || category == fNode || category->hasAsParent(fNode));
}

TCategoryTreeList::Row TCategoryTreeList::makeRow(TCategory &category, TCategoryType group, bool ownRow)
{
    Row r;
    r.category = &category;
    r.groupType = group;
    const bool withSubs = !ownRow && category.categories().count() > 0;
    computeFigures(category, withSubs);
    r.image = withSubs ? (category.expanded() ? expanded : collapsed) : noExpander;
    r.indent = ownRow ? -1 : category.level() - nodeLevel();
    category.setGroupType(group);
    r.amount = category.totalAmount();
    r.budget = category.totalBudget();
    r.passiveIncome = category.totalPassiveIncome();
    // A sub-category of the other type counts against its group.
    if (category.categoryType() != group) {
        r.amount = -r.amount;
        r.budget = -r.budget;
    }
    return r;
}

void TCategoryTreeList::addTopRow(TCategory &category, bool ownRow)
{
    fCurrentType = category.categoryType();
    Row r = makeRow(category, fCurrentType, ownRow);
    // Build the rows of a top-level category collapsed; an expanded one opens below.
    const bool open = r.image == expanded;
    if (open)
        r.image = collapsed;
    SummaryRec &sum = fCurrentType == TCategoryType::ctIncome ? fIncomeSummary : fExpenseSummary;
    sum.amount += r.amount;
    sum.budget += r.budget;
    sum.passiveIncome += r.passiveIncome;
    int index;
    if (fCurrentType == TCategoryType::ctExpense) {
        index = rowCount();
        insertAt(index, r);
    } else {
        index = fIncomeItemCount;
        insertAt(index, r);
        ++fIncomeItemCount;
    }
    if (open)
        expandRow(index);
}

int TCategoryTreeList::insertSubRows(TCategory &parent, int insertIndex, TCategoryType group)
{
    for (int i = 0; i < parent.categories().count(); ++i) {
        TCategory &sub = *parent.categories().getCategoryAtIndex(i);
        const Row r = makeRow(sub, group, false);
        insertAt(insertIndex++, r);
        countRow(group, 1);
        if (r.image == expanded)
            insertIndex = insertSubRows(sub, insertIndex, group);
    }
    return insertIndex;
}

void TCategoryTreeList::build()
{
    fRows.clear();
    fIncomeSummary = SummaryRec{};
    fIncomeSummary.groupType = TCategoryType::ctIncome;
    fExpenseSummary = SummaryRec{};
    fIncomeItemCount = fExpenseItemCount = 0;
    fIsIncomeTotalRow = fIsExpenseTotalRow = fIsGrandTotalRow = false;
    TCategories *top = fCategories;
    if (fNode) {
        addTopRow(*fNode, true);
        top = &fNode->categories();
    }
    if (top)
        for (int i = 0; i < top->count(); ++i)
            addTopRow(*top->getCategoryAtIndex(i), false);
    fExpenseItemCount = rowCount() - fIncomeItemCount;
    refreshTotalRows();
    afterBuild();
}

void TCategoryTreeList::loadList(TCategory *node, const TDateRange &dateRange)
{
    fNode = node;
    preLoadList(dateRange);
    fResetting = true;
    build();
    fResetting = false;
    afterLoad();
    postLoadList();
}

void TCategoryTreeList::rebuild()
{
    beginResetModel();
    fResetting = true;
    build();
    fResetting = false;
    endResetModel();
    afterLoad();
}

void TCategoryTreeList::initialSelection()
{
    TCustomListViewDelegate::initialSelection();
    if (selectedCount() == 0 && rowCount() > 0)
        selectAndShowItem(0);
}

void TCategoryTreeList::expandRow(int index)
{
    if (index < 0 || index >= rowCount() || fRows[static_cast<std::size_t>(index)].image != collapsed)
        return;
    TCategory *category = fRows[static_cast<std::size_t>(index)].category;
    if (!category)
        return;
    fCurrentType = index >= fIncomeItemCount ? TCategoryType::ctExpense : TCategoryType::ctIncome;
    insertSubRows(*category, index + 1, fCurrentType);
    fRows[static_cast<std::size_t>(index)].image = expanded;
    category->setExpanded(true);
    if (!fResetting)
        refreshRow(index);
}

void TCategoryTreeList::collapseRow(int index)
{
    if (index < 0 || index >= rowCount() || fRows[static_cast<std::size_t>(index)].image != expanded)
        return;
    Row &r = fRows[static_cast<std::size_t>(index)];
    TCategory *category = r.category;
    r.image = collapsed;
    category->setExpanded(false);
    const TCategoryType group = index < fIncomeItemCount ? TCategoryType::ctIncome : TCategoryType::ctExpense;
    if (index + 1 < rowCount() && fRows[static_cast<std::size_t>(index) + 1].category == category) {
        removeAt(index + 1);
        countRow(group, -1);
    }
    const int level = category->level();
    while (index + 1 < rowCount() && fRows[static_cast<std::size_t>(index) + 1].category
           && fRows[static_cast<std::size_t>(index) + 1].category->level() > level) {
        removeAt(index + 1);
        countRow(group, -1);
    }
    refreshRow(index);
}

void TCategoryTreeList::expandAll()
{
    // Rows inserted during the walk are walked too, so every level opens.
    for (int i = 0; i < rowCount(); ++i)
        if (fRows[static_cast<std::size_t>(i)].image == collapsed)
            expandRow(i);
}

void TCategoryTreeList::collapseAll()
{
    for (int i = 0; i < rowCount(); ++i)
        if (fRows[static_cast<std::size_t>(i)].image == expanded)
            collapseRow(i);
}

bool TCategoryTreeList::expanderPressed(int index, int x)
{
    if (index < 0 || index >= rowCount())
        return false;
    const Row &r = fRows[static_cast<std::size_t>(index)];
    if (x >= r.indent * indentWidth + expanderWidth)
        return false;
    if (r.image == collapsed)
        expandRow(index);
    else if (r.image == expanded)
        collapseRow(index);
    else
        return false;
    return true;
}

TCategoryTreeList::Row TCategoryTreeList::totalRow(RowKind kind) const
{
    Row r;
    r.kind = kind;
    return r;
}

void TCategoryTreeList::refreshTotalRows()
{
    // Income total.
    if (fIsIncomeTotalRow && fIncomeItemCount == 0) {
        removeAt(0);
        if (fIsExpenseTotalRow)
            removeAt(0);
        fIsIncomeTotalRow = false;
    } else if (!fIsIncomeTotalRow && fIncomeItemCount > 0) {
        insertAt(fIncomeItemCount, totalRow(RowKind::incomeTotal));
        if (fIsExpenseTotalRow && fExpenseItemCount > 0)
            insertAt(fIncomeItemCount + 1, totalRow(RowKind::blank));
        fIsIncomeTotalRow = true;
    }
    // Expense total.
    if (fIsExpenseTotalRow && fExpenseItemCount == 0) {
        if (fIsIncomeTotalRow)
            removeAt(fIncomeItemCount + 1);
        removeAt(fIncomeItemCount + (fIsIncomeTotalRow ? 1 : 0));
        fIsExpenseTotalRow = false;
    } else if (!fIsExpenseTotalRow && fExpenseItemCount > 0) {
        if (fIsIncomeTotalRow)
            insertAt(fIncomeItemCount + 1, totalRow(RowKind::blank));
        insertAt(rowCount(), totalRow(RowKind::expenseTotal));
        fIsExpenseTotalRow = true;
    }
    // Net row.
    if (fIsGrandTotalRow && !(fIsIncomeTotalRow && fIsExpenseTotalRow)) {
        removeAt(rowCount() - 1);
        removeAt(rowCount() - 1);
        fIsGrandTotalRow = false;
    } else if (!fIsGrandTotalRow && fIsIncomeTotalRow && fIsExpenseTotalRow) {
        insertAt(rowCount(), totalRow(RowKind::blank));
        insertAt(rowCount(), totalRow(RowKind::net));
        fIsGrandTotalRow = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Cells

QString TCategoryTreeList::cellText(int index, int column) const
{
    const Row &r = fRows[static_cast<std::size_t>(index)];
    if (column == 0) {
        switch (r.kind) {
        case RowKind::incomeTotal: return incomeTotalCaption();
        case RowKind::expenseTotal: return expenseTotalCaption();
        case RowKind::net: return netCaption();
        case RowKind::blank: return {};
        case RowKind::category: break;
        }
        if (!r.category)
            return {};
        QString caption = r.category->name();
        if (r.category->categoryType() != r.groupType)
            caption += QStringLiteral(" (") + typeText(*r.category) + u')';
        return caption + extraSuffix(r);
    }
    if (r.kind == RowKind::blank || (r.kind == RowKind::category && !r.category))
        return {};
    return figureText(r, column);
}

QPixmap TCategoryTreeList::expanderPixmap(const Row &r) const
{
    const int width = r.indent * indentWidth + indentWidth;
    QPixmap pixmap(width, indentWidth);
    pixmap.fill(Qt::transparent);
    if (r.image == noExpander)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(r.indent * indentWidth + 3.5, 3.5, 9, 9);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setPen(QPen(fontColor(), 1.2));
    const QPointF centre = box.center();
    painter.drawLine(QPointF(box.left() + 2, centre.y()), QPointF(box.right() - 2, centre.y()));
    if (r.image == collapsed)
        painter.drawLine(QPointF(centre.x(), box.top() + 2), QPointF(centre.x(), box.bottom() - 2));
    return pixmap;
}

QVariant TCategoryTreeList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return TCustomListViewDelegate::data(index, role);
    const Row &r = fRows[static_cast<std::size_t>(index.row())];
    if (role == ListRole::Indent && index.column() == 0)
        return std::max(r.indent, 0);
    if (role == Qt::DecorationRole && index.column() == 0 && r.kind == RowKind::category && r.indent >= 0)
        return expanderPixmap(r);
    if (role == Qt::BackgroundRole)
        return {};
    if (role == Qt::ForegroundRole && index.column() >= 1 && index.column() <= 3
        && showsNegative(cellText(index.row(), index.column())))
        return negativeRed;
    return TCustomListViewDelegate::data(index, role);
}

// ---------------------------------------------------------------------------------------------
// Events

void TCategoryTreeList::onNewCategory(TCategory *category)
{
    if (!category || !underNode(category) || category == fNode)
        return;
    const int topLevel = fNode ? fNode->level() + 1 : 0;
    if (category->level() == topLevel) {
        const bool income = category->categoryType() == TCategoryType::ctIncome;
        int from = income ? 0 : fIncomeItemCount + (fIsIncomeTotalRow ? 2 : 0);
        int to = income ? fIncomeItemCount : from + fExpenseItemCount;
        int at = to;
        for (int i = from; i < to; ++i) {
            const Row &r = fRows[static_cast<std::size_t>(i)];
            if (r.category && r.indent == 0 && compareStr(r.category->name(), category->name()) >= 0) {
                at = i;
                break;
            }
        }
        fCurrentType = category->categoryType();
        insertAt(at, makeRow(*category, fCurrentType, false));
        countRow(fCurrentType, 1);
        refreshTotalRows();
        clearSelection();
        selectAndShowItem(at);
        return;
    }
    TCategory *parent = category->parentCategory();
    int parentRow = -1;
    for (int i = 0; i < rowCount(); ++i)
        if (fRows[static_cast<std::size_t>(i)].category == parent && fRows[static_cast<std::size_t>(i)].indent >= 0) {
            parentRow = i;
            break;
        }
    if (parentRow < 0)
        return;
    Row &p = fRows[static_cast<std::size_t>(parentRow)];
    if (p.image == noExpander) {
        p.image = collapsed;
        refreshRow(parentRow);
    } else if (p.image == expanded) {
        int at = parentRow + 1 + parent->categories().indexOf(category);
        if (parentRow + 1 < rowCount() && fRows[static_cast<std::size_t>(parentRow) + 1].category == parent)
            ++at;
        const TCategoryType group = parentRow < fIncomeItemCount ? TCategoryType::ctIncome : TCategoryType::ctExpense;
        insertAt(at, makeRow(*category, group, false));
        countRow(group, 1);
        clearSelection();
        selectAndShowItem(at);
    }
}

void TCategoryTreeList::onCategoryUpdated(const TCategoryChangeRec &change)
{
    if (!change.category || !rebuildsOn(change))
        return;
    const bool concerned = !fNode || underNode(change.category)
                           || (change.parentChanged && change.exParent && underNode(change.exParent));
    if (!concerned)
        return;
    TCategory *selected = categoryAt(selectedRow());
    rebuild();
    clearSelection();
    for (int i = 0; i < rowCount(); ++i)
        if (fRows[static_cast<std::size_t>(i)].category == selected && selected) {
            selectAndShowItem(i);
            break;
        }
}

void TCategoryTreeList::onCategoryDeleted(TCategory *category)
{
    // The view goes when the node itself or one of its ancestors went; the pointer is an
    // identity only, the category is freed.
    for (const TCategory *c = fNode; c; c = c->parentCategory())
        if (c == category)
            return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    for (int i = 0; i < rowCount(); ++i) {
        Row &r = fRows[static_cast<std::size_t>(i)];
        if (r.category == category) {
            const bool wasSelected = isRowSelected(i);
            const int indent = r.indent;
            const TCategoryType group = i < fIncomeItemCount ? TCategoryType::ctIncome : TCategoryType::ctExpense;
            // The rows of the category and of its sub-categories, all freed: none is read again.
            int end = i + 1;
            while (end < rowCount() && fRows[static_cast<std::size_t>(end)].category
                   && fRows[static_cast<std::size_t>(end)].indent > indent)
                ++end;
            for (int k = i; k < end; ++k)
                forgetRowData(k);
            for (int k = i; k < end; ++k) {
                removeAt(i);
                countRow(group, -1);
            }
            // A top-level category has no parent row; a deeper one finds it among the rows that
            // show a category, never at a total or blank row.
            if (indent > 0)
                for (int p = i - 1; p >= 0; --p) {
                    Row &parent = fRows[static_cast<std::size_t>(p)];
                    if (!parent.category || parent.indent >= indent)
                        continue;
                    if (parent.category->categories().count() == 0) {
                        parent.image = noExpander;
                        refreshRow(p);
                        if (p + 1 < rowCount() && fRows[static_cast<std::size_t>(p) + 1].category == parent.category) {
                            removeAt(p + 1);
                            countRow(group, -1);
                            --i;
                        }
                    }
                    break;
                }
            refreshTotalRows();
            if (wasSelected)
                for (int s = std::min(i, rowCount() - 1); s >= 0; --s)
                    if (rowHasData(s)) {
                        selectAndShowItem(s);
                        break;
                    }
            return;
        }
        if (r.image == collapsed && r.category && r.category->categories().count() == 0) {
            r.image = noExpander;
            refreshRow(i);
            break;
        }
    }
    refreshTotalRows();
}

void TCategoryTreeList::onTransCreated(TTransaction *transaction)
{
    if (!transaction)
        return;
    bool concerned = false;
    for (int i = 0; i < transaction->transItemCount() && !concerned; ++i) {
        const TTransItem *item = transaction->getTransItem(i);
        if (item->itemType() != TTransItemType::itCategory)
            continue;
        const auto *category = static_cast<const TCategory *>(item->owner());
        concerned = category && showsFigures(*category) && underNode(category);
    }
    if (!concerned)
        return;
    const int selected = selectedRow();
    rebuild();
    clearSelection();
    if (selected >= 0)
        selectAndShowItem(std::min(selected, rowCount() - 1));
}

// ---------------------------------------------------------------------------------------------
// Income and expenses

TIncomeExpensesList::TIncomeExpensesList(const TListEnvironment &environment, TApplicationData &preferences,
                                         TListView *listView, TCategoryController *categories,
                                         TTransactionController *transactions, QObject *parent)
    : TCategoryTreeList(TListIndex::liIncomeExpenses, environment, preferences, listView, categories, transactions,
                        parent)
{
}

void TIncomeExpensesList::computeFigures(TCategory &category, bool withSubCategories)
{
    if (withSubCategories)
        category.calcTrackingGrandTotal(fDateRange);
    else
        category.calcTrackingTotal(fDateRange);
}

bool TIncomeExpensesList::rebuildsOn(const TCategoryChangeRec &change) const
{
    return change.parentChanged || change.nameChanged || change.typeChanged || change.isTrackingChanged;
}

QString TIncomeExpensesList::figureText(const Row &r, int column) const
{
    if (column != 1)
        return {};
    switch (r.kind) {
    case RowKind::category:
        return r.category->isTracking() ? formatAmount(environment().currencyMaskNWZWSWP(), r.amount)
                                        : QStringLiteral("N / A");
    case RowKind::incomeTotal: return formatAmount(environment().currencyMaskWSWP(), fIncomeSummary.amount);
    case RowKind::expenseTotal: return formatAmount(environment().currencyMaskWSWP(), fExpenseSummary.amount);
    case RowKind::net:
        return formatAmount(environment().currencyMaskWSWP(), fIncomeSummary.amount - fExpenseSummary.amount);
    case RowKind::blank: break;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Budget against actual

TBudgetActualList::TBudgetActualList(const TListEnvironment &environment, TApplicationData &preferences,
                                     TListView *listView, TCategoryController *categories,
                                     TTransactionController *transactions, QObject *parent)
    : TCategoryTreeList(TListIndex::liBudgetActual, environment, preferences, listView, categories, transactions,
                        parent)
{
}

void TBudgetActualList::setEnabled(bool enabled)
{
    TCategoryTreeList::setEnabled(enabled);
    if (enabledChanged)
        enabledChanged(enabled);
}

void TBudgetActualList::computeFigures(TCategory &category, bool withSubCategories)
{
    if (withSubCategories)
        category.calcBVAGrandSummary(fDateRange);
    else
        category.calcBVASummary(fDateRange);
}

bool TBudgetActualList::rebuildsOn(const TCategoryChangeRec &change) const
{
    return change.parentChanged || change.nameChanged || change.typeChanged || change.isBudgetingChanged
           || change.isPassiveIncomeChanged;
}

QString TBudgetActualList::extraSuffix(const Row &r) const
{
    const TCategory &c = *r.category;
    return c.categoryType() == r.groupType && c.isPassiveIncome() && !c.isGroup() ? QStringLiteral(" (Passive)")
                                                                                 : QString();
}

TCategoryTreeList::SummaryRec TBudgetActualList::netSummary() const
{
    SummaryRec net;
    net.groupType = TCategoryType::ctIncome;
    net.budget = fIncomeSummary.budget - fExpenseSummary.budget;
    net.amount = fIncomeSummary.amount - fExpenseSummary.amount;
    return net;
}

QString TBudgetActualList::figureText(const Row &r, int column) const
{
    const QString wswp = environment().currencyMaskWSWP();
    const bool wholeHistory = fDateRange.startDate.value() < 0;
    if (r.kind == RowKind::category) {
        if (!r.category->isBudgeting())
            return QStringLiteral("N / A");
        const QString nwzwswp = environment().currencyMaskNWZWSWP();
        switch (column) {
        case 1: return formatAmount(nwzwswp, r.budget);
        case 2: return formatAmount(nwzwswp, r.amount);
        case 3: {
            if (wholeHistory || (r.budget.isZero() && r.amount.isZero()))
                return {};
            const Money variance = r.groupType == TCategoryType::ctExpense ? r.budget - r.amount : r.amount - r.budget;
            return formatAmount(wswp, variance);
        }
        default: return {};
        }
    }
    const SummaryRec sum = r.kind == RowKind::incomeTotal    ? fIncomeSummary
                           : r.kind == RowKind::expenseTotal ? fExpenseSummary
                                                              : netSummary();
    if (wholeHistory)
        return column == 2 ? formatAmount(wswp, sum.amount) : QStringLiteral("N / A");
    switch (column) {
    case 1: return formatAmount(wswp, sum.budget);
    case 2: return formatAmount(wswp, sum.amount);
    case 3: return formatAmount(wswp, sum.variance());
    default: return {};
    }
}

void TBudgetActualList::chartFigures(Money &budget, Money &actual) const
{
    actual = fIncomeSummary.amount - fExpenseSummary.amount;
    budget = fIncomeSummary.budget - fExpenseSummary.budget;
    // Payments only: the chart shows what was paid, not its negative.
    if (expenseTotalIndex() >= 0 && !netRowExists()) {
        actual = -actual;
        budget = -budget;
    }
}

void TBudgetActualList::passiveIncomeFigures(Money &passiveIncome, Money &expenses) const
{
    passiveIncome = fIncomeSummary.passiveIncome + fExpenseSummary.passiveIncome;
    expenses = Money::fromUnits(1);
    if (passiveIncome.isNegative() || passiveIncome.isZero() || !fCategories)
        return;
    expenses = Money();
    for (int i = 0; i < fCategories->count(); ++i)
        expenses += fCategories->getCategoryAtIndex(i)->grandTotalPayments(fDateRange);
}

void TBudgetActualList::afterBuild()
{
    if (!setPassiveIncome)
        return;
    Money passive;
    Money expenses;
    passiveIncomeFigures(passive, expenses);
    setPassiveIncome(passive, expenses);
}

void TBudgetActualList::afterLoad()
{
    if (fDateRange.startDate.value() < 0) {
        if (showWholeHistoryChart)
            showWholeHistoryChart(nullptr, fDateRange);
        return;
    }
    if (!showSummaryChart)
        return;
    Money budget;
    Money actual;
    chartFigures(budget, actual);
    showSummaryChart(budget, actual);
}

void TBudgetActualList::updateSelectionBudget(Money oldAmount, Money newAmount)
{
    const int index = selectedRow();
    if (!rowHasData(index))
        return;
    Row &r = fRows[static_cast<std::size_t>(index)];
    TCategory &category = *r.category;
    Money delta = newAmount - oldAmount;
    if (category.isExpense() != (category.categoryType() != r.groupType))
        delta = -delta;
    r.budget += delta;
    refreshRow(index);
    if (r.groupType == TCategoryType::ctIncome) {
        fIncomeSummary.budget += delta;
        refreshRow(incomeTotalIndex());
    } else {
        fExpenseSummary.budget += delta;
        refreshRow(expenseTotalIndex());
    }
    if (netRowExists())
        refreshRow(rowCount() - 1);
    // Each ancestor row above, in turn.
    int level = category.level();
    const int topLevel = nodeLevel();
    for (int i = index - 1; i >= 0 && level > topLevel; --i) {
        Row &above = fRows[static_cast<std::size_t>(i)];
        if (above.category && above.category->level() < level && above.indent >= 0) {
            above.budget += delta;
            level = above.category->level();
            refreshRow(i);
        }
    }
}

} // namespace orvella
