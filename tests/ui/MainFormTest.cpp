// The main window driven by object name over a sample book, with a host that answers from the
// books directly.

#include "MainFormFixture.h"

#include "app/AppData.h"
#include "app/PeriodController.h"
#include "app/TransactionController.h"
#include "datafile/DataFileHost.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"
#include "support/Samples.h"
#include "support/ScriptedQuestions.h"
#include "ui/kit/Help.h"
#include "ui/main/MainFormHost.h"
#include "ui/main/TransDtlsFrame.h"
#include "ui/main/TransListFrame.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/TransItemListViewDelegate.h"
#include "ui/main/lists/TransListViewDelegate.h"
#include "ui/main/tree/OwnerTree.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <tuple>

#include <gtest/gtest.h>

namespace orvella::test {
namespace {

TEST_F(MainFormTest, TreeHasFourRootsAndNodesOfEveryOwner)
{
    TOwnerTree &tree = form->treeView();
    ASSERT_EQ(tree.topLevelItemCount(), 4);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Accounts"));
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("Categories"));
    EXPECT_EQ(tree.topLevelItem(2)->text(0), QStringLiteral("Payees"));
    EXPECT_EQ(tree.topLevelItem(3)->text(0), QStringLiteral("Others"));
    Books &books = *host->openBooks();
    EXPECT_EQ(tree.accountsNode()->childCount(), books.accounts().count());
    EXPECT_EQ(tree.payeesNode()->childCount(), books.payees().count());
    for (int i = 0; i < books.accounts().count(); ++i) {
        QTreeWidgetItem *node = tree.nodeForOwner(books.accounts().getItemAtIndex(i));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(0), books.accounts().getItemAtIndex(i)->name());
    }
    // The home node index names the node at that absolute position.
    QTreeWidgetItem *payees = tree.payeesNode();
    form->setHomeNodeIndex(tree.absoluteIndex(payees));
    EXPECT_EQ(form->homeNode(), payees);
    EXPECT_EQ(form->homeNodeIndex(), tree.absoluteIndex(payees));
}

TEST_F(MainFormTest, EachNodeKindOffersOnlyTheViewsThatExist)
{
    TOwnerTree &tree = form->treeView();
    struct Case
    {
        QTreeWidgetItem *node;
        std::vector<TViewIndex> tabs;
    };
    using V = TViewIndex;
    QTreeWidgetItem *account = tree.accountsNode()->child(0);
    QTreeWidgetItem *payee = tree.payeesNode()->childCount() ? tree.payeesNode()->child(0) : nullptr;
    const std::vector<Case> cases = {
        {tree.accountsNode(),
         {V::viTransactions, V::viAccountsByName, V::viAccountsByType, V::viAccountsByCcy, V::viNetworthTransition,
          V::viCashflowSummary, V::viCashflowByMonth}},
        {account,
         {V::viTransactions, V::viSubAccounts, V::viBalanceTransition, V::viCashflowSummary, V::viCashflowByMonth}},
        {tree.categoriesNode(),
         {V::viIncomeExpenses, V::viBudgetActual, V::viBudgetSetup, V::viBudgetActualByMonth, V::viIncomeExpensesChart}},
        {tree.payeesNode(), {V::viPayees}},
        {payee, {V::viTransactions}},
        {tree.othersNode(), {V::viPendingTrans, V::viImportMappings, V::viTransSchedules, V::viTransTemplates}},
    };
    for (const Case &c : cases) {
        if (!c.node)
            continue;
        select(c.node);
        EXPECT_EQ(form->shownTabs(), c.tabs) << c.node->text(0).toStdString();
        EXPECT_EQ(form->shownView().has_value(), !c.tabs.empty()) << c.node->text(0).toStdString();
    }
    // The Others group remembers the tab last shown.
    select(tree.othersNode());
    tabs()->setCurrentIndex(2);
    EXPECT_EQ(form->viewIndex(), V::viTransSchedules);
    select(tree.accountsNode());
    select(tree.othersNode());
    EXPECT_EQ(form->viewIndex(), V::viTransSchedules);
}

TEST_F(MainFormTest, RowCommandsFollowTheSelectionAndDeleteKeepsTheRowIndex)
{
    TOwnerTree &tree = form->treeView();
    select(tree.accountsNode());
    auto *list = dynamic_cast<TMainTransList *>(form->currentView());
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->rowCount(), 2);
    QAction *del = command("acDeleteTrans");
    list->selectAndShowItem(1);
    ASSERT_TRUE(del->isEnabled());
    EXPECT_TRUE(command("acLVCopyToClipboard")->isEnabled());
    // The details panel shows the selected transaction.
    EXPECT_EQ(form->transDetailsFrame().transaction(), list->transactionAt(1));

    const int before = list->rowCount();
    TTransaction *second = list->transactionAt(2);
    host->questionsBox.answer({ModalResult::mrNo});
    del->trigger();
    EXPECT_EQ(list->rowCount(), before);
    host->questionsBox.answer({ModalResult::mrYes});
    del->trigger();
    EXPECT_EQ(host->questionsBox.lastText(), QStringLiteral("Delete transaction selected?"));
    EXPECT_EQ(list->rowCount(), before - 1);
    EXPECT_EQ(list->selectedRow(), 1);
    EXPECT_EQ(list->transactionAt(1), second);
    EXPECT_EQ(host->openBooks()->transactions().indexOfTransaction(*second) >= 0, true);

    // A refresh disables the row commands until a selection fits them again.
    list->clearSelection();
    form->refreshCurrentView();
    select(tree.othersNode());
    EXPECT_FALSE(del->isEnabled());
}

TEST_F(MainFormTest, DoubleClickOnAnItemOfTheShownOwnerSelectsItAtOnce)
{
    TOwnerTree &tree = form->treeView();
    QTreeWidgetItem *accountNode = tree.accountsNode()->child(0);
    select(accountNode);
    auto *list = dynamic_cast<TCustomTransItemListViewDelegate *>(form->currentView());
    ASSERT_NE(list, nullptr);
    int row = -1;
    for (int r = list->rowCount() - 1; r >= 0 && row < 0; --r)
        if (list->transItemAt(r))
            row = r;
    ASSERT_GE(row, 1);
    TTransItem *item = list->transItemAt(row);
    list->selectAndShowItem(0);
    TfrmTransDetails &details = form->transDetailsFrame();
    details.setTransaction(item->transaction());
    // Double click the details row of this account's item.
    QTableView *view = details.listView();
    int detailRow = -1;
    for (int r = 0; r < details.model().rowCount(); ++r)
        if (details.model().itemAt(r) == item)
            detailRow = r;
    ASSERT_GE(detailRow, 0);
    view->selectRow(detailRow);
    emit view->doubleClicked(details.model().index(detailRow, 0));
    EXPECT_EQ(form->currentNode(), accountNode);
    EXPECT_EQ(list->transItemAt(list->selectedRow()), item);
    EXPECT_EQ(details.defaultTransItem(), nullptr);
}

TEST_F(MainFormTest, ADoubleClickedItemOpensAnotherReconcilableRegisterOnThatItem)
{
    TOwnerTree &tree = form->treeView();
    Books &books = *host->openBooks();
    TAccount *from = nullptr;
    TAccount *to = nullptr;
    for (int i = 0; i < books.accounts().count(); ++i) {
        auto *account = static_cast<TAccount *>(books.accounts().getItemAtIndex(i));
        if (account->transItemCount() < 3)
            continue;
        (from ? to : from) = account;
        if (to)
            break;
    }
    ASSERT_TRUE(from && to);
    from->setReconcilable(true);
    to->setReconcilable(true);
    // The oldest item of the second account, far from the row a load selects by itself.
    TTransItem *item = nullptr;
    for (int i = 0; i < to->transItemCount() && !item; ++i)
        if (to->getTransItem(i)->amount() != Money())
            item = to->getTransItem(i);
    ASSERT_NE(item, nullptr);
    select(tree.accountsNode());
    select(tree.nodeForOwner(from));
    ASSERT_NE(dynamic_cast<TAccountTransList *>(form->currentView()), nullptr);

    TfrmTransDetails &details = form->transDetailsFrame();
    details.setTransaction(item->transaction());
    int detailRow = -1;
    for (int r = 0; r < details.model().rowCount(); ++r)
        if (details.model().itemAt(r) == item)
            detailRow = r;
    ASSERT_GE(detailRow, 0);
    details.listView()->clearSelection();
    details.listView()->selectRow(detailRow);
    emit details.listView()->doubleClicked(details.model().index(detailRow, 0));
    EXPECT_EQ(form->currentNode(), tree.nodeForOwner(to));
    auto *list = dynamic_cast<TAccountTransList *>(form->currentView());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->owner(), to);
    EXPECT_EQ(list->transItemAt(list->selectedRow()), item);
}

TEST_F(MainFormTest, AClosedFileLeavesNoListHoldingItsBooks)
{
    TOwnerTree &tree = form->treeView();
    Books &books = *host->openBooks();
    auto *account = static_cast<TAccount *>(books.accounts().getItemAtIndex(0));
    account->setReconcilable(true);
    select(tree.accountsNode());
    select(tree.nodeForOwner(account));
    ASSERT_GT(form->currentView()->rowCount(), 0);
    form->clearMainForm();
    for (TCustomListViewDelegate *list : form->transListFrame().lists())
        EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(form->transListFrame().accountTransList().owner(), nullptr);
    EXPECT_EQ(form->transListFrame().mainTransList().transactions(), nullptr);
}

TEST_F(MainFormTest, UnsafeWebLinksAreNotOpened)
{
    TOwnerTree &tree = form->treeView();
    Books &books = *host->openBooks();
    ASSERT_GT(books.payees().count(), 0);
    auto *payee = static_cast<TPayee *>(books.payees().getItemAtIndex(0));
    for (const QString &link : {QStringLiteral("javascript:alert(1)"), QStringLiteral("file:///etc/passwd"),
                                QStringLiteral("notepad.exe & del x")}) {
        payee->setWebLink(link);
        select(tree.accountsNode());
        select(tree.nodeForOwner(payee));
        QAction *visit = command("acTVBrowseWeb");
        ASSERT_TRUE(visit->isEnabled());
        host->questionsBox.clear();
        visit->trigger();
        ASSERT_EQ(host->questionsBox.shown().size(), 1u) << link.toStdString();
        QString shown = link;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        EXPECT_EQ(host->questionsBox.lastText(),
                  QStringLiteral("Unable to access ") + shown
                      + QStringLiteral(". \r\nPlease make sure this URL is valid and that you have access to the Internet."));
    }
}

TEST_F(MainFormTest, DeletedOwnersLoseTheirNodesAndTheHomeMovesUp)
{
    TOwnerTree &tree = form->treeView();
    Books &books = *host->openBooks();
    ASSERT_GT(books.payees().count(), 0);
    TTransItemOwner *payee = books.payees().getItemAtIndex(books.payees().count() - 1);
    QTreeWidgetItem *node = tree.nodeForOwner(payee);
    select(tree.othersNode());
    form->setHomeNodeIndex(tree.absoluteIndex(node));
    const int payeeNodes = tree.payeesNode()->childCount();
    // Unused payees can go; find one.
    TPayee *unused = nullptr;
    for (int i = 0; i < books.payees().count() && !unused; ++i)
        if (books.payees().getItemAtIndex(i)->isNotInUse())
            unused = static_cast<TPayee *>(books.payees().getItemAtIndex(i));
    if (!unused)
        GTEST_SKIP() << "the sample has no unused payee";
    form->setHomeNodeIndex(tree.absoluteIndex(tree.nodeForOwner(unused)));
    books.freePayee(*unused);
    EXPECT_TRUE(tree.deleteOwnerNodes(tree.payeesNode()));
    EXPECT_EQ(tree.payeesNode()->childCount(), payeeNodes - 1);
    EXPECT_EQ(form->homeNode(), tree.payeesNode());
}

TEST_F(MainFormTest, EachListShowsItsOwnButtonsAndPopupMenuAndTheMenusKeepEveryCommand)
{
    TOwnerTree &tree = form->treeView();
    Books &books = *host->openBooks();
    TAccount *reconcilable = nullptr;
    TAccount *plain = nullptr;
    for (int i = 0; i < books.accounts().count(); ++i) {
        auto *account = static_cast<TAccount *>(books.accounts().getItemAtIndex(i));
        (account->reconcilable() ? reconcilable : plain) = account;
    }
    ASSERT_TRUE(reconcilable && plain);
    using V = TViewIndex;
    struct Case
    {
        const char *what;
        QTreeWidgetItem *node;
        V view;
        QStringList buttons;
        const char *menu;
        QStringList entries; // "-" a separator
    };
    const QString copy = QStringLiteral("acLVCopyToClipboard");
    const std::vector<Case> cases = {
        {"main list", tree.accountsNode(), V::viTransactions,
         {u"sbDeleteTrans"_qs, u"sbFindTrans"_qs, u"sbFindNextTrans"_qs, u"sbLVCopyToClipboard"_qs}, "pmTransList",
         {u"acDeleteTrans"_qs, u"-"_qs, u"acFindTrans"_qs, u"acFindNextTrans"_qs, u"-"_qs, copy}},
        {"reconcilable register", tree.nodeForOwner(reconcilable), V::viTransactions,
         {u"sbClearTrans"_qs, u"sbDeleteTrans"_qs, u"sbFindTrans"_qs, u"sbFindNextTrans"_qs, u"sbHideClearTrans"_qs,
          u"sbLVCopyToClipboard"_qs},
         "pmTransList",
         {u"acClearTrans"_qs, u"acDeleteTrans"_qs, u"-"_qs, u"acFindTrans"_qs, u"acFindNextTrans"_qs, u"-"_qs, copy}},
        {"other register", tree.nodeForOwner(plain), V::viTransactions,
         {u"sbDeleteTrans"_qs, u"sbFindTrans"_qs, u"sbFindNextTrans"_qs, u"sbLVCopyToClipboard"_qs}, "pmTransList",
         {u"acDeleteTrans"_qs, u"-"_qs, u"acFindTrans"_qs, u"acFindNextTrans"_qs, u"-"_qs, copy}},
        {"pending", tree.othersNode(), V::viPendingTrans,
         {u"sbAcceptTrans"_qs, u"sbDeletePendingTrans"_qs, u"sbLVCopyToClipboard"_qs}, "pmPendingTransList",
         {u"acAcceptTrans"_qs, u"acDeletePendingTrans"_qs, u"-"_qs, copy}},
        {"schedules", tree.othersNode(), V::viTransSchedules,
         {u"sbDeleteSchedules"_qs, u"sbGenerateTrans"_qs, u"sbLVCopyToClipboard"_qs}, "pmTransScheduleList",
         {u"acDeleteSchedules"_qs, u"-"_qs, u"acGenerateTrans"_qs, u"-"_qs, copy}},
        {"templates", tree.othersNode(), V::viTransTemplates,
         {u"sbDeleteTemplates"_qs, u"sbMoveTemplateUp"_qs, u"sbMoveTemplateDown"_qs, u"sbLVCopyToClipboard"_qs},
         "pmTransTemplateList",
         {u"acDeleteTemplates"_qs, u"-"_qs, u"acMoveTemplateUp"_qs, u"acMoveTemplateDown"_qs, u"-"_qs, copy}},
    };
    auto *toolbar = form->findChild<QToolBar *>(QStringLiteral("rightPaneToolbar"));
    ASSERT_NE(toolbar, nullptr);
    for (const Case &c : cases) {
        select(c.node);
        for (int i = 0; i < tabs()->count(); ++i)
            if (tabs()->tabData(i).toInt() == ord(c.view))
                tabs()->setCurrentIndex(i);
        ASSERT_EQ(form->shownView(), c.view) << c.what;
        QStringList shown;
        for (QAction *place : toolbar->actions())
            if (QWidget *button = toolbar->widgetForAction(place); button && place->isVisible())
                shown << button->objectName();
        EXPECT_EQ(shown.join(u' '), c.buttons.join(u' ')) << c.what;
        auto *menu = form->findChild<QMenu *>(QString::fromLatin1(c.menu));
        ASSERT_NE(menu, nullptr) << c.what;
        QStringList entries;
        for (QAction *entry : menu->actions())
            entries << (entry->isSeparator() ? u"-"_qs : entry->objectName());
        EXPECT_EQ(entries.join(u' '), c.entries.join(u' ')) << c.what;
        // Every shown button follows its command.
        for (QAction *place : toolbar->actions()) {
            auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(place));
            if (button && place->isVisible()) {
                EXPECT_EQ(button->isEnabled(), button->defaultAction()->isEnabled()) << button->objectName().toStdString();
            }
        }
        // A hidden button leaves its command in the Transactions menu.
        EXPECT_TRUE(command("acDeleteTrans")->isVisible()) << c.what;
        EXPECT_TRUE(command("acClearTrans")->isVisible()) << c.what;
    }
}

TEST_F(MainFormTest, KeysTypedInTheTreeReachTheButtonsOfTheShownList)
{
    TOwnerTree &tree = form->treeView();
    select(tree.othersNode());
    ASSERT_EQ(form->shownView(), TViewIndex::viPendingTrans);
    TCustomListViewDelegate *list = form->currentView();
    ASSERT_GT(list->rowCount(), 1);
    list->clearSelection();
    list->selectAndShowItem(0);
    // Delete is the Reject button here, never the hidden Delete of the transaction views.
    host->questionsBox.clear();
    host->questionsBox.answer({ModalResult::mrNo});
    QTest::keyClick(&tree, Qt::Key_Delete);
    ASSERT_EQ(host->questionsBox.shown().size(), 1u);
    EXPECT_NE(host->questionsBox.lastText(), QStringLiteral("Delete transaction selected?"));
    // Ctrl+A selects every row; a typed letter does not search the tree.
    QTreeWidgetItem *before = tree.currentItem();
    QTest::keyClick(&tree, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list->selectedCount(), list->rowCount());
    QTest::keyClick(&tree, Qt::Key_P);
    EXPECT_EQ(tree.currentItem(), before);
}

TEST_F(MainFormTest, EachToolbarsPopupMenuHidesIt)
{
    for (const auto &[bar, menu, showHide] :
         {std::tuple{"mainToolbar", "pmMainToolbar", "acMainTBShowHide"},
          std::tuple{"treeviewToolbar", "pmTreeViewToolbar", "acTVTBShowHide"},
          std::tuple{"rightPaneToolbar", "pmRightPaneToolbar", "acRPTBShowHide"}}) {
        auto *toolbar = form->findChild<QToolBar *>(QString::fromLatin1(bar));
        ASSERT_NE(toolbar, nullptr) << bar;
        ASSERT_TRUE(toolbar->isVisible()) << bar;
        auto *hide = form->findChild<QAction *>(QString::fromLatin1(menu) + u"Hide"_qs);
        ASSERT_NE(hide, nullptr) << menu;
        EXPECT_EQ(hide->text(), QStringLiteral("&Hide Toolbar"));
        hide->trigger();
        EXPECT_FALSE(toolbar->isVisible()) << bar;
        EXPECT_FALSE(command(showHide)->isChecked()) << bar;
    }
    // The period button's menu opens on its custom period.
    auto *period = form->findChild<QMenu *>(QStringLiteral("pmPeriod"));
    ASSERT_NE(period, nullptr);
    ASSERT_NE(period->defaultAction(), nullptr);
    EXPECT_EQ(period->defaultAction()->text(), QStringLiteral("&Custom period..."));
}

TEST_F(MainFormTest, ApplicationAndHelpCommandsReachTheProgram)
{
    QMenu *application = form->findChild<QMenu *>(QStringLiteral("miApplication"));
    ASSERT_NE(application, nullptr);
    QStringList captions;
    for (QAction *a : application->actions())
        captions << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&Preferences..."), QStringLiteral("|"),
                                     QStringLiteral("Check for &Updates"), QStringLiteral("|"), QStringLiteral("E&xit")}));
    command("acAppPreferences")->trigger();
    // The tree's pop-up opens the preferences on the tree page.
    QMenu *treeMenu = form->findChild<QMenu *>(QStringLiteral("pmTreeView"));
    ASSERT_NE(treeMenu, nullptr);
    ASSERT_TRUE(treeMenu->actions().contains(command("acTVPreferences")));
    command("acTVPreferences")->trigger();
    EXPECT_EQ(host->preferencesPages, (std::vector<int>{0, 2}));
    command("acCheckAppForUpdates")->trigger();
    EXPECT_EQ(host->updateChecks, 1);
    command("acHelpAboutOV")->trigger();
    EXPECT_EQ(host->aboutBoxes, 1);
}

/// Stands in for the desktop's browser.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

TEST_F(MainFormTest, ShortcutFilesOfTheHelpMenuOpenWebAddressesOnly)
{
    UrlRecorder browser;
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "open");
    host->urlLinks = {{QStringLiteral("OV.url"), QStringLiteral("https://www.orvella.example/")},
                      {QStringLiteral("Support.url"), QStringLiteral("http://support.orvella.example/help")},
                      {QStringLiteral("Tolvane.url"), QStringLiteral("file:///etc/passwd")}};
    form->findChild<QAction *>(QStringLiteral("miHelpHomePage"))->trigger();
    command("acHelpSupportOnWeb")->trigger();
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.orvella.example/")),
                                           QUrl(QStringLiteral("http://support.orvella.example/help"))}));
    EXPECT_TRUE(host->questionsBox.shown().empty());

    form->findChild<QAction *>(QStringLiteral("miHelpMakerHomePage"))->trigger();
    form->findChild<QAction *>(QStringLiteral("miHelpTutorial"))->trigger();
    EXPECT_EQ(browser.opened.size(), 2);
    ASSERT_EQ(host->questionsBox.shown().size(), 2u);
    EXPECT_TRUE(host->questionsBox.shown()[0].text.startsWith(QStringLiteral("Unable to access file:///etc/passwd.")));
    EXPECT_EQ(host->questionsBox.shown()[1].text,
              QStringLiteral("Unable to open ovTutorial.url: the file is missing or holds no web address."));
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

TEST_F(MainFormTest, TheTreeAndTheListsFollowTheirPreferences)
{
    host->preferences().setBool(TBoolPref::treeViewFontBold, true);
    host->preferences().setInt(TIntPref::treeViewFontSize, 12);
    host->preferences().setInt(TIntPref::treeViewColor, 0x800000);
    form->treeViewLookChanged();
    EXPECT_TRUE(form->treeView().font().bold());
    EXPECT_EQ(form->treeView().font().pointSize(), 12);
    EXPECT_EQ(form->treeView().palette().color(QPalette::Base), QColor(0, 0, 128));
    select(form->treeView().accountsNode()->child(0));
    ASSERT_NE(form->currentView(), nullptr);
    form->listViewFontSizeChanged(16);
    QTableView *list = form->transListFrame().listView();
    QTableView *details = form->transDetailsFrame().listView();
    EXPECT_EQ(list->font().pointSize(), 16);
    EXPECT_EQ(details->font().pointSize(), 16);
    // Nothing is cut by the larger font: the captions and the dates of the shown list, the
    // captions of the details.
    for (int c = 0; c < list->model()->columnCount(); ++c)
        EXPECT_GE(list->columnWidth(c), list->horizontalHeader()->fontMetrics().horizontalAdvance(
                                            list->model()->headerData(c, Qt::Horizontal).toString())) << c;
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(QStringLiteral("12/31/2026")));
    for (int c = 0; c < details->model()->columnCount(); ++c)
        EXPECT_GE(details->columnWidth(c), details->horizontalHeader()->sectionSizeHint(c)) << c;
}

TEST_F(MainFormTest, F1AndTheHelpMenuAskForTheTopicOfTheViewShownAndOfEachItem)
{
    std::vector<int> asked;
    setHelpHook([&asked](int context) { asked.push_back(context); });
    TOwnerTree &tree = form->treeView();
    const std::vector<std::pair<QTreeWidgetItem *, int>> cases = {
        {tree.accountsNode(), 1030},
        {tree.accountsNode()->child(0), 1050},
        {tree.othersNode(), 1220},
    };
    for (const auto &[node, context] : cases) {
        select(node);
        form->activateWindow();
        asked.clear();
        QTest::keyClick(form.get(), Qt::Key_F1);
        EXPECT_EQ(asked, std::vector<int>{context}) << node->text(0).toStdString();
    }
    tabs()->setCurrentIndex(2);
    asked.clear();
    command("acContextHelp")->trigger();
    EXPECT_EQ(asked, std::vector<int>{1240});

    asked.clear();
    for (int context : {1001, 1002, 1003, 1004})
        form->findChild<QAction *>(QStringLiteral("miHelp%1").arg(context))->trigger();
    EXPECT_EQ(asked, (std::vector<int>{1001, 1002, 1003, 1004}));
    setHelpHook({});
}

TEST(OwnerTreeTest, EmptyBooksCopyAsTheFourRoots)
{
    Books books;
    TOwnerTree tree;
    tree.buildTreeViewNodes(books.accounts(), books.categories(), books.payees());
    EXPECT_EQ(tree.treeAsText(), QStringLiteral("Accounts\r\nCategories\r\nPayees\r\nOthers\r\n"));
}

TEST(OwnerTreeTest, StartsInTheBooksColours)
{
    // $DEE2EF behind $303F58, red in the low byte.
    TOwnerTree tree;
    EXPECT_EQ(tree.palette().color(QPalette::Base), QColor(239, 226, 222));
    EXPECT_EQ(tree.palette().color(QPalette::Text), QColor(88, 63, 48));
}

TEST(TransDetailsModelTest, FromToText)
{
    EXPECT_EQ(TTransDetailsModel::fromToText(Money::fromUnits(-1)), QStringLiteral("From"));
    EXPECT_EQ(TTransDetailsModel::fromToText(Money::fromUnits(1)), QStringLiteral("To"));
    EXPECT_EQ(TTransDetailsModel::fromToText(Money()), QStringLiteral("N / A"));
}

} // namespace
} // namespace orvella::test

#include "MainFormTest.moc"
