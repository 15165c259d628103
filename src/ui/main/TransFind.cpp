#include "TransFind.h"

#include "tree/OwnerTree.h"

#include "model/Account.h"
#include "model/Transaction.h"
#include "model/TransItem.h"
#include "model/TransItemOwner.h"
#include "ui/main/lists/TransListViewDelegate.h"

#include <QTreeWidgetItemIterator>

namespace orvella {

QString asciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return upper;
}

bool TFindQuery::matches(const TTransaction &transaction) const
{
    switch (field) {
    case TSearchField::code:
        for (int i = 0; i < transaction.transItemCount(); ++i)
            if (asciiUpper(transaction.getTransItem(i)->reference()) == text)
                return true;
        return false;
    case TSearchField::amount:
        for (int i = 0; i < transaction.transItemCount(); ++i) {
            const TTransItem &item = *transaction.getTransItem(i);
            if (item.amount().abs() == amount || (item.isExchange() && item.amountInTransCcy().abs() == amount))
                return true;
        }
        return false;
    case TSearchField::description:
        return asciiUpper(transaction.description()).contains(text);
    }
    return false;
}

TTransFinder::TTransFinder(const TOwnerTree &tree, const TDateRange &range, bool hiddenClearTrans)
    : fTree(tree), fRange(range), fHiddenClearTrans(hiddenClearTrans)
{
}

int TTransFinder::findRow(const TMainTransList &list, const TFindQuery &query, int row, bool backward)
{
    for (row += backward ? -1 : 1; row >= 0 && row < list.rowCount(); row += backward ? -1 : 1)
        if (const TTransaction *transaction = list.transactionAt(row); transaction && query.matches(*transaction))
            return row;
    return -1;
}

int TTransFinder::indexBeforePeriod(const TTransItemOwner &owner) const
{
    return fRange.isWholeHistory() ? -1 : owner.nearestTransItemIndexByDate(fRange.startDate.dateOnly()) - 1;
}

int TTransFinder::indexAfterPeriod(const TTransItemOwner &owner) const
{
    if (fRange.isWholeHistory() || fRange.endDate.value() < 0)
        return owner.transItemCount();
    return owner.nearestTransItemIndexByDate(fRange.endDate.dateOnly().addDays(1));
}

bool TTransFinder::shown(const TTransItemOwner &owner, const TTransItem &item) const
{
    const auto *account = dynamic_cast<const TAccount *>(&owner);
    if (!account)
        return true;
    // The register leaves out cleared items while it hides them, and zero transfers between
    // the account's sub-accounts when the account hides those: such an item has no row.
    if (fHiddenClearTrans && account->reconcilable() && static_cast<const TCustomAccountTransItem &>(item).cleared())
        return false;
    return !(item.amount() == Money() && account->hideSubTransfers());
}

TTransItemOwner *TTransFinder::nextOwner(TTransItemOwner &owner, bool backward) const
{
    QTreeWidgetItem *node = fTree.nodeForOwner(&owner);
    if (!node)
        return nullptr;
    QTreeWidgetItem *next = nullptr;
    if (fTree.isAccountNode(node)) {
        // Accounts go sibling to sibling: their sub-accounts are not searched on their own.
        QTreeWidgetItem *parent = node->parent();
        const int i = parent->indexOfChild(node) + (backward ? -1 : 1);
        next = i >= 0 && i < parent->childCount() ? parent->child(i) : nullptr;
    } else {
        QTreeWidgetItemIterator it(node);
        backward ? --it : ++it;
        next = *it;
        if (next && !next->parent())
            next = nullptr; // a root ends the branch
    }
    return next ? fTree.ownerOfNode(next) : nullptr;
}

TTransItemOwner *TTransFinder::edgeOwner(TTransItemOwner &owner, bool backward) const
{
    QTreeWidgetItem *node = fTree.nodeForOwner(&owner);
    QTreeWidgetItem *root = node;
    while (root && root->parent())
        root = root->parent();
    if (!root || root->childCount() == 0)
        return &owner;
    if (!backward || fTree.isAccountNode(node))
        return fTree.ownerOfNode(backward ? root->child(root->childCount() - 1) : root->child(0));
    // The last node of the branch, depth first.
    QTreeWidgetItem *last = root->child(root->childCount() - 1);
    while (last->childCount() > 0)
        last = last->child(last->childCount() - 1);
    return fTree.ownerOfNode(last);
}

bool TTransFinder::step(TTransItemOwner *&owner, int &index, bool allOwners, bool backward) const
{
    for (;;) {
        if (!backward) {
            ++index;
            const bool past = index >= owner->transItemCount()
                              || (!fRange.isWholeHistory() && fRange.endDate.value() >= 0
                                  && owner->getTransItem(index)->transaction()->date().dateOnly()
                                         > fRange.endDate.dateOnly());
            if (!past)
                return true;
        } else {
            --index;
            if (index >= 0
                && (fRange.isWholeHistory()
                    || owner->getTransItem(index)->transaction()->date().dateOnly() >= fRange.startDate.dateOnly()))
                return true;
        }
        TTransItemOwner *next = allOwners ? nextOwner(*owner, backward) : nullptr;
        if (!next)
            return false;
        owner = next;
        index = backward ? indexAfterPeriod(*owner) : indexBeforePeriod(*owner);
    }
}

std::optional<TTransFinder::Found> TTransFinder::find(TTransItemOwner &start, int index, bool allOwners,
                                                      bool backward, const TFindQuery &query) const
{
    TTransItemOwner *owner = &start;
    while (step(owner, index, allOwners, backward)) {
        TTransItem *item = owner->getTransItem(index);
        if (shown(*owner, *item) && query.matches(*item->transaction()))
            return Found{owner, index, item};
    }
    return std::nullopt;
}

std::optional<TTransFinder::Found> TTransFinder::findFromEdge(TTransItemOwner &owner, bool allOwners, bool backward,
                                                              const TFindQuery &query) const
{
    TTransItemOwner *first = allOwners ? edgeOwner(owner, backward) : &owner;
    if (!first)
        return std::nullopt;
    return find(*first, backward ? indexAfterPeriod(*first) : indexBeforePeriod(*first), allOwners, backward, query);
}

} // namespace orvella
