#pragma once

#include "ListViewDelegate.h"

#include "model/Category.h"
#include "model/Money.h"
#include "model/Observers.h"

#include <QPixmap>

#include <functional>
#include <vector>

namespace orvella {

class TCategories;
class TCategory;
class TCategoryController;
class TTransaction;
class TTransactionController;

/// The base of the two lists that show the category tree of the selected categories node as an
/// expandable tree inside a list: income categories first, each group followed by its total,
/// then a net row. The rows keep the figures computed when they were built; the total rows read
/// the group sums when they are drawn. The observers follow category edits and new transactions
/// while the list is on screen.
class TCategoryTreeList : public TCustomListViewDelegate
{
    Q_OBJECT

public:
    /// The expander of a row.
    enum Image { noExpander = -1, collapsed = 138, expanded = 139 };
    enum class RowKind { category, incomeTotal, expenseTotal, blank, net };

    struct Row
    {
        RowKind kind = RowKind::category;
        TCategory *category = nullptr;
        int indent = -1;
        int image = noExpander;
        /// The group the row is shown in.
        TCategoryType groupType = TCategoryType::ctExpense;
        Money amount;
        Money budget;
        Money passiveIncome;
    };

    /// The group sums.
    struct SummaryRec
    {
        Money amount;
        Money budget;
        Money passiveIncome;
        TCategoryType groupType = TCategoryType::ctExpense;
        Money variance() const { return groupType == TCategoryType::ctExpense ? budget - amount : amount - budget; }
    };

    /// The observers are registered with both controllers; either may be null (tests).
    TCategoryTreeList(TListIndex listIndex, const TListEnvironment &environment, TApplicationData &preferences,
                      TListView *listView, TCategoryController *categories, TTransactionController *transactions,
                      QObject *parent);
    ~TCategoryTreeList() override;

    /// The file's top-level categories; set before each load.
    void setCategories(TCategories *categories) { fCategories = categories; }
    /// `node` is the selected category, nullptr for the categories root.
    void loadList(TCategory *node, const TDateRange &dateRange);
    void initialSelection() override;
    void setEnabled(bool enabled) override;

    void expandAll();
    void collapseAll();
    void expandRow(int row);
    void collapseRow(int row);
    /// A press of the left button at `x` pixels from the left of the row's caption cell: the
    /// expander area opens or closes the row. True when it did.
    bool expanderPressed(int row, int x);
    bool rowPressed(int row, int x) override { return expanderPressed(row, x); }

    const Row &row(int index) const { return fRows[static_cast<std::size_t>(index)]; }
    TCategory *categoryAt(int index) const;
    int incomeItemCount() const { return fIncomeItemCount; }
    int expenseItemCount() const { return fExpenseItemCount; }
    const SummaryRec &incomeSummary() const { return fIncomeSummary; }
    const SummaryRec &expenseSummary() const { return fExpenseSummary; }
    /// The category node the list shows, nullptr for the root.
    TCategory *node() const { return fNode; }

    // Observer handlers.
    void onNewCategory(TCategory *category);
    void onCategoryUpdated(const TCategoryChangeRec &change);
    void onCategoryDeleted(TCategory *category);
    void onTransCreated(TTransaction *transaction);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool rowHasData(int row) const override;
    const void *rowData(int row) const override;

protected:
    /// The figures of a row: its own items, or with its sub-categories.
    virtual void computeFigures(TCategory &category, bool withSubCategories) = 0;
    /// Whether the list shows figures of the category (tracking, budgeting).
    virtual bool showsFigures(const TCategory &category) const = 0;
    /// The category edits that rebuild the list.
    virtual bool rebuildsOn(const TCategoryChangeRec &change) const = 0;
    virtual QString typeText(const TCategory &category) const = 0;
    virtual QString extraSuffix(const Row &) const { return {}; }
    virtual QString incomeTotalCaption() const = 0;
    virtual QString expenseTotalCaption() const = 0;
    virtual QString netCaption() const = 0;
    /// After every build (the passive-income panel) and after loads and rebuilds (the chart).
    virtual void afterBuild() {}
    virtual void afterLoad() {}

    QString cellText(int row, int column) const override;
    /// The figure cells of a row, by column (1 to 3).
    virtual QString figureText(const Row &row, int column) const = 0;
    void clearRows() override;
    void forgetBooks() override;
    void forgetRowData(int row) override;
    void refreshRow(int row) { refreshRows(row, row); }
    int incomeTotalIndex() const { return fIsIncomeTotalRow ? fIncomeItemCount : -1; }
    int expenseTotalIndex() const;
    bool netRowExists() const { return fIsGrandTotalRow; }
    /// The level of the node: 0 for the root, one more than its category's level otherwise.
    int nodeLevel() const;
    bool underNode(const TCategory *category) const;

    TCategories *fCategories = nullptr;
    SummaryRec fIncomeSummary;
    SummaryRec fExpenseSummary;
    std::vector<Row> fRows;

private:
    void build();
    /// The rebuild that follows an event: inside its own model reset, then the chart.
    void rebuild();
    Row makeRow(TCategory &category, TCategoryType group, bool ownRow);
    void addTopRow(TCategory &category, bool ownRow);
    int insertSubRows(TCategory &parent, int insertIndex, TCategoryType group);
    void insertAt(int index, const Row &row);
    void removeAt(int index);
    void countRow(TCategoryType group, int delta);
    void refreshTotalRows();
    Row totalRow(RowKind kind) const;
    QPixmap expanderPixmap(const Row &row) const;

    TCategory *fNode = nullptr;
    TCategoryType fCurrentType = TCategoryType::ctExpense;
    int fIncomeItemCount = 0;
    int fExpenseItemCount = 0;
    bool fIsIncomeTotalRow = false;
    bool fIsExpenseTotalRow = false;
    bool fIsGrandTotalRow = false;
    /// Inside a model reset: rows change without insert and remove signals.
    bool fResetting = false;
    TCategoryController *fCategoryController;
    TTransactionController *fTransactionController;
    TCategoryObserver fCategoryObserver;
    TTransactionObserver fTransactionObserver;
};

/// Each tracking category's amount for the period: the Income & Expenses view.
class TIncomeExpensesList : public TCategoryTreeList
{
    Q_OBJECT
public:
    TIncomeExpensesList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                        TCategoryController *categories, TTransactionController *transactions,
                        QObject *parent = nullptr);

protected:
    void computeFigures(TCategory &category, bool withSubCategories) override;
    bool showsFigures(const TCategory &category) const override { return category.isTracking(); }
    bool rebuildsOn(const TCategoryChangeRec &change) const override;
    QString typeText(const TCategory &category) const override { return category.categoryTypeAsText(); }
    QString incomeTotalCaption() const override { return QStringLiteral("Total Income"); }
    QString expenseTotalCaption() const override { return QStringLiteral("Total Expenses"); }
    QString netCaption() const override { return QStringLiteral("Net Income / Loss"); }
    QString figureText(const Row &row, int column) const override;
};

/// Each budgeting category's budget, actual amount and variance: the Budget vs Actual view. It
/// draws the frame's summary chart and passive-income bar through the call-backs it is given.
class TBudgetActualList : public TCategoryTreeList
{
    Q_OBJECT
public:
    TBudgetActualList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                      TCategoryController *categories, TTransactionController *transactions,
                      QObject *parent = nullptr);

    /// The budget and actual of the summary chart; for the whole history, the list's node and period.
    std::function<void(Money budget, Money actual)> showSummaryChart;
    std::function<void(TCategory *node, const TDateRange &dateRange)> showWholeHistoryChart;
    std::function<void(Money passiveIncome, Money expenses)> setPassiveIncome;
    /// Also switches the budget-entries list of the frame.
    std::function<void(bool enabled)> enabledChanged;

    void setEnabled(bool enabled) override;
    /// The budget entries of the selected category changed its period budget from `oldAmount` to
    /// `newAmount` (both signed as the entries list passes them).
    void updateSelectionBudget(Money oldAmount, Money newAmount);

    /// The figures of the summary chart after the last build.
    void chartFigures(Money &budget, Money &actual) const;
    /// The passive income and the payments it is measured against.
    void passiveIncomeFigures(Money &passiveIncome, Money &expenses) const;

protected:
    void computeFigures(TCategory &category, bool withSubCategories) override;
    bool showsFigures(const TCategory &category) const override { return category.isBudgeting(); }
    bool rebuildsOn(const TCategoryChangeRec &change) const override;
    QString typeText(const TCategory &category) const override { return category.budgetTypeAsText(); }
    QString extraSuffix(const Row &row) const override;
    QString incomeTotalCaption() const override { return QStringLiteral("Total Income"); }
    QString expenseTotalCaption() const override { return QStringLiteral("Total Payments"); }
    QString netCaption() const override { return QStringLiteral("Residual Income"); }
    QString figureText(const Row &row, int column) const override;
    void afterBuild() override;
    void afterLoad() override;

private:
    SummaryRec netSummary() const;
};

} // namespace orvella
