#pragma once

#include "model/DateRange.h"
#include "model/Money.h"

#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;

namespace orvella {

class TCategories;
class TCategory;
class TCollapsibleSplitter;
class TCurrency;
class TDetailBudgetSetupList;
class TListView;
class TPercentSplitterState;
class TfrmMainChart;
struct TFormatSettings;

/// The Budget vs Actual view: the budget-against-actual list with the budget entries of its
/// selected category below it, and on the right the summary chart over the passive-income bar.
class TfrmListLeftChartRight : public QWidget
{
    Q_OBJECT

public:
    /// `currencyMask` formats the passive income.
    TfrmListLeftChartRight(const TFormatSettings &settings, std::function<QString()> currencyMask,
                           QWidget *parent = nullptr);

    TListView *listView() const { return fListView; }
    TListView *budgetEntriesView() const { return fBudgetEntries; }
    TfrmMainChart &chart() const { return *fChart; }
    TCollapsibleSplitter &mainSplitter() const { return *fSplitter; }
    TPercentSplitterState &splitterState() const { return *fState; }
    TCollapsibleSplitter &budgetEntriesSplitter() const { return *fEntriesSplitter; }
    TCollapsibleSplitter &passiveIncomeSplitter() const { return *fPassiveSplitter; }
    QLabel &passiveIncomeLabel() const { return *fPassiveIncome; }
    QProgressBar &financialFreedomBar() const { return *fFinancialFreedom; }
    QToolBar &budgetEntriesToolbar() const { return *fToolbar; }
    QMenu &budgetEntriesMenu() const { return *fMenu; }
    QAction *action(const char *name) const;

    /// The budget-entries list shown in the pane; the frame's commands act on it.
    void setDetailList(TDetailBudgetSetupList *list);
    TDetailBudgetSetupList *detailList() const { return fDetail; }

    /// The chart for the whole history, or for one period's two figures.
    void showBudgetActualSummaryChart(TCategory *node, TCategories &categories, const TDateRange &dateRange);
    void showBudgetActualSummaryChart(Money budget, Money actual, const TCurrency *localCurrency);
    /// The passive income measured against the total payments.
    void setPassiveIncome(Money passiveIncome, Money expenses);
    /// The budget-entry commands follow the pane's category and selection.
    void refreshBudgetEntryOptions();

    /// The commands ask for the budget entry dialog (entry nullptr: a new one for the category)
    /// and for the deletion of the selected entries.
    std::function<void(class TBudgetEntry *entry, bool isNew, TCategory *category)> editBudgetEntry;
    std::function<void(const std::vector<class TBudgetEntry *> &entries)> deleteBudgetEntries;

    // The panes' stored state.
    void restorePanels(int entriesHeight, bool entriesClosed, bool passiveClosed);
    int budgetEntriesHeight() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    void click(const char *name);

    TCollapsibleSplitter *fSplitter;
    TCollapsibleSplitter *fEntriesSplitter;
    TCollapsibleSplitter *fPassiveSplitter;
    TPercentSplitterState *fState;
    TListView *fListView;
    TListView *fBudgetEntries;
    QToolBar *fToolbar;
    QMenu *fMenu;
    TfrmMainChart *fChart;
    QLabel *fPassiveIncome;
    QProgressBar *fFinancialFreedom;
    std::function<QString()> fCurrencyMask;
    const TFormatSettings &fSettings;
    TDetailBudgetSetupList *fDetail = nullptr;
};

/// The bar's percentage: 0 without passive income, 100 when it is above the payments, else the
/// whole part of its share of them.
int financialFreedomPercent(Money passiveIncome, Money expenses);

} // namespace orvella
