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

#include <QDrag>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeWidgetItem>

namespace orvella {

namespace {

// The format of a drag of the item-details panel's row; the item is the panel's selected row.
const QString detailsMimeType = QStringLiteral("application/x-orvella-details-item");
constexpr int dragThreshold = 2;

} // namespace

TTransItemDrops::TTransItemDrops(TfmMain &form) : QObject(&form), fForm(form)
{
    TOwnerTree &tree = fForm.treeView();
    tree.setAcceptDrops(true);
    tree.viewport()->setAcceptDrops(true);
    tree.setDropIndicatorShown(true);
    tree.viewport()->installEventFilter(this);
    fDetailsViewport = fForm.transDetailsFrame().listView()->viewport();
    fDetailsViewport->installEventFilter(this);
}

TTransItemDrops::Source TTransItemDrops::sourceOf(const QDropEvent &event) const
{
    if (fDetailsDragging && event.mimeData() && event.mimeData()->hasFormat(detailsMimeType))
        return Source::details;
    if (TListView::dragSource(event.mimeData()) == fForm.transListFrame().listView())
        return Source::list;
    return Source::none;
}

TTransItemDrops::Dragged TTransItemDrops::draggedItems(Source source) const
{
    Dragged dragged;
    dragged.source = source;
    if (source == Source::details) {
        QTableView *details = fForm.transDetailsFrame().listView();
        const QModelIndex current = details->selectionModel() ? details->selectionModel()->currentIndex() : QModelIndex();
        if (TTransItem *item = current.isValid() ? fForm.transDetailsFrame().model().itemAt(current.row()) : nullptr)
            dragged.items.push_back(item);
        return dragged;
    }
    if (source != Source::list)
        return dragged;
    // Rows of the shown list are dragged only from an owner's register.
    switch (fForm.tabControlGroup()) {
    case TTabControlGroup::tcgAccount:
    case TTabControlGroup::tcgSubAccount:
    case TTabControlGroup::tcgCategory:
    case TTabControlGroup::tcgPayee: break;
    default: return dragged;
    }
    auto *register_ = dynamic_cast<TCustomTransItemListViewDelegate *>(fForm.currentView());
    if (!register_)
        return dragged;
    for (int row : register_->selectedRows())
        if (TTransItem *item = register_->transItemAt(row))
            dragged.items.push_back(item);
    return dragged;
}

TTransItemOwner *TTransItemDrops::dropTarget(const Dragged &dragged, QTreeWidgetItem *node) const
{
    TOwnerTree &tree = fForm.treeView();
    TTransItemOwner *target = node ? tree.ownerOfNode(node) : nullptr;
    if (!target || dragged.items.empty())
        return nullptr;
    const bool single = dragged.items.size() == 1;
    const TTransactionController &controller = fForm.host().transactionController();
    const bool accountNode = tree.isAccountNode(node) || tree.isSubAccountNode(node);
    for (const TTransItem *item : dragged.items) {
        if (target == item->owner() || !item->transaction())
            return nullptr;
        bool accepted = false;
        switch (item->itemType()) {
        case TTransItemType::itAccount:
            accepted = single && accountNode &&
                       controller.isMovableAccountItem(static_cast<const TAccountTransItem &>(*item), *target);
            break;
        case TTransItemType::itSubAccount:
            accepted = single && accountNode &&
                       controller.isMovableSubAccountItem(static_cast<const TSubAccountTransItem &>(*item), *target);
            break;
        case TTransItemType::itCategory: {
            const TCategory *to = tree.categoryOfNode(node);
            const auto *from = static_cast<const TCategory *>(item->owner());
            accepted = to && !to->isGroup() && tree.isCategoryNode(node) && to->isTracking() == from->isTracking() &&
                       to->isBudgeting() == from->isBudgeting() && !item->transaction()->transItemForOwner(to);
            break;
        }
        case TTransItemType::itPayee:
            accepted = tree.isPayeeNode(node) && !item->transaction()->transItemForOwner(target);
            break;
        default: break;
        }
        if (!accepted)
            return nullptr;
    }
    return target;
}

bool TTransItemDrops::dropOn(const Dragged &dragged, QTreeWidgetItem *node)
{
    TTransItemOwner *target = dropTarget(dragged, node);
    if (!target)
        return false;
    TTransactionController &controller = fForm.host().transactionController();
    TTransItem &item = *dragged.items.front();
    TTransaction *transaction = item.transaction();
    bool reload = true;
    if (dragged.items.size() > 1) {
        controller.changeTransItemsOwner(dragged.items, *target);
    } else {
        // The details panel shows the items of whatever the list lists; the view says which kind.
        switch (fForm.viewIndex()) {
        case TViewIndex::viPendingTrans: controller.changePendingTransItemOwner(item, *target); break;
        case TViewIndex::viTransSchedules: controller.changeTransScheduleItemOwner(item, *target); break;
        case TViewIndex::viTransTemplates: controller.changeTransTemplateItemOwner(item, *target); break;
        default:
            reload = controller.changeTransItemOwner(item, *target, fForm.currentOwner());
            break;
        }
    }
    fForm.host().setFileModified();
    // The panel lets go of the items it listed first: a moved item may have been replaced.
    // The lists recount from the books; the panel then lists the transaction's new owners.
    fForm.transDetailsFrame().setTransaction(nullptr);
    if (reload)
        fForm.refreshCurrentView();
    fForm.transDetailsFrame().setTransaction(transaction);
    return true;
}

void TTransItemDrops::startDetailsDrag()
{
    auto *mimeData = new QMimeData;
    mimeData->setData(detailsMimeType, QByteArray());
    auto *drag = new QDrag(fForm.transDetailsFrame().listView());
    drag->setMimeData(mimeData);
    fDetailsDragging = true;
    drag->exec(Qt::MoveAction);
    fDetailsDragging = false;
}

bool TTransItemDrops::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fDetailsViewport) {
        // A press on a row of the item-details panel starts a drag once the pointer has moved.
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *press = static_cast<QMouseEvent *>(event);
            auto *view = qobject_cast<QTableView *>(fDetailsViewport->parentWidget());
            fDetailsArmed = press->button() == Qt::LeftButton && view &&
                            view->indexAt(press->position().toPoint()).isValid();
            fDetailsPress = press->position().toPoint();
            break;
        }
        case QEvent::MouseMove: {
            auto *move = static_cast<QMouseEvent *>(event);
            if (fDetailsArmed && (move->buttons() & Qt::LeftButton) &&
                (move->position().toPoint() - fDetailsPress).manhattanLength() >= dragThreshold) {
                fDetailsArmed = false;
                startDetailsDrag();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            fDetailsArmed = false;
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        const Source source = sourceOf(*drag);
        if (source == Source::none)
            return false;
        QTreeWidgetItem *node = fForm.treeView().itemAt(drag->position().toPoint());
        if (dropTarget(draggedItems(source), node)) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *dropEvent = static_cast<QDropEvent *>(event);
        const Source source = sourceOf(*dropEvent);
        if (source == Source::none)
            return false;
        QTreeWidgetItem *node = fForm.treeView().itemAt(dropEvent->position().toPoint());
        const Dragged dragged = draggedItems(source);
        if (dropTarget(dragged, node)) {
            dropEvent->setDropAction(Qt::MoveAction);
            dropEvent->accept();
            dropOn(dragged, node);
        }
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvella
