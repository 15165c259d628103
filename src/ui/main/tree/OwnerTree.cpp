#include "OwnerTree.h"

#include "ui/kit/FillingColumn.h"
#include "ui/kit/SelectionDelegate.h"

#include "model/Account.h"
#include "model/Category.h"
#include "model/Payee.h"
#include "ui/kit/WidgetUtils.h"

#include <QFont>
#include <QHeaderView>
#include <functional>
#include <QKeyEvent>
#include <QSet>
#include <QIcon>
#include <QTimer>

namespace orvella {

namespace {

constexpr int ownerRole = Qt::UserRole;
constexpr int kindRole = Qt::UserRole + 1;

/// Colours are kept as $00BBGGRR.
QColor colorFromBGR(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void collectCategories(const TCategories &list, QSet<const TTransItemOwner *> &live)
{
    for (int i = 0; i < list.count(); ++i) {
        const TCategory *category = list.getCategoryAtIndex(i);
        live.insert(category);
        collectCategories(category->categories(), live);
    }
}

} // namespace

TOwnerTree::TOwnerTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("treeView"));
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(19);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // Names are shown whole: a pane narrower than the longest name scrolls instead of cutting it.
    setTextElideMode(Qt::ElideNone);
    // The names take the pane's whole width, and more when a name needs it.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    TSelectionDelegate::install(*this);
    fNameColumn = new TFillingColumn(*this, *header());
    // Measured once after a run of changes (building the tree inserts every node).
    auto *measure = new QTimer(this);
    measure->setSingleShot(true);
    measure->setInterval(0);
    connect(measure, &QTimer::timeout, this, [this] { fNameColumn->setColumn(0, sizeHintForColumn(0)); });
    const auto fitNames = [measure] { measure->start(); };
    connect(this, &QTreeView::expanded, this, fitNames);
    connect(this, &QTreeView::collapsed, this, fitNames);
    connect(model(), &QAbstractItemModel::rowsInserted, this, fitNames);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, fitNames);
    connect(model(), &QAbstractItemModel::dataChanged, this, fitNames);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setIconSize(QSize(16, 16));
    QFont treeFont(QStringLiteral("Arial"));
    treeFont.setPixelSize(15);
    setFont(treeFont);
    // Until the preferences say otherwise: RGB (239, 226, 222) behind text in RGB (88, 63, 48).
    applyPreferences(0xDEE2EF, 0x303F58, 0, false, false, false);

    // Selection changes reach the window 50 ms late, so walking the tree with the arrow keys
    // does not load every view on the way.
    fChangeTimer = new QTimer(this);
    fChangeTimer->setSingleShot(true);
    fChangeTimer->setInterval(50);
    connect(fChangeTimer, &QTimer::timeout, this, [this] { emit nodeChanged(currentItem()); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { fChangeTimer->start(); });
    // A right click selects the node under the mouse.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (QTreeWidgetItem *node = itemAt(pos))
            setCurrentItem(node);
    });
}

void TOwnerTree::applyPreferences(int color, int fontColor, int fontSize, bool bold, bool hotTrack, bool autoExpand)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colorFromBGR(color));
    pal.setColor(QPalette::Text, colorFromBGR(fontColor));
    // The selection stays visible when the tree loses the focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
    QFont f = font();
    if (fontSize > 0)
        f.setPointSize(fontSize);
    f.setBold(bold);
    setFont(f);
    setMouseTracking(hotTrack);
    setAttribute(Qt::WA_Hover, hotTrack);
    fAutoExpand = autoExpand;
    setAutoExpandDelay(autoExpand ? 500 : -1);
}

namespace {

QIcon treeIcon(const char *name)
{
    return QIcon(QStringLiteral(":/orvella/icons/tree/%1.svg").arg(QLatin1String(name)));
}

/// The image of a node: one a root, one a kind of owner, income and expense categories apart.
QIcon nodeIcon(const TTransItemOwner *owner, int kind, int rootCount)
{
    static const QIcon roots[] = {treeIcon("accounts"), treeIcon("categories"), treeIcon("payees"),
                                  treeIcon("others")};
    static const QIcon account = treeIcon("account"), subAccount = treeIcon("subaccount"),
                       group = treeIcon("category-group"), income = treeIcon("income"),
                       expense = treeIcon("expense"), payee = treeIcon("payee");
    switch (kind) {
    case 0: return rootCount >= 0 && rootCount < 4 ? roots[rootCount] : QIcon();
    case 1: return account;
    case 2: return subAccount;
    case 3: {
        const auto *category = static_cast<const TCategory *>(owner);
        if (!category)
            return QIcon();
        if (category->isGroup())
            return group;
        return category->categoryType() == TCategoryType::ctIncome ? income : expense;
    }
    case 4: return payee;
    default: return QIcon();
    }
}

} // namespace

QTreeWidgetItem *TOwnerTree::newNode(const QString &text, TTransItemOwner *owner, NodeKind kind)
{
    auto *node = new QTreeWidgetItem(QStringList{text});
    // A root is made just before it is added, so the count of roots so far is its place.
    node->setIcon(0, nodeIcon(owner, static_cast<int>(kind), topLevelItemCount()));
    node->setData(0, ownerRole, QVariant::fromValue(reinterpret_cast<quintptr>(owner)));
    node->setData(0, kindRole, static_cast<int>(kind));
    // Names are shown as plain text.
    node->setToolTip(0, QString());
    if (owner)
        fNodes.insert(owner, node);
    return node;
}

void TOwnerTree::clearTree()
{
    fChangeTimer->stop();
    const QSignalBlocker blocker(this);
    clear();
    fNodes.clear();
    fAccounts = nullptr;
    fCategories = nullptr;
    fPayees = nullptr;
}

void TOwnerTree::buildTreeViewNodes(TAccounts &accounts, TCategories &categories, TPayees &payees)
{
    setUpdatesEnabled(false);
    clearTree();
    fAccounts = &accounts;
    fCategories = &categories;
    fPayees = &payees;
    const QSignalBlocker blocker(this);

    QTreeWidgetItem *accountsRoot = newNode(QStringLiteral("Accounts"), nullptr, NodeKind::root);
    addTopLevelItem(accountsRoot);
    for (int i = 0; i < accounts.count(); ++i) {
        auto *account = static_cast<TAccount *>(accounts.getItemAtIndex(i));
        QTreeWidgetItem *node = newNode(account->name(), account, NodeKind::account);
        accountsRoot->addChild(node);
        for (int j = 0; j < account->subAccounts().count(); ++j) {
            auto *sub = account->subAccounts().getItemAtIndex(j);
            node->addChild(newNode(sub->name(), sub, NodeKind::subAccount));
        }
    }
    QTreeWidgetItem *categoriesRoot = newNode(QStringLiteral("Categories"), nullptr, NodeKind::root);
    addTopLevelItem(categoriesRoot);
    for (int i = 0; i < categories.count(); ++i)
        buildCategoryNode(*categories.getCategoryAtIndex(i), categoriesRoot);
    QTreeWidgetItem *payeesRoot = newNode(QStringLiteral("Payees"), nullptr, NodeKind::root);
    addTopLevelItem(payeesRoot);
    for (int i = 0; i < payees.count(); ++i) {
        auto *payee = payees.getItemAtIndex(i);
        payeesRoot->addChild(newNode(payee->name(), payee, NodeKind::payee));
    }
    addTopLevelItem(newNode(QStringLiteral("Others"), nullptr, NodeKind::root));
    setUpdatesEnabled(true);
}

void TOwnerTree::buildCategoryNode(TCategory &category, QTreeWidgetItem *parentNode)
{
    QTreeWidgetItem *node = newNode(category.name(), &category, NodeKind::category);
    parentNode->addChild(node);
    for (int i = 0; i < category.categories().count(); ++i)
        buildCategoryNode(*category.categories().getCategoryAtIndex(i), node);
}

bool TOwnerTree::isAccountNode(const QTreeWidgetItem *node) const
{
    return node && node->parent() && node->parent() == accountsNode();
}

bool TOwnerTree::isSubAccountNode(const QTreeWidgetItem *node) const
{
    return node && node->parent() && node->parent()->parent() && isAtOrBelow(node, accountsNode());
}

bool TOwnerTree::isCategoryNode(const QTreeWidgetItem *node) const
{
    return node && node != categoriesNode() && isAtOrBelow(node, categoriesNode());
}

bool TOwnerTree::isGroupNode(const QTreeWidgetItem *node) const
{
    const TCategory *category = categoryOfNode(node);
    return category && category->isGroup();
}

bool TOwnerTree::isPayeeNode(const QTreeWidgetItem *node) const
{
    return node && node->parent() && node->parent() == payeesNode();
}

bool TOwnerTree::isAtOrBelow(const QTreeWidgetItem *node, const QTreeWidgetItem *ancestor)
{
    if (!ancestor)
        return false;
    for (; node; node = node->parent())
        if (node == ancestor)
            return true;
    return false;
}

TTransItemOwner *TOwnerTree::ownerOfNode(const QTreeWidgetItem *node) const
{
    if (!node)
        return nullptr;
    return reinterpret_cast<TTransItemOwner *>(node->data(0, ownerRole).value<quintptr>());
}

TAccount *TOwnerTree::accountOfNode(const QTreeWidgetItem *node) const
{
    return isAccountNode(node) ? static_cast<TAccount *>(ownerOfNode(node)) : nullptr;
}

TSubAccount *TOwnerTree::subAccountOfNode(const QTreeWidgetItem *node) const
{
    return isSubAccountNode(node) ? static_cast<TSubAccount *>(ownerOfNode(node)) : nullptr;
}

TCategory *TOwnerTree::categoryOfNode(const QTreeWidgetItem *node) const
{
    return isCategoryNode(node) ? static_cast<TCategory *>(ownerOfNode(node)) : nullptr;
}

TPayee *TOwnerTree::payeeOfNode(const QTreeWidgetItem *node) const
{
    return isPayeeNode(node) ? static_cast<TPayee *>(ownerOfNode(node)) : nullptr;
}

int TOwnerTree::absoluteIndex(const QTreeWidgetItem *node) const
{
    if (!node)
        return -1;
    int index = 0;
    for (QTreeWidgetItemIterator it(const_cast<TOwnerTree *>(this)); *it; ++it, ++index)
        if (*it == node)
            return index;
    return -1;
}

QTreeWidgetItem *TOwnerTree::nodeAtAbsoluteIndex(int index) const
{
    if (index < 0)
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<TOwnerTree *>(this)); *it; ++it, --index)
        if (index == 0)
            return *it;
    return nullptr;
}

QTreeWidgetItem *TOwnerTree::addChildNodeSorted(QTreeWidgetItem *parent, const QString &text, TTransItemOwner *owner)
{
    const QModelIndex point = childNodeInsertPoint(*model(), indexFromItem(parent), text);
    NodeKind kind = NodeKind::category;
    if (parent == accountsNode())
        kind = NodeKind::account;
    else if (isAccountNode(parent))
        kind = NodeKind::subAccount;
    else if (parent == payeesNode())
        kind = NodeKind::payee;
    QTreeWidgetItem *node = newNode(text, owner, kind);
    if (point.isValid())
        parent->insertChild(point.row(), node);
    else
        parent->addChild(node);
    return node;
}

void TOwnerTree::moveNode(QTreeWidgetItem *node, QTreeWidgetItem *parent, int index)
{
    const bool expanded = node->isExpanded();
    QTreeWidgetItem *oldParent = node->parent();
    oldParent->takeChild(oldParent->indexOfChild(node));
    if (index < 0 || index >= parent->childCount())
        parent->addChild(node);
    else
        parent->insertChild(index, node);
    node->setExpanded(expanded);
}

void TOwnerTree::renameNode(QTreeWidgetItem *node, const QString &text)
{
    if (!node || !node->parent())
        return;
    if (node->text(0).compare(text, Qt::CaseInsensitive) != 0) {
        QTreeWidgetItem *parent = node->parent();
        const bool wasCurrent = currentItem() == node;
        const QSignalBlocker blocker(this);
        // The insertion point is found while the node still stands with its old text.
        const QModelIndex point = childNodeInsertPoint(*model(), indexFromItem(parent), text);
        if (!point.isValid()) {
            moveNode(node, parent, -1);
        } else if (point.row() != parent->indexOfChild(node)) {
            int target = point.row();
            if (parent->indexOfChild(node) < target)
                --target; // its own place counts while it stands before the point
            moveNode(node, parent, target);
        }
        if (wasCurrent)
            setCurrentItem(node);
    }
    node->setText(0, text);
}

void TOwnerTree::accountCreated(TAccount &account)
{
    addChildNodeSorted(accountsNode(), account.name(), &account);
}

void TOwnerTree::subAccountCreated(TSubAccount &subAccount)
{
    if (QTreeWidgetItem *parent = nodeForOwner(subAccount.account()))
        addChildNodeSorted(parent, subAccount.name(), &subAccount);
}

void TOwnerTree::payeeCreated(TPayee &payee)
{
    addChildNodeSorted(payeesNode(), payee.name(), &payee);
}

void TOwnerTree::categoryCreated(TCategory &category)
{
    QTreeWidgetItem *parent = category.parentCategory() ? nodeForOwner(category.parentCategory()) : categoriesNode();
    if (parent)
        addChildNodeSorted(parent, category.name(), &category);
}

bool TOwnerTree::deleteOwnerNodes(QTreeWidgetItem *root)
{
    if (!root)
        return false;
    // The owners still in the books, collected from the lists: the nodes of the others point at
    // freed objects and are only compared, never followed.
    QSet<const TTransItemOwner *> live;
    if (fAccounts)
        for (int i = 0; i < fAccounts->count(); ++i) {
            auto *account = static_cast<TAccount *>(fAccounts->getItemAtIndex(i));
            live.insert(account);
            for (int j = 0; j < account->subAccounts().count(); ++j)
                live.insert(account->subAccounts().getItemAtIndex(j));
        }
    if (fCategories)
        collectCategories(*fCategories, live);
    if (fPayees)
        for (int i = 0; i < fPayees->count(); ++i)
            live.insert(fPayees->getItemAtIndex(i));

    bool removed = false;
    std::function<void(QTreeWidgetItem *)> visit = [&](QTreeWidgetItem *node) {
        for (int i = node->childCount() - 1; i >= 0; --i)
            visit(node->child(i));
        if (isRoot(node))
            return;
        const TTransItemOwner *owner = ownerOfNode(node);
        if (owner && live.contains(owner))
            return;
        fNodes.remove(owner);
        removed = true;
        emit nodeAboutToBeDeleted(node);
        delete node;
    };
    visit(root);
    return removed;
}

void TOwnerTree::syncCategoryNodes()
{
    QTreeWidgetItem *root = categoriesNode();
    if (!root || !fCategories)
        return;
    deleteOwnerNodes(root);
    QTreeWidgetItem *current = currentItem();
    const QSignalBlocker blocker(this);
    std::function<void(QTreeWidgetItem *, TCategories &)> sync = [&](QTreeWidgetItem *parentNode, TCategories &list) {
        for (int i = 0; i < list.count(); ++i) {
            TCategory &category = *list.getCategoryAtIndex(i);
            QTreeWidgetItem *node = nodeForOwner(&category);
            if (!node) {
                node = newNode(category.name(), &category, NodeKind::category);
                parentNode->insertChild(i, node);
            } else if (node->parent() != parentNode || parentNode->indexOfChild(node) != i) {
                moveNode(node, parentNode, i);
            }
            node->setText(0, category.name());
            sync(node, category.categories());
        }
    };
    sync(root, *fCategories);
    if (current)
        setCurrentItem(current);
}

QString TOwnerTree::treeAsText() const
{
    QString text;
    for (QTreeWidgetItemIterator it(const_cast<TOwnerTree *>(this)); *it; ++it) {
        int level = 0;
        for (const QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++level;
        text += QString(level, QLatin1Char('\t')) + (*it)->text(0) + QStringLiteral("\r\n");
    }
    return text;
}

void TOwnerTree::keyPressEvent(QKeyEvent *event)
{
    // Keys go on to the shown list, so its shortcuts work from the tree; typed characters are
    // swallowed (no incremental search), navigation keys move in the tree.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QTreeWidget::keyPressEvent(event);
        return;
    default:
        break;
    }
    emit listKeyPressed(event);
    event->accept();
}

} // namespace orvella
