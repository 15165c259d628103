#include "TransItemDrops.h"

#include "MainForm.h"
#include "MainFormHost.h"
#include "TransDtlsFrame.h"
#include "TransListFrame.h"
#include "tree/OwnerTree.h"

#include "app/TransactionController.h"
#include "model/Account.h"
#include "model/Category.h"
#include "model/TransItem.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/TransItemListViewDelegate.h"

#include <QDropEvent>
#include <QTreeWidgetItem>

namespace orvella {

TTransItemDrops::TTransItemDrops(TfmMain &form) : QObject(&form), fForm(form)
{
    TOwnerTree &tree = fForm.treeView();
    tree.setAcceptDrops(true);
    tree.viewport()->setAcceptDrops(true);
    tree.setDropIndicatorShown(true);
    tree.viewport()->installEventFilter(this);
}

TTransItem *TTransItemDrops::draggedItem(const QDropEvent &event) const
{
    if (TListView::dragSource(event.mimeData()) != fForm.transListFrame().listView())
        return nullptr;
    switch (fForm.tabControlGroup()) {
    case TTabControlGroup::tcgAccount:
    case TTabControlGroup::tcgSubAccount:
    case TTabControlGroup::tcgCategory:
    case TTabControlGroup::tcgPayee: break;
    default: return nullptr;
    }
    auto *register_ = dynamic_cast<TCustomTransItemListViewDelegate *>(fForm.currentView());
    if (!register_ || register_->selectedCount() != 1)
        return nullptr;
    return register_->transItemAt(register_->selectedRow());
}

TTransItemOwner *TTransItemDrops::dropTarget(const TTransItem &item, const QPoint &position) const
{
    TOwnerTree &tree = fForm.treeView();
    QTreeWidgetItem *node = tree.itemAt(position);
    TTransItemOwner *target = node ? tree.ownerOfNode(node) : nullptr;
    if (!target || target == item.owner() || !item.transaction())
        return nullptr;
    const TTransactionController &controller = fForm.host().transactionController();
    const bool accountNode = tree.isAccountNode(node) || tree.isSubAccountNode(node);
    switch (item.itemType()) {
    case TTransItemType::itAccount:
        return accountNode && controller.isMovableAccountItem(static_cast<const TAccountTransItem &>(item), *target)
                   ? target : nullptr;
    case TTransItemType::itSubAccount:
        return accountNode && controller.isMovableSubAccountItem(static_cast<const TSubAccountTransItem &>(item), *target)
                   ? target : nullptr;
    case TTransItemType::itCategory: {
        const TCategory *to = tree.categoryOfNode(node);
        const auto *from = static_cast<const TCategory *>(item.owner());
        return to && !to->isGroup() && tree.isCategoryNode(node) && to->isTracking() == from->isTracking()
                       && to->isBudgeting() == from->isBudgeting() && !item.transaction()->transItemForOwner(to)
                   ? target : nullptr;
    }
    case TTransItemType::itPayee:
        return tree.isPayeeNode(node) && !item.transaction()->transItemForOwner(target) ? target : nullptr;
    default: break;
    }
    return nullptr;
}

bool TTransItemDrops::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        TTransItem *item = draggedItem(*drag);
        if (!item)
            return false;
        if (dropTarget(*item, drag->position().toPoint())) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *dropEvent = static_cast<QDropEvent *>(event);
        TTransItem *item = draggedItem(*dropEvent);
        if (!item)
            return false;
        if (TTransItemOwner *target = dropTarget(*item, dropEvent->position().toPoint())) {
            dropEvent->setDropAction(Qt::MoveAction);
            dropEvent->accept();
            drop(*item, *target);
        }
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void TTransItemDrops::drop(TTransItem &item, TTransItemOwner &target)
{
    TTransactionController &controller = fForm.host().transactionController();
    TTransaction *transaction = item.transaction();
    const bool removed = controller.changeTransItemOwner(item, target, fForm.currentOwner());
    fForm.host().setFileModified();
    // The register recounts its running balances from the files' lists.
    if (removed)
        fForm.refreshCurrentView();
    else {
        fForm.transDetailsFrame().setTransaction(nullptr);
        fForm.transDetailsFrame().setTransaction(transaction);
    }
}

} // namespace orvella
