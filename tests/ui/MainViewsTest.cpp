// The views of the right pane, navigation and find, driven in the main window over a sample book.

#include "MainFormFixture.h"

#include "model/Account.h"
#include "model/CommonUnit.h"
#include "model/DisplayMask.h"
#include "model/Payee.h"
#include "model/Transaction.h"
#include "ui/main/BreadcrumbBar.h"
#include "ui/main/CollapsibleSplitter.h"
#include "ui/main/TransFindForm.h"
#include "ui/main/TransListFrame.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/SummaryLists.h"
#include "ui/main/lists/TransItemListViewDelegate.h"
#include "ui/main/lists/TransListViewDelegate.h"
#include "ui/main/tree/OwnerTree.h"
#include "ui/main/views/ListTopChartBottomFrame.h"
#include "ui/main/views/ViewFrames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QMenu>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <map>

namespace orvella::test {
namespace {

/// Apart from the window's own tests, as a fixture of this file.
class MainViewsTest : public MainFormTest
{
};

TEST_F(MainViewsTest, EveryTabOfEveryNodeKindShowsItsFrameForTheSelectedPeriod)
{
    TOwnerTree &tree = form->treeView();
    auto *pane = form->findChild<QStackedWidget *>();
    ASSERT_NE(pane, nullptr);
    QTreeWidgetItem *category = nullptr;
    for (int i = 0; i < tree.categoriesNode()->childCount() && !category; ++i)
        for (int j = 0; j < tree.categoriesNode()->child(i)->childCount() && !category; ++j)
            if (tree.isCategoryNode(tree.categoriesNode()->child(i)->child(j)))
                category = tree.categoriesNode()->child(i)->child(j);
    ASSERT_NE(category, nullptr);
    using V = TViewIndex;
    // The frame each view shows; a list view means a list with its rows, none a chart.
    const std::map<V, QString> frames = {
        {V::viTransactions, "frmTransList"},        {V::viAccountsByName, "frmListTopChartBottom"},
        {V::viAccountsByType, "frmMainList"},       {V::viAccountsByCcy, "frmMainList"},
        {V::viNetworthTransition, "frmLineChart"},  {V::viSubAccounts, "frmMainList"},
        {V::viBalanceTransition, "frmLineChart"},   {V::viCashflowSummary, "frmMainChart"},
        {V::viCashflowByMonth, "frmMainChart"},     {V::viBudgetActualByMonth, "frmMainChart"},
        {V::viIncomeExpensesChart, "frmDblPieChart"}, {V::viPayees, "frmMainList"},
        {V::viIncomeExpenses, "frmMainList"},       {V::viBudgetActual, "frmListLeftChartRight"},
        {V::viBudgetSetup, "frmMainList"},
    };
    // Everyday Checking has sub-accounts.
    QTreeWidgetItem *account = nullptr;
    for (int i = 0; i < tree.accountsNode()->childCount(); ++i)
        if (tree.accountsNode()->child(i)->childCount() > 0)
            account = tree.accountsNode()->child(i);
    ASSERT_NE(account, nullptr);
    for (QTreeWidgetItem *node : {tree.accountsNode(), account, tree.categoriesNode(), category, tree.payeesNode()}) {
        select(node);
        for (int tab = 0; tab < tabs()->count(); ++tab) {
            tabs()->setCurrentIndex(tab);
            const V view = form->viewIndex();
            const std::string where = node->text(0).toStdString() + " / " + tabs()->tabText(tab).toStdString();
            ASSERT_TRUE(form->shownView().has_value()) << where;
            EXPECT_EQ(pane->currentWidget()->objectName(), frames.at(view)) << where;
            const bool chart = pane->currentWidget()->objectName().contains(QStringLiteral("Chart"))
                               && view != V::viAccountsByName && view != V::viBudgetActual;
            EXPECT_EQ(form->listView() == nullptr, chart) << where;
            EXPECT_EQ(form->currentView() == nullptr, chart) << where;
            if (!chart) {
                EXPECT_GT(form->currentView()->rowCount(), 0) << where;
            }
            EXPECT_EQ(form->findChild<QToolBar *>(QStringLiteral("rightPaneToolbar"))->isVisible(), !chart) << where;
        }
    }
    // The Accounts root remembers the tab last shown, and a period change loads it again.
    select(tree.accountsNode());
    tabs()->setCurrentIndex(1);
    select(account);
    select(tree.accountsNode());
    ASSERT_EQ(form->viewIndex(), V::viAccountsByName);
    TAccountListByName &byName = form->viewFrames().accountListByName();
    const int total = byName.rowCount() - 1;
    EXPECT_FALSE(byName.row(total).figures[TSummaryListDelegate::inflow].isZero());
    host->periodController().setDateRangeWithRefresh({TDate::fromYmd(1990, 1, 1), TDate::fromYmd(1990, 1, 31)});
    EXPECT_TRUE(byName.row(byName.rowCount() - 1).figures[TSummaryListDelegate::inflow].isZero());
}

TEST_F(MainViewsTest, ARowOfASummaryListIsSelectedInTheTree)
{
    TOwnerTree &tree = form->treeView();
    select(tree.payeesNode());
    TPayeeList &payees = form->viewFrames().payeeList();
    QAction *selectInTree = command("acLVSelectInTreeView");
    payees.clearSelection();
    EXPECT_FALSE(selectInTree->isEnabled());
    payees.selectRow(2);
    ASSERT_TRUE(selectInTree->isEnabled());
    const auto *payee = static_cast<const TTransItemOwner *>(payees.rowData(2));
    selectInTree->trigger();
    EXPECT_EQ(form->currentNode(), tree.nodeForOwner(payee));
    // A total row carries no owner.
    select(tree.payeesNode());
    payees.clearSelection();
    payees.selectRow(payees.rowCount() - 1);
    EXPECT_FALSE(selectInTree->isEnabled());
}

TEST_F(MainViewsTest, BackAndForwardRetraceTheNodesShownAndSkipDeletedOnes)
{
    TOwnerTree &tree = form->treeView();
    Books &books = *host->openBooks();
    TPayee *unused = nullptr;
    for (int i = 0; i < books.payees().count() && !unused; ++i)
        if (books.payees().getItemAtIndex(i)->isNotInUse())
            unused = static_cast<TPayee *>(books.payees().getItemAtIndex(i));
    ASSERT_NE(unused, nullptr);
    QTreeWidgetItem *a = tree.othersNode();
    QTreeWidgetItem *b = tree.accountsNode()->child(0);
    QTreeWidgetItem *c = tree.payeesNode();
    QTreeWidgetItem *gone = tree.nodeForOwner(unused);
    QAction *back = command("acBackward");
    QAction *forward = command("acForward");
    for (QTreeWidgetItem *node : {a, b, c})
        select(node);
    back->trigger();
    back->trigger();
    EXPECT_EQ(form->currentNode(), a);
    EXPECT_EQ(tree.currentItem(), a);
    forward->trigger();
    EXPECT_EQ(form->currentNode(), b);
    forward->trigger();
    EXPECT_EQ(form->currentNode(), c);
    EXPECT_FALSE(forward->isEnabled());
    // Another node chosen in between empties the forward list.
    back->trigger();
    select(tree.categoriesNode());
    EXPECT_FALSE(forward->isEnabled());
    EXPECT_TRUE(form->forwardList().empty());
    // A payee visited and then deleted is skipped: Back goes to the node before it.
    select(gone);
    select(c);
    books.freePayee(*unused);
    ASSERT_TRUE(tree.deleteOwnerNodes(tree.payeesNode()));
    back->trigger();
    EXPECT_EQ(form->currentNode(), tree.categoriesNode());
    for (QTreeWidgetItem *node : form->backwardList())
        EXPECT_NE(node, gone);
    // A new tree starts a new history.
    form->refreshMainForm();
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
}

TEST_F(MainViewsTest, TheHomeNodeChangesTheFileOnlyWhenItMoves)
{
    TOwnerTree &tree = form->treeView();
    select(tree.payeesNode());
    const int before = host->modifiedCount;
    command("acSetHomeNode")->trigger();
    command("acSetHomeNode")->trigger();
    EXPECT_EQ(host->modifiedCount, before + 1);
    EXPECT_EQ(form->homeNodeIndex(), tree.absoluteIndex(tree.payeesNode()));
    select(tree.othersNode());
    command("acHomeNode")->trigger();
    EXPECT_EQ(form->currentNode(), tree.payeesNode());
}

TEST_F(MainViewsTest, BreadcrumbsShowThePathWithSingleAmpersandsAndArrowsOnlyWhereThereAreChildren)
{
    TOwnerTree &tree = form->treeView();
    QTreeWidgetItem *account = nullptr;
    for (int i = 0; i < tree.accountsNode()->childCount() && !account; ++i)
        if (tree.accountsNode()->child(i)->childCount() > 0)
            account = tree.accountsNode()->child(i);
    ASSERT_NE(account, nullptr);
    QTreeWidgetItem *sub = account->child(0);
    sub->setText(0, QStringLiteral("R&D"));
    select(sub);
    const std::vector<QToolButton *> crumbs = form->breadcrumbs().shownButtons();
    ASSERT_EQ(crumbs.size(), 3u);
    EXPECT_EQ(crumbs[0]->text(), QStringLiteral("Accounts"));
    EXPECT_EQ(crumbs[1]->text(), account->text(0));
    EXPECT_EQ(crumbs[2]->text(), QStringLiteral("R&&D"));
    EXPECT_NE(crumbs[1]->menu(), nullptr);
    EXPECT_EQ(crumbs[2]->menu(), nullptr);
    // The drop-down lists the level's children and selects the one chosen.
    QMenu *children = crumbs[1]->menu();
    emit children->aboutToShow();
    ASSERT_EQ(children->actions().size(), account->childCount());
    EXPECT_EQ(children->actions()[0]->text(), QStringLiteral("R&&D"));
    children->actions()[0]->trigger();
    EXPECT_EQ(form->currentNode(), sub);
    crumbs[0]->click();
    EXPECT_EQ(form->currentNode(), tree.accountsNode());
    EXPECT_EQ(form->breadcrumbs().shownButtons().size(), 1u);
}

TEST(ViewFrameTest, ASplitterRestoredClosedOpensAtItsStoredPercentOnce)
{
    TFormatSettings settings;
    TfrmListTopChartBottom frame(settings);
    frame.resize(600, 507);
    frame.show();
    TPercentSplitterState &state = frame.splitterState();
    state.restore(40, true);
    EXPECT_TRUE(frame.mainSplitter().isClosed());
    // The bar stays, with the hot spot that opens the pane again.
    EXPECT_TRUE(frame.mainSplitter().handle(1)->isVisible());
    EXPECT_EQ(frame.mainSplitter().sizes().at(1), 0);
    // Never opened: the stored percentage is what is saved again.
    EXPECT_EQ(state.percent(), 40);
    frame.mainSplitter().openPane();
    EXPECT_FALSE(state.closed());
    EXPECT_EQ(state.pendingPercent(), 0);
    EXPECT_NEAR(state.percent(), 40, 1);
    // Moved and closed again later: the open position is kept, not the one restored.
    frame.mainSplitter().setPaneSize(100);
    const int moved = state.percent();
    EXPECT_GT(moved, 70);
    frame.mainSplitter().closePane();
    EXPECT_EQ(state.percent(), moved);
    frame.mainSplitter().openPane();
    EXPECT_EQ(state.percent(), moved);
}

TEST_F(MainViewsTest, RecentFileNamesShowTheirAmpersandsAndTheTenthKeepsItsNumber)
{
    QStringList names;
    for (int i = 1; i <= 10; ++i)
        names << QStringLiteral("/books/R&D %1.ovl").arg(i);
    form->updateRecentFilesMenu(names);
    auto *recent = form->findChild<QMenu *>(QStringLiteral("miOpenRecent"));
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->actions().size(), 10);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("&1 /books/R&&D 1.ovl"));
    EXPECT_EQ(recent->actions()[9]->text(), QStringLiteral("&10 /books/R&&D 10.ovl"));
    auto *open = form->findChild<QMenu *>(QStringLiteral("pmReopen"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->actions()[0]->text(), QStringLiteral("/books/R&&D 1.ovl"));
}

TEST_F(MainViewsTest, ToolsSayWhenNoProgramOfTheirKindIsInstalled)
{
    // A search path without any of the known programs.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    for (const char *name : {"miCalculator", "miNotepad"}) {
        auto *item = form->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        host->questionsBox.clear();
        item->trigger();
        EXPECT_TRUE(host->questionsBox.lastText().startsWith(QStringLiteral("No "))) << name;
    }
    qputenv("PATH", path);
}

/// The find dialog driven without its modal loop: fields set, OK pressed.
class FindTest : public MainFormTest
{
protected:
    TfmFindTrans &find() const { return form->findForm(); }
    void confirm(const QString &value, const char *field, bool fromCursor = false)
    {
        find().findChild<QRadioButton *>(QString::fromLatin1(field))->setChecked(true);
        find().findChild<QCheckBox *>(QStringLiteral("cbFromCursor"))->setChecked(fromCursor);
        find().searchValue()->setEditText(value);
        find().findChild<QPushButton *>(QStringLiteral("buOK"))->click();
    }
    TCustomTransItemListViewDelegate &shownRegister() const
    {
        auto *list = dynamic_cast<TCustomTransItemListViewDelegate *>(form->currentView());
        EXPECT_NE(list, nullptr);
        return *list;
    }
    /// The account with the most items.
    TAccount *busiestAccount() const
    {
        Books &books = *host->openBooks();
        TAccount *account = books.accounts().getAccountAtIndex(0);
        for (int i = 0; i < books.accounts().count(); ++i)
            if (books.accounts().getAccountAtIndex(i)->transItemCount() > account->transItemCount())
                account = books.accounts().getAccountAtIndex(i);
        return account;
    }
    TTransaction *selectedTransaction() const
    {
        TTransItem *item = shownRegister().transItemAt(shownRegister().selectedRow());
        return item ? item->transaction() : nullptr;
    }
};

TEST_F(FindTest, FindAgainWalksEveryMatchingRowInOrderAndThenSaysNothingIsLeft)
{
    TOwnerTree &tree = form->treeView();
    TAccount *account = busiestAccount();
    account->setReconcilable(false);
    select(tree.nodeForOwner(account));
    ASSERT_EQ(form->viewIndex(), TViewIndex::viTransactions);
    TCustomTransItemListViewDelegate &list = shownRegister();
    EXPECT_TRUE(command("acFindTrans")->isEnabled());
    EXPECT_FALSE(command("acFindNextTrans")->isEnabled());
    // The description of a row in the middle, in lower case: the search ignores case.
    const QString wanted = list.transItemAt(list.rowCount() / 2)->transaction()->description().left(5).toLower();
    ASSERT_FALSE(wanted.isEmpty());
    std::vector<int> matching;
    for (int row = 0; row < list.rowCount(); ++row)
        if (TTransItem *item = list.transItemAt(row);
            item && item->transaction()->description().toUpper().contains(wanted.toUpper()))
            matching.push_back(row);
    confirm(wanted, "rbDescription");
    ASSERT_TRUE(find().readyToSearch());
    EXPECT_TRUE(command("acFindNextTrans")->isEnabled());
    std::vector<int> found = {list.selectedRow()};
    host->questionsBox.clear();
    while (host->questionsBox.shown().empty() && found.size() <= matching.size()) {
        command("acFindNextTrans")->trigger();
        if (host->questionsBox.shown().empty())
            found.push_back(list.selectedRow());
    }
    EXPECT_EQ(found, matching);
    EXPECT_EQ(host->questionsBox.lastText(), QStringLiteral("Transaction not found."));
    // Nothing found leaves the selection alone; Find Previous goes back one match.
    EXPECT_EQ(list.selectedRow(), matching.back());
    if (matching.size() > 1) {
        command("acFindPrevTrans")->trigger();
        EXPECT_EQ(list.selectedRow(), matching[matching.size() - 2]);
    }
}

TEST_F(FindTest, AnAmountMustBeAnAmountAndMatchesEitherSign)
{
    TOwnerTree &tree = form->treeView();
    select(tree.nodeForOwner(busiestAccount()));
    confirm(QStringLiteral("abc"), "rbAmount");
    EXPECT_EQ(host->questionsBox.lastText(), QStringLiteral("Search value must be a valid amount."));
    EXPECT_FALSE(find().readyToSearch());
    TCustomTransItemListViewDelegate &list = shownRegister();
    TTransItem *target = nullptr;
    for (int row = 0; row < list.rowCount() && !target; ++row)
        if (TTransItem *item = list.transItemAt(row); item && item->amount().isNegative())
            target = item;
    ASSERT_NE(target, nullptr);
    // A positive value finds the outgoing item.
    const QString value = formatAmount(QStringLiteral("0.00"), target->amount().abs(), host->formatSettings());
    confirm(value, "rbAmount");
    TTransaction *shown = selectedTransaction();
    ASSERT_NE(shown, nullptr);
    bool equal = false;
    for (int i = 0; i < shown->transItemCount(); ++i)
        equal = equal || shown->getTransItem(i)->amount().abs() == target->amount().abs()
                || shown->getTransItem(i)->amountInTransCcy().abs() == target->amount().abs();
    EXPECT_TRUE(equal);
}

TEST_F(FindTest, AHiddenItemIsNeverFoundAndTheRowIsTheOneThatShowsTheItem)
{
    TOwnerTree &tree = form->treeView();
    Books &books = *host->openBooks();
    // A reconcilable account with cleared items before uncleared ones.
    TAccount *account = nullptr;
    for (int i = 0; i < books.accounts().count() && !account; ++i) {
        TAccount *a = books.accounts().getAccountAtIndex(i);
        int cleared = 0;
        for (int j = 0; j < a->transItemCount(); ++j)
            cleared += static_cast<TCustomAccountTransItem *>(a->getTransItem(j))->cleared() ? 1 : 0;
        if (a->reconcilable() && cleared > 0 && cleared < a->transItemCount())
            account = a;
    }
    ASSERT_NE(account, nullptr);
    command("acHideClearTrans")->setChecked(true);
    command("acHideClearTrans")->trigger(); // toggles back: the register reads the state it is left in
    command("acHideClearTrans")->setChecked(true);
    select(tree.nodeForOwner(account));
    TCustomTransItemListViewDelegate &list = shownRegister();
    ASSERT_TRUE(static_cast<TAccountTransList &>(list).hiddenClearTrans());
    // The last uncleared item's transaction, searched by its whole description.
    TTransItem *last = list.transItemAt(list.rowCount() - 1);
    ASSERT_NE(last, nullptr);
    confirm(last->transaction()->description(), "rbDescription");
    ASSERT_NE(selectedTransaction(), nullptr);
    EXPECT_EQ(selectedTransaction()->description(), last->transaction()->description());
    // A cleared item has no row and is not found by its own code.
    for (int j = 0; j < account->transItemCount(); ++j) {
        auto *item = static_cast<TCustomAccountTransItem *>(account->getTransItem(j));
        if (item->cleared()) {
            EXPECT_NE(selectedTransaction(), item->transaction());
        }
    }
}

} // namespace
} // namespace orvella::test
