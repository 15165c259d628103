// Navigation: Back and Forward through the nodes shown, the home node and the breadcrumbs.

#include "MainForm.h"

#include "BreadcrumbBar.h"
#include "MainCommands.h"
#include "MainFormHost.h"
#include "tree/OwnerTree.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace orvella {

void TfmMain::createNavigationButtons()
{
    auto *bar = findChild<QWidget *>(QStringLiteral("navigationBar"));
    auto *layout = static_cast<QHBoxLayout *>(bar->layout());
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(12);
    int place = 0;
    const auto add = [&](const char *name, const char *label) {
        QAction *command = fCommands->action(QString::fromLatin1(name));
        command->setIconText(QString::fromLatin1(label));
        auto *b = new QToolButton(bar);
        b->setObjectName(QStringLiteral("sb") + QString::fromLatin1(name).mid(2));
        b->setDefaultAction(command);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(16, 16));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(small);
        layout->insertWidget(place++, b);
        return b;
    };
    add("acBackward", "Back");
    add("acForward", "Forward");
    auto *groove = new QFrame(bar);
    groove->setFrameShape(QFrame::VLine);
    groove->setFrameShadow(QFrame::Sunken);
    layout->insertWidget(place++, groove);
    QToolButton *home = add("acHomeNode", "Home");
    home->setToolTip(QStringLiteral("Goto home branch"));
    auto *roots = new QMenu(home);
    roots->setObjectName(QStringLiteral("pmRootNavigator"));
    const auto root = [this, roots](const QString &caption, QTreeWidgetItem *(TfmMain::*node)() const) {
        connect(roots->addAction(caption), &QAction::triggered, this, [this, node] { treeViewNodeSelected((this->*node)()); });
    };
    root(QStringLiteral("Accounts"), &TfmMain::accountsNode);
    root(QStringLiteral("Categories"), &TfmMain::categoriesNode);
    root(QStringLiteral("Payees"), &TfmMain::payeesNode);
    root(QStringLiteral("Others"), &TfmMain::othersNode);
    home->setMenu(roots);
    home->setPopupMode(QToolButton::MenuButtonPopup);
    connect(fBreadcrumbs, &TBreadcrumbBar::nodeClicked, this, &TfmMain::treeViewNodeSelected);
}

void TfmMain::updateHistoryCommands()
{
    fCommands->action(QStringLiteral("acBackward"))->setEnabled(!fBackwardList.empty());
    fCommands->action(QStringLiteral("acForward"))->setEnabled(!fForwardList.empty());
}

void TfmMain::goBackward()
{
    if (fBackwardList.empty())
        return;
    if (fCurrentNode)
        fForwardList.insert(fForwardList.begin(), fCurrentNode);
    fCurrentNode = fBackwardList.front();
    fBackwardList.erase(fBackwardList.begin());
    // The tree's own change news then finds the node current and does nothing.
    fTree->setCurrentItem(fCurrentNode);
    updateHistoryCommands();
    currentNodeChanged();
}

void TfmMain::goForward()
{
    if (fForwardList.empty())
        return;
    if (fCurrentNode)
        fBackwardList.insert(fBackwardList.begin(), fCurrentNode);
    fCurrentNode = fForwardList.front();
    fForwardList.erase(fForwardList.begin());
    fTree->setCurrentItem(fCurrentNode);
    updateHistoryCommands();
    currentNodeChanged();
}

void TfmMain::forgetNode(QTreeWidgetItem *node)
{
    // No entry may outlive its node: Back and Forward reach existing nodes only. Entries that the
    // removal leaves side by side, or equal to the node shown, would be steps that go nowhere.
    const QTreeWidgetItem *current = TOwnerTree::isAtOrBelow(fCurrentNode, node) ? nullptr : fCurrentNode;
    for (std::vector<QTreeWidgetItem *> *list : {&fBackwardList, &fForwardList}) {
        std::erase_if(*list, [node](QTreeWidgetItem *entry) { return TOwnerTree::isAtOrBelow(entry, node); });
        list->erase(std::unique(list->begin(), list->end()), list->end());
        while (!list->empty() && list->front() == current)
            list->erase(list->begin());
    }
    fBreadcrumbs->forgetNode(node);
    updateHistoryCommands();
}

void TfmMain::clearHistory()
{
    fBackwardList.clear();
    fForwardList.clear();
    fBreadcrumbs->resetBreadcrumbs();
    updateHistoryCommands();
}

void TfmMain::setHomeNode(QTreeWidgetItem *node)
{
    if (!node || node == fHomeNode)
        return;
    fHomeNode = node;
    fHost->setFileModified();
}

void TfmMain::updateNavigationButtonForNode(QTreeWidgetItem *node)
{
    fBreadcrumbs->updateNavigationButtonForNode(node);
}

} // namespace orvella
