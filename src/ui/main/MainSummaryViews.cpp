// The right pane's summary lists and charts: accounts, sub-accounts and payees with their period
// figures, and the charts of cash flow, balances, net worth, budgets and income and expenses.

#include "MainForm.h"

#include "MainCommands.h"
#include "MainFormHost.h"
#include "tree/OwnerTree.h"
#include "views/ListTopChartBottomFrame.h"
#include "views/MainListFrame.h"
#include "views/ViewFrames.h"

#include "model/Account.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/Payee.h"
#include "ui/main/charts/DblPieChart.h"
#include "ui/main/charts/LineChart.h"
#include "ui/main/charts/MainChart.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/SummaryLists.h"

#include <QAction>
#include <QApplication>
#include <QStackedWidget>
#include <QToolBar>

namespace orvella {

namespace {

const std::vector<const char *> accountButtons = {"acNewAccount", "acEditAccount", "acDeleteAccounts", "acLVBrowseWeb",
                                                  "acLVCopyToClipboard"};
const std::vector<const char *> subAccountButtons = {"acNewSubAccount", "acEditAccount", "acDeleteAccounts",
                                                     "acLVBrowseWeb", "acLVCopyToClipboard"};
const std::vector<const char *> payeeButtons = {"acNewPayee", "acEditPayee", "acDeletePayees", "acLVBrowseWeb",
                                                "acLVCopyToClipboard"};
const std::vector<const char *> summaryMenu = {"acLVSelectInTreeView", nullptr, "acLVCopyToClipboard"};

} // namespace

bool TfmMain::showSummaryView(TViewIndex view)
{
    Books &books = *fHost->openBooks();
    const TDateRange range = dateRangeSelected();
    TViewFrames &frames = *fViewFrames;
    TCustomListViewDelegate *list = nullptr;
    QWidget *frame = &frames.mainList();
    const char *menuName = "pmAccntList";
    const std::vector<const char *> *buttons = &accountButtons;
    const char *selectCaption = "Select Account in Tree &View";
    TAccount *account = fTree->accountOfNode(fCurrentNode);
    switch (view) {
    case TViewIndex::viAccountsByName:
        frames.accountListByName().loadList(books.accounts(), range);
        list = &frames.accountListByName();
        frame = &frames.listTopChartBottom();
        break;
    case TViewIndex::viAccountsByType:
        frames.accountListByType().loadList(books.accounts(), range);
        list = &frames.accountListByType();
        break;
    case TViewIndex::viAccountsByCcy:
        frames.accountListByCurrency().loadList(books.accounts(), range);
        list = &frames.accountListByCurrency();
        break;
    case TViewIndex::viSubAccounts:
        if (!account)
            return false;
        frames.subAccountList().loadList(*account, range);
        list = &frames.subAccountList();
        menuName = "pmSubAccntList";
        buttons = &subAccountButtons;
        selectCaption = "Select Sub-Account in Tree &View";
        break;
    case TViewIndex::viPayees:
        frames.payeeList().loadList(books.payees(), range);
        list = &frames.payeeList();
        menuName = "pmPayeeList";
        buttons = &payeeButtons;
        selectCaption = "Select Payee in Tree &View";
        break;
    default:
        return false;
    }
    fCommands->action(QStringLiteral("acLVSelectInTreeView"))->setText(QString::fromLatin1(selectCaption));
    showList(view, *list, *frame, *buttons, menuName, summaryMenu, true);
    if (view == TViewIndex::viAccountsByName)
        frames.listTopChartBottom().showAccountBalChart(books.accounts(), range.endDate);
    // The account lists take the focus when nothing of the window holds it.
    if (view != TViewIndex::viSubAccounts && view != TViewIndex::viPayees && !QApplication::focusWidget())
        list->listView()->setFocus();
    return true;
}

bool TfmMain::showChartView(TViewIndex view)
{
    Books &books = *fHost->openBooks();
    const TDateRange range = dateRangeSelected();
    TViewFrames &frames = *fViewFrames;
    TAccount *account = fTree->accountOfNode(fCurrentNode);
    // Below the Categories root a category (or group) narrows the chart; the root charts all.
    TCategory *category = fTree->categoryOfNode(fCurrentNode);
    QWidget *frame = nullptr;
    switch (view) {
    case TViewIndex::viNetworthTransition:
        frames.lineChart().showNetWorthFlowChart(books.accounts(), range);
        frame = &frames.lineChart();
        break;
    case TViewIndex::viBalanceTransition:
        if (!account)
            return false;
        frames.lineChart().showAccountBalFlowChart(*account, range);
        frame = &frames.lineChart();
        break;
    case TViewIndex::viCashflowSummary:
        if (account)
            frames.mainChart().showAccountFlowSummaryChart(*account, range);
        else
            frames.mainChart().showFlowSummaryChart(books.accounts(), range);
        frame = &frames.mainChart();
        break;
    case TViewIndex::viCashflowByMonth:
        if (account)
            frames.mainChart().showAccountMonthlyFlowChart(*account, range);
        else
            frames.mainChart().showMonthlyFlowChart(books.accounts(), range);
        frame = &frames.mainChart();
        break;
    case TViewIndex::viBudgetActualByMonth:
        frames.mainChart().showBudgetActualMonthlyChart(category, books.categories(), range);
        frame = &frames.mainChart();
        break;
    case TViewIndex::viIncomeExpensesChart:
        frames.dblPieChart().showIncomeExpensesCharts(category, books.categories(), range);
        frame = &frames.dblPieChart();
        break;
    default:
        return false;
    }
    // A chart has no rows: no list, no row commands, no right-pane toolbar. It is drawn for the
    // period, so the period controls stay at hand.
    fRightPaneToolbar->hide();
    setPeriodControlsVisible(true);
    fRightPane->setCurrentWidget(frame);
    fShownView = view;
    return true;
}

void TfmMain::summarySelectionChanged()
{
    TCustomListViewDelegate *list = fCurrentView;
    const std::vector<int> rows = list->selectedRows();
    const bool one = rows.size() == 1 && list->rowHasData(rows.front());
    fCommands->action(QStringLiteral("acLVSelectInTreeView"))->setEnabled(one);
    QString link;
    if (one) {
        const auto *owner = static_cast<const TTransItemOwner *>(list->rowData(rows.front()));
        if (const auto *accountOwner = dynamic_cast<const TCustomAccount *>(owner))
            link = accountOwner->webLink();
        else if (const auto *payee = dynamic_cast<const TPayee *>(owner))
            link = payee->webLink();
    }
    QAction *browse = fCommands->action(QStringLiteral("acLVBrowseWeb"));
    browse->setEnabled(!link.isEmpty());
    browse->setToolTip(link.isEmpty() ? QStringLiteral("Link to web site") : link);
}

void TfmMain::selectInTreeView()
{
    if (!fCurrentView || fCurrentView->selectedCount() != 1)
        return;
    const void *data = fCurrentView->rowData(fCurrentView->selectedRow());
    const auto *owner = static_cast<const TTransItemOwner *>(data);
    if (QTreeWidgetItem *node = owner ? fTree->nodeForOwner(owner) : nullptr)
        treeViewNodeSelected(node);
}

} // namespace orvella
