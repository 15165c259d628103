#include "ViewFrames.h"

#include "BudgetActualFrame.h"
#include "ListTopChartBottomFrame.h"
#include "MainListFrame.h"

#include "app/AppData.h"
#include "model/Books.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/main/lists/BudgetSetupLists.h"
#include "ui/main/lists/CategoryLists.h"
#include "ui/main/CollapsibleSplitter.h"
#include "ui/main/MainFormHost.h"
#include "ui/main/charts/DblPieChart.h"
#include "ui/main/charts/LineChart.h"
#include "ui/main/charts/MainChart.h"
#include "ui/main/lists/ImportMappingList.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/SummaryLists.h"

#include <QHeaderView>
#include <QStackedWidget>

namespace orvella {

TViewFrames::TViewFrames(TMainFormHost &host, const TListEnvironment &environment, QStackedWidget &pane,
                         QObject *parent)
    : QObject(parent)
{
    const TFormatSettings &settings = host.formatSettings();
    fMainList = new TfrmMainList(&pane);
    fListTopChartBottom = new TfrmListTopChartBottom(settings, &pane);
    fLineChart = new TfrmLineChart(settings, [&host] { return host.currencyMask(); },
                                   [&host] { return host.shortDateFormat(); }, &pane);
    fLineChart->setObjectName(QStringLiteral("frmLineChart"));
    fListLeftChartRight = new TfrmListLeftChartRight(settings, [&host] { return host.currencyMask(); }, &pane);
    fMainChart = new TfrmMainChart(settings, &pane);
    fMainChart->setObjectName(QStringLiteral("frmMainChart"));
    fDblPieChart = new TfrmDblPieChart(settings, &pane);
    fDblPieChart->setObjectName(QStringLiteral("frmDblPieChart"));
    for (QWidget *frame : std::initializer_list<QWidget *>{fMainList, fListTopChartBottom, fListLeftChartRight, fLineChart,
                                                            fMainChart,
                                                            fDblPieChart})
        pane.addWidget(frame);

    TApplicationData &prefs = host.preferences();
    TListView *single = fMainList->listView();
    fAccountListByName = std::make_unique<TAccountListByName>(environment, prefs, fListTopChartBottom->listView());
    fAccountListByType = std::make_unique<TAccountListByType>(environment, prefs, single);
    fAccountListByCurrency = std::make_unique<TAccountListByCurrency>(environment, prefs, single);
    fSubAccountList = std::make_unique<TSubAccountList>(environment, prefs, single);
    fPayeeList = std::make_unique<TPayeeList>(environment, prefs, single);

    // The category lists follow the controllers' news while they are on screen.
    TCategoryController *categories = host.ownerDialogs() ? &host.ownerDialogs()->categories : nullptr;
    TTransactionController *transactions = &host.transactionController();
    TfrmListLeftChartRight &bva = *fListLeftChartRight;
    fIncomeExpensesList = std::make_unique<TIncomeExpensesList>(environment, prefs, single, categories, transactions);
    fBudgetActualList = std::make_unique<TBudgetActualList>(environment, prefs, bva.listView(), categories, transactions);
    fBudgetSetupList = std::make_unique<TMainBudgetSetupList>(environment, prefs, single, categories);
    fDetailBudgetSetupList =
        std::make_unique<TDetailBudgetSetupList>(environment, prefs, bva.budgetEntriesView(), categories);
    fDetailBudgetSetupList->setBudgetActualList(fBudgetActualList.get());
    bva.setDetailList(fDetailBudgetSetupList.get());
    TBudgetActualList &budgets = *fBudgetActualList;
    budgets.enabledChanged = [this](bool enabled) { fDetailBudgetSetupList->setEnabled(enabled); };
    budgets.setPassiveIncome = [&bva](Money passive, Money expenses) { bva.setPassiveIncome(passive, expenses); };
    budgets.showSummaryChart = [&bva, &host](Money budget, Money actual) {
        const Books *books = host.openBooks();
        bva.showBudgetActualSummaryChart(budget, actual, books ? books->localCurrency() : nullptr);
    };
    budgets.showWholeHistoryChart = [&bva, &host](TCategory *node, const TDateRange &range) {
        if (Books *books = host.openBooks())
            bva.showBudgetActualSummaryChart(node, books->categories(), range);
    };
    fImportMappingList = std::make_unique<TImportMappingList>(environment, prefs, single);
}

TViewFrames::~TViewFrames() = default;

std::vector<TCustomListViewDelegate *> TViewFrames::lists() const
{
    return {fAccountListByName.get(), fAccountListByType.get(), fAccountListByCurrency.get(), fSubAccountList.get(),
            fPayeeList.get(), fIncomeExpensesList.get(), fBudgetActualList.get(), fBudgetSetupList.get(),
            fDetailBudgetSetupList.get(), fImportMappingList.get()};
}

std::vector<TListView *> TViewFrames::listViews() const
{
    return {fMainList->listView(), fListTopChartBottom->listView(), fListLeftChartRight->listView(),
            fListLeftChartRight->budgetEntriesView()};
}

void TViewFrames::restorePreferences(const TApplicationData &preferences)
{
    fListTopChartBottom->splitterState().restore(preferences.getInt(TIntPref::listTopChartBottomSplitterPos),
                                                 preferences.getBool(TBoolPref::listTopChartBottomSplitterClosed));
    fListLeftChartRight->splitterState().restore(preferences.getInt(TIntPref::listLeftChartRightSplitterPos),
                                                 preferences.getBool(TBoolPref::listLeftChartRightSplitterClosed));
    fListLeftChartRight->restorePanels(preferences.getInt(TIntPref::budgetEntriesPanelHeight),
                                       preferences.getBool(TBoolPref::budgetEntriesPanelClosed),
                                       preferences.getBool(TBoolPref::listLeftChartRightFinancialFreedomPanelClosed));
    if (const int points = preferences.getInt(TIntPref::listViewFontSize); points > 0)
        for (TListView *view : listViews()) {
            QFont font = view->font();
            font.setPointSize(points);
            view->setFont(font);
        }
}

void TViewFrames::savePreferences(TApplicationData &preferences)
{
    const TPercentSplitterState &state = fListTopChartBottom->splitterState();
    preferences.setInt(TIntPref::listTopChartBottomSplitterPos, state.percent());
    preferences.setBool(TBoolPref::listTopChartBottomSplitterClosed, state.closed());
    const TPercentSplitterState &budgets = fListLeftChartRight->splitterState();
    preferences.setInt(TIntPref::listLeftChartRightSplitterPos, budgets.percent());
    preferences.setBool(TBoolPref::listLeftChartRightSplitterClosed, budgets.closed());
    preferences.setInt(TIntPref::budgetEntriesPanelHeight, fListLeftChartRight->budgetEntriesHeight());
    preferences.setBool(TBoolPref::budgetEntriesPanelClosed, fListLeftChartRight->budgetEntriesSplitter().isClosed());
    preferences.setBool(TBoolPref::listLeftChartRightFinancialFreedomPanelClosed,
                        fListLeftChartRight->passiveIncomeSplitter().isClosed());
    for (TListView *view : listViews())
        if (TCustomListViewDelegate *shown = view->delegate())
            shown->getColumnsMetadata(*view->horizontalHeader());
    for (TCustomListViewDelegate *list : lists())
        list->saveColumnsMetadata();
}

} // namespace orvella
