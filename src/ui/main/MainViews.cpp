#include "MainForm.h"
#include "OwnerCommands.h"
#include "ImportCommands.h"

#include "MainCommands.h"
#include "TransactionCommands.h"
#include "MainFormHost.h"
#include "TransDtlsFrame.h"
#include "TransFindForm.h"
#include "TransListFrame.h"
#include "tree/OwnerTree.h"
#include "views/MainListFrame.h"
#include "views/ViewFrames.h"

#include "model/Account.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/Payee.h"
#include "ui/main/lists/ImportMappingList.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/TransItemListViewDelegate.h"
#include "ui/main/lists/TransListViewDelegate.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

// The right pane: the view tabs of the current node and the list each view shows.

namespace orvella {

namespace {

/// The views that exist, with their tab captions; the others are not offered at all.
struct ViewTab
{
    TViewIndex view;
    const char *caption;
};
constexpr ViewTab viewTabs[] = {
    {TViewIndex::viTransactions, "Transactions"},
    {TViewIndex::viAccountsByName, "Accounts by Name"},
    {TViewIndex::viAccountsByType, "Accounts by Type"},
    {TViewIndex::viAccountsByCcy, "Accounts by Currency"},
    {TViewIndex::viNetworthTransition, "Net Worth Transition"},
    {TViewIndex::viSubAccounts, "Sub-Accounts"},
    {TViewIndex::viBalanceTransition, "Balance Transition"},
    {TViewIndex::viCashflowSummary, "Cash Flow Summary"},
    {TViewIndex::viCashflowByMonth, "Cash Flow by Month"},
    {TViewIndex::viIncomeExpenses, "Income && Expenses"},
    {TViewIndex::viBudgetActual, "Budget vs Actual"},
    {TViewIndex::viBudgetSetup, "Budget Setup"},
    {TViewIndex::viBudgetActualByMonth, "Budget vs Actual by Month"},
    {TViewIndex::viIncomeExpensesChart, "Income && Expenses"},
    {TViewIndex::viPayees, "Payees by Name"},
    {TViewIndex::viPendingTrans, "Pending Transactions"},
    {TViewIndex::viImportMappings, "Import Mappings"},
    {TViewIndex::viTransSchedules, "Transaction Schedules"},
    {TViewIndex::viTransTemplates, "Transaction Templates"},
};

bool viewExists(TViewIndex view)
{
    return std::any_of(std::begin(viewTabs), std::end(viewTabs), [view](const ViewTab &t) { return t.view == view; });
}

/// The tabs of each group, in tab order, as far as their views exist.
std::vector<TViewIndex> groupTabs(TTabControlGroup group)
{
    using V = TViewIndex;
    std::vector<V> all;
    switch (group) {
    case TTabControlGroup::tcgAccounts:
        all = {V::viTransactions, V::viAccountsByName, V::viAccountsByType, V::viAccountsByCcy,
               V::viNetworthTransition, V::viCashflowSummary, V::viCashflowByMonth};
        break;
    case TTabControlGroup::tcgAccount:
        all = {V::viTransactions, V::viSubAccounts, V::viBalanceTransition, V::viCashflowSummary, V::viCashflowByMonth};
        break;
    case TTabControlGroup::tcgSubAccount:
    case TTabControlGroup::tcgPayee:
        all = {V::viTransactions};
        break;
    case TTabControlGroup::tcgCategories:
        all = {V::viIncomeExpenses, V::viBudgetActual, V::viBudgetSetup, V::viBudgetActualByMonth,
               V::viIncomeExpensesChart};
        break;
    case TTabControlGroup::tcgCategory:
        all = {V::viTransactions, V::viIncomeExpenses, V::viBudgetActual, V::viBudgetSetup,
               V::viBudgetActualByMonth, V::viIncomeExpensesChart};
        break;
    case TTabControlGroup::tcgPayees:
        all = {V::viPayees};
        break;
    case TTabControlGroup::tcgOthers:
        all = {V::viPendingTrans, V::viImportMappings, V::viTransSchedules, V::viTransTemplates};
        break;
    case TTabControlGroup::tcgNotSet:
        break;
    }
    std::vector<V> shown;
    std::copy_if(all.begin(), all.end(), std::back_inserter(shown), viewExists);
    return shown;
}

} // namespace

int viewHelpContext(TViewIndex view, TTabControlGroup group)
{
    using V = TViewIndex;
    using G = TTabControlGroup;
    if (view == V::viTransactions) {
        // One register a kind of node.
        switch (group) {
        case G::tcgAccounts: return 1030;
        case G::tcgAccount: return 1050;
        case G::tcgSubAccount: return 1100;
        case G::tcgCategory: return 1150;
        case G::tcgPayee: return 1210;
        default: return 0;
        }
    }
    static constexpr std::pair<V, int> contexts[] = {
        {V::viAccountsByName, 1000},      {V::viAccountsByType, 1010},    {V::viAccountsByCcy, 1020},
        {V::viNetworthTransition, 1040},  {V::viSubAccounts, 1060},       {V::viBalanceTransition, 1070},
        {V::viCashflowSummary, 1080},     {V::viCashflowByMonth, 1090},   {V::viIncomeExpenses, 1160},
        {V::viBudgetActual, 1110},        {V::viBudgetSetup, 1120},       {V::viBudgetActualByMonth, 1130},
        {V::viIncomeExpensesChart, 1140}, {V::viPayees, 1200},            {V::viPendingTrans, 1220},
        {V::viImportMappings, 1230},      {V::viTransSchedules, 1240},    {V::viTransTemplates, 1250},
    };
    for (const auto &[v, context] : contexts)
        if (v == view)
            return context;
    return 0;
}

int TfmMain::helpContext() const
{
    return fShownView ? viewHelpContext(*fShownView, fTabControlGroup) : 0;
}

// ------------------------------------------------------------------------------------------------
// Tabs and views

TTabControlGroup TfmMain::tabControlGroupForNode(QTreeWidgetItem *node) const
{
    if (!node)
        return TTabControlGroup::tcgNotSet;
    if (node == accountsNode())
        return TTabControlGroup::tcgAccounts;
    if (fTree->isAccountNode(node))
        return TTabControlGroup::tcgAccount;
    if (fTree->isSubAccountNode(node))
        return TTabControlGroup::tcgSubAccount;
    if (node == categoriesNode() || fTree->isGroupNode(node))
        return TTabControlGroup::tcgCategories;
    if (fTree->isCategoryNode(node))
        return TTabControlGroup::tcgCategory;
    if (node == payeesNode())
        return TTabControlGroup::tcgPayees;
    if (fTree->isPayeeNode(node))
        return TTabControlGroup::tcgPayee;
    if (node == othersNode())
        return TTabControlGroup::tcgOthers;
    return TTabControlGroup::tcgNotSet;
}

std::vector<TViewIndex> TfmMain::shownTabs() const
{
    std::vector<TViewIndex> tabs;
    for (int i = 0; i < fTabControl->count(); ++i)
        tabs.push_back(static_cast<TViewIndex>(fTabControl->tabData(i).toInt()));
    return tabs;
}

std::optional<TViewIndex> TfmMain::rememberedView() const
{
    switch (fTabControlGroup) {
    case TTabControlGroup::tcgAccounts: return fAccountsViewIndex;
    case TTabControlGroup::tcgAccount: return fAccountViewIndex;
    case TTabControlGroup::tcgCategories: return fCategoriesViewIndex;
    case TTabControlGroup::tcgCategory: return fCategoryViewIndex;
    case TTabControlGroup::tcgOthers: return fOthersViewIndex;
    case TTabControlGroup::tcgSubAccount:
    case TTabControlGroup::tcgPayee: return TViewIndex::viTransactions;
    case TTabControlGroup::tcgPayees: return TViewIndex::viPayees;
    case TTabControlGroup::tcgNotSet: return std::nullopt;
    }
    return std::nullopt;
}

void TfmMain::rememberView(TViewIndex view)
{
    switch (fTabControlGroup) {
    case TTabControlGroup::tcgAccounts: fAccountsViewIndex = view; break;
    case TTabControlGroup::tcgAccount: fAccountViewIndex = view; break;
    case TTabControlGroup::tcgCategories: fCategoriesViewIndex = view; break;
    case TTabControlGroup::tcgCategory: fCategoryViewIndex = view; break;
    case TTabControlGroup::tcgOthers: fOthersViewIndex = view; break;
    default: break;
    }
}

void TfmMain::setTabControlGroup(TTabControlGroup group)
{
    if (group == fTabControlGroup)
        return;
    fTabControlGroup = group;
    const QSignalBlocker blocker(fTabControl);
    while (fTabControl->count() > 0)
        fTabControl->removeTab(0);
    const std::optional<TViewIndex> remembered = rememberedView();
    int selected = 0;
    for (TViewIndex view : groupTabs(group)) {
        const auto tab = std::find_if(std::begin(viewTabs), std::end(viewTabs),
                                      [view](const ViewTab &t) { return t.view == view; });
        const int index = fTabControl->addTab(QString::fromLatin1(tab->caption));
        fTabControl->setTabData(index, ord(view));
        if (remembered == view)
            selected = index;
    }
    if (fTabControl->count() > 0)
        fTabControl->setCurrentIndex(selected);
    // A tab bar filled while the window is still hidden does not tell the layout its new height.
    fTabControl->updateGeometry();
}

void TfmMain::tabControlChange(int)
{
    refreshCurrentView();
}

void TfmMain::releaseShownView()
{
    // The list on screen stops following the books before another view, or none, replaces it.
    disableListOptions();
    if (fCurrentView)
        fCurrentView->setEnabled(false);
    fCurrentView = nullptr;
    fListView = nullptr;
    fListMenu = nullptr;
    fShownView.reset();
    fFindShown = false;
    updateFindCommands();
}

void TfmMain::refreshCurrentView()
{
    releaseShownView();
    const int tab = fTabControl->currentIndex();
    if (!fHost->openBooks() || !fCurrentNode || tab < 0) {
        // No view of this node exists yet: nothing is shown.
        transDetailsFrame().setTransaction(nullptr);
        fRightPane->setCurrentWidget(fEmptyFrame);
        fRightPaneToolbar->hide();
        return;
    }
    const auto view = static_cast<TViewIndex>(fTabControl->tabData(tab).toInt());
    rememberView(view);
    if (!showSummaryView(view) && !showChartView(view) && !showCategoryView(view))
        showTransactionView(view);
}

void TfmMain::showTransactionView(TViewIndex view)
{
    Books &books = *fHost->openBooks();
    TfrmTransList &frame = *fTransListFrame;
    const TDateRange range = dateRangeSelected();
    TCustomListViewDelegate *list = nullptr;
    bool periodControls = true;
    bool regular = true;
    // The right-pane buttons and the pop-up menu of each set-up, as far as their commands exist;
    // nullptr in a menu is a separator.
    const std::vector<const char *> *buttons = nullptr;
    static const std::vector<const char *> subAccountButtons = {"acNewTrans", "acReplicateTrans", "acEditTrans",
                                                                "acDeleteTrans", "acLVCopyToClipboard"};
    static const std::vector<const char *> registerButtons = {"acNewTrans",  "acReplicateTrans", "acEditTrans",
                                                              "acDeleteTrans", "acFindTrans", "acFindNextTrans",
                                                              "acLVCopyToClipboard"};
    static const std::vector<const char *> clearButtons = {"acNewTrans",  "acReplicateTrans", "acClearTrans",
                                                           "acEditTrans", "acDeleteTrans", "acFindTrans",
                                                           "acFindNextTrans", "acHideClearTrans",
                                                           "acLVCopyToClipboard"};
    static const std::vector<const char *> pendingButtons = {"acAcceptTrans", "acEditPendingTrans",
                                                             "acDeletePendingTrans", "acLVCopyToClipboard"};
    static const std::vector<const char *> scheduleButtons = {"acNewSchedule",  "acReplicateSchedule",
                                                              "acEditSchedule", "acDeleteSchedules",
                                                              "acGenerateTrans", "acLVCopyToClipboard"};
    static const std::vector<const char *> templateButtons = {"acNewTemplate",     "acReplicateTemplate",
                                                              "acEditTemplate",    "acDeleteTemplates",
                                                              "acMoveTemplateUp",  "acMoveTemplateDown",
                                                              "acLVCopyToClipboard"};
    const char *menuName = "pmTransList";
    const std::vector<const char *> *menuEntries = nullptr;
    // The registers of accounts and categories offer Find; a sub-account's register does not.
    static const std::vector<const char *> subAccountMenu = {
        "acNewExpenseTrans", "acNewIncomeTrans", "acNewTransferTrans", "acNewSplitTrans", nullptr, "acReplicateTrans",
        "acReplicateTransAsSchedule", "acReplicateTransAsTemplate", nullptr, "acEditTrans", "acDeleteTrans", nullptr,
        "acLVCopyToClipboard"};
    static const std::vector<const char *> registerMenu = {
        "acNewExpenseTrans", "acNewIncomeTrans", "acNewTransferTrans", "acNewSplitTrans", nullptr, "acReplicateTrans",
        "acReplicateTransAsSchedule", "acReplicateTransAsTemplate", nullptr, "acEditTrans", "acDeleteTrans", nullptr,
        "acFindTrans", "acFindNextTrans", nullptr, "acLVCopyToClipboard"};
    static const std::vector<const char *> clearMenu = {
        "acNewExpenseTrans", "acNewIncomeTrans", "acNewTransferTrans", "acNewSplitTrans", nullptr, "acReplicateTrans",
        "acReplicateTransAsSchedule", "acReplicateTransAsTemplate", nullptr, "acClearTrans", "acEditTrans",
        "acDeleteTrans", nullptr, "acFindTrans", "acFindNextTrans", nullptr, "acLVCopyToClipboard"};
    static const std::vector<const char *> pendingMenu = {"acAcceptTrans", "acEditPendingTrans", "acDeletePendingTrans",
                                                          nullptr, "acLVCopyToClipboard"};
    static const std::vector<const char *> scheduleMenu = {"acNewSchedule", "acReplicateSchedule", nullptr,
                                                           "acEditSchedule", "acDeleteSchedules", nullptr,
                                                           "acGenerateTrans", nullptr, "acLVCopyToClipboard"};
    static const std::vector<const char *> templateMenu = {"acNewTemplate", "acReplicateTemplate", nullptr,
                                                           "acEditTemplate", "acDeleteTemplates", nullptr,
                                                           "acMoveTemplateUp", "acMoveTemplateDown", nullptr,
                                                           "acLVCopyToClipboard"};
    static const std::vector<const char *> mappingButtons = {"acNewImportMapping", "acEditImportMapping",
                                                             "acDeleteImportMappings", "acLVCopyToClipboard"};
    static const std::vector<const char *> mappingMenu = {"acNewImportMapping", "acEditImportMapping",
                                                          "acDeleteImportMappings", nullptr, "acLVCopyToClipboard"};

    switch (view) {
    case TViewIndex::viTransactions:
        buttons = &registerButtons;
        menuEntries = &registerMenu;
        if (fCurrentNode == accountsNode()) {
            frame.mainTransList().loadList(books.transactions(), range);
            list = &frame.mainTransList();
        } else if (TAccount *account = fTree->accountOfNode(fCurrentNode)) {
            if (account->reconcilable()) {
                TAccountTransList &accountList = frame.accountTransList();
                // Set only when it changed: setting it reloads the account shown last, and that
                // load would take the item the details panel asked the new register to select.
                const bool hidden = fCommands->action(QStringLiteral("acHideClearTrans"))->isChecked();
                if (accountList.hiddenClearTrans() != hidden)
                    accountList.setHiddenClearTrans(hidden);
                accountList.loadList(*account, range);
                list = &accountList;
                buttons = &clearButtons;
                menuEntries = &clearMenu;
            } else {
                frame.subAccountTransList().loadList(*account, range);
                list = &frame.subAccountTransList();
            }
        } else if (TSubAccount *subAccount = fTree->subAccountOfNode(fCurrentNode)) {
            frame.subAccountTransList().loadList(*subAccount, range);
            list = &frame.subAccountTransList();
            buttons = &subAccountButtons;
            menuEntries = &subAccountMenu;
        } else if (TCategory *category = fTree->categoryOfNode(fCurrentNode)) {
            frame.categoryTransList().loadList(*category, range);
            list = &frame.categoryTransList();
        } else if (TPayee *payee = fTree->payeeOfNode(fCurrentNode)) {
            frame.payeeTransList().loadList(*payee, range);
            list = &frame.payeeTransList();
        }
        break;
    case TViewIndex::viPendingTrans:
        frame.pendingTransList().loadList(books.pendingTransactions());
        list = &frame.pendingTransList();
        periodControls = false;
        regular = false;
        buttons = &pendingButtons;
        menuName = "pmPendingTransList";
        menuEntries = &pendingMenu;
        break;
    case TViewIndex::viTransSchedules:
        frame.transScheduleList().loadList(books.schedules());
        list = &frame.transScheduleList();
        periodControls = false;
        regular = false;
        buttons = &scheduleButtons;
        menuName = "pmTransScheduleList";
        menuEntries = &scheduleMenu;
        break;
    case TViewIndex::viTransTemplates:
        frame.transTemplateList().loadList(books.templates());
        list = &frame.transTemplateList();
        periodControls = false;
        regular = false;
        buttons = &templateButtons;
        menuName = "pmTransTemplateList";
        menuEntries = &templateMenu;
        break;
    case TViewIndex::viImportMappings: {
        // Mappings are no transactions: their list fills a frame of its own.
        TImportMappingList &mappings = fViewFrames->importMappingList();
        mappings.loadList(books.importMappings());
        showList(view, mappings, fViewFrames->mainList(), mappingButtons, "pmImportMappingList", mappingMenu, false);
        fFindShown = false;
        updateFindCommands();
        return;
    }
    default:
        break;
    }
    if (!list) {
        fRightPane->setCurrentWidget(fEmptyFrame);
        return;
    }
    transDetailsFrame().setRegularTransList(regular);
    showList(view, *list, *fTransListFrame, *buttons, menuName, *menuEntries, periodControls);
    fFindShown = buttons == &registerButtons || buttons == &clearButtons;
    updateFindCommands();
}

void TfmMain::updateFindCommands()
{
    fCommands->action(QStringLiteral("acFindTrans"))->setEnabled(fFindShown);
    const bool again = fFindShown && fFindForm && fFindForm->readyToSearch();
    fCommands->action(QStringLiteral("acFindNextTrans"))->setEnabled(again);
    fCommands->action(QStringLiteral("acFindPrevTrans"))->setEnabled(again);
}

void TfmMain::showList(TViewIndex view, TCustomListViewDelegate &list, QWidget &frame,
                       const std::vector<const char *> &buttons, const char *menuName,
                       const std::vector<const char *> &menuEntries, bool periodControls)
{
    fCommands->showListButtons(buttons);
    fListMenu = fCommands->listMenu(menuName, menuEntries);
    fRightPaneToolbar->setVisible(fCommands->action(QStringLiteral("acRPTBShowHide"))->isChecked());
    setPeriodControlsVisible(periodControls);
    fRightPane->setCurrentWidget(&frame);
    fShownView = view;
    fCurrentView = &list;
    fListView = list.listView();
    connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfmMain::listSelectionChanged,
            Qt::UniqueConnection);
    list.initialSelection();
    listSelectionChanged();
}

void TfmMain::disableListOptions()
{
    fCommands->disableRowCommands();
    if (fCurrentView)
        disconnect(fCurrentView->selectionModel(), nullptr, this, nullptr);
}

void TfmMain::setPeriodControlsVisible(bool visible)
{
    fCommands->action(QStringLiteral("acChangePeriod"))->setEnabled(visible);
    fPeriodLabel->setVisible(visible);
    fPeriodButton->setVisible(visible);
}

void TfmMain::listSelectionChanged()
{
    fCommands->disableRowCommands();
    if (fOwnerCommands)
        fOwnerCommands->listSelectionChanged();
    if (fImportCommands)
        fImportCommands->updateCommands();
    fTransCommands->updateRowCommands();
    TCustomListViewDelegate *list = fCurrentView;
    if (!list)
        return;
    const std::vector<int> rows = list->selectedRows();
    const bool allData = !rows.empty() && std::all_of(rows.begin(), rows.end(), [list](int r) { return list->rowHasData(r); });
    const auto enable = [this](const char *name, bool on) { fCommands->action(QString::fromLatin1(name))->setEnabled(on); };
    enable("acLVCopyToClipboard", !rows.empty());
    TTransaction *shown = nullptr;
    switch (viewIndex()) {
    case TViewIndex::viTransactions:
        enable("acDeleteTrans", allData);
        enable("acClearTrans", allData && dynamic_cast<TAccountTransList *>(list) != nullptr);
        if (auto *register_ = dynamic_cast<TCustomTransItemListViewDelegate *>(list)) {
            const int row = list->selectedRow();
            if (TTransItem *item = register_->transItemAt(row))
                shown = item->transaction();
        } else if (auto *collection = dynamic_cast<TCustomTransListViewDelegate *>(list)) {
            shown = collection->transactionAt(list->selectedRow());
        }
        break;
    case TViewIndex::viPendingTrans:
        enable("acDeletePendingTrans", allData);
        enable("acAcceptTrans", allData);
        shown = static_cast<TCustomTransListViewDelegate *>(list)->transactionAt(list->selectedRow());
        break;
    case TViewIndex::viTransSchedules:
        enable("acDeleteSchedules", allData);
        enable("acGenerateTrans", allData && fHost->canGenerateTransactions());
        shown = static_cast<TCustomTransListViewDelegate *>(list)->transactionAt(list->selectedRow());
        break;
    case TViewIndex::viTransTemplates:
        enable("acDeleteTemplates", allData);
        // One row at a time, and only while the move stays inside the list.
        if (rows.size() == 1 && allData) {
            enable("acMoveTemplateUp", rows.front() > 0);
            enable("acMoveTemplateDown", rows.front() < list->rowCount() - 1);
        }
        shown = static_cast<TCustomTransListViewDelegate *>(list)->transactionAt(list->selectedRow());
        break;
    case TViewIndex::viAccountsByName:
    case TViewIndex::viAccountsByType:
    case TViewIndex::viAccountsByCcy:
    case TViewIndex::viSubAccounts:
    case TViewIndex::viPayees:
        summarySelectionChanged();
        return;
    case TViewIndex::viIncomeExpenses:
    case TViewIndex::viBudgetActual:
    case TViewIndex::viBudgetSetup:
        categorySelectionChanged();
        return;
    default:
        break;
    }
    if (transDetailsFrame().transaction() != shown)
        transDetailsFrame().setTransaction(shown);
}

void TfmMain::listViewKeyDown(QKeyEvent *event)
{
    if (!fCurrentView)
        return;
    const auto click = [this](const char *name) {
        QAction *command = fCommands->action(QString::fromLatin1(name));
        if (command && fCommands->listButtonShown(command->objectName()) && command->isEnabled())
            command->trigger();
    };
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        if (event->key() == Qt::Key_A) {
            fCurrentView->selectAll();
        } else if (event->key() == Qt::Key_C) {
            click("acLVCopyToClipboard");
        }
        return;
    }
    if (mods != Qt::NoModifier)
        return;
    switch (event->key()) {
    case Qt::Key_Delete:
        for (const char *name : {"acDeleteTrans", "acDeletePendingTrans", "acDeleteSchedules", "acDeleteTemplates",
                                 "acDeleteCategory", "acDeleteBudgetEntries",
                                 "acDeleteImportMappings"})
            click(name);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        for (const char *name : {"acEditCategory", "acEditBudgetEntry"})
            click(name);
        break;
    case Qt::Key_Insert:
        click("acNewBudgetEntry");
        break;
    case Qt::Key_C:
    case Qt::Key_Space:
        click("acClearTrans");
        break;
    default:
        break;
    }
}

bool TfmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fListView && fListView && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            // Enter opens the details of what the row shows: an account or payee of the summary
            // lists, else the transaction.
            const char *ownerEdit = nullptr;
            switch (viewIndex()) {
            case TViewIndex::viAccountsByName:
            case TViewIndex::viAccountsByType:
            case TViewIndex::viAccountsByCcy:
            case TViewIndex::viSubAccounts:
                ownerEdit = "acEditAccount";
                break;
            case TViewIndex::viPayees:
                ownerEdit = "acEditPayee";
                break;
            default:
                break;
            }
            if (QAction *edit = ownerEdit ? fCommands->action(QString::fromLatin1(ownerEdit)) : nullptr) {
                if (edit->isEnabled())
                    edit->trigger();
            } else {
                fTransCommands->editRow();
            }
            return true;
        }
        const bool handled = key->key() == Qt::Key_Delete || key->key() == Qt::Key_Space
                             || (key->key() == Qt::Key_C && key->modifiers() == Qt::NoModifier)
                             || (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier)
                             || (categoryViewShown() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                                                         || key->key() == Qt::Key_Insert));
        if (handled) {
            listViewKeyDown(key);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}


} // namespace orvella
