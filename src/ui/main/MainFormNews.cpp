#include "MainForm.h"

#include "MainFormHost.h"
#include "TransDtlsFrame.h"
#include "TransListFrame.h"
#include "tree/OwnerTree.h"

#include "app/PeriodController.h"
#include "app/TransactionController.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/PendingTransaction.h"
#include "model/Schedule.h"
#include "model/Transaction.h"
#include "ui/main/lists/TransItemListViewDelegate.h"
#include "ui/main/lists/TransListViewDelegate.h"

// The window's side of the transaction controller's news: the shown list, the details panel
// and the template menus follow every change to the open file's transactions.

namespace orvella {

void TfmMain::connectTransactionController()
{
    using C = TTransactionController;
    C &c = fHost->transactionController();
    connect(&c, &C::transactionCreated, this, &TfmMain::transactionCreated);
    connect(&c, &C::transactionsCreated, this, &TfmMain::transactionsCreated);
    connect(&c, &C::transactionReplaced, this, &TfmMain::transactionReplaced);
    connect(&c, &C::transactionsDeleted, this, &TfmMain::transactionsDeleted);
    connect(&c, &C::transactionsChanged, this, &TfmMain::transactionsChanged);
    connect(&c, &C::pendingTransactionsAdded, this, &TfmMain::pendingTransactionsAdded);
    connect(&c, &C::pendingTransactionReplaced, this, &TfmMain::pendingTransactionReplaced);
    connect(&c, &C::pendingTransactionRemoved, this, &TfmMain::pendingTransactionRemoved);
    connect(&c, &C::transScheduleInserted, this, &TfmMain::transScheduleInserted);
    connect(&c, &C::transScheduleReplaced, this, &TfmMain::transScheduleReplaced);
    connect(&c, &C::transScheduleRemoved, this, &TfmMain::transScheduleRemoved);
    connect(&c, &C::transScheduleChanged, this, &TfmMain::transScheduleChanged);
    connect(&c, &C::transScheduleMoved, this, &TfmMain::transScheduleMoved);
    connect(&c, &C::transTemplatesChanged, this, &TfmMain::transTemplatesChanged);
    connect(&c, &C::transTemplateAdded, this, &TfmMain::transTemplateAdded);
    connect(&c, &C::transTemplateReplaced, this, &TfmMain::transTemplateReplaced);
    connect(&c, &C::transTemplateRemoved, this, &TfmMain::transTemplateRemoved);
    connect(&c, &C::transTemplateMoved, this, &TfmMain::transTemplateMoved);
    // A drop in the template list reordered the templates: the New menus follow.
    connect(&fTransListFrame->transTemplateList(), &TTransTemplateList::templatesOrderChanged, &c,
            &C::transTemplatesOrderChanged);
}

void TfmMain::transactionCreated(TTransaction *transaction)
{
    transactionsCreated({transaction});
}

void TfmMain::transactionsCreated(const std::vector<TTransaction *> &transactions)
{
    if (transactions.empty() || !fCurrentNode || !fShownView)
        return;
    TPeriodController &period = fHost->periodController();
    if (fCurrentNode == accountsNode() && *fShownView == TViewIndex::viTransactions) {
        fTransListFrame->mainTransList().addTransactions(transactions);
        return;
    }
    if (period.dateAfterRange(transactions.front()->date()))
        return;
    const TTransaction *last = transactions.back();
    const TTransItem *found = nullptr;
    for (int i = 0; i < last->transItemCount() && !found; ++i) {
        const QTreeWidgetItem *node = fTree->nodeForOwner(last->getTransItem(i)->owner());
        if (node && TOwnerTree::isAtOrBelow(node, fCurrentNode))
            found = last->getTransItem(i);
    }
    if (!found)
        return;
    if (*fShownView != TViewIndex::viTransactions) {
        // The summaries and charts read the books afresh; those of the categories show only
        // what falls in the period.
        if (period.dateBeforeRange(last->date()) && ord(*fShownView) > ord(TViewIndex::viCashflowByMonth))
            return;
        refreshCurrentView();
        return;
    }
    auto *register_ = dynamic_cast<TCustomTransItemListViewDelegate *>(fCurrentView);
    if (!register_)
        return;
    const auto *account = dynamic_cast<const TAccount *>(found->owner());
    if (found->amount() == Money() && account && account->hideSubTransfers())
        return;
    // The register takes each transaction's item of its owner and skips a transaction without
    // one (an item of a sub-category passes the test above in a category register).
    register_->transactionItemsCreated(transactions);
}

void TfmMain::transactionReplaced(TTransaction *newTransaction, bool dateChanged)
{
    // The details panel's item belonged to the freed transaction.
    transDetailsFrame().setDefaultTransItem(nullptr);
    if (!fShownView || *fShownView != TViewIndex::viTransactions)
        return;
    if (auto *main = shownList(fTransListFrame->mainTransList()))
        main->replaceSelectedTransaction(newTransaction, dateChanged);
    else if (auto *register_ = dynamic_cast<TCustomTransItemListViewDelegate *>(fCurrentView))
        register_->transactionReplacedWith(newTransaction, dateChanged);
    // A same-date edit keeps the selection where it was, so the panel is told in any case.
    listSelectionChanged();
}

void TfmMain::transactionsDeleted()
{
    transDetailsFrame().setDefaultTransItem(nullptr);
    std::vector<int> rows = std::move(fRowsToDelete);
    fRowsToDelete.clear();
    if (!fCurrentView || rows.empty())
        return;
    if (auto *register_ = dynamic_cast<TCustomTransItemListViewDelegate *>(fCurrentView))
        register_->transactionRowsDeleted(rows);
    else
        fCurrentView->rowsDeleted(rows);
}

void TfmMain::transactionsChanged()
{
    // Accepted or generated transactions have no rows of their own: a register or the main list
    // on screen is loaded again. The collection lists follow their own news.
    if (fShownView == TViewIndex::viTransactions)
        refreshCurrentView();
}

void TfmMain::collectionRowRemoved(TCustomListViewDelegate &list, int index)
{
    if (fCurrentView != &list)
        return;
    const auto &collection = static_cast<TCustomTransListViewDelegate &>(list);
    list.rowsDeleted({index - collection.startIndex()});
}

void TfmMain::pendingTransactionsAdded()
{
    if (shownList(fTransListFrame->pendingTransList()))
        refreshCurrentView();
}

void TfmMain::pendingTransactionReplaced(int oldIndex, int newIndex, TPendingTransaction *newTransaction,
                                         bool dateChanged)
{
    TPendingTransList *list = shownList(fTransListFrame->pendingTransList());
    if (!list)
        return;
    if (dateChanged) {
        list->rowsDeleted({oldIndex - list->startIndex()});
        list->insertPendingTransRow(newTransaction, newIndex);
    } else {
        list->transactionRefilled(oldIndex);
    }
    listSelectionChanged();
}

void TfmMain::pendingTransactionRemoved(int index)
{
    collectionRowRemoved(fTransListFrame->pendingTransList(), index);
}

void TfmMain::transScheduleInserted(TTransactionSchedule *schedule, int index)
{
    if (TTransScheduleList *list = shownList(fTransListFrame->transScheduleList()))
        list->insertTransScheduleRow(schedule, index);
}

void TfmMain::transScheduleReplaced(int oldIndex, int newIndex, TTransactionSchedule *newSchedule, bool dateChanged)
{
    TTransScheduleList *list = shownList(fTransListFrame->transScheduleList());
    if (!list)
        return;
    if (dateChanged) {
        list->rowsDeleted({oldIndex - list->startIndex()});
        list->insertTransScheduleRow(newSchedule, newIndex);
    } else {
        list->transactionRefilled(oldIndex);
    }
    listSelectionChanged();
}

void TfmMain::transScheduleRemoved(int index)
{
    collectionRowRemoved(fTransListFrame->transScheduleList(), index);
}

void TfmMain::transScheduleChanged(int index)
{
    TTransScheduleList *list = shownList(fTransListFrame->transScheduleList());
    if (!list)
        return;
    list->transactionRefilled(index);
    if (transDetailsFrame().transaction() == list->transactionAt(index - list->startIndex()))
        transDetailsFrame().refreshListView();
}

void TfmMain::transScheduleMoved(int fromIndex, int toIndex)
{
    if (TTransScheduleList *list = shownList(fTransListFrame->transScheduleList()))
        list->transactionMoved(fromIndex, toIndex);
}

void TfmMain::transTemplatesChanged()
{
    if (Books *books = fHost->openBooks())
        setTransactionTemplates(&books->templates());
}

void TfmMain::transTemplateAdded(TTransactionTemplate *transTemplate, int)
{
    if (TTransTemplateList *list = shownList(fTransListFrame->transTemplateList()))
        list->addTransTemplateRow(transTemplate);
}

void TfmMain::transTemplateReplaced(int index, TTransactionTemplate *)
{
    TTransTemplateList *list = shownList(fTransListFrame->transTemplateList());
    if (!list)
        return;
    list->transactionRefilled(index);
    listSelectionChanged();
}

void TfmMain::transTemplateRemoved(int index)
{
    collectionRowRemoved(fTransListFrame->transTemplateList(), index);
}

void TfmMain::transTemplateMoved(int fromIndex, int toIndex)
{
    TTransTemplateList *list = shownList(fTransListFrame->transTemplateList());
    if (!list)
        return;
    if (list->selectedRow() + list->startIndex() == fromIndex) {
        list->moveSelectedItemToIndex(toIndex);
    } else {
        list->transactionMoved(fromIndex, toIndex);
    }
    listSelectionChanged();
}

} // namespace orvella
