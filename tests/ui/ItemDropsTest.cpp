// Items dropped on the tree from the item-details panel: the item of a pending transaction
// goes to the category it is dropped on.
#include "MainFormFixture.h"

#include "ui/main/TransDtlsFrame.h"
#include "ui/main/TransItemDrops.h"
#include "ui/main/lists/ListViewDelegate.h"
#include "ui/main/tree/OwnerTree.h"

#include "model/Category.h"
#include "model/PendingTransaction.h"
#include "model/TransItem.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <functional>

namespace orvella::test {
namespace {

using ItemDropsTest = MainFormTest;

/// The first leaf category below `node`, other than `not`, with the flags of `like`.
QTreeWidgetItem *leafLike(TOwnerTree &tree, QTreeWidgetItem *node, const TCategory &like, const TCategory *not_)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem *child = node->child(i);
        const TCategory *c = tree.categoryOfNode(child);
        if (c && c != not_ && !c->isGroup() && c->categories().count() == 0 && c->isTracking() == like.isTracking() &&
            c->isBudgeting() == like.isBudgeting())
            return child;
        if (QTreeWidgetItem *deeper = leafLike(tree, child, like, not_))
            return deeper;
    }
    return nullptr;
}

TEST_F(ItemDropsTest, ADetailsRowDroppedOnACategoryMovesThePendingItemThere)
{
    select(form->treeView().othersNode());
    int pendingTab = -1;
    for (int i = 0; i < tabs()->count(); ++i)
        if (tabs()->tabText(i) == u"Pending Transactions")
            pendingTab = i;
    ASSERT_GE(pendingTab, 0);
    tabs()->setCurrentIndex(pendingTab);
    ASSERT_EQ(form->viewIndex(), TViewIndex::viPendingTrans);
    TPendingTransactions &pending = host->openBooks()->pendingTransactions();
    ASSERT_GT(pending.count(), 0);
    TTransaction *transaction = pending.getItem(0);
    form->transDetailsFrame().setTransaction(transaction);

    // The details row of the transaction's category item.
    TTransDetailsModel &model = form->transDetailsFrame().model();
    int row = -1;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.itemAt(r) && model.itemAt(r)->itemType() == TTransItemType::itCategory)
            row = r;
    ASSERT_GE(row, 0) << "the first pending transaction has no category item";
    TTransItem *item = model.itemAt(row);
    auto *from = static_cast<TCategory *>(item->owner());
    QTableView *details = form->transDetailsFrame().listView();
    details->selectionModel()->setCurrentIndex(model.index(row, 0), QItemSelectionModel::ClearAndSelect);

    auto *drops = form->findChild<TTransItemDrops *>();
    ASSERT_NE(drops, nullptr);
    const TTransItemDrops::Dragged dragged = drops->draggedItems(TTransItemDrops::Source::details);
    ASSERT_EQ(dragged.items.size(), 1u);
    EXPECT_EQ(dragged.items.front(), item);

    TOwnerTree &tree = form->treeView();
    // Its own node and an account node refuse it.
    EXPECT_FALSE(drops->dropTarget(dragged, tree.nodeForOwner(from)));
    EXPECT_FALSE(drops->dropTarget(dragged, tree.accountsNode()->child(0)));
    QTreeWidgetItem *target = leafLike(tree, tree.categoriesNode(), *from, from);
    ASSERT_NE(target, nullptr);
    TTransItemOwner *to = tree.ownerOfNode(target);
    ASSERT_TRUE(drops->dropOn(dragged, target));
    EXPECT_NE(transaction->transItemForOwner(to), nullptr);
    EXPECT_EQ(transaction->transItemForOwner(from), nullptr);
    // The panel lists the transaction again, with the item's new owner.
    bool listed = false;
    for (int r = 0; r < model.rowCount(); ++r)
        listed = listed || (model.itemAt(r) && model.itemAt(r)->owner() == to);
    EXPECT_TRUE(listed);
}

TEST_F(ItemDropsTest, SeveralRowsOfACategoryRegisterGoTogetherToAnotherCategory)
{
    TOwnerTree &tree = form->treeView();
    // The first leaf category with two items in the register, and another one like it.
    QTreeWidgetItem *sourceNode = nullptr;
    std::function<void(QTreeWidgetItem *)> find = [&](QTreeWidgetItem *node) {
        for (int i = 0; i < node->childCount() && !sourceNode; ++i) {
            QTreeWidgetItem *child = node->child(i);
            const TCategory *c = tree.categoryOfNode(child);
            if (c && c->categories().count() == 0 && c->transItemCount() >= 2)
                sourceNode = child;
            else
                find(child);
        }
    };
    find(tree.categoriesNode());
    ASSERT_NE(sourceNode, nullptr);
    auto *from = static_cast<TCategory *>(tree.ownerOfNode(sourceNode));
    select(sourceNode);
    tabs()->setCurrentIndex(0);
    TCustomListViewDelegate *list = form->currentView();
    ASSERT_NE(list, nullptr);
    std::vector<int> rows;
    for (int row = 0; row < list->rowCount() && rows.size() < 2; ++row)
        if (list->rowHasData(row))
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    list->clearSelection();
    for (int row : rows)
        list->selectRow(row);
    EXPECT_TRUE(list->canBeginDrag());
    EXPECT_FALSE(list->canDropOn(rows[1])); // several rows never move within the list

    auto *drops = form->findChild<TTransItemDrops *>();
    ASSERT_NE(drops, nullptr);
    const TTransItemDrops::Dragged dragged = drops->draggedItems(TTransItemDrops::Source::list);
    ASSERT_EQ(dragged.items.size(), 2u);
    std::vector<TTransaction *> transactions;
    for (TTransItem *item : dragged.items)
        transactions.push_back(item->transaction());
    QTreeWidgetItem *target = leafLike(tree, tree.categoriesNode(), *from, from);
    ASSERT_NE(target, nullptr);
    TTransItemOwner *to = tree.ownerOfNode(target);
    host->questionsBox.defaultAnswer = ModalResult::mrYes; // the move of several items is confirmed
    ASSERT_TRUE(drops->dropOn(dragged, target));
    for (TTransaction *transaction : transactions)
        EXPECT_NE(transaction->transItemForOwner(to), nullptr);
}

} // namespace
} // namespace orvella::test
