#pragma once

#include <QHash>
#include <QString>
#include <QTreeWidget>

class QTimer;

namespace orvella {
class TFillingColumn;
}

namespace orvella {

class TAccount;
class TAccounts;
class TCategories;
class TCategory;
class TPayee;
class TPayees;
class TSubAccount;
class TTransItemOwner;

/// The tree of everything in the open file that owns transaction items: four roots ("Accounts",
/// "Categories", "Payees", "Others") with the accounts and their sub-accounts, the category
/// tree and the payees below them. Node texts are the owners' names as stored.
///
/// Owners do not know their nodes: the tree keeps the map from owner to node itself, and a node
/// whose owner has left its list is how a deletion is recognised (`deleteOwnerNodes`).
class TOwnerTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TOwnerTree(QWidget *parent = nullptr);

    void buildTreeViewNodes(TAccounts &accounts, TCategories &categories, TPayees &payees);
    /// Empties the tree (no file open).
    void clearTree();
    /// Adds the node of a category and, recursively, of its sub-categories.
    void buildCategoryNode(TCategory &category, QTreeWidgetItem *parentNode);

    QTreeWidgetItem *accountsNode() const { return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr; }
    QTreeWidgetItem *categoriesNode() const { return topLevelItemCount() > 1 ? topLevelItem(1) : nullptr; }
    QTreeWidgetItem *payeesNode() const { return topLevelItemCount() > 2 ? topLevelItem(2) : nullptr; }
    QTreeWidgetItem *othersNode() const { return topLevelItemCount() > 3 ? topLevelItem(3) : nullptr; }

    // Node kinds.
    static bool isRoot(const QTreeWidgetItem *node) { return node && !node->parent(); }
    bool isAccountNode(const QTreeWidgetItem *node) const;
    bool isSubAccountNode(const QTreeWidgetItem *node) const;
    bool isCategoryNode(const QTreeWidgetItem *node) const;
    bool isGroupNode(const QTreeWidgetItem *node) const;
    bool isPayeeNode(const QTreeWidgetItem *node) const;
    /// Whether the node is `ancestor` or lies below it.
    static bool isAtOrBelow(const QTreeWidgetItem *node, const QTreeWidgetItem *ancestor);

    /// The owner of a node; nullptr for the roots and for a node whose owner was destroyed.
    TTransItemOwner *ownerOfNode(const QTreeWidgetItem *node) const;
    QTreeWidgetItem *nodeForOwner(const TTransItemOwner *owner) const { return fNodes.value(owner, nullptr); }
    TAccount *accountOfNode(const QTreeWidgetItem *node) const;
    TSubAccount *subAccountOfNode(const QTreeWidgetItem *node) const;
    TCategory *categoryOfNode(const QTreeWidgetItem *node) const;
    TPayee *payeeOfNode(const QTreeWidgetItem *node) const;

    /// Position of a node counted depth first, parents before children; -1 for none.
    int absoluteIndex(const QTreeWidgetItem *node) const;
    QTreeWidgetItem *nodeAtAbsoluteIndex(int index) const;

    /// Sorted insert of one child: before the first child whose text does not sort before it.
    QTreeWidgetItem *addChildNodeSorted(QTreeWidgetItem *parent, const QString &text, TTransItemOwner *owner);
    /// New text, node moved to its sorted place among its siblings.
    void renameNode(QTreeWidgetItem *node, const QString &text);

    void accountCreated(TAccount &account);
    void subAccountCreated(TSubAccount &subAccount);
    void payeeCreated(TPayee &payee);
    void categoryCreated(TCategory &category);
    /// Removes, below `root`, the nodes whose owners have left the books; answers whether a node
    /// was removed.
    bool deleteOwnerNodes(QTreeWidgetItem *root);

    /// Brings the category branch in line with the category tree after moves, merges and
    /// deletions: nodes of freed categories go, every other node stands under its parent's node at
    /// its category's position and shows its name, and new categories get nodes.
    void syncCategoryNodes();

    /// Every node in absolute order, one line each: as many TABs as its level, its text, CR LF.
    QString treeAsText() const;

    /// Applies the tree preferences (colour as $00BBGGRR, font colour, font size in points,
    /// bold, hot tracking, auto-expansion).
    void applyPreferences(int color, int fontColor, int fontSize, bool bold, bool hotTrack, bool autoExpand);

signals:
    /// The selected node after the delay that lets a run of arrow keys settle.
    void nodeChanged(QTreeWidgetItem *node);
    /// A key pressed in the tree that the shown list should handle.
    void listKeyPressed(QKeyEvent *event);
    /// A node is about to go with its owner (the window forgets it as current or home node).
    void nodeAboutToBeDeleted(QTreeWidgetItem *node);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class NodeKind : int { root, account, subAccount, category, payee };

    QTreeWidgetItem *newNode(const QString &text, TTransItemOwner *owner, NodeKind kind);
    static void moveNode(QTreeWidgetItem *node, QTreeWidgetItem *parent, int index);

    TAccounts *fAccounts = nullptr;
    TCategories *fCategories = nullptr;
    TPayees *fPayees = nullptr;
    QHash<const TTransItemOwner *, QTreeWidgetItem *> fNodes;
    QTimer *fChangeTimer = nullptr;
    TFillingColumn *fNameColumn = nullptr;
    bool fAutoExpand = false;
};

} // namespace orvella
